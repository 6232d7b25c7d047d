// The browser build played as a phone plays it: Debian's Chromium, headless,
// a 390x844 touch screen at device pixel ratio 3. Loads the page from
// build/web and checks, in order:
//   - it loads and draws its first frame with no error in the console
//   - the canvas shows a picture, not one colour (welcome.png)
//   - a tap on the welcome screen starts the tutorial
//   - a touch drag and release launches the hero (aiming.png while held)
//   - the tutorial is won by touch alone
//   - after a reload the stored level is still the one the win stored, both
//     when the tab went before IndexedDB had the write and when it had it
//   - turned sideways, the page follows and the game draws (landscape.png)
// and measures what the page costs: transfer size, time to the first frame,
// frame times over 600 frames of a level and the page's memory. Screenshots
// and the figures (measurements.json) go to build/web-test/.
//
// Settings: ARCBLADE_CHROMIUM (the browser; else chromium on PATH),
// ARCBLADE_WEB_PAGE (the page's folder; else build/web), ARCBLADE_WEB_TRACE=1
// (prints the game's state at every frame it waits through).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { serve } = require('./static_server');

const repo = path.resolve(__dirname, '..', '..');
const pageDir = process.env.ARCBLADE_WEB_PAGE || path.join(repo, 'build', 'web');
const outDir = path.join(repo, 'build', 'web-test');
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function findChromium() {
  if (process.env.ARCBLADE_CHROMIUM) return process.env.ARCBLADE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (e) { /* next */ }
    }
  }
  throw new Error('no chromium on PATH: install it (scripts/install-deps) or set ARCBLADE_CHROMIUM');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
function check(ok, what, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
  return ok;
}

// The game's state from the page's test hook (app/game_probe.h).
async function probe(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._arcblade_probe())));
}

async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let state = await probe(page);
  let traced = -1;
  while (!test(state)) {
    if (process.env.ARCBLADE_WEB_TRACE && state.frame !== traced) {
      traced = state.frame;
      console.log(`  waiting for ${what}: ${JSON.stringify(state)}`);
    }
    if (Date.now() > end) return null;
    await sleep(50);
    state = await probe(page);
  }
  return state;
}

// Game pixels (from the bottom-left of the drawable) to the page's CSS pixels.
async function pageScale(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height, w: c.width, h: c.height };
  });
}
function toPage(scale, x, y) {
  return { x: scale.left + x * scale.sx, y: scale.top + (scale.h - 1 - y) * scale.sy };
}

// Touches through the browser's own input pipeline (the DevTools protocol),
// as a phone's touch screen delivers them.
class Finger {
  constructor(cdp) { this.cdp = cdp; }
  async send(type, at) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: at ? [{ x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [],
    });
  }
  down(at) { return this.send('touchStart', at); }
  move(at) { return this.send('touchMove', at); }
  up() { return this.send('touchEnd', null); }
  async tap(at) {
    await this.down(at);
    await sleep(80);
    await this.up();
  }
}

// Where the finger goes, from a press in the middle of the screen, to launch
// the hero towards a world point `range` far, in the configured aim mode.
// Drag mode (type 1): a pull away from the target, scaled by the sensitivity
// and the screen's pixels per inch. Pointer-ray mode (type 0): the ground
// behind the hero, found here by projecting along the hero's own screen
// direction to the target.
function aimFinger(state, scale, target, range) {
  const hero = state.hero.position;
  let dx = target[0] - hero[0];
  let dz = target[2] - hero[2];
  const len = Math.hypot(dx, dz) || 1;
  dx /= len;
  dz /= len;
  const mid = { x: scale.w / 2, y: scale.h / 2 };
  if (state.aim.type === 1) {
    const ratio = state.aim.screenRatio && state.aim.screenRatio[0] > 0 ? state.aim.screenRatio[0] : 0.35;
    const pixels = range / (state.aim.sensitivity[0] * ratio);
    return { press: mid, to: { x: mid.x - dx * pixels, y: mid.y - dz * pixels } };
  }
  const hs = state.hero.screen, ts = target.screen;
  const sdx = ts[0] - hs[0], sdy = ts[1] - hs[1];
  const sl = Math.hypot(sdx, sdy) || 1;
  const pull = Math.sqrt(range) * 40;
  return { press: mid, to: { x: hs[0] - (sdx / sl) * pull, y: hs[1] - (sdy / sl) * pull } };
}

