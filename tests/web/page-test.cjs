// The web build in a phone-sized Chromium: it plays the first levels by touch, each with the
// taps of its winning script, mutes the sound with the game's own switch, closes the browser, opens
// the page again on the same profile and finds the game on the level reached and still muted,
// compares a picture of the canvas with a golden one, and unmutes with the same switch.
// It also reports what the page measures of itself: the first frame's time, the size of the
// game's files, the drawing densities it chose, and the frame times over each played level and
// over the levels' frames after the density settled.
//
// The first visit draws at the density the page chooses; the second at a fixed density of 2
// (typedrop.html?measure&density=2), so its picture is the same on a fast machine and a slow one.
//
//   node tests/web/page-test.cjs --page build/web/app --typedrop build/debug/app/typedrop
//        [--golden tests/web/golden/level-3.png] [--update-golden] [--out DIR] [--density N]
//        [--draw gpu|memory] [--pixel-ratio N] [--cpu-throttle N]
//
// --density N fixes the first visit's density too, to measure the frame times at N; --draw
// gpu|memory chooses how it draws, --pixel-ratio N the phone's pixel ratio (2 unless given) and
// --cpu-throttle N slows its CPU N times (DevTools' CPU throttling), for a slower phone.
//
// The on-screen keys are found by the desktop executable: it plays the same taps headless
// and its trace says where each key was pressed, so the test knows no layout of its own.
'use strict';

const { chromium } = require('playwright-core');
const { execFile, spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const ROOT = path.resolve(__dirname, '..', '..');
const PHONE = { width: 390, height: 844 };
const DEVICE_PIXEL_RATIO = 2;
const SIZE_LIMIT = 8 * 1024 * 1024;
// Two pixels are close when no channel differs by more than this; the picture matches the
// golden one when at most this share of its pixels differ (see differingShare: the figures
// dance, and runs differ by 0.03-0.2 %; the "Tap to play" text alone is about 1 %).
const PIXEL_TOLERANCE = 48;
const NEIGHBOURHOOD = 6;
const DIFFERING_SHARE = 0.005;
const STEP_TIMEOUT = 15000;
const FRAME_BUDGET = 16.7;
// Frame timestamps of a steady 60 fps page still differ by about 0.1 ms from one frame to the
// next; a frame shown late comes a whole frame (16.7 ms) later.
const TIMESTAMP_JITTER = 1;
// The levels played in a row from a new profile; the page is then opened again on the next.
const LEVELS = [0, 1, 2];
// The level played offline, the one reached after LEVELS.
const OFFLINE_LEVEL = LEVELS[LEVELS.length - 1] + 1;
// A phone's slow link for the first visit's measurement: 1.6 Mbit/s down, 750 kbit/s up, 150 ms.
const SLOW_LINK = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const FIRST_VISIT_BYTES = 2 * 1024 * 1024;
const STORE_FAILED = 'Progress could not be saved just now; it is tried again at the next save.';
const NOT_KEPT = 'Progress cannot be kept in this browser mode.';
const SOUND_SWITCH = 'Canvas/MuteButton';
// The densities the page may lower its drawing to, and the frames it takes after a change
// before the frames count as settled (the canvas's new backing store; see typedrop.html).
const LOWER_DENSITIES = [1.5, 1];
const SETTLE_FRAMES = 20;
const DENSITY_LINE = /^typedrop: drawing density ([\d.]+): frames were/;

function parseArguments(argv) {
  const args = { golden: path.join(__dirname, 'golden', `level-${LEVELS.length}.png`), update: false, out: null,
    density: null, draw: null, pixelRatio: DEVICE_PIXEL_RATIO, cpuThrottle: null };
  for (let i = 0; i < argv.length; i++) {
    const name = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(name + ' needs a value');
      return argv[++i];
    };
    if (name === '--page') args.page = value();
    else if (name === '--typedrop') args.typedrop = value();
    else if (name === '--golden') args.golden = value();
    else if (name === '--out') args.out = value();
    else if (name === '--update-golden') args.update = true;
    else if (name === '--density') args.density = value();
    else if (name === '--draw') args.draw = value();
    else if (name === '--pixel-ratio') args.pixelRatio = Number(value());
    else if (name === '--cpu-throttle') args.cpuThrottle = Number(value());
    else throw new Error('unknown option ' + name);
  }
  if (!args.page || !args.typedrop) throw new Error('--page and --typedrop are required');
  return args;
}

/// The object paths of the on-screen keys by key name ("H", "Space", "Go"), from the scenes.
function keyPaths() {
  const paths = {};
  const walk = (object, parent) => {
    const here = parent ? parent + '/' + object.name : object.name;
    const parts = here.split('/');
    if (parts.length === 4 && parts[0] === 'Canvas' && parts[1] === 'Keyboard') paths[parts[3]] = here;
    for (const child of object.children || []) walk(child, here);
  };
  const scenes = path.join(ROOT, 'content', 'scenes');
  for (const file of fs.readdirSync(scenes)) {
    for (const object of JSON.parse(fs.readFileSync(path.join(scenes, file), 'utf8')).objects || []) walk(object, '');
  }
  return paths;
}

