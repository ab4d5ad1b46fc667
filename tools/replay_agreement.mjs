// The browser half of tools/replay-agreement.
// usage: node replay_agreement.mjs SITE NODE_MODULES DESKTOP_BINARY DIR RUNS
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { deflateRawSync } from 'node:zlib';
import { serveSite } from '../tests/web/serve_site.mjs';

const [site, modules, desktop, dir] = process.argv.slice(2, 6).map((p) => resolve(p));
const runs = Number(process.argv[6]);
// Pages at once, and how long one may take: software WebGL on a loaded machine is slow.
const width = Number(process.env.REPLAY_PAGES || 6);
const limit = Number(process.env.REPLAY_LIMIT_S || 90);
const puppeteer = createRequire(join(modules, 'index.js'))('puppeteer-core');
const { origin, close } = await serveSite(site);
const browser = await puppeteer.launch({
  protocolTimeout: 600000,
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
         '--disable-backgrounding-occluded-windows'],
});
// Runs `work` on at most `width` pages at a time.
async function inPages(items, width, work) {
  const results = [];
  let next = 0;
  await Promise.all(Array.from({ length: width }, async () => {
    while (next < items.length) {
      const i = next++;
      const page = await browser.newPage();
      await page.setViewport({ width: 270, height: 480 });
      let timer;
      try {
        const late = new Promise((resolve) => {
          timer = setTimeout(() => {
            console.log(`run ${items[i]}: no end within ${limit} s`);
            resolve(false);
          }, limit * 1000);
        });
        results[i] = await Promise.race([work(page, items[i]), late]);
      } catch (e) {
        console.log(`run ${items[i]}: ${e.message}`);
        results[i] = false;
      } finally {
        clearTimeout(timer);
        await page.close().catch(() => {});
      }
    }
  }));
  return results;
}
const ids = Array.from({ length: runs }, (_, i) => i + 1);
try {
  const inBrowser = await inPages(ids, width, async (page, i) => {
    const bytes = readFileSync(join(dir, `desktop-${i}.rfr`));
    await page.goto(`${origin}/?verify#replay=${deflateRawSync(bytes).toString('base64url')}`);
    await page.evaluate(() => window.ringfall.ready);
    const r = await page.evaluate(() => window.ringfall.runEnd);
    if (!r.finished || r.differs)
      console.log(`desktop run ${i} in the page: ${r.differs || 'ended after ' + r.frames + ' frames'}`);
    return r.finished && !r.differs;
  });
  console.log(`replay-agreement: ${inBrowser.filter(Boolean).length} of ${runs} desktop runs ` +
              'verify in the browser');
  const recorded = await inPages(ids, width, async (page, i) => {
    const level = (i * 53) % 150 + 1;
    const args = `--autoplay --bot-reaction 0.2 --seed ${i} --level ${level} --seconds 8 ` +
                 `--data-dir /page-${i}`;
    await page.goto(`${origin}/?args=${encodeURIComponent(args)}`);
    await page.evaluate(() => window.ringfall.ready);
    await page.evaluate(() => window.ringfall.runEnd);
    const bytes = Buffer.from(await page.evaluate(() => Array.from(window.ringfall.replay())));
    const file = join(dir, `browser-${i}.rfr`);
    writeFileSync(file, bytes);
    try {
      execFileSync(desktop, ['--headless', '--replay', file, '--verify'], { stdio: 'pipe' });
      return true;
    } catch (e) {
      console.log(`page run ${i} on the desktop: ${String(e.stderr).trim()}`);
      return false;
    }
  });
  console.log(`replay-agreement: ${recorded.filter(Boolean).length} of ${runs} page runs ` +
              'verify on the desktop');
} finally {
  await browser.close();
  close();
}
