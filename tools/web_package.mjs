// Makes the built site ready to serve: the page and its service worker from their templates
// with the build's version in every address of the script, wasm and data (so those can be
// cached for good and a new build is fetched afresh), the web app manifest with icons drawn
// here, and a gzip and a brotli copy of each file for the server to send as is.
//
// usage: node web_package.mjs TEMPLATE_DIR SITE_DIR [--plain]   (prints the version)
//        --plain: no compressed copies (a quick build for tests)
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { iconPng } from './web_icons.mjs';

const [templates, site, option] = process.argv.slice(2);
const plain = option === '--plain';
const built = ['ringfall.js', 'ringfall.wasm', 'ringfall.data'];
const pages = ['index.html', 'sw.js', 'manifest.webmanifest'];

const hash = createHash('sha256');
for (const name of pages) hash.update(readFileSync(join(templates, name)));
for (const name of built) hash.update(readFileSync(join(site, name)));
const version = hash.digest('hex').slice(0, 12);
// Files are written only when they change, and compressed again only then: a build that
// changed nothing costs nothing here.
const changed = (path, bytes) => !existsSync(path) || !readFileSync(path).equals(bytes);
const write = (name, bytes) => {
  if (changed(join(site, name), bytes)) writeFileSync(join(site, name), bytes);
};
for (const name of pages)
  write(name, Buffer.from(readFileSync(join(templates, name), 'utf8').replaceAll('%BUILD%', version)));
const palettes = join(templates, '../../../data/palettes.json');
write('icon-192.png', iconPng(192, { palettes }));
write('icon-512.png', iconPng(512, { palettes }));
write('icon-maskable-512.png', iconPng(512, { maskable: true, palettes }));

const compressed = (name) => name.endsWith('.gz') || name.endsWith('.br');
for (const name of readdirSync(site)) {
  if (compressed(name) && (plain || !existsSync(join(site, name.slice(0, -3)))))
    rmSync(join(site, name));
}
// PNG is compressed already.
for (const name of plain ? [] : readdirSync(site).filter((n) => !compressed(n) && !n.endsWith('.png'))) {
  const source = join(site, name);
  const fresh = (suffix) => existsSync(source + suffix) &&
                            statSync(source + suffix).mtimeMs >= statSync(source).mtimeMs;
  if (fresh('.gz') && fresh('.br')) continue;
  const bytes = readFileSync(source);
  writeFileSync(source + '.gz', gzipSync(bytes, { level: 9 }));
  // Quality 10 keeps nearly all of 11's gain at half its time.
  writeFileSync(source + '.br', brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 10, [constants.BROTLI_PARAM_LGWIN]: 24,
              [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
console.log(version);