/// A level's winning script as taps: the play-area tap at a screen point, then key presses by
/// name. The text of "type" starts after the one blank that ends the command word, as the
/// game's script reader has it, so runs of spaces are typed.
function winningTaps(level, paths) {
  const file = `level-${level}.script`;
  const script = fs.readFileSync(path.join(ROOT, 'content', 'solutions', file), 'utf8');
  const taps = [];
  const keyName = { return: 'Go', space: 'Space', backspace: 'Backspace' };
  for (const raw of script.split('\n')) {
    const line = raw.replace(/#.*/, '').replace(/\s+$/, '');
    const match = /^\s*(\S+)\s+(\S+)(?: (.*))?$/.exec(line);
    if (!match) continue;
    const [, at, command, text = ''] = match;
    const time = Number(at);
    const rest = text.trim().split(/\s+/);
    if (command === 'tap') taps.push({ at: time, point: [Number(rest[0]), Number(rest[1])] });
    else if (command === 'type') {
      [...text].forEach((c, i) => taps.push({ at: time + 0.1 * i, key: c === ' ' ? 'Space' : c.toUpperCase() }));
    } else if (command === 'key') taps.push({ at: time, key: keyName[rest[0]] || rest[0].toUpperCase() });
    else throw new Error(file + ': the test cannot play "' + command + '"');
  }
  for (const tap of taps) {
    if (tap.key && !paths[tap.key]) throw new Error('no on-screen key named ' + tap.key);
  }
  return taps;
}

/// Runs the desktop executable headless on a script from a level, drawing at the canvas's size
/// in pixels so that it lays the screen out as the page does; resolves to its trace.
function runDesktop(typedrop, level, pixels, lines, scratch, name) {
  const script = path.join(scratch, name + '.script');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  const options = ['--headless', '--level', String(level), '--size', `${pixels[0]}x${pixels[1]}`,
    '--data-dir', path.join(scratch, name + '-data'), '--script', script, '--trace', '-', '--seconds', '12'];
  return new Promise((resolve, reject) => execFile(typedrop, options, { maxBuffer: 64 << 20 }, (error, output) => {
    if (error) reject(new Error(`the desktop run of ${name} failed: ${error.message}`));
    else resolve(output.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l)));
  }));
}

/// Plays a level's taps in the desktop executable, headless, and adds each key's screen point
/// (screen units from the top-left, as a script's taps) as its trace reports the press. The
/// trace's points are from the bottom-left, so the play-area tap, given from the top, tells the
/// screen's height. Fails unless the level is won.
async function locateKeys(typedrop, level, pixels, taps, paths, scratch) {
  const lines = taps.map((t) =>
    t.point ? `${t.at.toFixed(2)} tap ${t.point[0]} ${t.point[1]}` : `${t.at.toFixed(2)} click ${paths[t.key]}`);
  const trace = await runDesktop(typedrop, level, pixels, lines, scratch, `level-${level}`);
  const presses = trace.filter((e) => e.kind === 'pointer' && e.op === 'down');
  if (!taps[0].point || !presses.length || presses[0].pos[0] !== taps[0].point[0]) {
    throw new Error(`the winning script of level ${level} does not start with a tap the desktop run reports`);
  }
  const height = presses[0].pos[1] + taps[0].point[1];
  const clicks = trace.filter((e) => e.kind === 'pointer' && e.op === 'click');
  for (const tap of taps.filter((t) => t.key)) {
    const click = clicks.find((c) => c.object === tap.key);
    if (!click) throw new Error('the desktop run pressed no key ' + tap.key);
    tap.point = [click.pos[0], height - click.pos[1]];
  }
  if (!trace.some((e) => e.kind === 'event' && e.name === 'Actions.OnLevelChanging')) {
    throw new Error(`the taps do not win level ${level} in the desktop run`);
  }
  return { taps, height };
}

/// The point of the game's own sound switch (from the bottom-left), and that pressing it mutes
/// in the desktop run.
async function locateSoundSwitch(typedrop, pixels, scratch) {
  const trace = await runDesktop(typedrop, 0, pixels, [`1.3 click ${SOUND_SWITCH}`], scratch, 'sound-switch');
  const click = trace.find((e) => e.kind === 'pointer' && e.op === 'click');
  if (!click || !trace.some((e) => e.kind === 'prefs' && e.key === 'SoundMuted' && e.value === 1)) {
    throw new Error('the desktop run could not mute with ' + SOUND_SWITCH);
  }
  return click.pos;
}

