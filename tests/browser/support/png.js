// The pixels of a PNG as RGBA bytes: enough of the format for what the replay writes (8-bit
// indexed with a palette) and what a canvas gives (8-bit RGB or RGBA), every filter.
'use strict';

const zlib = require('node:zlib');

function decodePng(bytes) {
  const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
  if (!bytes.subarray(0, 8).equals(signature)) {
    throw new Error('not a PNG');
  }
  let width = 0, height = 0, depth = 0, colourType = 0, palette = null;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colourType = body[9];
      if (body[12] !== 0) {
        throw new Error('interlaced PNG');
      }
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = { 3: 1, 2: 3, 6: 4 }[colourType];
  if (depth !== 8 || channels === undefined || (colourType === 3 && palette === null)) {
    throw new Error(`PNG of depth ${depth}, colour type ${colourType}`);
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const lines = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? lines[y * stride + x - channels] : 0;
      const up = y > 0 ? lines[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? lines[(y - 1) * stride + x - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = left;
      else if (filter === 2) predictor = up;
      else if (filter === 3) predictor = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      } else if (filter !== 0) {
        throw new Error(`PNG filter ${filter}`);
      }
      lines[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    if (colourType === 3) {
      const entry = lines[i];
      rgba[i * 4] = palette[entry * 3];
      rgba[i * 4 + 1] = palette[entry * 3 + 1];
      rgba[i * 4 + 2] = palette[entry * 3 + 2];
      rgba[i * 4 + 3] = 255;
    } else {
      for (let c = 0; c < 3; c++) {
        rgba[i * 4 + c] = lines[i * channels + c];
      }
      rgba[i * 4 + 3] = channels === 4 ? lines[i * channels + 3] : 255;
    }
  }
  return { width, height, rgba };
}

// Where `shown` (RGBA at `scale` times the size) differs from `page`, every page pixel a
// block of scale x scale: the first few differences, none when they are the same.
function differences(page, shown, scale, most = 5) {
  const found = [];
  if (shown.width !== page.width * scale || shown.height !== page.height * scale) {
    return [`${shown.width}x${shown.height} shown for ${page.width}x${page.height} at ${scale}`];
  }
  for (let y = 0; y < shown.height && found.length < most; y++) {
    for (let x = 0; x < shown.width && found.length < most; x++) {
      const s = (y * shown.width + x) * 4;
      const p = (Math.floor(y / scale) * page.width + Math.floor(x / scale)) * 4;
      if (shown.rgba.compare(page.rgba, p, p + 4, s, s + 4) !== 0) {
        found.push(`pixel (${x}, ${y}) is ${[...shown.rgba.subarray(s, s + 4)]}, ` +
                   `page (${Math.floor(x / scale)}, ${Math.floor(y / scale)}) is ` +
                   `${[...page.rgba.subarray(p, p + 4)]}`);
      }
    }
  }
  return found;
}

module.exports = { decodePng, differences };
