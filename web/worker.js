// The core, compiled to WebAssembly, in the page's Web Worker: the page stays responsive
// while a large drawing converts, and stopping a run ends the worker. Each request is
// {id, op, args}; each answer {id, result} or {id, error}, in the order of the requests.
// Every call copies its input into the module's memory and its result out again.
'use strict';

let ready = null;  // the module's calls, once the page has sent the module's bytes

function moduleCalls(m) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const empty = new Uint8Array(0);

  // Runs fn(pointer) with the bytes in module memory, freeing them afterwards.
  function withBytes(bytes, fn) {
    const p = m._malloc(Math.max(bytes.length, 1));
    if (!p) throw new Error('out of memory');
    try {
      m.HEAPU8.set(bytes, p);
      return fn(p);
    } finally {
      m._free(p);
    }
  }
  const withText = (text, fn) => withBytes(encoder.encode(text + '\0'), fn);
  const withJson = (value, fn) => withText(JSON.stringify(value), fn);
  const result = () => JSON.parse(decoder.decode(m.HEAPU8.subarray(m._stm_result(), m._stm_result() + m._stm_result_size())));
  const output = () => m.HEAPU8.slice(m._stm_output(), m._stm_output() + m._stm_output_size());
  const onFile = (call, name, bytes) => withText(name, (n) => withBytes(bytes, (d) => {
    call(n, d, bytes.length);
    return result();
  }));

  // The run and the names inventory under way: handles into the module, one of each.
  let run = null;
  let names = null;
  const ended = (handle, free) => {
    if (handle) free(handle);
    return null;
  };

  return {
    texts() {
      m._stm_texts();
      return result();
    },
    describe: (name, bytes) => onFile(m._stm_describe, name, bytes),
    // setup: {dryRun, names, rules, carry, saveVersion, imagesBeside, byNames, nameCsv};
    // records: those of the files an earlier module handled. Answers the check.
    runStart(setup, records) {
      run = ended(run, m._stm_run_free);
      const {nameCsv, ...rest} = setup;
      const csv = nameCsv || empty;
      run = withJson({...rest, rules: Array.from(setup.rules)}, (s) => withJson(records, (r) =>
        withBytes(csv, (c) => m._stm_run_new(s, r, c, csv.length)))) || null;
      return result();
    },
    runFile(name, bytes) {
      if (!run) throw new Error('no run');
      const r = onFile((n, d, size) => m._stm_run_file(run, n, d, size), name, bytes);
      if (r.converted) {
        // The drawing's bytes, then those of the images saved beside it.
        const all = output();
        let end = all.length - r.images.reduce((sum, image) => sum + image.size, 0);
        r.bytes = all.slice(0, end);
        for (const image of r.images) {
          image.bytes = all.slice(end, end + image.size);
          end += image.size;
        }
      }
      return r;
    },
    runFailed(name, cause) {
      if (!run) throw new Error('no run');
      withText(name, (n) => withText(cause, (c) => m._stm_run_failed(run, n, c)));
      return result();
    },
    runEnd(dryRun, stopped) {
      if (!run) throw new Error('no run');
      m._stm_run_end(run, dryRun ? 1 : 0, stopped ? 1 : 0);
      run = ended(run, m._stm_run_free);
      return result();
    },
    // {loaded, errors: [{line, cause}], rows}
    readNameRules(csv) {
      withBytes(csv, (d) => m._stm_read_name_rules(d, csv.length));
      return result();
    },
    // One edit of the table in csv: {edited, loaded, errors, rows, csv (the table written anew)}.
    editNameRules(csv, edit) {
      const kinds = {layer: 0, group: 1, default: 2};
      const ops = {remove: 0, move: 1, target: 2, add: 3};
      withBytes(csv, (d) => withText(edit.pattern || '', (p) =>
        m._stm_edit_name_rules(d, csv.length, ops[edit.op], kinds[edit.kind] | 0, edit.index | 0, edit.a | 0, edit.b | 0, p)));
      const r = result();
      if (r.edited) r.csv = output();
      return r;
    },
    namesStart() {
      names = ended(names, m._stm_names_free);
      names = m._stm_names_new();
      return true;
    },
    // A fresh module (after an error) goes on with the names of the files from here.
    namesAdd(name, bytes) {
      names = names || m._stm_names_new();
      return onFile((n, d, size) => m._stm_names_add(names, n, d, size), name, bytes);
    },
    namesFailed(name, cause) {
      names = names || m._stm_names_new();
      withText(name, (n) => withText(cause, (c) => m._stm_names_failed(names, n, c)));
      return result();
    },
    // {byName, byFrequency: {headings, rows, summary}, csv}
    namesTable() {
      names = names || m._stm_names_new();
      m._stm_names_table(names);
      const r = result();
      r.csv = output();
      return r;
    },
    defaultRules() {
      m._stm_default_rules();
      return Int32Array.from(result().rules);
    },
    readSettings(bytes) {
      withBytes(bytes, (d) => m._stm_read_settings(d, bytes.length));
      const r = result();
      if (r.loaded) r.rules = Int32Array.from(r.rules);
      return r;
    },
    writeSettings(base, ruleNumbers) {
      withBytes(base, (d) => withJson(Array.from(ruleNumbers), (r) => m._stm_write_settings(d, base.length, r)));
      return output();
    },
  };
}

function start(wasm) {
  ready = createStratomat({
    // The bytes come from the page: nothing is fetched.
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then(({instance, module}) => receive(instance, module),
        (e) => self.postMessage({id: 0, error: String(e && e.message ? e.message : e)}));
      return {};
    },
  }).then(moduleCalls);
  ready.catch((e) => self.postMessage({id: 0, error: String(e && e.message ? e.message : e)}));
}

// A chosen file arrives as the browser's File and is read here, not in the page.
const bytesOf = (arg) => (arg instanceof Blob ? arg.arrayBuffer().then((b) => new Uint8Array(b)) : arg);

async function answer(id, op, args) {
  let calls;
  try {
    calls = await ready;
  } catch (e) {
    return;  // said once, with id 0
  }
  let values;
  try {
    values = await Promise.all(args.map(bytesOf));
  } catch (e) {
    self.postMessage({id, unreadable: String(e && e.message ? e.message : e)});
    return;
  }
  let result;
  try {
    result = calls[op](...values);
  } catch (e) {
    self.postMessage({id, error: String(e && e.message ? e.message : e)});
    return;
  }
  const bytes = result instanceof Uint8Array ? result : result && (result.bytes || result.csv);
  self.postMessage({id, result}, bytes instanceof Uint8Array ? [bytes.buffer] : []);
}

// Answers keep the order of the requests.
let queue = Promise.resolve();
self.onmessage = (event) => {
  const {id, op, args} = event.data;
  if (op === 'start') {
    start(args[0]);
    return;
  }
  queue = queue.then(() => answer(id, op, args));
};
