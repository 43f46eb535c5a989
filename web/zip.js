// A store-only ZIP archive (no compression): enough to hand many converted drawings over
// as one download. Names are UTF-8 (flag bit 11), sizes and offsets 32-bit.
'use strict';

const Zip = (() => {
  const CRC_TABLE = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; i++) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  // DOS date and time of a local Date (two-second resolution, years 1980 to 2107).
  function dosTime(date) {
    const year = Math.min(Math.max(date.getFullYear(), 1980), 2107);
    return {
      time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
      date: ((year - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
    };
  }

  const LIMIT = 0xffffffff;

  // entries: [{name, bytes: Uint8Array}], date: the time stamped on every entry.
  // Returns the archive as a Blob, or null when it would need ZIP64 (4 GiB or 65535 entries).
  function build(entries, date) {
    const encoder = new TextEncoder();
    const stamp = dosTime(date);
    const parts = [];
    const central = [];
    let offset = 0;
    for (const entry of entries) {
      const name = encoder.encode(entry.name);
      const crc = crc32(entry.bytes);
      const size = entry.bytes.length;
      const local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034b50, true);
      local.setUint16(4, 20, true);  // version needed: 2.0
      local.setUint16(6, 0x0800, true);  // names in UTF-8
      local.setUint16(8, 0, true);  // stored
      local.setUint16(10, stamp.time, true);
      local.setUint16(12, stamp.date, true);
      local.setUint32(14, crc, true);
      local.setUint32(18, size, true);
      local.setUint32(22, size, true);
      local.setUint16(26, name.length, true);
      local.setUint16(28, 0, true);
      parts.push(local, name, entry.bytes);

      const record = new DataView(new ArrayBuffer(46));
      record.setUint32(0, 0x02014b50, true);
      record.setUint16(4, 20, true);
      record.setUint16(6, 20, true);
      record.setUint16(8, 0x0800, true);
      record.setUint16(10, 0, true);
      record.setUint16(12, stamp.time, true);
      record.setUint16(14, stamp.date, true);
      record.setUint32(16, crc, true);
      record.setUint32(20, size, true);
      record.setUint32(24, size, true);
      record.setUint16(28, name.length, true);
      // extra, comment, disk, internal and external attributes stay 0
      record.setUint32(42, offset, true);
      central.push(record, name);

      offset += 30 + name.length + size;
      if (offset > LIMIT) return null;
    }
    const centralSize = central.reduce((sum, part) => sum + part.byteLength, 0);
    if (entries.length > 0xffff || offset + centralSize > LIMIT) return null;
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, entries.length, true);
    end.setUint16(10, entries.length, true);
    end.setUint32(12, centralSize, true);
    end.setUint32(16, offset, true);
    return new Blob([...parts, ...central, end], {type: 'application/zip'});
  }

  // Names made unique within one archive: "a.jww", "a (2).jww", ...
  function uniqueNames(names) {
    const seen = new Set();
    return names.map((name) => {
      let candidate = name;
      const dot = name.lastIndexOf('.');
      const stem = dot > name.lastIndexOf('/') ? name.slice(0, dot) : name;
      const ext = name.slice(stem.length);
      for (let n = 2; seen.has(candidate.toLowerCase()); n++) candidate = `${stem} (${n})${ext}`;
      seen.add(candidate.toLowerCase());
      return candidate;
    });
  }

  return {build, crc32, uniqueNames};
})();
