// The home-screen icons of the browser version, drawn here at build time in the colours of the
// first palette (data/palettes.json): a ball over a stack of rings on the palette's gradient.
import { readFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
const shade = (c, k) => c.map((v) => v * k);

/// The picture's colours, from the palette.
function colours(palette) {
  const [bg1, bg2, wall, ball, ring] = ['colBG1', 'colBG2', 'colWall', 'colBall', 'colObj1']
    .map((k) => rgb(palette[k]));
  return { bg1, bg2, wall, ball: shade(ball, 0.8), ring, ringSide: shade(ring, 0.62),
           pole: [58, 58, 74] };
}

/// What colour the picture has at (x, y) in [0, 1] (y down). `zoom` < 1 draws everything
/// smaller about the middle, inside the safe circle of a maskable icon.
function colourAt(k, x, y, zoom) {
  const u = 0.5 + (x - 0.5) / zoom, v = 0.5 + (y - 0.5) / zoom;
  const bx = u - 0.5, by = v - 0.37;
  if (bx * bx + by * by <= 0.105 ** 2) {
    const lit = Math.max(0, 1 - Math.hypot(bx + 0.035, by + 0.04) / 0.11);
    return mix(k.ball, [255, 255, 255], lit * 0.45);
  }
  // Rings from the highest down: each one's top hides the side of the one below.
  const dx = (u - 0.5) / 0.32, side = 0.055;
  for (const top of [0.54, 0.67, 0.8]) {
    const r = dx * dx + ((v - top) / 0.09) ** 2;
    if (r <= 1) {
      if (r < 0.12) return k.pole;
      const angle = Math.atan2((v - top) / 0.09, dx);
      return angle > 0.45 && angle < 1.25 ? k.wall : k.ring;  // a wall in the front
    }
    const below = dx * dx + ((v - top - side) / 0.09) ** 2;
    if (below <= 1 || (Math.abs(dx) <= 1 && v >= top && v <= top + side)) return k.ringSide;
  }
  if (Math.abs(u - 0.5) < 0.065 && v > 0.3 && v < 0.9) return k.pole;
  return mix(k.bg1, k.bg2, Math.min(1, Math.max(0, y)));
}

let crcTable;
function crc32(bytes) {
  crcTable ??= Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

/// A `size` x `size` RGB PNG of the icon, four samples a pixel each way.
export function iconPng(size, { maskable = false, palettes = 'data/palettes.json' } = {}) {
  const k = colours(JSON.parse(readFileSync(palettes, 'utf8'))[0]);
  const zoom = maskable ? 0.8 : 1;
  const rows = Buffer.alloc(size * (1 + size * 3));
  const n = 4;
  for (let y = 0; y < size; y++) {
    const row = y * (1 + size * 3);
    for (let x = 0; x < size; x++) {
      const sum = [0, 0, 0];
      for (let j = 0; j < n; j++) {
        for (let i = 0; i < n; i++) {
          const c = colourAt(k, (x + (i + 0.5) / n) / size, (y + (j + 0.5) / n) / size, zoom);
          for (let ch = 0; ch < 3; ch++) sum[ch] += c[ch];
        }
      }
      for (let ch = 0; ch < 3; ch++) rows[row + 1 + x * 3 + ch] = Math.round(sum[ch] / (n * n));
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(rows, { level: 9 })),
                        chunk('IEND', Buffer.alloc(0))]);
}
