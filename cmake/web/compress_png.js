// node compress_png.js FILE.png: writes the PNG again with its image data deflated at
// zlib's best, for the page's icons, which crewdesk-icon writes uncompressed (exact and
// dependency-free, but 256 KB for a 512-pixel square the site would carry for nothing).
// Every other chunk and every pixel stay as they were.
'use strict';

const fs = require('node:fs');
const zlib = require('node:zlib');

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) {
    c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) {
    c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  }
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

const file = process.argv[2];
const bytes = fs.readFileSync(file);
const signature = bytes.subarray(0, 8);
const before = [];
const data = [];
const after = [];
for (let at = 8; at < bytes.length;) {
  const length = bytes.readUInt32BE(at);
  const type = bytes.toString('latin1', at + 4, at + 8);
  const body = bytes.subarray(at + 8, at + 8 + length);
  if (type === 'IDAT') {
    data.push(body);
  } else {
    (data.length === 0 ? before : after).push(chunk(type, body));
  }
  at += 12 + length;
}
if (data.length === 0) {
  throw new Error(`${file} has no image data`);
}
const image = zlib.deflateSync(zlib.inflateSync(Buffer.concat(data)), { level: 9 });
fs.writeFileSync(file, Buffer.concat([signature, ...before, chunk('IDAT', image), ...after]));
