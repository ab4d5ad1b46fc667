// Makes the built site ready to serve: the page from its template with the build's version in
// every address of the script, wasm and data (so those can be cached for good and a new build
// is fetched afresh), and a gzip and a brotli copy of each file for the server to send as is.
//
// usage: node web_package.mjs TEMPLATE SITE_DIR   (prints the version)
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [template, site] = process.argv.slice(2);
const built = ['ringfall.js', 'ringfall.wasm', 'ringfall.data'];

const hash = createHash('sha256');
hash.update(readFileSync(template));
for (const name of built) hash.update(readFileSync(join(site, name)));
const version = hash.digest('hex').slice(0, 12);
writeFileSync(join(site, 'index.html'),
              readFileSync(template, 'utf8').replaceAll('%BUILD%', version));

for (const name of readdirSync(site)) {
  if (name.endsWith('.gz') || name.endsWith('.br')) rmSync(join(site, name));
}
for (const name of readdirSync(site)) {
  const bytes = readFileSync(join(site, name));
  writeFileSync(join(site, name + '.gz'), gzipSync(bytes, { level: 9 }));
  writeFileSync(join(site, name + '.br'), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11,
              [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
console.log(version);
