// Reads the PNG pictures Chromium takes (8 bits a channel, grey, RGB or
// RGBA, not interlaced) into their pixels, for the browser test to look at.

import { inflateSync } from 'node:zlib';

const CHANNELS = { 0: 1, 2: 3, 4: 2, 6: 4 };

function paeth(a, b, c) {
  const p = a + b - c;
  const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

export class PNG {
  static read(bytes) {
    let width, height, channels;
    const data = [];
    for (let at = 8; at < bytes.length;) {
      const length = bytes.readUInt32BE(at);
      const type = bytes.toString('latin1', at + 4, at + 8);
      const body = bytes.subarray(at + 8, at + 8 + length);
      if (type === 'IHDR') {
        [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
        channels = CHANNELS[body[9]];
        if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('not an 8-bit, non-interlaced PNG');
      } else if (type === 'IDAT') data.push(body);
      at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
      const filter = raw[y * (stride + 1)];
      for (let x = 0; x < stride; x++) {
        const v = raw[y * (stride + 1) + 1 + x];
        const a = x >= channels ? pixels[y * stride + x - channels] : 0;
        const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
        const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
        const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
        pixels[y * stride + x] = (v + predicted) & 0xff;
      }
    }
    return new PNG(width, height, channels, pixels);
  }

  constructor(width, height, channels, pixels) {
    Object.assign(this, { width, height, channels, pixels });
  }

  // [r, g, b] of the pixel at (x, y), from the top left.
  pixel(x, y) {
    const at = (y * this.width + x) * this.channels;
    const p = this.pixels;
    return this.channels >= 3 ? [p[at], p[at + 1], p[at + 2]] : [p[at], p[at], p[at]];
  }
}