/// The Chromium found on PATH (the Debian package's), or TYPEDROP_CHROMIUM.
function chromiumPath() {
  if (process.env.TYPEDROP_CHROMIUM) return process.env.TYPEDROP_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(folder, 'chromium');
    if (folder && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH');
}

/// Serves the page's folder on a free port of localhost with the project's own server
/// (scripts/serve-web, which sends the precompressed copies); resolves to its port and a close.
function serve(folder) {
  const server = spawn('python3', [path.join(ROOT, 'scripts', 'serve-web'), '--port', '0', '--quiet', folder],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let output = '';
    server.on('exit', (code) => reject(new Error('scripts/serve-web ended with ' + code)));
    server.stdout.on('data', (data) => {
      output += data;
      const port = /serving on port (\d+)/.exec(output);
      if (port) resolve({ port: Number(port[1]), close: () => server.kill() });
    });
  });
}

/// The page's console: the game's trace (JSON lines) and the page's own lines, with waits.
class Console {
  constructor(page) {
    this.entries = [];
    this.waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      let json = null;
      if (text.startsWith('{')) {
        try { json = JSON.parse(text); } catch (e) { json = null; }
      }
      this.entries.push({ text, json, type: message.type() });
      this.waiters = this.waiters.filter((w) => !w.check());
    });
    page.on('pageerror', (error) => this.entries.push({ text: 'page error: ' + error.message, json: null, type: 'error' }));
  }
  mark() { return this.entries.length; }
  find(from, match) {
    for (let i = from; i < this.entries.length; i++) if (match(this.entries[i])) return this.entries[i];
    return undefined;
  }
  wait(from, match, what) {
    return new Promise((resolve, reject) => {
      const waiter = { check: () => {
        const found = this.find(from, match);
        if (found) { clearTimeout(waiter.timer); resolve(found); }
        return !!found;
      } };
      if (waiter.check()) return;
      waiter.timer = setTimeout(() => reject(new Error('timed out waiting for ' + what + '; console:\n' +
        this.entries.slice(-15).map((e) => '  ' + e.text).join('\n'))), STEP_TIMEOUT);
      this.waiters.push(waiter);
    });
  }
  event(from, name, what) {
    return this.wait(from, (e) => e.json && e.json.kind === 'event' && e.json.name === name, what || name);
  }
  errors() { return this.entries.filter((e) => e.type === 'error' && !/favicon|Failed to load resource/.test(e.text)); }
}

/// Taps a point of the game's screen (screen units from its top-left) on the canvas, which the
/// screen covers whole, `height` units high.
async function tapGame(page, height, point) {
  const box = await page.locator('#canvas').boundingBox();
  const cssPerUnit = box.height / height;
  await page.touchscreen.tap(box.x + (point[0] + 0.5) * cssPerUnit, box.y + (point[1] + 0.5) * cssPerUnit);
}

/// The canvas's size in real pixels, as the game has set it.
function canvasPixels(page) {
  return page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
}

/// Whether the canvas has as many real pixels as its CSS size at the density.
async function drawsAtDensity(page, density) {
  const pixels = await canvasPixels(page);
  const box = await page.locator('#canvas').boundingBox();
  return pixels[0] === Math.floor(box.width * density) && pixels[1] === Math.floor(box.height * density);
}

/// The drawing densities the page has used, each with the frame it began at.
function densities(page) {
  return page.evaluate(() => window.typedropFrames.densities);
}

async function firstFrame(con, from) {
  const line = await con.wait(from, (e) => /^typedrop: first frame (\d+) ms/.test(e.text), 'the first frame');
  return Number(/(\d+) ms/.exec(line.text)[1]);
}

function statistics(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = sorted.reduce((a, b) => a + b, 0) / sorted.length;
  return { count: sorted.length, mean, p50: at(0.5), p95: at(0.95), max: sorted[sorted.length - 1] };
}

function describe(name, s) {
  return `${name}: ${s.count} frames, mean ${s.mean.toFixed(2)} ms, median ${s.p50.toFixed(2)} ms, ` +
    `95th percentile ${s.p95.toFixed(2)} ms, longest ${s.max.toFixed(2)} ms`;
}

/// The frame times of a stretch of play, as the page measured them (see typedrop.html).
function reportFrames(what, frames) {
  const interval = statistics(frames.interval);
  const onTime = frames.interval.filter((t) => t <= FRAME_BUDGET + TIMESTAMP_JITTER).length;
  const late = frames.interval.filter((t) => t > 1.5 * FRAME_BUDGET).length;
  console.log(`frame times over ${what}:`);
  console.log('  ' + describe('game work', statistics(frames.work)));
  console.log('  ' + describe('interval', interval));
  console.log(`  ${(100 * onTime / interval.count).toFixed(1)} % of frames within ${FRAME_BUDGET} ms ` +
    `(+${TIMESTAMP_JITTER} ms for the timestamps' jitter); ` +
    `${late} came later than 1.5 frames of 60 fps`);
}

