// What a frame costs the page in headless Chromium (SwiftShader WebGL 2): the bot plays, and
// over a few seconds of play this prints the mean main-loop callback and the frames per
// second, for a phone (390 x 844) at device scale 1 and 3, upright and on its side.
//
// usage: node web_frames.mjs SITE_DIR NODE_MODULES_DIR [SECONDS]
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join, normalize, resolve } from 'node:path';

const [site, modules] = process.argv.slice(2, 4).map((p) => resolve(p));
const seconds = Number(process.argv[4] || 5);
const puppeteer = createRequire(join(modules, 'index.js'))('puppeteer-core');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  const file = join(site, path === '/' ? 'index.html' : path);
  if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
  createReadStream(file).pipe(response);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const url = `http://127.0.0.1:${server.address().port}/?args=${encodeURIComponent(
  '--autoplay --seed 3')}`;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--ignore-gpu-blocklist'],
});
try {
  for (const scale of [1, 3]) {
    for (const [width, height] of [[390, 844], [844, 390]]) {
      const page = await browser.newPage();
      await page.emulate({
        viewport: { width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true },
        userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile',
      });
      await page.goto(url, { waitUntil: 'load' });
      await page.evaluate(() => window.ringfall.ready);
      await sleep(4000);  // past the loading cover, the bot playing
      const cost = () => page.evaluate(() => window.ringfall.frameCost());
      const [frames0, busy0] = await cost();
      const t0 = Date.now();
      await sleep(seconds * 1000);
      const [frames1, busy1] = await cost();
      const elapsed = (Date.now() - t0) / 1000;
      const frames = frames1 - frames0;
      console.log(`web-frames: ${width} x ${height} at scale ${scale}: callback ` +
                  `${((busy1 - busy0) * 1000 / Math.max(1, frames)).toFixed(2)} ms, ` +
                  `${(frames / elapsed).toFixed(1)} fps`);
      await page.close();
    }
  }
} finally {
  await browser.close();
  server.close();
}