function groundDistance(a, b) {
  return Math.hypot(a[0] - b[0], a[2] - b[2]);
}

// Press in the middle, drag to the aim, hold while time is slowed, let go.
// With `lockOn`, the finger stays down until the hero's aim preview lands on
// the enemy, as a player watching the dotted arc does: each time the preview
// shows where the aim lands, the finger moves by the miss, mapped back onto
// the screen (at most `holdMs`). A slow software-drawn page runs few frames
// a second, so a fixed drag can land anywhere; this one lands.
async function fling(page, finger, state, enemy, range, holdMs, { onHeld, lockOn } = {}) {
  const scale = await pageScale(page);
  const aim = aimFinger(state, scale, enemy.position, range);
  const from = toPage(scale, aim.press.x, aim.press.y);
  let to = toPage(scale, aim.to.x, aim.to.y);
  await finger.down(from);
  await sleep(50);
  const steps = 6;
  for (let i = 1; i <= steps; i++) {
    await finger.move({ x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
    await sleep(30);
  }
  if (lockOn) {
    // Page pixels the finger moves per metre the aim should move, per axis,
    // from the first guess; corrected from what each move did.
    const end = Date.now() + holdMs;
    let last = null;
    while (Date.now() < end) {
      const s = await probe(page);
      if (s.frame === (last && last.frame)) { await sleep(40); continue; }
      last = s;
      const target = s.hero.target;
      if (!target) continue;  // no preview yet: the drag is still too short to aim
      if (groundDistance(target, enemy.position) < 0.5) break;
      const missX = enemy.position[0] - target[0];
      const missZ = enemy.position[2] - target[2];
      const perMetre = Math.hypot(to.x - from.x, to.y - from.y) / Math.max(range, 0.5);
      // Drag mode pulls away from the target: the finger moves against the miss.
      const sign = state.aim.type === 1 ? -1 : 1;
      to = { x: to.x + sign * missX * perMetre * 0.5, y: to.y - sign * missZ * perMetre * 0.5 };
      await finger.move(to);
      await sleep(60);
    }
  } else {
    await sleep(holdMs);
  }
  if (onHeld) await onHeld();
  await finger.up();
}

const still = (s) => s.hero && (s.hero.dead || (s.hero.speed < 0.01 && s.hero.grounded));

// Looks at a screenshot in the page itself: how many distinct colours a grid
// of samples holds.
async function distinctColours(page, png) {
  return page.evaluate(async (b64) => {
    const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
    const img = await createImageBitmap(blob);
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let y = 0; y < img.height; y += 17)
      for (let x = 0; x < img.width; x += 13) {
        const i = (y * img.width + x) * 4;
        seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      }
    return seen.size;
  }, png.toString('base64'));
}

function transferSizes() {
  const sizes = {};
  let total = 0, gzipTotal = 0;
  for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const body = fs.readFileSync(path.join(pageDir, name));
    const gz = zlib.gzipSync(body, { level: 9 }).length;
    sizes[name] = { bytes: body.length, gzip: gz };
    total += body.length;
    gzipTotal += gz;
  }
  sizes.total = { bytes: total, gzip: gzipTotal };
  return sizes;
}

async function openPage(browser, url, consoleErrors) {
  const page = await browser.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') consoleErrors.push(m.text());
  });
  page.on('pageerror', (e) => consoleErrors.push(`page error: ${e.message}`));
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

async function firstFrame(page) {
  await page.waitForFunction('window.arcbladeFirstFrameMs !== undefined', { timeout: 120000 });
  return page.evaluate(() => window.arcbladeFirstFrameMs);
}