/// The frame times the page has recorded since `from` frames.
function framesSince(page, from) {
  return page.evaluate((n) => ({ from: n, work: window.typedropFrames.work.slice(n),
    interval: window.typedropFrames.interval.slice(n) }), from);
}

/// The frames of `frames` (from framesSince) from frame `first` on.
function framesAfter(frames, first) {
  const skip = Math.max(0, first - frames.from);
  return { from: frames.from + skip, work: frames.work.slice(skip), interval: frames.interval.slice(skip) };
}

function frameCount(page) {
  return page.evaluate(() => window.typedropFrames.work.length);
}

/// Waits until the game has drawn `count` more frames.
async function waitFrames(page, count) {
  const from = await frameCount(page);
  await page.waitForFunction((n) => window.typedropFrames.work.length >= n, from + count, { timeout: STEP_TIMEOUT });
}

/// Share of pixels that differ between two PNG pictures, decoded by the browser itself. A pixel
/// differs when no pixel within NEIGHBOURHOOD of it in the other picture is close to it, in either
/// direction: a dancing arm a few pixels off matches, a text or a shape that is missing does not.
async function differingShare(page, actual, expected) {
  return page.evaluate(async ({ a, b, tolerance, radius }) => {
    const decode = async (base64) => {
      const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))]));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await decode(a), await decode(b)];
    if (x.width !== y.width || x.height !== y.height) return { size: [x.width, x.height, y.width, y.height] };
    const { width, height } = x;
    const close = (p, i, q, j) => Math.abs(p[i] - q[j]) <= tolerance && Math.abs(p[i + 1] - q[j + 1]) <= tolerance &&
      Math.abs(p[i + 2] - q[j + 2]) <= tolerance;
    const nearby = (p, q, px, py) => {
      const i = 4 * (py * width + px);
      for (let dy = -radius; dy <= radius; dy++) {
        const qy = py + dy;
        if (qy < 0 || qy >= height) continue;
        for (let dx = -radius; dx <= radius; dx++) {
          const qx = px + dx;
          if (qx >= 0 && qx < width && close(p.data, i, q.data, 4 * (qy * width + qx))) return true;
        }
      }
      return false;
    };
    let direct = 0;
    let differing = 0;
    for (let py = 0; py < height; py++) {
      for (let px = 0; px < width; px++) {
        const i = 4 * (py * width + px);
        if (close(x.data, i, y.data, i)) continue;
        direct++;
        if (!nearby(x, y, px, py) || !nearby(y, x, px, py)) differing++;
      }
    }
    return { direct: direct / (width * height), share: differing / (width * height) };
  }, { a: actual.toString('base64'), b: expected.toString('base64'), tolerance: PIXEL_TOLERANCE, radius: NEIGHBOURHOOD });
}

/// Stands in for a browser that refuses to store (a full disk): while window.typedropFailStores
/// is set, every IndexedDB put throws as it would then.
function failingStores() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    if (window.typedropFailStores) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    return put.apply(this, args);
  };
}

/// A browser mode without IndexedDB.
function withoutIndexedDB() {
  Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true });
}

/// Waits until the page shows the notice.
async function waitNotice(page, text, what) {
  try {
    await page.waitForFunction((t) => {
      const notice = document.getElementById('notice');
      return !notice.classList.contains('hidden') && notice.textContent === t;
    }, text, { timeout: STEP_TIMEOUT });
  } catch (error) {
    throw new Error(`the page does not say "${text}" ${what}`);
  }
}

/// Opens the page in a phone-sized Chromium on the profile folder and waits for the first frame.
/// `init` runs in the page before its own scripts; `network` throttles the page's downloads
/// (DevTools' network conditions), and the bytes it received are counted.
async function openPage(profile, url, { init = null, network = null, pixelRatio = DEVICE_PIXEL_RATIO,
  cpuThrottle = null } = {}) {
  const flags = ['--headless', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args: flags,
    viewport: PHONE, deviceScaleFactor: pixelRatio, isMobile: true, hasTouch: true,
  });
  if (init) await context.addInitScript(init);
  const page = context.pages()[0] || (await context.newPage());
  const con = new Console(page);
  const received = { bytes: 0 };
  if (cpuThrottle) {
    const session = await context.newCDPSession(page);
    await session.send('Emulation.setCPUThrottlingRate', { rate: cpuThrottle });
  }
  if (network) {
    const session = await context.newCDPSession(page);
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', { offline: false, ...network });
    session.on('Network.loadingFinished', (event) => { received.bytes += event.encodedDataLength; });
  }
  await page.goto(url);
  const firstMs = await firstFrame(con, 0);
  return { context, page, con, firstMs, received };
}

