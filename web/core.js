// The core behind plain asynchronous calls: the module runs in a Web Worker made from the
// worker's script, which the page carries as a data block. stop() ends the worker at once,
// whatever it is doing, and starts a fresh one; the calls still waiting then fail with
// Core.Stopped.
'use strict';

const Core = (() => {
  class Stopped extends Error {}
  class Unreadable extends Error {}  // the browser could not read a chosen file

  // A data block's text (the worker's script, or the module's bytes as base64).
  const block = (id) => document.getElementById(id).textContent;

  function wasmBytes() {
    const text = atob(block('stratomat-wasm'));
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  async function load() {
    const wasm = wasmBytes();
    const scriptUrl = URL.createObjectURL(new Blob([block('stratomat-worker')], {type: 'text/javascript'}));
    let worker = null;
    let nextId = 1;
    const waiting = new Map();  // id → {resolve, reject}

    function failAll(error) {
      for (const {reject} of waiting.values()) reject(error);
      waiting.clear();
    }

    function startWorker() {
      worker = new Worker(scriptUrl);
      worker.onmessage = (event) => {
        const {id, result, error, unreadable} = event.data;
        if (id === 0) {  // the module itself could not start
          failAll(new Error(error));
          return;
        }
        const call = waiting.get(id);
        if (!call) return;
        waiting.delete(id);
        if (unreadable !== undefined) {
          call.reject(new Unreadable(unreadable));
        } else if (error === undefined) {
          call.resolve(result);
        } else {
          // The module may be left in any state: the next call gets a fresh one.
          call.reject(new Error(error));
          restart();
        }
      };
      worker.onerror = (event) => {
        event.preventDefault();
        failAll(new Error(event.message || 'the worker stopped'));
        restart();
      };
      worker.postMessage({op: 'start', args: [wasm]});
    }

    let generation = 0;  // of the worker, counted up at each restart
    function restart() {
      worker.terminate();
      generation++;
      startWorker();
    }

    function call(op, ...args) {
      return new Promise((resolve, reject) => {
        const id = nextId++;
        waiting.set(id, {resolve, reject});
        worker.postMessage({id, op, args});
      });
    }

    startWorker();
    const texts = await call('texts');

    // A preview or a conversion in the module. Each file's answer brings the record of its
    // result: once the worker has restarted (a stop, an error), the run goes on in the
    // fresh module from the records of the files handled so far.
    function startRun(setup) {
      const records = [];
      let home = generation;
      const here = async () => {
        if (home === generation) return;
        home = generation;
        await call('runStart', setup, records.slice());
      };
      const kept = (r) => {
        records.push(r.record);
        return r;
      };
      return {
        // {step: 'start' | 'refuse' | 'ask', message, focusList}
        check: () => call('runStart', setup, []),
        // {converted, outcome, failed, row, unmatched, imagesSaved, images, bytes (when converted)}
        file: async (name, bytes) => kept(await here().then(() => call('runFile', name, bytes))),
        // A file the page could not hand over, with the page's cause; answers as file does.
        failed: async (name, cause) => kept(await here().then(() => call('runFailed', name, cause))),
        // A preview's {headings, summary, status, canConvert}; a conversion's {text, details, warning}.
        end: (stopped) => here().then(() => call('runEnd', setup.dryRun, stopped)),
      };
    }

    // A file is handed over as the browser's File: the worker reads its bytes itself.
    return {
      texts,
      // {kind, version, memo}
      describe: (name, bytes) => call('describe', name, bytes),
      // setup: {dryRun, names, rules, carry, saveVersion, imagesBeside, byNames, nameCsv (a name-rules table's bytes, or null)}
      startRun,
      // The rule numbers in force without a settings file.
      defaultRules: () => call('defaultRules'),
      // {loaded, badLine, problem, rules}: the rule numbers of a settings file, when it is one.
      readSettings: (bytes) => call('readSettings', bytes),
      // A settings file with the rule numbers and the other lines of base; empty when it cannot be made.
      writeSettings: (base, ruleNumbers) => call('writeSettings', base, ruleNumbers),
      // {loaded, errors: [{line, cause}], rows: [{line, kind, group, name, target, newName, scale}]}
      readNameRules: (csv) => call('readNameRules', csv),
      // edit: {op: 'remove' | 'move' | 'target' | 'add', kind, index, a, b, pattern}; answers
      // {edited, loaded, errors, rows, csv}.
      editNameRules: (csv, edit) => call('editNameRules', csv, edit),
      // The names of files: start, add each ({read}) or say why it could not be read, then
      // {byName, byFrequency: {headings, rows, summary}, csv}.
      namesStart: () => call('namesStart'),
      namesAdd: (name, bytes) => call('namesAdd', name, bytes),
      namesFailed: (name, cause) => call('namesFailed', name, cause),
      namesTable: () => call('namesTable'),
      // Ends whatever the worker is doing.
      stop() {
        failAll(new Stopped('stopped'));
        restart();
      },
    };
  }

  return {load, Stopped, Unreadable};
})();