async function main() {
  if (!fs.existsSync(path.join(pageDir, 'index.html'))) throw new Error(`${pageDir}/index.html is missing: run make web`);
  fs.mkdirSync(outDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'arcblade-web-'));
  const site = await serve(pageDir);
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: 'new', args, pipe: true });
  const measured = { transfer: transferSizes() };
  const consoleErrors = [];
  try {
    // 1. Load, first frame, a picture.
    const page = await openPage(browser, site.url, consoleErrors);
    const cdp = await page.target().createCDPSession();
    const finger = new Finger(cdp);
    measured.firstFrameMs = Math.round(await firstFrame(page));
    await sleep(1500);
    let state = await probe(page);
    check(state.gameState === 'Idle' && state.level === 'Tutorial', 'a new player is welcomed to the tutorial',
          `${state.gameState}, ${state.level}`);
    const welcome = await page.screenshot({ path: path.join(outDir, 'welcome.png') });
    const colours = await distinctColours(page, welcome);
    check(colours > 50, 'the canvas shows a picture, not one colour', `${colours} colours sampled`);

    // Software WebGL at this size draws a few frames a second; each frame
    // then plays at most 1/60 s of the game, as a phone's would, so the
    // touches below meet the game as a player's do (it runs slower, not
    // coarser).
    await page.evaluate(() => Module._arcblade_limit_frame_time(1 / 60));

    // 2. A tap starts the tutorial.
    const scale = await pageScale(page);
    await finger.tap(toPage(scale, scale.w / 2, scale.h / 2));
    state = await waitFor(page, 'playing', (s) => s.gameState === 'Playing', 10);
    check(!!state, 'a tap starts the tutorial');
    state = state && await waitFor(page, 'prompt', (s) => s.prompt === 'Hold and drag to aim', 5);
    check(!!state, 'the tutorial asks to hold and drag', state ? state.prompt : '');

    // 3. Drag and release launch the hero.
    state = await probe(page);
    const enemies = state.enemies || [];
    const first = enemies.find((e) => e.name === 'Enemy Tutorial') || enemies[0];
    const red = enemies.find((e) => e.name === 'Enemy Tutorial 2') || enemies[1];
    const start = state.hero.position;
    const aliveAtStart = state.enemiesAlive;
    await fling(page, finger, state, first, 10.5, 900, { onHeld: async () => {
      const held = await probe(page);
      check(held.timeScale < 1, 'aiming slows time', `time scale ${held.timeScale}`);
      await page.screenshot({ path: path.join(outDir, 'aiming.png') });
    } });
    // The tutorial starts with a gun in hand: that release shoots (and the
    // shot's bomb takes the first enemy); without one it launches the hero.
    state = await waitFor(page, 'launched', (s) => groundDistance(s.hero.position, start) > 0.5 || s.paused ||
                          s.enemiesAlive < aliveAtStart, 60);
    check(!!state, 'a touch drag and release launches the hero or fires its gun',
          state ? `moved ${groundDistance(state.hero.position, start).toFixed(2)} m, ` +
                  `${aliveAtStart - state.enemiesAlive} enemies down` : 'nothing changed');

    // From here on the page's writes to IndexedDB never land, as in a tab
    // closed right after each commit: the win must survive without them.
    await page.evaluate(() => {
      const sync = FS.syncfs;
      FS.syncfs = function(populate, done) { if (populate) sync.call(FS, populate, done); };
    });

    // 4. The rest of the tutorial, by touch: the pause and its tap, then a
    // fling at each enemy until the level is won.
    // A fling that comes down in the tutorial pause is ended by the next
    // press, which aims again.
    const won = (s) => s.gameState === 'Completed' || s.storedLevel >= 0;
    let flings = 0;
    while (flings < 12) {
      state = await waitFor(page, 'still', (s) => still(s) || won(s), 240);
      if (!state || won(state) || state.hero.dead) break;
      const alive = state.enemies.filter((e) => !e.dead);
      if (alive.length === 0) break;
      // The tutorial's order: the first enemy, then the red one.
      const target = alive.find((e) => e.name === first.name) || alive.find((e) => e.name === red.name) || alive[0];
      const reach = Math.min(groundDistance(target.position, state.hero.position) + 1, 10.5);
      if (process.env.ARCBLADE_WEB_TRACE) console.log(`  fling at ${target.name} ${JSON.stringify(target.position)} from ${JSON.stringify(state.hero.position)} reach ${reach}`);
      await fling(page, finger, state, target, reach, 30000, { lockOn: true });
      flings++;
      await waitFor(page, 'moving', (s) => !still(s) || won(s), 20);
    }
    state = await waitFor(page, 'won', won, 120) || await probe(page);
    check(won(state), 'the tutorial is won by touch', `${flings} flings, ${state.gameState}, stored level ${state.storedLevel}`);
    const storedBefore = state.storedLevel;

    // 5. The stored level survives a reload: first with the win's write lost
    // to IndexedDB (the quick copy brings it back), then, once that visit has
    // written it back, from IndexedDB alone.
    const kept = async (what) => {
      await firstFrame(page);
      await sleep(500);
      state = await probe(page);
      if (storedBefore >= 0)
        check(state.storedLevel === storedBefore && state.level !== 'Tutorial', what,
              `stored level ${state.storedLevel}, level ${state.level}`);
      else
        check(false, what, 'not checked: the tutorial was not won, so no level was stored');
    };
    await page.reload({ waitUntil: 'load' });
    await kept('after the tab went before IndexedDB had the win, the stored level is kept');
    await page.waitForFunction('!Module.storedFolderBusy()', { timeout: 10000 });
    await page.evaluate(() => localStorage.clear());
    await page.reload({ waitUntil: 'load' });
    await kept('after a reload the stored level is kept in IndexedDB');

    // 6. Frame times over 600 frames of the level, and the page's memory.
    const from = state.frame;
    await page.waitForFunction((f) => JSON.parse(Module.UTF8ToString(Module._arcblade_probe())).frame >= f + 600,
                               { timeout: 900000, polling: 250 }, from);
    measured.frames600 = JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._arcblade_frame_stats(600))));
    const metrics = await cdp.send('Performance.enable').then(() => cdp.send('Performance.getMetrics'));
    const metric = (name) => (metrics.metrics.find((m) => m.name === name) || {}).value;
    measured.memory = {
      wasmHeapBytes: await page.evaluate(() => Module.HEAP8.length),
      jsHeapUsedBytes: metric('JSHeapUsedSize'),
      jsHeapTotalBytes: metric('JSHeapTotalSize'),
    };

    // 7. Turned sideways: the page keeps the game upright in a column as tall
    // as the screen, drawn at full sharpness (its drawable follows its box
    // times the pixel ratio), and the game goes on drawing (landscape.png).
    await page.setViewport({ ...phone, width: phone.height, height: phone.width });
    const turned = await page.waitForFunction((h) => {
      const c = document.getElementById('canvas'), r = c.getBoundingClientRect(), dpr = window.devicePixelRatio;
      return r.height === h && c.width === Math.round(r.width * dpr) && c.height === Math.round(r.height * dpr);
    }, { timeout: 20000 }, phone.width).then(() => true, () => false);
    const turnedFrame = (await probe(page)).frame;
    await page.waitForFunction((f) => JSON.parse(Module.UTF8ToString(Module._arcblade_probe())).frame >= f + 3,
                               { timeout: 60000 }, turnedFrame);
    const sideways = await page.screenshot({ path: path.join(outDir, 'landscape.png') });
    check(turned && await distinctColours(page, sideways) > 50, 'turned sideways, the page follows and draws',
          await page.evaluate(() => `drawable ${document.getElementById('canvas').width}x${document.getElementById('canvas').height}`));
    check(consoleErrors.length === 0, 'no error in the console', consoleErrors.slice(0, 3).join(' | '));
  } finally {
    await browser.close();
    await site.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  fs.writeFileSync(path.join(outDir, 'measurements.json'), JSON.stringify(measured, null, 2) + '\n');
  const t = measured.transfer;
  const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;
  console.log(`transfer: wasm ${kb(t['index.wasm'].bytes)} (gzip ${kb(t['index.wasm'].gzip)}), js ${kb(t['index.js'].bytes)} (gzip ${kb(t['index.js'].gzip)}), data ${kb(t['index.data'].bytes)} (gzip ${kb(t['index.data'].gzip)}), total gzip ${kb(t.total.gzip)}`);
  console.log(`navigation to first frame: ${measured.firstFrameMs} ms`);
  if (measured.frames600) {
    const f = measured.frames600;
    console.log(`600 frames: interval mean ${f.interval.meanMs.toFixed(2)} ms, p99 ${f.interval.p99Ms.toFixed(2)} ms; engine work mean ${f.work.meanMs.toFixed(2)} ms, p99 ${f.work.p99Ms.toFixed(2)} ms`);
  }
  if (measured.memory) console.log(`memory: wasm heap ${kb(measured.memory.wasmHeapBytes)}, JS heap used ${kb(measured.memory.jsHeapUsedBytes)}`);
  if (failures > 0) {
    console.log(`web test: ${failures} check(s) failed; screenshots in build/web-test`);
    process.exit(1);
  }
  console.log('web test: all checks passed; screenshots and measurements.json in build/web-test');
}

main().catch((e) => {
  console.error(`web test: ${e.stack || e}`);
  process.exit(1);
});