/// The reasons Chromium gives why the page cannot be installed (none when it can).
async function installabilityErrors(visit) {
  const session = await visit.context.newCDPSession(visit.page);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  return installabilityErrors.map((e) => e.errorId + (e.errorArguments.length ?
    ' (' + e.errorArguments.map((a) => a.name + ': ' + a.value).join(', ') + ')' : ''));
}

/// Waits until the level has been spawned and its entrance is over, from console entry `from`.
async function levelInPlace(con, from, level, what) {
  const spawned = await con.wait(from, (e) => e.json && e.json.kind === 'log' &&
    new RegExp(`^Level ${level} spawned`).test(e.json.text), `level ${level} ${what}`);
  await con.event(con.entries.indexOf(spawned), 'Actions.OnLevelChangingEnds', `level ${level} in place`);
}

/// After the touches that unlocked the sound, with no key pressed for a while: the page's audio
/// context runs, and the game's mixer hands it samples that are not silent (the music, on its
/// loop channel), read through the page's debug query of the loudest sample since the last one.
async function musicHeard(page) {
  const look = () => page.evaluate(() => ({
    state: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'missing',
    peak: Module._typedrop_audio_peak(),
  }));
  await page.waitForTimeout(300);
  await look(); // what the keys' sounds left
  let heard = { state: 'missing', peak: 0 };
  for (let tries = 0; tries < 20 && !(heard.state === 'running' && heard.peak > 0); tries++) {
    await page.waitForTimeout(250);
    heard = await look();
  }
  console.log(`the music after the first touches: audio context ${heard.state}, loudest sample ${heard.peak} of 32767`);
  return heard;
}

/// Waits for a sound of the game and returns whether it was muted.
async function soundMuted(con, from, name) {
  const sound = await con.wait(from, (e) => e.json && e.json.kind === 'sound' && e.json.name === name,
    `the sound "${name}"`);
  return sound.json.muted;
}

/// Taps the play area and waits until the level is reloaded for typing.
async function startTyping(page, con, height, point, level) {
  const from = con.mark();
  await tapGame(page, height, point);
  await con.event(from, 'Actions.OnTypeState', `typing to start on level ${level}`);
  await con.event(from, 'Actions.OnLevelChangingEnds', `level ${level} reloaded for typing`);
}

/// Taps a key and waits for its letter.
async function typeKey(page, con, height, taps, key) {
  const from = con.mark();
  await tapGame(page, height, taps.find((t) => t.key === key).point);
  await con.wait(from, (e) => e.json && e.json.name === 'Actions.SpawnLetter' && e.json.arg === key,
    'the key ' + key + ' to spawn its letter');
  return from;
}

/// Plays a level in place with its winning taps (with a picture of the page before go), waits
/// until the next level is saved and stored, and returns the frame times from the first key to
/// the level change.
async function playLevel(page, con, level, { taps, height }, picture) {
  const [playTap, ...keyTaps] = taps;
  await startTyping(page, con, height, playTap.point, level);
  const framesFrom = await frameCount(page);
  let from = con.mark();
  for (const tap of keyTaps) {
    if (tap.key !== 'Go') {
      tap.frame = await frameCount(page);
      await typeKey(page, con, height, taps, tap.key);
      continue;
    }
    await page.screenshot({ path: picture });
    from = con.mark();
    await tapGame(page, height, tap.point);
    await con.event(from, 'Actions.OnGameState', `the go key to release the letters of level ${level}`);
  }
  await con.event(from, 'Actions.OnLevelChanging', `level ${level} to be won`);
  const frames = await framesSince(page, framesFrom);
  await savedAndStored(con, from, 'levelindex', level + 1, `level ${level + 1} to be saved as the next`);
  return frames;
}

/// Waits until a preference is saved with that value, and then the data folder stored.
async function savedAndStored(con, from, key, value, what) {
  const saved = await con.wait(from, (e) => e.json && e.json.kind === 'prefs' && e.json.key === key &&
    e.json.value === value, what);
  await con.wait(con.entries.indexOf(saved), (e) => e.text === 'typedrop: data folder stored',
    'the data folder to be stored');
}

/// Waits until the muted choice is saved and stored.
function muteStored(con, from, muted) {
  return savedAndStored(con, from, 'SoundMuted', muted ? 1 : 0, `the sound to be saved as ${muted ? 'muted' : 'on'}`);
}

