// The browser build under phone emulation (390 x 844, touch, device scale 3), in Chromium
// (headless) or Firefox (headed: run it under Xvfb; driven over WebDriver BiDi): the page
// loads without a console error, the loading cover then the menu show, a tap on PLAY and a
// held touch break figures, a reload keeps the level and balance, and mid-play is a real
// picture; remote settings come through the browser's fetch and a reload asks with the kept
// ETag. One tab of the origin plays at a time: a second says so, takes over on request (the
// first stops and writes nothing more) and starts by itself when the playing tab closes. A
// browser without IndexedDB plays; a stored number beyond 32 bits reads as its default; an
// unreadable document too large to copy aside is never saved over. Prints the frame rate
// reached.
//
// usage: node browser_test.mjs SITE_DIR CHECK_SCREENSHOT OUT_DIR NODE_MODULES_DIR [firefox]
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { siteHandler } from '../../tools/web_server.mjs';

const [site, checkScreenshot, out, modules] = process.argv.slice(2, 6).map((p) => resolve(p));
const firefox = process.argv[6] === 'firefox';
const repo = fileURLToPath(new URL('../../', import.meta.url));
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
let serveSite = siteHandler(site);
let bytesServed = 0;  // bodies the server has sent, as they went on the wire
const server = createServer((request, response) => {
  const end = response.end.bind(response);
  response.end = (body, ...rest) => {
    if (body) bytesServed += body.length;
    return end(body, ...rest);
  };
  if (request.url === '/settings.json') {
    const etag = request.headers['if-none-match'] || '';
    settingsAsked.push(etag);
    if (etag === settingsEtag) {
      response.writeHead(304, { ETag: settingsEtag }).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': 'application/json', ETag: settingsEtag });
    response.end('{"interstitial_interval": 30}');
    return;
  }
  if (!serveSite(request, response)) response.writeHead(404).end();
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const port = server.address().port;
const origin = `http://127.0.0.1:${port}`;
const url = `${origin}/?trace&args=${encodeURIComponent(`--remote-settings ${origin}/settings.json`)}`;

// Headless Firefox has no WebGL here; headed it draws on Mesa. Its touch events come with
// these prefs, and its own start-up traffic (updates, telemetry) goes to a proxy on loopback
// that answers nothing; the test's server on 127.0.0.1 is reached directly.
const browser = await puppeteer.launch(firefox ? {
  browser: 'firefox',
  executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
  headless: false,
  extraPrefsFirefox: {
    'dom.w3c_touch_events.enabled': 1,
    'dom.w3c_touch_events.legacy_apis.enabled': true,
    'dom.maxtouchpoints.testing.value': 5,
    'ui.primaryPointerCapabilities': 1,
    'ui.allPointerCapabilities': 1,
    'network.proxy.type': 1,
    'network.proxy.http': '127.0.0.1',
    'network.proxy.http_port': 9,
    'network.proxy.ssl': '127.0.0.1',
    'network.proxy.ssl_port': 9,
  },
} : {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required'],
});
const browserName = firefox ? 'Firefox' : 'Chromium';
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  await page.setUserAgent('Mozilla/5.0 (Linux; Android 14) Mobile');
  // What the game asks of the phone's motor.
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  });
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  const state = () => page.evaluate(() => window.ringfall.state());
  const trace = () => page.evaluate(() => window.ringfall.trace());
  // Waits (on a slow software renderer too: by the page's own frames, not the clock) until
  // `ready()` holds; false after `ms` without.
  const until = async (ready, ms = 90000) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(200)) {
      if (await ready()) return true;
    }
    return false;
  };
  // Until a line of the page's trace, from line `from` on, matches.
  const traced = (match, p = page, ms = 90000, from = 0) => until(async () =>
    (await p.evaluate(() => window.ringfall.trace())).slice(from).some(match), ms);
  const traceLength = async () => (await trace()).length;
  const coverDown = (p = page) => traced((l) => l.kind === 'cover', p);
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

  const served = [];
  page.on('response', (r) => served.push(r));
  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(async () => {
    await window.ringfall.ready;
    await navigator.serviceWorker.ready;  // its copies of the files are fetched too
  });
  // A first visit comes compressed, its versioned files cached for good, in few bytes: all that
  // the server sent, the service worker's fetches included.
  const transferred = bytesServed;
  const big = served.filter((r) => /ringfall\.(js|wasm|data)\?v=/.test(r.url()));
  check(big.length === 3 && big.every((r) => /gzip|br/.test(r.headers()['content-encoding']) &&
                                             /immutable/.test(r.headers()['cache-control'])),
        `script, wasm and data come compressed and cached by version (${big.map((r) =>
          `${r.url().split('/').pop()}: ${r.headers()['content-encoding']}`).join(', ')})`);
  check(transferred > 0 && transferred <= 1.5e6,
        `a first visit transfers ${(transferred / 1e6).toFixed(2)} MB, at most 1.5 MB`);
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
    stored.best_scores = ['i', 4294967301];  // 5 if it wrapped to 32 bits
    localStorage.setItem('ringfall.prefs', JSON.stringify(stored));
  });
  await page.reload({ waitUntil: 'load' });
  await page.evaluate(() => window.ringfall.ready);
  const seeded = await state();
  check(seeded.best === 0, `a stored number beyond 32 bits reads as its default (${seeded.best})`);
  check(seeded.level === 3 && seeded.money === 1.25,
        `the stored level and balance are read at start (${JSON.stringify(seeded)})`);
  await coverDown();
  check(await screenshot('menu.png', '--min-colours', '1000'), 'then the menu');
  check((await trace()).some((l) => l.kind === 'window' && l.name === 'Ox_MainMenu' && l.visible),
        'the trace shows the menu window');

  const menuClosed = (l) => l.kind === 'window' && l.name === 'Ox_MainMenu' && !l.visible;
  await page.touchscreen.tap(play.x, play.y);
  check(await traced(menuClosed), 'the tap on PLAY closes the menu');
  // Held for 2 s of play (the trace's game time), however slowly the page draws.
  let from = await traceLength();
  await page.touchscreen.touchStart(play.x, 450);
  const pressed = await traced((l) => l.kind === 'press', page, 90000, from);
  check(await screenshot('play.png', '--min-colours', '64'), 'mid-play is a real picture');
  const pressedAt = (await trace()).slice(from).find((l) => l.kind === 'press')?.t ?? 0;
  await traced((l) => (l.kind === 'break' && l.t >= pressedAt + 2) || l.kind === 'crash' ||
                      l.kind === 'finish', page, 90000, from);
  from = await traceLength();
  await page.touchscreen.touchEnd();
  check(pressed && (await traced((l) => l.kind === 'release', page, 90000, from)),
        'the held touch reaches the ball and its end lets go');
  const played = await trace();
  const breaks = played.filter((l) => l.kind === 'break').length;
  check(breaks > 0, `holding the touch for 2 s breaks figures (${breaks})`);
  const vibrations = await page.evaluate(() => window.vibrations);
  check(vibrations.length > 0 && vibrations.every((v) => v > 0 && v <= 50),
        `bounces and breaks give light pulses through navigator.vibrate (${vibrations.length})`);
  // A won level moves on and pays; a lost one keeps both. Either way they must survive.
  if (played.some((l) => l.kind === 'finish')) {
    const win = (visible) => (l) => l.kind === 'window' && l.name === 'Ox_GameWin' &&
                                     l.visible === visible;
    await traced(win(true));
    from = await traceLength();
    await page.touchscreen.tap(next.x, next.y);
    await traced(win(false), page, 30000, from);
  }
  const before = await state();
  const events = () => page.evaluate(() =>
    (localStorage.getItem('ringfall.analytics') || '').split('\n').filter(Boolean).length);
  const eventsBefore = await events();
  const fps = (await page.evaluate(() => window.ringfall.fps()));
  const [frames, busy] = await page.evaluate(() => window.ringfall.frameCost());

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
  // The phone turned: the game takes the whole window, and a touch at its far side plays.
  await page.setViewport({ ...phone, width: phone.height, height: phone.width });
  await sleep(500);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.width, r.height, innerWidth, innerHeight];
  });
  check(box[0] === box[2] && box[1] === box[3], `the canvas fills the turned window (${box})`);
  await coverDown();  // the loading cover of the reload
  await page.touchscreen.tap(20, phone.width * 0.45);
  check(await traced(menuClosed), 'a touch at the far left of the turned phone starts the run');
  check(await screenshot('turned.png', '--min-colours', '64'), 'the turned phone draws a picture');
  await page.setViewport(phone);

  // Installable, and kept: with the server gone a reload still plays; a new build served
  // then replaces the kept one.
  if (!firefox) {  // Chromium's own check, over its DevTools protocol
    const devtools = await page.createCDPSession();
    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
          `the page is installable (${JSON.stringify(installabilityErrors)})`);
  }
  const version = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return window.ringfall.version;
  });
  const onlineErrors = errors.length;
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  await page.reload({ waitUntil: 'load' });
  await page.evaluate(() => window.ringfall.ready);
  const playsOffline = await until(async () => (await state()).frames > 1);
  const offline = await state();
  check(playsOffline && offline.level === after.level,
        `with no network a reload plays (${JSON.stringify(offline)})`);
  // What could not be fetched with no network (the remote settings) is no fault.
  errors.splice(onlineErrors, Infinity,
                ...errors.slice(onlineErrors).filter((e) => !/ERR_CONNECTION_REFUSED/.test(e)));
  const nextBuild = join(out, 'next-build');
  cpSync(site, join(nextBuild, 'site'), { recursive: true });
  cpSync(join(repo, 'src/app/web'), join(nextBuild, 'src/app/web'), { recursive: true });
  cpSync(join(repo, 'data'), join(nextBuild, 'data'), { recursive: true });
  appendFileSync(join(nextBuild, 'src/app/web/index.html'), '<!-- the next build -->\n');
  const nextVersion = execFileSync('node', [join(repo, 'tools/web_package.mjs'),
                                            join(nextBuild, 'src/app/web'), join(nextBuild, 'site'),
                                            '--plain'], { encoding: 'utf8' }).trim();
  serveSite = siteHandler(join(nextBuild, 'site'));
  await new Promise((done) => server.listen(port, '127.0.0.1', done));
  await page.reload({ waitUntil: 'load' });
  await page.evaluate(() => window.ringfall.ready);
  let kept = [];
  for (let i = 0; i < 50; i++) {
    kept = await page.evaluate(() => caches.keys());
    if (kept.length === 1 && kept[0] === 'ringfall-' + nextVersion) break;
    await sleep(200);
  }
  check(version !== nextVersion && (await page.evaluate(() => window.ringfall.version)) ===
          nextVersion && kept.length === 1 && kept[0] === 'ringfall-' + nextVersion,
        `a new build replaces the kept one (${version} -> ${nextVersion}, kept ${kept})`);

  check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);

  // A second tab of the same game: it says so and waits; taking over stops the first.
  const framesOf = async (p) => (await p.evaluate(() => window.ringfall.state())).frames;
  const notice = (p) => p.evaluate(() => {
    const n = document.getElementById('ringfall-tabs');
    return n ? n.textContent : '';
  });
  const offers = (p) => p.waitForSelector('#ringfall-tabs button', { timeout: 30000 })
    .then(() => true, () => false);
  const starts = (p) => Promise.race([
    p.evaluate(() => window.ringfall.ready.then(() => true, () => false)),
    sleep(30000).then(() => false)]);
  const second = await browser.newPage();
  await second.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await second.goto(url, { waitUntil: 'load' });
  check((await offers(second)) && (await notice(second)).includes('open in another tab') &&
        (await framesOf(second)) === undefined,
        `a second tab says the game is open in another tab and does not start (${
          await notice(second)})`);
  check((await notice(page)) === '', 'the first tab plays on meanwhile');
  await second.click('#ringfall-tabs button');
  await second.evaluate(() => window.ringfall.ready);
  await second.touchscreen.tap(play.x, play.y);
  check(await until(async () => (await framesOf(second)) > 0),
        'PLAY HERE starts the game in the second tab');
  const storedBySecond = await second.evaluate(() => localStorage.getItem('ringfall.prefs'));
  // The first tab, back in front: stopped, it draws no frame and writes nothing, even on a
  // tap, on leaving the page and past its periodic save of the data folder.
  await page.bringToFront();
  await offers(page);
  const stoppedAt = await framesOf(page);
  await page.touchscreen.tap(play.x, play.y);
  await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
  await sleep(3500);
  check((await notice(page)).includes('playing in another tab') &&
        (await framesOf(page)) === stoppedAt,
        `taking over stops the first tab (${await notice(page)})`);
  check(storedBySecond !== null &&
        (await page.evaluate(() => localStorage.getItem('ringfall.prefs'))) === storedBySecond,
        'the stopped tab writes nothing over the playing one');
  // A tab that waits starts by itself once the playing tab closes.
  const third = await browser.newPage();
  await third.goto(url, { waitUntil: 'load' });
  const thirdWaits = await offers(third);
  await second.close();
  await page.close();
  check(thirdWaits && (await starts(third)), 'a waiting tab starts once the playing tab closes');
  await third.close();

  // Each case below in a fresh profile of its own: its own storage and its own game lock.
  const freshPage = async (prepare, arg) => {
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    const pageErrors = [];
    p.on('console', (m) => { if (m.type() === 'error') pageErrors.push(m.text()); });
    p.on('pageerror', (e) => pageErrors.push(String(e)));
    if (prepare) await p.evaluateOnNewDocument(prepare, arg);
    return { context, page: p, errors: pageErrors };
  };
  {
    const { context, page: p, errors: pageErrors } =
        await freshPage(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
    await p.goto(url, { waitUntil: 'load' });
    check((await starts(p)) && (await p.evaluate(() => window.ringfall.state())).level === 1 &&
          pageErrors.length === 0,
          `without IndexedDB the game plays (${pageErrors.join(' | ')})`);
    await context.close();
  }
  {
    // Near the storage's quota: the copy aside cannot be made, so the original must stay.
    const broken = '{"curr_level": ["i", 7], ' + 'x'.repeat(3 << 20);
    const { context, page: p } = await freshPage((text) => {
      localStorage.setItem('ringfall.prefs', text);
    }, broken);
    await p.goto(url, { waitUntil: 'load' });
    await starts(p);
    const told = await traced((l) => l.kind === 'window' && l.name === 'Ox_Message' && l.visible,
                              p);
    const kept = await p.evaluate(() => localStorage.getItem('ringfall.prefs'));
    check(kept === broken && told,
          'an unreadable document that cannot be copied aside is kept, and the player is told');
    await context.close();
  }
  console.log(`browser-test: ${browserName}: ${fps.toFixed(1)} frames per second in software WebGL at ` +
              `${phone.width * phone.deviceScaleFactor} x ${phone.height * phone.deviceScaleFactor}, ` +
              `the frame's callback ${(busy * 1000 / Math.max(1, frames)).toFixed(2)} ms`);
} finally {
  await browser.close();
  server.close();
}
if (failures) {
  console.log(`browser-test: ${browserName}: ${failures} check(s) failed`);
  process.exit(1);
}
console.log(`browser-test: ${browserName}: ok`);
