// Serves the built site as a web server would: each file precompressed (brotli where the
// browser takes it, else gzip) with Content-Encoding, versioned addresses (?v=...) cached for a
// year, everything else revalidated at each visit. Only files inside the site are served.
//
// usage: node web_server.mjs SITE_DIR [--host ADDR] [--port N]
//        import { siteHandler } from './web_server.mjs' for a server of one's own
import { existsSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

/// A request handler for the files of `site`: true when it answered.
export function siteHandler(site) {
  const root = resolve(site);
  return (request, response) => {
    const url = new URL(request.url, 'http://x');
    const path = normalize(decodeURIComponent(url.pathname));
    const file = join(root, path === sep || path === '/' ? 'index.html' : path);
    if (!file.startsWith(root + sep) || !existsSync(file) || !statSync(file).isFile()) return false;
    const accepted = String(request.headers['accept-encoding'] || '');
    let body = file, encoding = null;
    for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepted.includes(name) && existsSync(file + suffix)) {
        body = file + suffix;
        encoding = name;
        break;
      }
    }
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': url.searchParams.has('v') ? 'public, max-age=31536000, immutable'
                                                 : 'no-cache',
      Vary: 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    const bytes = readFileSync(body);
    headers['Content-Length'] = bytes.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : bytes);
    return true;
  };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && args[at + 1] ? args[at + 1] : fallback;
  };
  const site = args[0];
  if (!site || !existsSync(join(site, 'index.html'))) {
    console.error('web-server: usage: node web_server.mjs SITE_DIR [--host ADDR] [--port N]');
    process.exit(2);
  }
  const host = option('--host', '127.0.0.1');
  const port = Number(option('--port', '8080'));
  const serve = siteHandler(site);
  createServer((request, response) => {
    if (!serve(request, response)) response.writeHead(404).end();
  }).listen(port, host, () => console.log(`web-server: ${site} on http://${host}:${port}/`));
}