async function main() {
  const args = parseArguments(process.argv.slice(2));
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'typedrop-web-test-'));
  const out = args.out || scratch;
  fs.mkdirSync(out, { recursive: true });
  const failures = [];
  const check = (ok, what) => { if (!ok) failures.push(what); };

  const paths = keyPaths();
  const winning = [...LEVELS, OFFLINE_LEVEL].map((level) => winningTaps(level, paths));
  const reached = LEVELS[LEVELS.length - 1] + 1;

  const bytes = ['typedrop.wasm', 'typedrop.data'].map((f) => fs.statSync(path.join(args.page, f)).size);
  const total = bytes[0] + bytes[1];
  console.log(`size: wasm ${(bytes[0] / 1048576).toFixed(2)} MB + data ${(bytes[1] / 1048576).toFixed(2)} MB = ` +
    `${(total / 1048576).toFixed(2)} MB (limit 8 MB)`);
  check(total < SIZE_LIMIT, 'the wasm and data are 8 MB or more');

  const server = await serve(args.page);
  // The page keeps its frame times and the game's trace only when asked to measure.
  const url = `http://127.0.0.1:${server.port}/typedrop.html?measure`;
  const firstUrl = url + (args.density ? `&density=${args.density}` : '') + (args.draw ? `&draw=${args.draw}` : '');
  const profile = path.join(scratch, 'profile');
  let visit = null;
  try {
    // First visit: play the levels in a row by touch, with the sound on, then mute with the
    // game's own switch (the page has no sound button of its own).
    visit = await openPage(profile, firstUrl, { pixelRatio: args.pixelRatio, cpuThrottle: args.cpuThrottle });
    let { page, con } = visit;
    console.log(`first frame: ${visit.firstMs} ms after navigation (goal: within 3000 ms)`);
    check((await page.locator('header button').count()) === 0, 'the page shows a sound button of its own beside the game\'s');
    const pixels = await canvasPixels(page);
    const box = await page.locator('#canvas').boundingBox();
    const startDensity = Number(args.density) || Math.min(args.pixelRatio, 2);
    const drawingLine = con.find(0, (e) => /^typedrop: drawing (as triangles|in memory)/.test(e.text));
    console.log('the page: ' + (drawingLine ? drawingLine.text : 'no drawing line') +
      (args.cpuThrottle ? `; the CPU throttled ${args.cpuThrottle} times` : ''));
    console.log(`canvas: ${pixels[0]} x ${pixels[1]} pixels shown on ${box.width} x ${box.height} CSS pixels ` +
      `(device pixel ratio ${args.pixelRatio})`);
    check(await drawsAtDensity(page, startDensity), `the canvas does not start at a density of ${startDensity}`);
    // The desktop runs find the keys where the page lays them out, while level 0 comes in.
    const [switchPos, ...levels] = await Promise.all([locateSoundSwitch(args.typedrop, pixels, scratch),
      ...[...LEVELS, OFFLINE_LEVEL].map((level, i) =>
        locateKeys(args.typedrop, level, pixels, winning[i], paths, scratch))]);
    const offlineLevel = levels.pop();
    const { height } = levels[0];
    const keys = levels.flatMap((l) => l.taps).filter((t) => t.key);
    const soundSwitch = [switchPos[0], height - switchPos[1]];
    await levelInPlace(con, 0, LEVELS[0], 'at the start');
    await page.screenshot({ path: path.join(out, 'phone-start.png') });
    const played = [];
    for (const [i, level] of LEVELS.entries()) {
      const from = con.mark();
      const frames = await playLevel(page, con, level, levels[i], path.join(out, `phone-typed-level-${level}.png`));
      if (i === 0) check((await soundMuted(con, from, 'key')) === false, 'the keys are heard muted on a new profile');
      reportFrames(`level ${level}, from the first key to the level change`, frames);
      played.push(frames);
      await levelInPlace(con, from, level + 1, `after level ${level}`);
      if (i === 0) {
        const heard = await musicHeard(page);
        check(heard.state === 'running', `the page's audio context is ${heard.state} after the first touches`);
        check(heard.peak > 0, 'the game hands the page\'s audio only silence while the music plays');
      }
      await page.screenshot({ path: path.join(out, `phone-level-${level + 1}.png`) });
    }
    const together = (list) => ({ work: list.flatMap((f) => f.work), interval: list.flatMap((f) => f.interval) });
    reportFrames(`the ${LEVELS.length} levels together`, together(played));

    // The density only ever went down, one step at a time, never below 1, each change said once
    // on the console; the canvas draws at the last one, and the keys tapped after it were hit
    // (each tap waited for its key's letter).
    const used = await densities(page);
    console.log('drawing density: ' + used.map((d) => d.frame ? `${d.density} from frame ${d.frame}` :
      `${d.density} at the start`).join(', '));
    const changes = used.slice(1);
    const lines = con.entries.filter((e) => DENSITY_LINE.test(e.text));
    for (const line of lines) console.log('  the page: ' + line.text);
    const logged = lines.map((e) => Number(DENSITY_LINE.exec(e.text)[1]));
    check(used[0].density === startDensity, `the page started at a density of ${used[0].density}`);
    check(JSON.stringify(logged) === JSON.stringify(changes.map((d) => d.density)),
      `the console says the densities ${logged.join(', ') || 'none'}, the page used ${changes.map((d) => d.density).join(', ') || 'none'} after the start`);
    changes.forEach((d, i) => {
      check(LOWER_DENSITIES.includes(d.density) && d.density < used[i].density && d.density >= 1,
        `the density went from ${used[i].density} to ${d.density}`);
    });
    if (args.density) check(!changes.length, 'the density changed although the address fixed it');
    const settled = used[used.length - 1];
    check(await drawsAtDensity(page, settled.density), `the canvas does not draw at the density of ${settled.density}`);
    if (changes.length) {
      let after = keys.filter((t) => t.frame > settled.frame).length;
      if (!after) {
        // The last change came after the last key: a key on the level reached shows that taps
        // still land.
        await startTyping(page, con, height, levels[0].taps[0].point, reached);
        await typeKey(page, con, height, keys, keys[0].key);
        after = 1;
      }
      console.log(`${after} keys tapped after the density changed to ${settled.density}, each hit`);
      const settledFrom = settled.frame + SETTLE_FRAMES;
      const tail = together(played.map((f) => framesAfter(f, settledFrom)));
      if (tail.interval.length) reportFrames(`the levels' frames after the density settled at ${settled.density}`, tail);
    }

    let from = con.mark();
    await tapGame(page, height, soundSwitch);
    await muteStored(con, from, true);
    await con.wait(0, (e) => e.text === 'typedrop: the page is kept for offline visits', 'the page kept for offline');
    await page.evaluate(() => navigator.serviceWorker.ready);
    for (const error of con.errors()) check(false, 'the page reported on the first visit: ' + error.text);
    await visit.context.close();
    visit = null;

    // Second visit, after the browser was closed: the game continues on the level reached,
    // still muted. (Its stores are made to fail further on.)
    visit = await openPage(profile, `${url}&density=2`, { init: failingStores });
    ({ page, con } = visit);
    await levelInPlace(con, 0, reached, 'after the browser was closed and the page opened again');
    if (!(await drawsAtDensity(page, 2))) throw new Error('the canvas does not draw at the density the address fixed');
    // The entrance is over; a few frames more and the picture is still.
    await waitFrames(page, 10);
    const picture = await page.locator('#canvas').screenshot();
    fs.writeFileSync(path.join(out, `level-${reached}.png`), picture);
    await page.screenshot({ path: path.join(out, `phone-reopened-level-${reached}.png`) });
    if (args.update) {
      fs.mkdirSync(path.dirname(args.golden), { recursive: true });
      fs.writeFileSync(args.golden, picture);
      console.log('golden picture written: ' + args.golden);
    } else {
      const result = await differingShare(page, picture, fs.readFileSync(args.golden));
      if (result.size) check(false, `the canvas picture is ${result.size[0]}x${result.size[1]}, the golden one ` +
        `${result.size[2]}x${result.size[3]}`);
      else {
        console.log(`canvas against ${path.relative(ROOT, args.golden)}: ${(100 * result.share).toFixed(3)} % of ` +
          `pixels differ (allowed ${100 * DIFFERING_SHARE} %; ${(100 * result.direct).toFixed(2)} % pixel by pixel)`);
        check(result.share <= DIFFERING_SHARE, 'the canvas does not match the golden picture; see ' +
          path.join(out, `level-${reached}.png`));
      }
    }

    // The keys are heard muted; the game's own switch turns the sound on.
    await startTyping(page, con, height, levels[0].taps[0].point, reached);
    from = await typeKey(page, con, height, keys, keys[0].key);
    check((await soundMuted(con, from, 'key')) === true, 'a key is heard after the game\'s switch muted the sound');
    from = con.mark();
    await tapGame(page, height, soundSwitch);
    await muteStored(con, from, false);
    from = await typeKey(page, con, height, keys, keys[1].key);
    check((await soundMuted(con, from, 'key')) === false, 'a key is still heard muted after the game\'s own switch turned the sound on');
    for (const error of con.errors()) check(false, 'the page reported: ' + error.text);

    const notInstallable = await installabilityErrors(visit);
    console.log('installable: ' + (notInstallable.length ? 'no: ' + notInstallable.join('; ') : 'yes'));
    check(!notInstallable.length, 'Chromium cannot install the page: ' + notInstallable.join('; '));

    // Stores that fail: the page says so, and the next save stores again. The game's switch
    // mutes (stored), turns the sound on while storing fails, and the page is then reloaded:
    // what the failed store would have written is not there, the stored choice is.
    from = con.mark();
    await tapGame(page, height, soundSwitch);
    await muteStored(con, from, true);
    await page.evaluate(() => { window.typedropFailStores = true; });
    from = con.mark();
    await tapGame(page, height, soundSwitch);
    await con.wait(from, (e) => /^typedrop: the data folder could not be stored: .*QuotaExceededError/.test(e.text),
      'the failed store on the console');
    await waitNotice(page, STORE_FAILED, 'after a store failed');
    await page.evaluate(() => { window.typedropFailStores = false; });
    from = con.mark();
    await tapGame(page, height, soundSwitch);
    await muteStored(con, from, true);
    await page.evaluate(() => { window.typedropFailStores = true; });
    from = con.mark();
    await tapGame(page, height, soundSwitch);
    await con.wait(from, (e) => /^typedrop: the data folder could not be stored/.test(e.text), 'a second failed store');

    // Offline: the page, opened again without a network, comes from the service worker's
    // cache, finds the stored level and choice (muted: the last store that worked), and plays
    // the level. It draws as triangles through WebGL this time: the same picture as the golden
    // one, drawn in memory.
    await visit.context.setOffline(true);
    from = con.mark();
    await page.goto(`${url}&density=2&draw=gpu`);
    await firstFrame(con, from);
    await con.wait(from, (e) => e.text === 'typedrop: drawing as triangles through WebGL (chosen by the address)',
      'the page to draw as triangles');
    await levelInPlace(con, from, OFFLINE_LEVEL, 'offline');
    const music = await con.wait(from, (e) => e.json && e.json.kind === 'music', 'the music to start offline');
    check(music.json.muted === true, 'offline, the sound is on although the failed store should not have been kept');
    await waitFrames(page, 10);
    const trianglesPicture = await page.locator('#canvas').screenshot();
    fs.writeFileSync(path.join(out, `level-${reached}-gpu.png`), trianglesPicture);
    if (!args.update) {
      const result = await differingShare(page, trianglesPicture, fs.readFileSync(args.golden));
      if (result.size) check(false, 'the triangles\' canvas picture has another size than the golden one');
      else {
        console.log(`canvas drawn as triangles against ${path.relative(ROOT, args.golden)}: ` +
          `${(100 * result.share).toFixed(3)} % of pixels differ (allowed ${100 * DIFFERING_SHARE} %; ` +
          `${(100 * result.direct).toFixed(2)} % pixel by pixel)`);
        check(result.share <= DIFFERING_SHARE, 'the canvas drawn as triangles does not match the golden picture; see ' +
          path.join(out, `level-${reached}-gpu.png`));
      }
    }
    const trianglesFrames = await playLevel(page, con, OFFLINE_LEVEL, offlineLevel,
      path.join(out, `offline-typed-level-${OFFLINE_LEVEL}.png`));
    reportFrames(`level ${OFFLINE_LEVEL} drawn as triangles through WebGL at density 2`, trianglesFrames);
    await levelInPlace(con, from, OFFLINE_LEVEL + 1, 'offline, after the level was won');
    await page.screenshot({ path: path.join(out, `offline-level-${OFFLINE_LEVEL + 1}.png`) });
    console.log(`offline: the reloaded page played level ${OFFLINE_LEVEL} and stored level ${OFFLINE_LEVEL + 1}`);
    for (const error of con.errors().filter((e) => !/data folder could not be stored|ERR_INTERNET_DISCONNECTED/.test(e.text))) {
      check(false, 'the page reported on the second visit: ' + error.text);
    }
    await visit.context.close();
    visit = null;

    // A browser mode without IndexedDB: the game plays, and the page says once that progress
    // cannot be kept.
    visit = await openPage(path.join(scratch, 'profile-no-storage'), `${url}&density=1`, { init: withoutIndexedDB });
    await waitNotice(visit.page, NOT_KEPT, 'without IndexedDB');
    await levelInPlace(visit.con, 0, LEVELS[0], 'without IndexedDB');
    await visit.page.screenshot({ path: path.join(out, 'phone-no-storage.png') });
    check(visit.con.entries.filter((e) => e.text === 'typedrop: ' + NOT_KEPT).length === 1,
      'the page does not say once that progress cannot be kept');
    await visit.context.close();
    visit = null;

    // A first visit over a phone's slow link, for the figures: what was received, and when the
    // first frame came.
    visit = await openPage(path.join(scratch, 'profile-slow'), `${url}&density=2`, { network: SLOW_LINK });
    console.log(`first visit over ${SLOW_LINK.downloadThroughput * 8 / 1e6} Mbit/s with ${SLOW_LINK.latency} ms ` +
      `latency: first frame ${(visit.firstMs / 1000).toFixed(1)} s after navigation (goal: within 12 s), ` +
      `${(visit.received.bytes / 1048576).toFixed(2)} MiB received (at most 2 MiB)`);
    check(visit.received.bytes <= FIRST_VISIT_BYTES, `the first visit received ${visit.received.bytes} bytes`);
  } finally {
    if (visit) await visit.context.close();
    server.close();
  }
  console.log('pictures: ' + out);
  if (failures.length) {
    for (const f of failures) console.error('FAILED: ' + f);
    process.exit(1);
  }
  console.log('web page test passed');
}

main().catch((error) => {
  console.error('FAILED: ' + (error && error.stack ? error.stack : error));
  process.exit(1);
});
