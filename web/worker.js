// The core, compiled to WebAssembly, in the page's Web Worker: the page stays responsive
// while a large drawing converts, and stopping a run ends the worker. Each request is
// {id, op, args}; each answer {id, result} or {id, error}, in the order of the requests.
// Every call copies its input into the module's memory and its result out again.
'use strict';

const RULE_NUMBER_COUNT = 579;  // settings-file lines 17 to 595

let ready = null;  // the module's calls, once the page has sent the module's bytes

function moduleCalls(m) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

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
  const withName = (name, fn) => withBytes(encoder.encode(name + '\0'), fn);
  const result = () => JSON.parse(decoder.decode(m.HEAPU8.subarray(m._stm_result(), m._stm_result() + m._stm_result_size())));
  const output = () => m.HEAPU8.slice(m._stm_output(), m._stm_output() + m._stm_output_size());
  const setRules = (numbers) => new Int32Array(m.HEAP32.buffer, m._stm_rules(), RULE_NUMBER_COUNT).set(numbers);
  const rules = () => Int32Array.from(new Int32Array(m.HEAP32.buffer, m._stm_rules(), RULE_NUMBER_COUNT));
  const onFile = (call, name, bytes) => withName(name, (n) => withBytes(bytes, (d) => {
    call(n, d, bytes.length);
    return result();
  }));
  // A table of name rules (CSV bytes) replaces the rule numbers; none gives them back.
  const setNameRules = (csv) => {
    if (csv && csv.length) {
      withBytes(csv, (d) => m._stm_set_name_rules(d, csv.length));
    } else {
      m._stm_set_name_rules(0, 0);
    }
    return result();
  };
  const setOptions = (options) => {
    m._stm_set_options(options.carry ? 1 : 0, options.saveVersion | 0, options.imagesBeside ? 1 : 0);
    setNameRules(options.nameCsv);
  };

  return {
    texts() {
      m._stm_texts();
      return result();
    },
    describe: (name, bytes) => onFile(m._stm_describe, name, bytes),
    preview(name, bytes, ruleNumbers, options) {
      setRules(ruleNumbers);
      setOptions(options);
      return onFile(m._stm_preview, name, bytes);
    },
    convert(name, bytes, ruleNumbers, options) {
      setRules(ruleNumbers);
      setOptions(options);
      const r = onFile(m._stm_convert, name, bytes);
      if (r.status === 'converted') {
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
    // {loaded, errors: [{line, cause}], rows}; the table is not kept.
    readNameRules(csv) {
      const r = setNameRules(csv);
      setNameRules(null);
      return r;
    },
    // One edit of the table in csv: {edited, loaded, errors, rows, csv (the table written anew)}.
    editNameRules(csv, edit) {
      const kinds = {layer: 0, group: 1, default: 2};
      const ops = {remove: 0, move: 1, target: 2, add: 3};
      withBytes(csv, (d) => withName(edit.pattern || '', (p) =>
        m._stm_edit_name_rules(d, csv.length, ops[edit.op], kinds[edit.kind] | 0, edit.index | 0, edit.a | 0, edit.b | 0, p)));
      const r = result();
      if (r.edited) r.csv = output();
      return r;
    },
    inventoryClear() {
      m._stm_inventory_clear();
      return true;
    },
    inventoryAdd: (name, bytes) => onFile(m._stm_inventory_add, name, bytes),
    inventory() {
      m._stm_inventory();
      const r = result();
      r.csv = output();
      return r;
    },
    rulesMoveNothing(ruleNumbers) {
      setRules(ruleNumbers);
      return m._stm_rules_move_nothing() !== 0;
    },
    defaultRules() {
      m._stm_reset_rules();
      return rules();
    },
    readSettings(bytes) {
      withBytes(bytes, (d) => m._stm_read_settings(d, bytes.length));
      const r = result();
      if (r.loaded) r.rules = rules();
      return r;
    },
    writeSettings(base, ruleNumbers) {
      setRules(ruleNumbers);
      withBytes(base, (d) => m._stm_write_settings(d, base.length));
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
