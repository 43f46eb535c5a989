// The core, compiled to WebAssembly, behind plain JavaScript calls. Every call copies its
// input into the module's memory and its result out again before the next call.
'use strict';

const RULE_NUMBER_COUNT = 579;  // settings-file lines 17 to 595

// The module's bytes, from the base64 data block the page carries.
function wasmBytes() {
  const text = atob(document.getElementById('stratomat-wasm').textContent);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

async function loadCore() {
  const m = await createStratomat({wasmBinary: wasmBytes()});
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
  const rules = () => new Int32Array(m.HEAP32.buffer, m._stm_rules(), RULE_NUMBER_COUNT);

  function onFile(call, name, bytes) {
    return withName(name, (n) => withBytes(bytes, (d) => {
      call(n, d, bytes.length);
      return result();
    }));
  }

  m._stm_texts();
  const texts = result();

  return {
    texts,
    // {kind, version, memo}
    describe: (name, bytes) => onFile(m._stm_describe, name, bytes),
    // {readable, reason, cause, moves: [[from, to, entities, inBlocks]], warnings, dropped {blockDefinitions, entities, text}}
    preview(name, bytes, ruleNumbers) {
      rules().set(ruleNumbers);
      return onFile(m._stm_preview, name, bytes);
    },
    // {status, cause, reason, warnings, dropped, bytes (when converted)}
    convert(name, bytes, ruleNumbers) {
      rules().set(ruleNumbers);
      const r = onFile(m._stm_convert, name, bytes);
      if (r.status === 'converted') r.bytes = output();
      return r;
    },
    // True when the rule numbers move no entity at all.
    rulesMoveNothing(ruleNumbers) {
      rules().set(ruleNumbers);
      return m._stm_rules_move_nothing() !== 0;
    },
    // The rule numbers in force without a settings file.
    defaultRules() {
      m._stm_reset_rules();
      return Int32Array.from(rules());
    },
    // {loaded, badLine, problem, rules}: the rule numbers of a settings file, when it is one.
    readSettings(bytes) {
      withBytes(bytes, (d) => m._stm_read_settings(d, bytes.length));
      const r = result();
      if (r.loaded) r.rules = Int32Array.from(rules());
      return r;
    },
    // A settings file with the rule numbers and the other lines of base.
    writeSettings(base, ruleNumbers) {
      rules().set(ruleNumbers);
      withBytes(base, (d) => m._stm_write_settings(d, base.length));
      return output();
    },
  };
}
