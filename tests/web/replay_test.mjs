// Replays in the browser build, in Chromium: every golden replay of tests/golden/replays.json
// plays back from a share link (#replay=...) to its recorded hash; a run played in the page
// comes out of window.ringfall.replay() and its share link, and verifies again in the page and
// on the desktop build.
//
// usage: node replay_test.mjs SITE_DIR NODE_MODULES_DIR MANIFEST DESKTOP_BINARY OUT_DIR
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { deflateRawSync } from 'node:zlib';
import { serveSite } from './serve_site.mjs';

const [site, modules, manifestFile, desktop, out] = process.argv.slice(2).map((p) => resolve(p));
const puppeteer = createRequire(join(modules, 'index.js'))('puppeteer-core');
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const play = { x: 195, y: 641 };  // the menu's PLAY on this screen
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}
const link = (bytes) => deflateRawSync(bytes).toString('base64url');

const { origin, close } = await serveSite(site);

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required'],
});
const openPage = async (url) => {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(() => window.ringfall.ready);
  return page;
};
// Plays a replay file in a fresh page, verifying: {finished, frames, hash, differs}.
const verifyInPage = async (bytes) => {
  const page = await openPage(`${origin}/?verify#replay=${link(bytes)}`);
  const result = await page.evaluate(() => window.ringfall.runEnd);
  result.errors = page.errors;
  await page.close();
  return result;
};

try {
  const manifest = JSON.parse(readFileSync(manifestFile, 'utf8'));
  let verified = 0;
  for (const golden of manifest.replays) {
    const r = await verifyInPage(Buffer.from(golden.replay, 'base64'));
    const ok = r.finished && !r.differs && r.hash === golden.hash && r.errors.length === 0;
    verified += ok;
    check(ok, `golden replay ${golden.name} plays back in the page: hash ${r.hash}, recorded ${
      golden.hash}${r.differs ? ', differs at ' + r.differs : ''}${r.errors.join(' | ')}`);
  }
  console.log(`replay-test: ${verified} of ${manifest.replays.length} golden replays verify in the browser`);

  // A run of the page's own: tap PLAY, hold, let go.
  const page = await openPage(`${origin}/`);
  await sleep(3500);
  await page.touchscreen.tap(play.x, play.y);
  await sleep(300);
  await page.touchscreen.touchStart(play.x, 450);
  await sleep(1500);
  await page.touchscreen.touchEnd();
  await sleep(1000);
  const bytes = Buffer.from(await page.evaluate(() => Array.from(window.ringfall.replay())));
  check(bytes.subarray(0, 4).toString() === 'RFRP', `window.ringfall.replay() gives the run's replay (${
    bytes.length} bytes)`);
  const shareLink = await page.evaluate(() => window.ringfall.shareLink());
  check(shareLink.startsWith(`${origin}/#replay=`) && shareLink.length < 4096,
        `the share link carries it compressed (${shareLink.length} characters)`);
  await page.close();

  const shared = await openPage(shareLink.replace('/#', '/?verify#'));
  const result = await shared.evaluate(() => window.ringfall.runEnd);
  check(result.finished && !result.differs, `the share link plays the run back (${JSON.stringify(result)})`);
  check(await shared.evaluate(() => [...document.querySelectorAll('#cover button')]
    .some((b) => b.textContent === 'PLAY' && b.offsetParent !== null)), 'then offers PLAY');
  await shared.close();

  const file = join(out, 'browser-run.rfr');
  writeFileSync(file, bytes);
  let desktopSays = '';
  try {
    desktopSays = execFileSync(desktop, ['--headless', '--replay', file, '--verify'],
                               { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (e) {
    desktopSays = `exit ${e.status}: ${e.stderr}`;
  }
  check(desktopSays.includes('verified'), `the desktop verifies the page's run: ${desktopSays.trim()}`);
} finally {
  await browser.close();
  close();
}
if (failures) {
  console.log(`replay-test: ${failures} check(s) failed`);
  process.exit(1);
}
console.log('replay-test: ok');
