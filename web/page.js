// The page: a list of chosen files, the rules as the settings dialog shows them, a preview
// of the moves, and the conversion with a download per file and one ZIP of all.
'use strict';

(() => {
  const MAX_FILE_BYTES = 256 * 1024 * 1024;
  const MAX_SETTINGS_BYTES = 4 * 1024 * 1024;  // what the settings reader reads at most
  const SUPPORTED = /\.(jww|jws|jwc|jwk)$/i;
  const STORAGE_KEY = 'stratomat.settings';
  const SETTINGS_NAME = 'stratomat.dat';
  // Where the mode lies among the rule numbers, from the module's grid once it is loaded.
  let MODE = 0;

  const $ = (id) => document.getElementById(id);
  const el = (tag, props = {}, children = []) => {
    const node = Object.assign(document.createElement(tag), props);
    for (const child of [].concat(children)) node.append(child);
    return node;
  };

  const OPTIONS_KEY = 'stratomat.options';
  const NAME_RULES_KEY = 'stratomat.nameRules';
  const NAME_RULES_NAME = 'stratomat-name-rules.csv';
  const INVENTORY_NAME = 'stratomat-names.csv';
  const MAX_NAME_TABLE_BYTES = 16 * 1024 * 1024;  // what the command line reads at most

  let core = null;
  let rules = null;         // Int32Array of the rule numbers in force
  let options = {carry: false, saveVersion: 0, imagesBeside: false};  // the dialog's options beside the rules
  let byName = false;       // the fifth choice: each file's layer names decide, by nameTable
  let nameTable = null;     // {bytes, fileName, rows} of the name-rules table loaded
  let inventory = null;     // {byName, byFrequency, csv} of the files listed
  let settingsBytes = null; // the settings file they belong to (595 lines)
  const entries = [];       // {file, path, row, cells, bytes (kept, or null)}
  const blobUrls = [];
  let busy = null;          // what runs now: 'list', 'preview' or 'convert'
  let shown = null;         // what the results on the page come from: 'preview' or 'convert'
  let stopAsked = false;    // the stop button was pressed during this run

  // ---- small helpers -------------------------------------------------------

  const pad = (n) => String(n).padStart(2, '0');
  const dateText = (ms) => {
    const d = new Date(ms);
    return `${d.getFullYear()}/${pad(d.getMonth() + 1)}/${pad(d.getDate())} ` +
        `${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
  };
  const latin1 = (bytes) => String.fromCharCode(...bytes);
  const fromLatin1 = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);

  function setStatus(id, text) {
    $(id).textContent = text;
  }

  function download(name, blob) {
    const url = URL.createObjectURL(blob);
    const a = el('a', {href: url, download: name});
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // Gives a download link its file only when the user reaches for it: making a Blob per
  // converted file up front costs more than the conversion itself.
  function offer(link, makeBlob) {
    link.href = '#';
    const give = (event) => {
      if (link.dataset.offered) return;
      const blob = makeBlob();
      if (!blob) {
        event.preventDefault();
        return;
      }
      const url = URL.createObjectURL(blob);
      blobUrls.push(url);
      link.href = url;
      link.dataset.offered = 'true';
    };
    for (const event of ['pointerenter', 'focus', 'click']) link.addEventListener(event, give);
  }

  function forgetDownloads() {
    while (blobUrls.length) URL.revokeObjectURL(blobUrls.pop());
    const all = $('download-all').cloneNode(true);  // without the earlier run's listeners
    $('download-all').replaceWith(all);
    all.hidden = true;
    all.removeAttribute('href');
    delete all.dataset.offered;
    $('failures').replaceChildren();
  }

  // Reads a chosen file; the reason in Japanese when it cannot be used.
  async function readFile(file) {
    try {
      return {bytes: new Uint8Array(await file.arrayBuffer())};
    } catch (e) {
      return {error: UNREADABLE};
    }
  }

  const CHOOSE_FILES = '［ファイルを選ぶ］か［フォルダを選ぶ］でファイルを選ぶか、ここへドロップして下さい。';
  const TOO_BIG = `ファイルが大きすぎます（${MAX_FILE_BYTES / 1024 / 1024} MB まで）。小さく分けて保存し直して下さい。`;
  const UNREADABLE = 'ファイルを読み取れませんでした。移動・削除されていないか確かめ、選び直して下さい。';

  // Hands a listed file to the worker, which reads it itself: its bytes never pass through
  // the page. {result} or {error}, the reason in Japanese when it cannot be read.
  async function onFile(entry, call) {
    if (entry.file.size > MAX_FILE_BYTES) return {error: TOO_BIG};
    try {
      return {result: await call(entry.file)};
    } catch (e) {
      if (e instanceof Core.Unreadable) return {error: UNREADABLE};
      throw e;
    }
  }

  // An error the page did not expect: most likely the browser's memory ran out.
  function memoryText(error) {
    return `処理を続けられませんでした（${error && error.message ? error.message : error}）。` +
        'ほかのタブを閉じるなどしてメモリを空け、ページを読み込み直して、もう一度お試し下さい。';
  }

  // One file of a run, through the module. A file the browser cannot hand over, or one
  // the worker fails on, joins the run as a failure with the page's cause.
  async function runFile(run, entry) {
    if (entry.file.size > MAX_FILE_BYTES) return run.failed(entry.file.name, TOO_BIG);
    try {
      return await run.file(entry.file.name, entry.file);
    } catch (e) {
      if (e instanceof Core.Stopped) throw e;
      return run.failed(entry.file.name, e instanceof Core.Unreadable ? UNREADABLE : memoryText(e));
    }
  }

  // ---- what is running, and the results it leaves -------------------------

  // Every control that changes the files, the rules or the options, and the run buttons:
  // none of them works while something runs, so a result always belongs to the files and
  // rules it was made from.
  const INPUT_IDS = ['files-button', 'folder-button', 'clear-list', 'settings-button', 'settings-save', 'rules-reset',
    'preview', 'convert', 'files', 'folder', 'settings-file', 'name-rules-button', 'name-rules-file', 'name-rules-save',
    'inventory-make', 'inventory-save', 'inventory-order'];

  function setBusy(what) {
    busy = what;
    for (const id of INPUT_IDS) $(id).disabled = Boolean(what);
    for (const node of document.querySelectorAll('#modes select, #modes input, #modes button, #options select, #options input')) {
      node.disabled = Boolean(what);
    }
    if (!what) {
      showNameTable();  // its buttons as its rows allow
      $('inventory-save').disabled = !inventory;
    }
    $('stop').disabled = what !== 'preview' && what !== 'convert';
    document.body.classList.toggle('busy', Boolean(what));
  }

  // Says, beside what the user reached for, that nothing can be added or changed while
  // something runs; the run's own progress keeps the main status line.
  function refuseWhileBusy(where = 'list-status') {
    const why = busy === 'list'
      ? 'ファイルを調べている途中です。一覧ができてから追加・変更して下さい。'
      : '変換（プレビュー）の途中は、ファイルも変換設定も変えられません。終わるのを待つか、［中止］を押して下さい。';
    setStatus(where, where === 'list-status' ? `ファイル数：${entries.length}　${why}` : why);
  }

  function clearResults() {
    forgetDownloads();
    $('preview-result').replaceChildren();
    for (const e of entries) e.cells.result.replaceChildren();
    const had = shown;
    shown = null;
    return had;
  }

  // The results on the page came from other files or rules: they go, and the user hears why.
  function resultsOutdated(why) {
    const had = clearResults();
    if (!had) return;
    const again = had === 'convert' ? '［変換］' : '［プレビュー］';
    setStatus('status', `${why}ため、前の${had === 'convert' ? '変換結果と ZIP' : 'プレビュー'}を消しました。もう一度${again}を押して下さい。`);
  }

  // ---- the file list -------------------------------------------------------

  function addRow(file, path) {
    const cells = {
      name: el('td', {textContent: file.name, title: path}),
      kind: el('td'),
      memo: el('td', {className: 'memo'}),
      date: el('td', {className: 'date', textContent: dateText(file.lastModified)}),
      size: el('td', {className: 'number', textContent: String(file.size)}),
      version: el('td'),
      result: el('td', {className: 'result'}),
    };
    const row = el('tr', {}, Object.values(cells));
    $('file-list').tBodies[0].append(row);
    return {file, path, row, cells, bytes: null};
  }

  async function addFiles(items) {
    if (busy) {
      refuseWhileBusy();
      return;
    }
    const started = performance.now();
    const known = new Set(entries.map((e) => `${e.path}\n${e.file.size}\n${e.file.lastModified}`));
    const added = [];
    for (const {file, path} of items) {
      const key = `${path}\n${file.size}\n${file.lastModified}`;
      if (known.has(key)) continue;
      known.add(key);
      added.push({file, path});
    }
    if (!added.length) {
      setStatus('status', items.length ? '選んだファイルはもう一覧にあります。' : 'Jw_cad のファイル（.jww .jws .jwc .jwk）がありませんでした。');
      window.stratomat.lastListMs = performance.now() - started;
      return;
    }
    resultsOutdated('ファイルを追加した');
    forgetInventory();
    const outdated = $('status').textContent;
    setBusy('list');
    try {
      const fresh = added.map(({file, path}) => {
        const entry = addRow(file, path);
        entries.push(entry);
        return entry;
      });
      listChanged();
      for (const [i, entry] of fresh.entries()) {
        setStatus('status', `ファイル「${entry.file.name}」を調べています。（${i + 1}/${fresh.length}）`);
        const read = await onFile(entry, (file) => core.describe(entry.file.name, file)).catch((e) => ({error: memoryText(e)}));
        if (read.error) {
          entry.cells.result.textContent = read.error;
          continue;
        }
        entry.cells.kind.textContent = read.result.kind;
        entry.cells.memo.textContent = read.result.memo;
        entry.cells.version.textContent = read.result.version;
      }
      const told = outdated.includes('消しました') ? outdated + ' ' : '';
      setStatus('status', `${told}${fresh.length}個のファイルを一覧に入れました（全部で${entries.length}個）。` +
        '変換設定を確かめ、［プレビュー］で移動する図形を確かめるか、［変換］を押して下さい。');
    } finally {
      setBusy(null);
    }
    window.stratomat.lastListMs = performance.now() - started;
  }

  function listChanged() {
    setStatus('list-status', `ファイル数：${entries.length}`);
  }

  // Files inside a dropped folder, kinds the tool converts only.
  async function filesOfEntry(entry, out) {
    if (entry.isFile) {
      if (!SUPPORTED.test(entry.name)) return;
      const file = await new Promise((resolve, reject) => entry.file(resolve, reject)).catch(() => null);
      if (file) out.push({file, path: entry.fullPath.replace(/^\//, '')});
    } else if (entry.isDirectory) {
      const reader = entry.createReader();
      for (;;) {
        const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject)).catch(() => []);
        if (!batch.length) break;
        for (const child of batch) await filesOfEntry(child, out);
      }
    }
  }

  // A file input opens from its button, which the keyboard reaches like any other.
  function wireChooser(button) {
    $(button).addEventListener('click', () => $($(button).dataset.input).click());
  }

  function wireFileInputs() {
    wireChooser('files-button');
    wireChooser('folder-button');
    $('files').addEventListener('change', (event) => {
      const chosen = [...event.target.files];
      event.target.value = '';
      addFiles(chosen.map((file) => ({file, path: file.name})));
    });
    $('folder').addEventListener('change', (event) => {
      const files = [...event.target.files].filter((f) => SUPPORTED.test(f.name));
      event.target.value = '';
      addFiles(files.map((file) => ({file, path: file.webkitRelativePath || file.name})));
    });
    if (!('webkitdirectory' in $('folder'))) $('folder-button').hidden = true;
    $('clear-list').addEventListener('click', () => {
      if (busy) return refuseWhileBusy();
      clearResults();
      forgetInventory();
      entries.length = 0;
      $('file-list').tBodies[0].replaceChildren();
      listChanged();
      setStatus('status', '一覧を空にしました。ファイルを選んで下さい。');
    });

    const zone = document.body;
    zone.addEventListener('dragover', (event) => {
      event.preventDefault();
      $('drop-zone').classList.add('dragging');
    });
    zone.addEventListener('dragleave', () => $('drop-zone').classList.remove('dragging'));
    zone.addEventListener('drop', async (event) => {
      event.preventDefault();
      $('drop-zone').classList.remove('dragging');
      if (busy) return refuseWhileBusy();
      const items = [...event.dataTransfer.items].filter((i) => i.kind === 'file');
      // The entries must be taken before the handler returns.
      const fsEntries = items.map((i) => (i.webkitGetAsEntry ? i.webkitGetAsEntry() : null));
      const plain = items.map((i) => i.getAsFile());
      const found = [];
      for (let i = 0; i < items.length; i++) {
        if (fsEntries[i] && fsEntries[i].isDirectory) {
          await filesOfEntry(fsEntries[i], found);
        } else if (plain[i]) {
          found.push({file: plain[i], path: plain[i].name});
        }
      }
      addFiles(found);
    });
  }

  // ---- the rules, as the settings dialog shows them ------------------------

  const selects = [];  // {node, index: () => position in rules}

  let shownGroup = 0;  // the group whose 1:1 rows are on screen

  // Choosing a value also selects its mode: a rule set in a mode that is not the
  // selected one would be silently ignored.
  function ruleSelect(mode, index, label, tip) {
    const node = el('select', {title: tip}, core.texts.values.map((text, i) => el('option', {value: String(i - 1), textContent: text})));
    node.setAttribute('aria-label', label);
    const item = {node, index};
    node.addEventListener('change', () => {
      rules[item.index()] = Number(node.value);
      rules[MODE] = mode;
      byName = false;
      rememberNameRules();
      $(`mode-${mode}`).checked = true;
      rulesChanged();
    });
    selects.push(item);
    return node;
  }

  function buildModes() {
    const grid = core.texts;
    MODE = grid.modeIndex;
    const [groupHeading, layerHeading] = grid.headings;
    const offset = (mode) => (mode === grid.pairMode ? () => shownGroup * grid.pairStride : () => 0);
    const block = (mode) => {
      const shift = offset(mode);
      const rows = grid.modes[mode].rows;
      if (rows.length === 1) {  // all layers: each selector with its own label, as in the dialog
        const [r] = rows;
        return [el('div', {className: 'rule-row'}, [
          el('span', {className: 'rule-label', textContent: grid.selectorLabels[0]}),
          ruleSelect(mode, () => r.group + shift(), grid.selectorLabels[0], r.groupTip),
          el('span', {className: 'rule-label', textContent: grid.selectorLabels[1]}),
          ruleSelect(mode, () => r.layer + shift(), grid.selectorLabels[1], r.layerTip)])];
      }
      const lines = rows.map((r) => el('div', {className: 'rule-row'}, [
        el('span', {className: 'rule-label', textContent: r.label}),
        ruleSelect(mode, () => r.group + shift(), `${r.label} ${groupHeading}`, r.groupTip),
        ruleSelect(mode, () => r.layer + shift(), `${r.label} ${layerHeading}`, r.layerTip)]));
      // Two columns of eight rows, each under its headings.
      const heading = () => el('div', {className: 'rule-row rule-heading', ariaHidden: 'true'}, [
        el('span', {className: 'rule-label'}), el('span', {textContent: groupHeading}), el('span', {textContent: layerHeading})]);
      const half = Math.ceil(lines.length / 2);
      return [el('div', {className: 'rule-grid'}, [heading(), ...lines.slice(0, half), heading(), ...lines.slice(half)])];
    };
    const blocks = grid.modes.map((m, mode) => block(mode));
    const groupChoice = el('select', {id: 'pair-group'}, grid.groups.map((name, i) => el('option', {value: String(i), textContent: name})));
    groupChoice.setAttribute('aria-label', grid.pairGroupLabel);
    groupChoice.addEventListener('change', () => {
      shownGroup = Number(groupChoice.value);
      showRules();
    });
    blocks[grid.pairMode].unshift(
      el('div', {className: 'rule-row'}, [el('span', {className: 'rule-label', textContent: grid.pairGroupLabel}), groupChoice]));
    grid.modes.forEach((m, mode) => {
      const radio = el('input', {type: 'radio', name: 'mode', value: String(mode), id: `mode-${mode}`});
      radio.addEventListener('change', () => {
        rules[MODE] = mode;
        byName = false;
        rememberNameRules();
        rulesChanged();
      });
      $('modes').append(el('fieldset', {className: 'mode'}, [
        el('legend', {}, el('label', {}, [radio, ' ' + m.caption])), ...blocks[mode]]));
    });
    buildNameMode();
  }

  // ---- the fifth choice: rules by layer name, from a CSV table ----------------

  function buildNameMode() {
    const radio = el('input', {type: 'radio', name: 'mode', value: 'names', id: 'mode-names'});
    radio.addEventListener('change', () => {
      byName = true;
      rememberNameRules();
      resultsOutdated('変換設定を変えた');
      if (!nameTable) setStatus('name-rules-status', '［名前の表を読み込む］で、レイヤ名の変換表（CSV）を選んで下さい。');
    });
    const button = el('button', {type: 'button', id: 'name-rules-button', textContent: '名前の表を読み込む'});
    button.dataset.input = 'name-rules-file';
    const input = el('input', {type: 'file', id: 'name-rules-file', className: 'file-input', tabIndex: -1, accept: '.csv,.CSV'});
    const save = el('button', {type: 'button', id: 'name-rules-save', textContent: '名前の表を保存'});
    $('modes').append(el('fieldset', {className: 'mode', id: 'name-mode'}, [
      el('legend', {}, el('label', {}, [radio, ' レイヤ名で'])),
      el('p', {className: 'note', textContent: core.texts.nameTableHint +
        '表は CSV（UTF-8）で、［名前の一覧を作る］で保存した CSV の移動先の欄を埋めると作れます。'}),
      el('div', {className: 'settings-bar'}, [button, input, save, el('span', {id: 'name-rules-status', className: 'status'})]),
      el('table', {id: 'name-rules-table'}, [el('thead', {}, el('tr', {}, ['行', '種類', 'グループ', 'レイヤ名', '移動先', '新しい名前', '縮尺', '']
        .map((t) => el('th', {textContent: t})))), el('tbody')]),
      buildNameRuleAdder()]));
  }

  const KIND_TEXT = {layer: 'レイヤ', group: 'グループ', default: '既定'};

  // A row of the table with its editing controls: the target as selectors, and buttons
  // that move the row among the rules of its kind or remove it.
  function nameRuleRow(r, last) {
    const digits = core.texts.values.slice(1);  // ０ … Ｆ
    const [group, layer] = r.target.split('-').map((d) => parseInt(d, 16));
    const picker = (value, label, onPick) => {
      const node = el('select', {className: 'target'}, digits.map((text, i) => el('option', {value: String(i), textContent: text})));
      node.value = String(value);
      node.setAttribute('aria-label', `${r.line}行目の${label}`);
      node.addEventListener('change', onPick);
      return node;
    };
    const target = el('td');
    const pickers = [];
    pickers.push(picker(group, '移動先グループ', () => editNameTable({op: 'target', kind: r.kind, index: r.index,
      a: Number(pickers[0].value), b: pickers[1] ? Number(pickers[1].value) : 0})));
    if (r.kind !== 'group') {
      pickers.push(picker(layer, '移動先レイヤ', () => editNameTable({op: 'target', kind: r.kind, index: r.index,
        a: Number(pickers[0].value), b: Number(pickers[1].value)})));
    }
    target.append(...pickers);
    const button = (text, label, edit, enabled = true) => {
      const node = el('button', {type: 'button', className: 'row-edit', textContent: text, disabled: !enabled});
      node.setAttribute('aria-label', `${r.line}行目を${label}`);
      node.addEventListener('click', () => editNameTable(edit));
      return node;
    };
    const moves = r.kind === 'default' ? [] : [
      button('↑', '上へ', {op: 'move', kind: r.kind, index: r.index, a: -1}, r.index > 0),
      button('↓', '下へ', {op: 'move', kind: r.kind, index: r.index, a: 1}, !last)];
    return el('tr', {}, [
      el('td', {className: 'number', textContent: String(r.line)}), el('td', {textContent: KIND_TEXT[r.kind] || r.kind}),
      el('td', {textContent: r.group}), el('td', {textContent: r.name}), target,
      el('td', {textContent: r.newName}), el('td', {textContent: r.scale}),
      el('td', {className: 'row-buttons'}, [...moves, button('×', '削除', {op: 'remove', kind: r.kind, index: r.index})])]);
  }

  function showNameTable() {
    const body = $('name-rules-table').tBodies[0];
    const rows = nameTable ? nameTable.rows : [];
    const lastOf = (kind) => rows.filter((r) => r.kind === kind).length - 1;
    body.replaceChildren(...rows.map((r) => nameRuleRow(r, r.index === lastOf(r.kind))));
    $('name-rules-table').hidden = !nameTable;
    $('name-rule-add').hidden = !nameTable;
    $('name-rules-save').disabled = Boolean(busy) || !nameTable;
  }

  // Edits the table in force through the module, which writes it anew: the rows then carry
  // the lines of the file that [名前の表を保存] saves.
  async function editNameTable(edit) {
    if (busy) return refuseWhileBusy('name-rules-status');
    if (!nameTable) return;
    const r = await core.editNameRules(nameTable.bytes, edit);
    if (!r.edited) {
      setStatus('name-rules-status', 'この変更はできません。表を確かめて下さい。');
      showNameTable();
      return;
    }
    nameTable = {bytes: r.csv, fileName: nameTable.fileName, rows: r.rows};
    showNameTable();
    rememberNameRules();
    resultsOutdated('名前の表を変えた');
    setStatus('name-rules-status', `名前の表を変えました（${r.rows.length}行）。［名前の表を保存］で保存できます。`);
  }

  function buildNameRuleAdder() {
    const digits = core.texts.values.slice(1);
    const picker = (id, label) => {
      const node = el('select', {id, className: 'target'}, digits.map((text, i) => el('option', {value: String(i), textContent: text})));
      node.setAttribute('aria-label', label);
      return node;
    };
    const pattern = el('input', {type: 'text', id: 'name-rule-pattern', placeholder: '例：寸法*'});
    pattern.setAttribute('aria-label', '追加するレイヤ名（* と ? が使えます）');
    const add = el('button', {type: 'button', id: 'name-rule-add-button', textContent: '行を追加'});
    add.addEventListener('click', () => {
      if (!pattern.value.trim()) {
        setStatus('name-rules-status', '追加するレイヤ名を入れて下さい（* は任意の文字列、? は任意の1文字）。');
        return;
      }
      editNameTable({op: 'add', kind: 'layer', pattern: pattern.value,
        a: Number($('name-rule-group').value), b: Number($('name-rule-layer').value)}).then(() => {
        pattern.value = '';
      });
    });
    return el('div', {id: 'name-rule-add', className: 'rule-row'}, [
      el('span', {textContent: 'レイヤ名'}), pattern, el('span', {textContent: '→ 移動先'}),
      picker('name-rule-group', '追加する行の移動先グループ'), picker('name-rule-layer', '追加する行の移動先レイヤ'), add]);
  }

  function rememberNameRules() {
    try {
      localStorage.setItem(NAME_RULES_KEY, JSON.stringify({byName, fileName: nameTable ? nameTable.fileName : '',
        csv: nameTable ? latin1(nameTable.bytes) : ''}));
    } catch (e) {
      setStatus('name-rules-status', 'このブラウザでは表を記憶できません。表を保存して下さい。');
    }
  }

  // Takes a table of name rules; a table with a bad row changes nothing, and each bad row
  // is named by its line.
  async function useNameTable(bytes, fileName) {
    const read = await core.readNameRules(bytes);
    if (!read.loaded) return read;
    nameTable = {bytes, fileName, rows: read.rows};
    showNameTable();
    return read;
  }

  async function loadRememberedNameRules() {
    let stored = null;
    try {
      stored = JSON.parse(localStorage.getItem(NAME_RULES_KEY) || 'null');
    } catch (e) {
      stored = null;
    }
    showNameTable();
    if (!stored) return;
    if (stored.csv && !(await useNameTable(fromLatin1(stored.csv), stored.fileName)).loaded) {
      setStatus('name-rules-status', '記憶していた名前の表を読めませんでした。表を読み込み直して下さい。');
    }
    byName = stored.byName === true;
    showRules();
  }

  function wireNameRules() {
    wireChooser('name-rules-button');
    $('name-rules-file').addEventListener('change', async (event) => {
      const file = event.target.files[0];
      event.target.value = '';
      if (!file) return;
      if (busy) return refuseWhileBusy('name-rules-status');
      if (file.size > MAX_NAME_TABLE_BYTES) {
        setStatus('name-rules-status', `「${file.name}」は大きすぎます（16 MB まで）。名前の表（CSV）を選んで下さい。`);
        return;
      }
      const read = await readFile(file);
      if (!read.bytes) {
        setStatus('name-rules-status', read.error);
        return;
      }
      const used = await useNameTable(read.bytes, file.name);
      if (!used.loaded) {
        const lines = used.errors.map((e) => `${e.line}行目：${e.cause}`).join('　');
        setStatus('name-rules-status', `「${file.name}」は読み込めませんでした（${lines}）。` +
          '表は変えていません。その行を直して、もう一度読み込んで下さい。');
        return;
      }
      byName = true;
      rememberNameRules();
      showRules();
      resultsOutdated('名前の表を読み込んだ');
      setStatus('name-rules-status', `名前の表「${file.name}」を読み込みました（${used.rows.length}行）。`);
    });
    $('name-rules-save').addEventListener('click', () => {
      if (!nameTable) return;
      download(nameTable.fileName || NAME_RULES_NAME, new Blob([nameTable.bytes], {type: 'text/csv'}));
      setStatus('name-rules-status', `名前の表「${nameTable.fileName || NAME_RULES_NAME}」を保存しました。`);
    });
  }

  // ---- the inventory of names ----------------------------------------------

  function forgetInventory() {
    inventory = null;
    if ($('inventory-table')) {
      $('inventory-table').tBodies[0].replaceChildren();
      $('inventory-table').hidden = true;
      $('inventory-save').disabled = true;
    }
  }

  // The names as the windows' table shows them, in the order chosen.
  function showInventory() {
    const table = $('inventory-order').value === 'frequency' ? inventory.byFrequency : inventory.byName;
    $('inventory-table').tHead.replaceChildren(el('tr', {}, table.headings.map((h) => el('th', {textContent: h}))));
    $('inventory-table').tBodies[0].replaceChildren(...table.rows.map((row) => el('tr', {}, row.map((text) => el('td', {textContent: text})))));
    $('inventory-table').hidden = false;
    $('inventory-save').disabled = Boolean(busy);
  }

  async function makeInventory() {
    if (busy) return refuseWhileBusy('inventory-status');
    if (!entries.length) {
      setStatus('inventory-status', 'ファイルを選んでから、名前の一覧を作って下さい。');
      return;
    }
    forgetInventory();
    setBusy('inventory');
    try {
      await core.namesStart();
      for (const [i, entry] of entries.entries()) {
        setStatus('inventory-status', `ファイル「${entry.file.name}」の名前を調べています。（${i + 1}/${entries.length}）`);
        const read = await onFile(entry, (file) => core.namesAdd(entry.file.name, file)).catch((e) => ({error: memoryText(e)}));
        if (read.error) await core.namesFailed(entry.file.name, read.error);
      }
      inventory = await core.namesTable();
    } finally {
      setBusy(null);
    }
    showInventory();
    setStatus('inventory-status', `${inventory.byName.summary}\n` +
      '［一覧を CSV で保存］で保存し、移動先の欄を埋めると、名前の表として読み込めます。');
  }

  function wireInventory() {
    $('inventory-make').addEventListener('click', makeInventory);
    $('inventory-order').addEventListener('change', () => {
      if (inventory) showInventory();
    });
    $('inventory-save').addEventListener('click', () => {
      if (!inventory) return;
      download(INVENTORY_NAME, new Blob([inventory.csv], {type: 'text/csv'}));
      setStatus('inventory-status', `名前の一覧「${INVENTORY_NAME}」を保存しました。`);
    });
    forgetInventory();
  }

  // The carry option and the save version, as the settings dialog has them.
  function buildOptions() {
    const t = core.texts;
    const carry = el('input', {type: 'checkbox', id: 'carry', title: t.carryOptionTip});
    carry.addEventListener('change', () => {
      options.carry = carry.checked;
      optionsChanged();
    });
    const version = el('select', {id: 'save-version', title: t.saveVersionTip},
      t.saveVersions.map((v) => el('option', {value: String(v.value), textContent: v.text})));
    version.addEventListener('change', () => {
      options.saveVersion = Number(version.value);
      optionsChanged();
    });
    const imagesTip = 'Ver.7.00 より前の形式は画像を図面の中に持てません。選ぶと、そのような図面も書き出し、' +
      '画像は図面の横に別のファイルとして保存します（ZIP にも入ります）。選ばないと、その図面は変換しません。';
    const images = el('input', {type: 'checkbox', id: 'images-beside', title: imagesTip});
    images.addEventListener('change', () => {
      options.imagesBeside = images.checked;
      optionsChanged();
    });
    $('options').append(
      el('label', {title: t.carryOptionTip}, [carry, el('span', {textContent: ' ' + t.carryOption})]),
      el('label', {title: t.saveVersionTip}, [el('span', {textContent: t.saveVersionLabel}), version]),
      el('label', {title: imagesTip}, [images, el('span', {textContent: ' 画像を図面の横にファイルで保存する（Ver.7.00 より前で保存するとき）'})]));
  }

  function showOptions() {
    $('carry').checked = options.carry;
    $('save-version').value = String(options.saveVersion);
    $('images-beside').checked = options.imagesBeside;
  }

  function loadRememberedOptions() {
    try {
      const stored = JSON.parse(localStorage.getItem(OPTIONS_KEY) || '{}');
      const versions = core.texts.saveVersions.map((v) => v.value);
      options = {carry: stored.carry === true, saveVersion: versions.includes(stored.saveVersion) ? stored.saveVersion : 0,
        imagesBeside: stored.imagesBeside === true};
    } catch (e) {
      options = {carry: false, saveVersion: 0, imagesBeside: false};
    }
    showOptions();
  }

  function optionsChanged() {
    try {
      localStorage.setItem(OPTIONS_KEY, JSON.stringify(options));
    } catch (e) {
      // Said with the rules, which cannot be remembered either.
    }
    resultsOutdated('変換設定を変えた');
  }

  function showRules() {
    const modes = core.texts.modes.length;
    const mode = rules[MODE] >= 0 && rules[MODE] < modes ? rules[MODE] : 0;
    $(byName ? 'mode-names' : `mode-${mode}`).checked = true;
    for (const s of selects) {
      const v = rules[s.index()];
      s.node.value = String(v >= -1 && v <= 15 ? v : -1);
    }
    $('pair-group').value = String(shownGroup);
  }

  function remember() {
    try {
      localStorage.setItem(STORAGE_KEY, latin1(settingsBytes));
    } catch (e) {
      setStatus('settings-status', 'このブラウザでは設定を記憶できません。設定ファイルを保存して下さい。');
    }
  }

  // The settings file of the rules in force; the earlier one stays when it cannot be made.
  async function writeSettings(base) {
    const bytes = await core.writeSettings(base, rules);
    if (bytes.length) {
      settingsBytes = bytes;
      remember();
    } else {
      setStatus('settings-status', '設定ファイルを作れませんでした。ページを読み込み直して、もう一度お試し下さい。');
    }
  }

  function rulesChanged() {
    resultsOutdated('変換設定を変えた');
    writeSettings(settingsBytes);
  }

  // Takes the rules of a settings file; false, changing nothing, when it is not one.
  async function useSettingsFile(bytes) {
    const read = await core.readSettings(bytes);
    if (!read.loaded) return read;
    rules = read.rules;
    await writeSettings(bytes);
    shownGroup = 0;
    showRules();
    resultsOutdated('変換設定を読み込んだ');
    return read;
  }

  async function loadRememberedRules() {
    let stored = null;
    try {
      stored = localStorage.getItem(STORAGE_KEY);
    } catch (e) {
      stored = null;
    }
    rules = await core.defaultRules();
    settingsBytes = await core.writeSettings(new Uint8Array(0), rules);
    showRules();
    if (stored && !(await useSettingsFile(fromLatin1(stored))).loaded) {
      setStatus('settings-status', '記憶していた変換設定を読めなかったため、初期状態（変更なし）にしました。');
    }
  }

  function wireSettings() {
    wireChooser('settings-button');
    $('settings-file').addEventListener('change', async (event) => {
      const file = event.target.files[0];
      event.target.value = '';
      if (!file) return;
      if (busy) return refuseWhileBusy('settings-status');
      if (file.size > MAX_SETTINGS_BYTES) {
        setStatus('settings-status', `「${file.name}」は設定ファイルではありません（大きすぎます）。Stratomat の .dat ファイルを選んで下さい。`);
        return;
      }
      const read = await readFile(file);
      if (!read.bytes) {
        setStatus('settings-status', read.error);
        return;
      }
      // A settings file's rules are by number: its mode is the one in force.
      const wasByName = byName;
      byName = false;
      const used = await useSettingsFile(read.bytes);
      byName = used.loaded ? false : wasByName;
      rememberNameRules();
      showRules();
      setStatus('settings-status', used.loaded ? `設定ファイル「${file.name}」を読み込みました。`
        : `「${file.name}」は設定ファイルではありません${used.badLine ? `（${used.badLine}行目）` : ''}。変換設定は変えていません。` +
          'Stratomat や変換ツールが保存した .dat ファイルを選んで下さい。');
    });
    $('settings-save').addEventListener('click', () => {
      download(SETTINGS_NAME, new Blob([settingsBytes], {type: 'application/octet-stream'}));
      setStatus('settings-status', `設定ファイル「${SETTINGS_NAME}」を保存しました。`);
    });
    $('rules-reset').addEventListener('click', async () => {
      if (busy) return refuseWhileBusy('settings-status');
      if (!confirm(core.texts.resetQuestion)) return;
      const mode = rules[MODE];
      rules = await core.defaultRules();
      rules[MODE] = mode;
      shownGroup = 0;
      showRules();
      rulesChanged();
    });
  }

  // ---- preview and conversion ----------------------------------------------

  // A file's rows of the preview table as the module made them: its own row, then its
  // parts below it, which ▸ closes and opens as in the window; a spanned part is one text
  // across the row.
  function previewRows(row, extra) {
    const line = (r, kind) => {
      const cells = r.spanned ? [el('td', {colSpan: r.cells.length, textContent: r.cells[0]})]
        : r.cells.map((text) => el('td', {textContent: text}));
      const node = el('tr', {className: kind}, cells);
      if (r.tip) node.title = r.tip;
      node.classList.toggle('failed', r.failed);
      node.classList.toggle('warning', r.warning);
      return node;
    };
    const parts = [...row.children.map((child) => line(child, 'part')), ...extra];
    const file = line(row, 'file');
    const body = el('tbody', {}, [file, ...parts]);
    if (parts.length) {
      body.className = 'parted open';
      const opener = file.cells[0];
      opener.tabIndex = 0;
      opener.setAttribute('aria-expanded', 'true');
      const toggle = () => opener.setAttribute('aria-expanded', String(body.classList.toggle('open')));
      opener.addEventListener('click', toggle);
      opener.addEventListener('keydown', (event) => {
        if (event.key !== 'Enter' && event.key !== ' ') return;
        event.preventDefault();
        toggle();
      });
    }
    return body;
  }

  async function runPreview(list, run) {
    const out = $('preview-result');
    out.replaceChildren();
    const headings = core.texts.previewHeadings;
    const [, , drawnHeading, inBlocksHeading] = headings;
    const table = el('table', {id: 'preview-table'}, el('thead', {}, el('tr', {}, headings.map((h) => el('th', {textContent: h})))));
    const summary = el('p', {id: 'preview-summary'});
    out.append(summary, table, el('p', {className: 'note', textContent:
      `図形は一つずつ（寸法なども一つとして）数えます。「${inBlocksHeading}」は、書き出すブロック定義の中の図形で、「${drawnHeading}」とは別に数えます。プレビューでは何も書き込みません。`}));
    shown = 'preview';
    let done = 0;
    // The rows join the table a few times a second, not file by file: a table of thousands
    // of rows laid out anew at each file would slow the run down several times.
    let waiting = [];
    let shownAt = performance.now();
    const show = () => {
      table.append(...waiting);
      waiting = [];
      shownAt = performance.now();
    };
    try {
      for (const [i, entry] of list.entries()) {
        setStatus('status', `ファイル「${entry.file.name}」を調べています。（${i + 1}/${list.length}）`);
        const r = await runFile(run, entry);
        // Pressed while no file was in the worker.
        if (stopAsked) throw new Core.Stopped('stopped');
        waiting.push(previewRows(r.row, r.imagesSaved.map((name) => el('tr', {className: 'part image-beside'},
          el('td', {colSpan: headings.length, textContent: `画像をファイルで保存：${name}`})))));
        if (performance.now() - shownAt > 500) show();
        done++;
      }
      show();
    } catch (e) {
      show();
      if (!(e instanceof Core.Stopped)) throw e;
      setStatus('status', `${core.texts.previewCancelled}（${done}/${list.length}個まで調べました）` +
        'もう一度［プレビュー］を押すか、［変換］を押して下さい。');
      return;
    }
    const end = await run.end(false);
    summary.textContent = end.summary;
    setStatus('status', end.status + (end.canConvert ? 'よければ［変換］を押して下さい。' : '表の理由を確かめ、別のファイルを選んで下さい。'));
  }

  async function runConversion(list, run) {
    forgetDownloads();
    $('preview-result').replaceChildren();
    for (const e of entries) e.cells.result.replaceChildren();
    shown = 'convert';
    const started = performance.now();
    const converted = [];
    const imagesSaved = [];
    let stopped = false;
    for (let i = 0; i < list.length; i++) {
      const entry = list[i];
      setStatus('status', `ファイル「${entry.file.name}」変換中です。（${i + 1}/${list.length}）`);
      let r;
      try {
        r = await runFile(run, entry);
      } catch (e) {
        if (!(e instanceof Core.Stopped)) throw e;
        stopped = true;
        break;
      }
      if (stopAsked) {  // pressed while no file was in the worker: this file's result is kept
        stopped = true;
      }
      if (r.converted) {
        const link = el('a', {download: entry.file.name, textContent: entry.file.name, className: 'converted'});
        offer(link, () => new Blob([r.bytes], {type: 'application/octet-stream'}));
        entry.cells.result.append(link);
        converted.push({path: entry.path, bytes: r.bytes});
        // Bound images the version cannot hold, beside the drawing: in the folder it is in.
        const folder = entry.path.includes('/') ? entry.path.slice(0, entry.path.lastIndexOf('/') + 1) : '';
        for (const image of r.images) {
          const imageLink = el('a', {download: image.name, textContent: image.name, className: 'image-beside'});
          offer(imageLink, () => new Blob([image.bytes], {type: 'application/octet-stream'}));
          entry.cells.result.append(' ', imageLink);
          converted.push({path: folder + image.name, bytes: image.bytes, image: true});
          imagesSaved.push(`ファイル名：${entry.file.name}　画像をファイルで保存しました：${image.name}`);
        }
        if (r.unmatched) {
          entry.cells.result.append(el('div', {className: 'unmatched',
            textContent: `どの行にも一致しないレイヤ：${r.unmatched}（そのまま。内訳は［プレビュー］に）`}));
        }
      } else {
        entry.cells.result.append(el('span', {className: 'failed', textContent: r.outcome}));
      }
      if (stopped) break;
    }
    if (converted.length) {
      const names = Zip.uniqueNames(converted.map((c) => c.path));
      const stamp = new Date();
      const all = $('download-all');
      offer(all, () => {
        const zip = Zip.build(converted.map((c, i) => ({name: names[i], bytes: c.bytes})), stamp);
        if (!zip) setStatus('status', 'ZIP にまとめるには大きすぎます。ファイルを一つずつダウンロードして下さい。');
        return zip;
      });
      all.hidden = false;
    }
    const summary = await run.end(stopped);
    if (summary.details) {
      $('failures').append(el('p', {id: 'run-details', className: summary.warning ? 'warning' : '', textContent: summary.details}));
    }
    if (imagesSaved.length) {
      $('failures').append(el('div', {id: 'images-saved'}, [
        el('p', {textContent: '保存するバージョンは画像を図面の中に持てないため、画像を図面の横にファイルで保存しました（図面の中の画像の参照はそのままです）。'}),
        el('ul', {}, imagesSaved.map((d) => el('li', {textContent: d})))]));
    }
    const save = converted.length
      ? 'ファイル名をクリックして一つずつ、または［すべてを ZIP でダウンロード］でまとめて保存して下さい。'
      : '';
    const next = stopped ? 'もう一度［変換］を押すと、はじめから変換します。' : !converted.length ? '結果の欄の理由を確かめて下さい。' : '';
    setStatus('status', `${summary.text}\n${save}${next}`);
    window.stratomat.lastRunMs = performance.now() - started;
  }

  function wireRun() {
    const guard = (fn, preview) => async () => {
      if (busy) return;
      // The files, rules and options as the run starts: nothing can change them meanwhile.
      const list = entries.slice();
      const run = core.startRun({dryRun: preview, names: list.map((e) => e.file.name), rules: Int32Array.from(rules),
        carry: options.carry, saveVersion: options.saveVersion, imagesBeside: options.imagesBeside, byNames: byName,
        nameCsv: byName && nameTable ? nameTable.bytes : null});
      setBusy(preview ? 'preview' : 'convert');
      stopAsked = false;
      try {
        // What the windows say or ask before a run, from the module.
        const start = await run.check();
        if (start.step === 'refuse') {
          setStatus('status', start.message + (start.focusList ? CHOOSE_FILES : ''));
          return;
        }
        if (start.step === 'ask' && !confirm(start.message)) return;
        await fn(list, run);
      } catch (e) {
        setStatus('status', memoryText(e));
      } finally {
        setBusy(null);
      }
    };
    $('preview').addEventListener('click', guard(runPreview, true));
    $('convert').addEventListener('click', guard(runConversion, false));
    $('stop').addEventListener('click', () => {
      if (busy !== 'preview' && busy !== 'convert') return;
      setStatus('status', '中止しています…');
      stopAsked = true;
      core.stop();
    });
  }

  // ---- start ---------------------------------------------------------------

  // Times for scripts that drive the page (tests, benchmarks), in ms.
  window.stratomat = {readyMs: null, lastListMs: null, lastRunMs: null};

  async function start() {
    setStatus('status', '準備しています…');
    try {
      core = await Core.load();
    } catch (e) {
      setStatus('status', 'このブラウザでは動きません。新しい版の Chrome、Edge、Firefox、Safari で開いて下さい。');
      return;
    }
    // The file list's headings as the window's list has them.
    core.texts.listHeadings.forEach((text, i) => {
      $('file-list').tHead.rows[0].cells[i].textContent = text;
    });
    buildModes();
    buildOptions();
    await loadRememberedRules();
    await loadRememberedNameRules();
    loadRememberedOptions();
    wireFileInputs();
    wireSettings();
    wireNameRules();
    wireInventory();
    wireRun();
    listChanged();
    setStatus('status', `準備ができました。${CHOOSE_FILES}`);
    window.stratomat.readyMs = performance.now();
    document.body.dataset.ready = 'true';
  }

  start();
})();
