// The browser build in Chromium under phone emulation (390 x 844, touch, device scale 3): the
// page loads without a console error, the loading cover then the menu show, a tap on PLAY and
// a held touch break figures, a reload keeps the level and balance, and mid-play is a real
// picture; remote settings come through the browser's fetch and a reload asks with the kept
// ETag. Prints the frame rate reached.
//
// usage: node browser_test.mjs SITE_DIR CHECK_SCREENSHOT OUT_DIR NODE_MODULES_DIR
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

import { serveSite } from './serve_site.mjs';

const [site, checkScreenshot, out, modules] = process.argv.slice(2).map((p) => resolve(p));
const puppeteer = createRequire(join(modules, 'index.js'))('puppeteer-core');
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Where the menu's PLAY and the win window's NEXT sit on this screen (data/ui_layout.json).
const play = { x: 195, y: 641 };
const next = { x: 195, y: 595 };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// The remote settings document, and the If-None-Match of each request for it.
const settingsEtag = '"settings-1"';
const settingsAsked = [];
const { origin, close } = await serveSite(site, (request, response) => {
  if (request.url !== '/settings.json') return false;
  const etag = request.headers['if-none-match'] || '';
  settingsAsked.push(etag);
  if (etag === settingsEtag) {
    response.writeHead(304, { ETag: settingsEtag }).end();
    return true;
  }
  response.writeHead(200, { 'Content-Type': 'application/json', ETag: settingsEtag });
  response.end('{"interstitial_interval": 30}');
  return true;
});
const url = `${origin}/?trace&args=${encodeURIComponent(`--remote-settings ${origin}/settings.json`)}`;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required'],
});
try {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  const state = () => page.evaluate(() => window.ringfall.state());
  const trace = () => page.evaluate(() => window.ringfall.trace());
  const screenshot = async (name, ...limits) => {
    const file = join(out, name);
    await page.screenshot({ path: file });
    try {
      console.log(execFileSync(checkScreenshot, [file, ...limits], { encoding: 'utf8' }).trim());
      return true;
    } catch (e) {
      console.log(String(e.stderr || e).trim());
      return false;
    }
  };

  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(() => window.ringfall.ready);
  const fresh = await state();
  check(fresh.level === 1 && fresh.money === 0, `a fresh page starts at level 1 with nothing (${
        JSON.stringify(fresh)})`);
  // The cover is one fill with a title: few colours. The menu over the column has thousands.
  check(await screenshot('cover.png', '--max-colours', '800'), 'the loading cover shows first');

  // A player who got further: level 3 and a balance, as the page's store holds them.
  await page.evaluate(() => {
    const stored = JSON.parse(localStorage.getItem('ringfall.prefs') || '{}');
    stored.curr_level = ['i', 3];
    stored.Money = ['f', 1.25];
    localStorage.setItem('ringfall.prefs', JSON.stringify(stored));
  });
  await page.reload({ waitUntil: 'load' });
  await page.evaluate(() => window.ringfall.ready);
  const seeded = await state();
  check(seeded.level === 3 && seeded.money === 1.25,
        `the stored level and balance are read at start (${JSON.stringify(seeded)})`);
  await sleep(3500);
  check(await screenshot('menu.png', '--min-colours', '1000'), 'then the menu');
  check((await trace()).some((l) => l.kind === 'window' && l.name === 'Ox_MainMenu' && l.visible),
        'the trace shows the menu window');

  await page.touchscreen.tap(play.x, play.y);
  await sleep(300);
  await page.touchscreen.touchStart(play.x, 450);
  await sleep(300);
  check(await screenshot('play.png', '--min-colours', '64'), 'mid-play is a real picture');
  await sleep(1700);
  await page.touchscreen.touchEnd();
  await sleep(300);
  const played = await trace();
  check(played.some((l) => l.kind === 'window' && l.name === 'Ox_MainMenu' && !l.visible),
        'the tap on PLAY closes the menu');
  const breaks = played.filter((l) => l.kind === 'break').length;
  check(breaks > 0, `holding the touch for 2 s breaks figures (${breaks})`);
  // A won level moves on and pays; a lost one keeps both. Either way they must survive.
  if (played.some((l) => l.kind === 'finish')) {
    await page.touchscreen.tap(next.x, next.y);
    await sleep(1500);
  }
  const before = await state();
  const events = () => page.evaluate(() =>
    (localStorage.getItem('ringfall.analytics') || '').split('\n').filter(Boolean).length);
  const eventsBefore = await events();
  const fps = (await page.evaluate(() => window.ringfall.fps()));

  await page.reload({ waitUntil: 'load' });
  await page.evaluate(() => window.ringfall.ready);
  const after = await state();
  check(after.level === before.level && after.money === before.money,
        `a reload keeps level ${before.level} and balance ${before.money} (${JSON.stringify(after)})`);
  check(settingsAsked.length >= 2 && settingsAsked[0] === '' &&
        settingsAsked.slice(1).every((etag) => etag === settingsEtag),
        `remote settings are fetched, then asked for with the kept ETag (${JSON.stringify(
          settingsAsked)})`);
  check(eventsBefore > 0 && (await events()) >= eventsBefore,
        `the analytics lines are kept in the page's storage (${eventsBefore})`);
  check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
  console.log(`browser-test: ${fps.toFixed(1)} frames per second in software WebGL at ` +
              `${phone.width * phone.deviceScaleFactor} x ${phone.height * phone.deviceScaleFactor}`);
} finally {
  await browser.close();
  close();
}
if (failures) {
  console.log(`browser-test: ${failures} check(s) failed`);
  process.exit(1);
}
console.log('browser-test: ok');
