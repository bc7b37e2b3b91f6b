#!/usr/bin/env node
// The browser build in headless Chromium, played as a child plays it:
//
//   node --experimental-websocket tools/web/browser-test.mjs SITE_DIR OUT_DIR
//
// Serves the site on 127.0.0.1, opens it in Chromium (found on PATH, or the CHROMIUM
// setting) through the DevTools protocol, and plays the frame's walk-through and one
// scene of every board with synthetic touch events, in real time, on an emulated tablet
// (1366 x 768 at device pixel ratio 2). The scripts are the scenario runner's own
// (scenarios/); `expect` reads the page's state dump, the same JSON as the runner's. The
// browser's virtual time is no help: it runs slower than real time here, and touch moves
// wait in it for animation frames that never come. A won record must still be there
// after a reload. Before the plays it checks the page's words for a browser without
// WebAssembly or WebGL and the loading bar on a slow line; it loads the app fresh and
// again, makes a new build whose worker must replace the offline copy, then takes the
// server away: the picture asking to turn a tablet held upright, the hidden tab's
// silence and every play after that run on the service worker's copy. On the court it
// throws flicks at throttled CPU and holds each against the scenario runner's throw of the
// same touches (build/tools/scenario-runner); with GT_BROWSER_COURT_TABLE set it measures
// the whole table of settings and prints it instead of checking. Screenshots,
// the console and the figures (bytes on the wire fresh and on a reload, first frame,
// idle CPU of the renderer, frame times) land in OUT_DIR.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { dprCheck } from './dpr-check.mjs';
import { serve } from './serve.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: browser-test.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });
const contentWidth = 1366, contentHeight = 768, pixelRatio = 2;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const log = fs.createWriteStream(path.join(out, 'console.log'));

// ---- Chromium and the DevTools protocol

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (or set CHROMIUM)');
}

async function startChromium(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
    `--user-data-dir=${profile}`, '--remote-debugging-address=127.0.0.1',
    '--remote-debugging-port=0', `--window-size=${contentWidth},${contentHeight}`, 'about:blank'];
  // Chromium will not start as root with its sandbox; the app's users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('chromium did not start:\n' + text)), 30000);
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    child.once('exit', (code) => reject(new Error(`chromium exited (${code}):\n${text}`)));
  });
  child.stderr.resume();
  return { child, endpoint };
}

class DevTools {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.handlers = [];
    socket.addEventListener('message', (event) => {
      const message = JSON.parse(event.data);
      if (message.id && this.pending.has(message.id)) {
        const { resolve, reject, method } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const handler of this.handlers) handler(message);
      }
    });
  }
  static connect(url) {
    return new Promise((resolve, reject) => {
      const socket = new WebSocket(url);
      socket.addEventListener('open', () => resolve(new DevTools(socket)));
      socket.addEventListener('error', () => reject(new Error('no DevTools connection')));
    });
  }
  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }));
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`${method}: no answer`)), 30000);
      this.pending.set(id, { resolve: (v) => { clearTimeout(timer); resolve(v); }, reject, method });
    });
  }
  on(handler) { this.handlers.push(handler); }
}

// One tab, with touch input as on a tablet.
class Page {
  static async open(devtools, browserContextId) {
    const { targetId } = await devtools.send('Target.createTarget', { url: 'about:blank', browserContextId });
    const { sessionId } = await devtools.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(devtools, sessionId);
    page.targetId = targetId;
    devtools.on((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        log.write(`[${message.params.type}] ${text}\n`);
        // The app names each picture or sound it cannot find or decode.
        if (/^(picture not found|sound (not found|cannot be decoded))/.test(text)) page.badAssets.push(text);
      } else if (message.method === 'Network.responseReceived' && message.params.response.status >= 400) {
        page.failedRequests.push(`${message.params.response.status} ${message.params.response.url}`);
        log.write(`[network] ${page.failedRequests.at(-1)}\n`);
      } else if (message.method === 'Runtime.exceptionThrown') {
        const details = message.params.exceptionDetails;
        page.errors.push(details.exception?.description ?? details.text);
        log.write(`[exception] ${page.errors.at(-1)}\n`);
      }
    });
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Network.enable');
    await page.tablet(contentWidth, contentHeight);
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return page;
  }
  constructor(devtools, sessionId) {
    this.devtools = devtools;
    this.sessionId = sessionId;
    this.errors = [];
    this.failedRequests = [];
    this.badAssets = [];
    this.fingers = new Map();
    this.scale = { x: 1, y: 1 };
  }
  send(method, params) { return this.devtools.send(method, params, this.sessionId); }
  tablet(width, height, ratio = pixelRatio) {
    this.ratio = ratio;
    return this.send('Emulation.setDeviceMetricsOverride',
      { width, height, deviceScaleFactor: ratio, mobile: true, screenOrientation:
        { type: width > height ? 'landscapePrimary' : 'portraitPrimary', angle: width > height ? 90 : 0 } });
  }
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.exception?.description}`);
    return result.result.value;
  }
  async waitFor(expression, ms, what) {
    const end = Date.now() + ms;
    for (;;) {
      const value = await this.evaluate(expression).catch(() => undefined);
      if (value) return value;
      if (this.errors.length) throw new Error(`page error while waiting for ${what}: ${this.errors[0]}`);
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(25);
    }
  }
  // Opens (or reopens) the app and waits for its first drawn frame.
  async load(url) {
    this.fingers.clear();
    const loaded = this.send('Page.navigate', { url });
    await loaded;
    await this.waitFor('typeof Module === "object" && Module.firstFrameMs !== undefined', 60000, 'the first frame');
    const size = await this.evaluate('[innerWidth, innerHeight]');
    this.scale = { x: size[0] / contentWidth, y: size[1] / contentHeight };
    return this.evaluate('Module.firstFrameMs');
  }
  state() { return this.evaluate('Module.gtState()'); }
  // `when`: the event's own time ({ timestamp } in seconds since 1970), or now.
  async touches(type, when = {}) {
    const touchPoints = [...this.fingers].map(([id, p]) => ({ id, x: p.x * this.scale.x, y: p.y * this.scale.y }));
    await this.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : touchPoints, ...when });
  }
  down(id, x, y, when) {
    this.fingers.set(id, { x, y });
    return this.touches('touchStart', when);
  }
  async move(id, x, y, when) {
    if (!this.fingers.has(id)) return;
    this.fingers.set(id, { x, y });
    await this.touches('touchMove', when);
  }
  // A finger lifted while others stay down is a move of the rest without it.
  async up(id, x, y, when) {
    if (!this.fingers.has(id)) return;
    this.fingers.set(id, { x, y });
    const moved = this.touches('touchMove', when);
    this.fingers.delete(id);
    await Promise.all([moved, this.touches(this.fingers.size ? 'touchMove' : 'touchEnd', when)]);
  }
  async cancel() {
    this.fingers.clear();
    await this.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
  }
  async tap(x, y) {
    await this.down(0, x, y);
    await sleep(50);
    await this.up(0, x, y);
  }
  // As the scenario runner's swipe, at the times its frames give it. In the runner a
  // `wait MS` runs frames until the time of the last frame plus MS is reached (frame k's
  // time is k * 1000 / 30 ms cut to a whole millisecond), so short waits out of step with
  // the frames drift: `wait 66`, `wait 33`, `wait 34` ends at 166.7 ms, not 133. Its
  // swipe over MS makes floor(MS / 33.3) moves, a wait of floor(MS / moves) before each,
  // and lifts the finger with the last move: `swipe X1 Y1 X2 Y2 133` makes three moves
  // each after a wait of 44 ms, which runs two frames, so they come 66.7 ms apart, and
  // the lift with the third, 200 ms after the down, not 133.
  swipe(x1, y1, x2, y2, ms = 300) {
    const frame = 1000 / 30;
    const steps = Math.max(1, Math.floor(ms / frame));
    const gap = Math.ceil(Math.floor(ms / steps) / frame) * frame;
    const touches = [{ ms: 0, x: x1, y: y1 }];
    for (let i = 1; i <= steps; i++) touches.push({ ms: gap * i, x: x1 + ((x2 - x1) * i) / steps, y: y1 + ((y2 - y1) * i) / steps });
    return this.gesture(touches);
  }
  // One finger: down at the first place, moved to each after, lifted with the last move
  // (as a finger flicks off the glass, and as the runner's swipe does), each event sent
  // at its time (`ms` from the down) with that time as its stamp, none waiting for the
  // page to take the one before: a busy page takes them late, as it takes a real finger's.
  async gesture(touches) {
    const start = Date.now();
    const at = (ms) => ({ timestamp: (start + ms) / 1000 });
    const sent = [this.down(0, touches[0].x, touches[0].y, at(0))];
    for (const t of touches.slice(1)) {
      await sleep(Math.max(0, start + t.ms - Date.now()));
      sent.push(this.move(0, t.x, t.y, at(t.ms)));
    }
    const last = touches.at(-1);
    sent.push(this.up(0, last.x, last.y, at(last.ms)));
    await Promise.all(sent);
  }
  // A drag with the mouse's left button, in even moves over `ms`.
  async mouseDrag(x1, y1, x2, y2, ms = 300) {
    const at = (type, x, y) => this.send('Input.dispatchMouseEvent',
      { type, x: x * this.scale.x, y: y * this.scale.y, button: 'left', buttons: type === 'mouseReleased' || !this.mouseDown ? 0 : 1, clickCount: 1 });
    this.mouseDown = false;
    await at('mouseMoved', x1, y1);
    this.mouseDown = true;
    await at('mousePressed', x1, y1);
    const steps = Math.max(1, Math.floor(ms / (1000 / 30)));
    for (let i = 1; i <= steps; i++) {
      await sleep(ms / steps);
      await at('mouseMoved', x1 + ((x2 - x1) * i) / steps, y1 + ((y2 - y1) * i) / steps);
    }
    await at('mouseReleased', x2, y2);
    this.mouseDown = false;
  }
  // At CSS pixels: the content's own 1366 x 768 on the landscape tablet.
  async shot(file) {
    const [width, height] = await this.evaluate('[innerWidth, innerHeight]');
    const { data } = await this.send('Page.captureScreenshot',
      { format: 'png', clip: { x: 0, y: 0, width, height, scale: 1 / this.ratio } });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }
}

// ---- playing

function pointerGet(value, pointer) {
  if (pointer === '') return value;
  for (const part of pointer.split('/').slice(1)) {
    const key = part.replace(/~1/g, '/').replace(/~0/g, '~');
    if (value === null || typeof value !== 'object' || !(key in value)) return undefined;
    value = value[key];
  }
  return value;
}
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// An `expect` holds once the state shows the value: real frames are not exactly the
// runner's virtual ones, so the state is read again for a moment before it fails.
async function expectState(page, pointer, wanted, where) {
  const end = Date.now() + 2000;
  let got;
  for (;;) {
    got = pointerGet(await page.state(), pointer);
    if (same(got, wanted)) return;
    if (Date.now() > end) throw new Error(`${where}: expected ${pointer} = ${JSON.stringify(wanted)}, got ${JSON.stringify(got)}`);
    await sleep(50);
  }
}

// Plays a script to its end, or through its first line that is `until`.
async function playScript(page, file, shotPrefix, until) {
  const lines = fs.readFileSync(path.join(repo, file), 'utf8').split('\n');
  for (let i = 0; i < lines.length; i++) {
    const line = lines[i].replace(/#.*/, '').trim();
    if (!line) continue;
    const where = `${file}:${i + 1}`;
    const [word, ...rest] = line.split(/\s+/);
    const n = rest.map(Number);
    switch (word) {
      case 'wait': await sleep(n[0]); break;
      case 'down': await page.down(n[0], n[1], n[2]); break;
      case 'move': await page.move(n[0], n[1], n[2]); break;
      case 'up': await page.up(n[0], n[1], n[2]); break;
      case 'cancel': await page.cancel(); break;
      case 'tap': await page.tap(n[0], n[1]); break;
      case 'swipe': await page.swipe(n[0], n[1], n[2], n[3], rest.length > 4 ? n[4] : 300); break;
      case 'shot': await page.shot(path.join(out, `${shotPrefix}-${rest[0]}`)); break;
      case 'dump': break;
      case 'record':
        if (!/^\d+$/.test(rest[1] ?? '') || !(await page.evaluate(`Module.gtSetRecord(${n[0]}, ${n[1]})`)))
          throw new Error(`${where}: cannot set record ${rest.join(' ')}`);
        break;
      case 'expect': {
        const pointer = rest[0];
        await expectState(page, pointer, JSON.parse(line.slice(line.indexOf(pointer) + pointer.length)), where);
        break;
      }
      default: throw new Error(`${where}: the browser test cannot play "${word}"`);
    }
    if (page.errors.length) throw new Error(`${where}: page error: ${page.errors[0]}`);
    if (until && line === until) return;
  }
  if (until) throw new Error(`${file}: no line "${until}"`);
}

// A pairs board, solved by the board solver's rule (tools/solver/board_solver.hpp): pair
// k is the cards named card(2k - 1) and card(2k), wherever the layout put them.
async function solvePairs(page, scene) {
  const cards = new Map((await page.state()).objects
    .filter((o) => o.owner === scene && o.kind === 'group' && /^card\d+$/.test(o.name ?? ''))
    .map((o) => [o.name, o]));
  for (let k = 1; k <= 9; k++) {
    const first = cards.get(`card${2 * k - 1}`), second = cards.get(`card${2 * k}`);
    if (!first || !second) throw new Error(`${scene}: no cards of pair ${k} in the dump`);
    await page.tap(first.x, first.y);
    await page.tap(second.x, second.y);
    await sleep(2300);
  }
}

// A pairs-board scene entered by its level-board button and solved from the dump (the
// runner's scripts `finish` it, which a page cannot).
const playPairs = (scene, buttonX, buttonY) => async (page) => {
  await page.swipe(683, 760, 683, 500);
  await sleep(400);
  await page.tap(buttonX, buttonY);
  await sleep(1300);
  await expectState(page, '/scene', scene, scene);
  await solvePairs(page, scene);
  await sleep(3100);
  await expectState(page, `/flags/pass${scene.slice('index'.length)}ok`, true, scene);
};

// The court's first lesson, entered from the level board.
const courtFacts = (state) => Math.max(0, ...state.objects
  .filter((o) => o.owner === 'index31' && o.visible && /^1x\d\.png$/.test(o.file)).map((o) => Number(o.file[2])));
// The ball in play (the one in the corner only shows which ball counts).
const courtBall = (state) => state.objects.filter((o) => o.owner === 'index31' && o.visible && o.file.startsWith('basketball') && o.x < 1200)
  .reduce((a, b) => (!a || b.y > a.y ? b : a), null);
async function enterCourt(page) {
  await page.swipe(683, 760, 683, 500);
  await sleep(400);
  await page.tap(300, 300);
  await sleep(600);
  await expectState(page, '/scene', 'index31', 'court');
}
// Where the ball comes to rest on the shelf.
async function courtBallAtRest(page) {
  let last = null;
  for (let i = 0; i < 60; i++) {
    await sleep(200);
    const b = courtBall(await page.state());
    if (b && last && Math.hypot(b.x - last.x, b.y - last.y) < 0.5 && b.y > 500) return b;
    last = b;
  }
  throw new Error('court: the ball does not come to rest');
}

// The court's flicks, each from the ball at rest, as touches at times from the down
// (`ms`) and places from the ball's middle. The runner's is lesson31.txt's `swipe ... 133`
// from the ball (175 left and 450 up: the down, three moves 66.7 ms apart, the lift with
// the last, 200 ms after the down). A natural one is a child's on a 60 Hz screen: a move
// every 16.7 ms over 120 to 180 ms, 260 to 340 CSS px up (points, on the 1366-wide page),
// a quarter to a half as far to the left, seeded.
const runnerFlick = () => {
  const touches = [{ ms: 0, x: 0, y: 0 }];
  for (let i = 1; i <= 3; i++) touches.push({ ms: (2000 / 30) * i, x: (-175 * i) / 3, y: (-450 * i) / 3 });
  return touches;
};
function seededRandom(seed) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
function naturalFlick(random) {
  const up = 260 + 80 * random(), left = up * (0.25 + 0.25 * random()), ms = 120 + 60 * random();
  const moves = Math.max(1, Math.round(ms / (1000 / 60)));
  const touches = [{ ms: 0, x: 0, y: 0 }];
  for (let i = 1; i <= moves; i++) touches.push({ ms: (1000 / 60) * i, x: (-left * i) / moves, y: (-up * i) / moves });
  return touches;
}

// The scenario runner given the same touches at the same times from its ball at rest on
// the court entered as the page enters it: the down `phase` ms after a frame's time, as
// the page handed it to the engine (the frames' phase against a page's touches is any),
// each touch after the frames whose time has come by its time, the ball's height read
// every frame after it. Each wait is written to end exactly on the frame wanted: frame k's time is
// k * 1000 / 30 cut to a whole millisecond, and a wait runs frames until the time of the
// last frame plus its MS is reached.
const runnerCourtEntry = 'wait 100\nswipe 683 760 683 500\nwait 400\ntap 300 300\nwait 600\nwait 3000\n';
const runnerFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'giraffe-runner-'));
const runnerCache = new Map();
function runScript(script) {
  const file = path.join(runnerFolder, 'script.txt');
  fs.writeFileSync(file, script);
  const documents = path.join(runnerFolder, 'documents');
  fs.rmSync(documents, { recursive: true, force: true });
  const result = spawnSync(path.join(repo, 'build/tools/scenario-runner'), ['--documents', documents, '--script', file], { encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`the scenario runner: exit ${result.status}: ${result.stderr}`);
}
const dumped = (name) => JSON.parse(fs.readFileSync(path.join(runnerFolder, name), 'utf8'));
// The runner's frames from the last one of `script`: a wait to the end of frame `to`.
const waitTo = (frame, from, to) => `wait ${Math.floor(((frame + to) * 1000) / 30) - Math.floor(((frame + from) * 1000) / 30)}\n`;
// The runner's ball at rest where the page's lies: the court entered, the ball dragged
// slowly along the shelf to the page's ball, held still, let go and come to rest.
const runnerBalls = new Map();
function runnerBallAt(x) {
  const key = Math.round(x);
  if (runnerBalls.has(key)) return runnerBalls.get(key);
  const rest = (file) => { const state = dumped(file); return { ...courtBall(state), frame: Math.round((state.time_ms * 30) / 1000) }; };
  if (!runnerBalls.has('fresh')) {
    runScript(`${runnerCourtEntry}dump ${path.join(runnerFolder, 'rest.json')}\n`);
    runnerBalls.set('fresh', { script: runnerCourtEntry, ball: rest('rest.json') });
  }
  const fresh = runnerBalls.get('fresh').ball;
  let script = runnerCourtEntry;
  if (Math.abs(key - fresh.x) >= 1) {
    const steps = Math.ceil(Math.abs(key - fresh.x) / 2);
    script += `down 1 ${fresh.x.toFixed(2)} ${fresh.y.toFixed(2)}\n`;
    for (let i = 1; i <= steps; i++) script += `${waitTo(fresh.frame, i - 1, i)}move 1 ${(fresh.x + ((key - fresh.x) * i) / steps).toFixed(2)} ${fresh.y.toFixed(2)}\n`;
    script += `${waitTo(fresh.frame, steps, steps + 15)}up 1 ${key} ${fresh.y.toFixed(2)}\nwait 2500\n`;
    runScript(`${script}dump ${path.join(runnerFolder, 'rest.json')}\n`);
  }
  const found = { script, ball: Math.abs(key - fresh.x) >= 1 ? rest('rest.json') : fresh };
  runnerBalls.set(key, found);
  return found;
}
function runnerThrow(touches, phase, fromX) {
  const frames = touches.map((t) => Math.floor((t.ms + phase) / (1000 / 30) + 1e-6));
  const key = JSON.stringify([touches, frames, Math.round(fromX)]);
  if (runnerCache.has(key)) return runnerCache.get(key);
  const { script: start, ball: b } = runnerBallAt(fromX);
  const place = (t) => `${(b.x + t.x).toFixed(2)} ${(b.y + t.y).toFixed(2)}`;
  let script = start, frame = 0;
  touches.forEach((t, i) => {
    const due = frames[i];
    if (due > frame) script += waitTo(b.frame, frame, due);
    frame = Math.max(frame, due);
    script += `${i === 0 ? 'down' : 'move'} 1 ${place(t)}\n`;
  });
  script += `up 1 ${place(touches.at(-1))}\n`;
  for (let k = 1; k <= 60; k++) script += `${waitTo(b.frame, frame + k - 1, frame + k)}dump ${path.join(runnerFolder, `f${k}.json`)}\n`;
  script += `wait 3000\ndump ${path.join(runnerFolder, 'end.json')}\n`;
  runScript(script);
  let highest = b.y, apexX = b.x;
  for (let k = 1; k <= 60; k++) {
    const ball = courtBall(dumped(`f${k}.json`));
    if (ball && ball.y < highest) [highest, apexX] = [ball.y, ball.x];
  }
  const thrown = { rise: Math.round(b.y - highest), across: Math.round(apexX - b.x), scored: courtFacts(dumped('end.json')) > 0, phase: Math.round(phase), from: [Math.round(b.x), Math.round(b.y)] };
  runnerCache.set(key, thrown);
  return thrown;
}

// One flick from where the ball lies: how high it rises, the lag the page gave it (the
// touch latency it cost) and whether it scores.
async function flick(page, touches) {
  const b = await courtBallAtRest(page);
  const before = courtFacts(await page.state());
  await page.evaluate('Module.UTF8ToString(Module._gt_gestures())');
  await page.gesture(touches.map((t) => ({ ms: t.ms, x: b.x + t.x, y: b.y + t.y })));
  // Up to its highest, then down through the hoop or past it.
  // Once it has fallen back to where it lay, a goal has counted or there is none.
  let highest = b.y, apexX = b.x, scored = false;
  for (let end = Date.now() + 5000; Date.now() < end && !scored;) {
    const state = await page.state();
    const flying = courtBall(state);
    if (flying) {
      if (flying.y < highest) [highest, apexX] = [flying.y, flying.x];
      if (flying.y > b.y - 50 && highest < b.y - 200) end = Math.min(end, Date.now() + 600);
    }
    scored = courtFacts(state) > before;
    await sleep(30);
  }
  const gestures = JSON.parse(await page.evaluate('Module.UTF8ToString(Module._gt_gestures())'));
  return { rise: Math.round(b.y - highest), across: Math.round(apexX - b.x), scored, from: [Math.round(b.x), Math.round(b.y)], input: gestures[0] };
}

// The court's first lesson at each setting (CPU throttling, device pixel ratio) on a page
// loaded at that ratio: the runner's flick and natural ones, each held against the
// runner's throw of the same touches from its ball. Per setting and kind: how many rise
// within 10 % of the runner's, the goals against the runner's, the page's frame rate and
// the lag each gesture had. With GT_BROWSER_COURT_TABLE set, the whole table (1x to 10x,
// ratio 1 and 2, ten of each kind) is measured and printed, not checked.
const courtTable = !!process.env.GT_BROWSER_COURT_TABLE;
const courtSettings = courtTable
  ? [1, 2].flatMap((ratio) => [1, 4, 6, 10].map((cpu) => ({ cpu, ratio, each: 10 })))
  : [{ cpu: 4, ratio: 1, each: 4 }, { cpu: 6, ratio: 1, each: 4 }, { cpu: 4, ratio: 2, each: 4 }];
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
async function playCourt(page) {
  figures.court = [];
  const failures = [];
  const random = seededRandom(39);
  for (const setting of courtSettings) {
    await page.tablet(contentWidth, contentHeight, setting.ratio);
    await page.load(url);
    await enterCourt(page);
    await page.send('Emulation.setCPUThrottlingRate', { rate: setting.cpu });
    try {
      await page.evaluate('Module.gtFrameTimes()');
      const kinds = { runner: [], natural: [] };
      for (let i = 0; i < 2 * setting.each; i++) {
        const kind = i % 2 ? 'natural' : 'runner';
        const touches = kind === 'runner' ? runnerFlick() : naturalFlick(random);
        // The lesson's nine facts all open: a fresh court for the goals to count.
        if (courtFacts(await page.state()) === 9) {
          await page.send('Emulation.setCPUThrottlingRate', { rate: 1 });
          await page.load(url);
          await enterCourt(page);
          await page.send('Emulation.setCPUThrottlingRate', { rate: setting.cpu });
        }
        const thrown = await flick(page, touches);
        // At the phase the page gave the down, known within its bounds and the whole
        // milliseconds of the page's stamps: a touch that falls that near a frame's time
        // may have gone either side of it, so the runner's throws at both ends count.
        const frame = 1000 / 30, [early, late] = thrown.input?.phase ?? [0, frame];
        const phases = [early - 1, (early + late) / 2, late + 1].map((phase) => ((phase % frame) + frame) % frame);
        const runner = phases.map((phase) => runnerThrow(touches, phase, thrown.from[0]));
        const near = (r) => Math.abs(thrown.rise - r.rise) <= 0.1 * r.rise;
        thrown.runner = runner.find(near) ?? runner[Math.floor(runner.length / 2)];
        thrown.within = near(thrown.runner);
        kinds[kind].push(thrown);
      }
      const times = await page.evaluate('Module.gtFrameTimes()');
      const fps = times.interval.count ? 1000 / times.interval.mean : 0;
      const row = { ...setting, fps: Math.round(fps), kinds };
      figures.court.push(row);
      const all = [...kinds.runner, ...kinds.natural];
      for (const [kind, flicks] of Object.entries(kinds)) {
        const rises = flicks.map((f) => f.rise), lags = flicks.map((f) => f.input?.lag ?? NaN);
        console.log(`browser: court at ${setting.cpu}x CPU, pixel ratio ${setting.ratio}, ${row.fps} frames a second, ${kind} flicks: ` +
          `rise ${median(rises)} median (${Math.min(...rises)} to ${Math.max(...rises)}), the runner's ${median(flicks.map((f) => f.runner.rise))} median; ` +
          `${flicks.filter((f) => f.within).length} of ${flicks.length} within 10 %; goals ${flicks.filter((f) => f.scored).length}, ` +
          `the runner's ${flicks.filter((f) => f.runner.scored).length}; lag ${median(lags)} ms median (${Math.min(...lags)} to ${Math.max(...lags)}), ` +
          `${flicks.reduce((n, f) => n + (f.input?.late ?? 0), 0)} events later than it`);
        log.write(`court ${setting.cpu}x ratio ${setting.ratio} ${kind}: ${JSON.stringify(flicks)}\n`);
      }
      const within = all.filter((f) => f.within).length, goals = all.filter((f) => f.scored).length;
      const runnerGoals = all.filter((f) => f.runner.scored).length;
      const where = `court at ${setting.cpu}x CPU, pixel ratio ${setting.ratio}`;
      if (within < all.length - 1) failures.push(`${where}: ${within} of ${all.length} flicks rise within 10 % of the runner's`);
      if (goals < runnerGoals - 1) failures.push(`${where}: ${goals} goals, the runner's ${runnerGoals}`);
    } finally {
      await page.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    }
  }
  await page.tablet(contentWidth, contentHeight);
  if (!courtTable && failures.length) throw new Error(failures.join('; '));
}

// ---- storage the browser cannot give, the loading bar on any host

// Runs `play(page)` in a fresh private window: a browser context of its own, with nothing
// stored and nothing cached, closed after.
async function inPrivateWindow(devtools, play) {
  const { browserContextId } = await devtools.send('Target.createBrowserContext');
  const page = await Page.open(devtools, browserContextId);
  try {
    return await play(page);
  } finally {
    await devtools.send('Target.closeTarget', { targetId: page.targetId }).catch(() => {});
    await devtools.send('Target.disposeBrowserContext', { browserContextId }).catch(() => {});
  }
}

// Each row opens the app in a fresh private window with `source` run before the page's
// own scripts. Where storage fails (`fails`), it fails from the start until the row lets
// it work (`gtStorageFails` set false, or the quota given back). Each row checks that the
// game starts and draws with nothing shown over it, and that record 1, saved while
// storage fails, is there after a reload once storage works: where it failed, it went
// with the next save (record 3's, once storage worked).
const storageRows = [
  { what: 'a private window' },
  // Storage as the builds before this one left it: the record is read at the start.
  { what: 'progress an earlier build kept', earlier: true },
  { what: 'no IndexedDB', fails: true, source: `window.gtStorageFails = true; { const real = window.indexedDB; ` +
      `Object.defineProperty(window, 'indexedDB', { get: () => (window.gtStorageFails ? undefined : real) }); }` },
  { what: 'IndexedDB refuses to open', fails: true, source: `window.gtStorageFails = true; { const open = IDBFactory.prototype.open; ` +
      `IDBFactory.prototype.open = function (...args) { if (window.gtStorageFails) throw new DOMException('refused', 'SecurityError'); ` +
      `return open.apply(this, args); }; }` },
  { what: 'IndexedDB never answers', fails: true, source: `window.gtStorageFails = true; { const open = IDBFactory.prototype.open; ` +
      `IDBFactory.prototype.open = function (...args) { return window.gtStorageFails ? {} : open.apply(this, args); }; }` },
  { what: 'the quota full', fails: true, quota: true },
  // SDL's software renderer draws on a plain canvas, over the whole page.
  { what: 'no WebGL', source: `const get = HTMLCanvasElement.prototype.getContext; HTMLCanvasElement.prototype.getContext = ` +
      `function (kind, ...rest) { return /webgl/.test(kind) ? null : get.call(this, kind, ...rest); };`, software: true },
];

// What the builds before this one stored: database "/documents", version 21, store
// "FILE_DATA" indexed by timestamp, each file under its path as {timestamp, mode, contents}
// (its bytes as an Int8Array);
// here record 2 holding "0".
const earlierStore = `new Promise((resolve, reject) => {
  const request = indexedDB.open('/documents', 21);
  request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
    transaction.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents: new Int8Array([48]) },
                                             '/documents/passa2.data');
    transaction.oncomplete = () => { request.result.close(); resolve(true); };
    transaction.onabort = () => reject(transaction.error);
  };
})`;

// Saves record `k` as "0" as the app saves (a temporary file renamed over it); resolves
// once storage has answered, to whether it stored it.
async function saveRecord(page, k) {
  const stored = await page.evaluate('Module.documentsStored');
  await page.evaluate(`(() => {
    FS.writeFile("/documents/.gt-test.tmp", "0");
    FS.rename("/documents/.gt-test.tmp", "/documents/passa${k}.data");
  })()`);
  await page.waitFor('!Module.documentsPending()', 12000, 'the save answered');
  return (await page.evaluate('Module.documentsStored')) > stored;
}
// Whatever the page shows in words (none over a game that plays).
const pageWords = (page) => page.evaluate(`document.body.innerText.trim()`);

async function storageRow(devtools, url, row) {
  await inPrivateWindow(devtools, async (page) => {
    const script = row.source && await page.send('Page.addScriptToEvaluateOnNewDocument', { source: row.source });
    const origin = new URL(url).origin;
    if (row.quota) await page.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    if (row.earlier) {
      // On a file of the site's own origin, before the app is opened.
      await page.send('Page.navigate', { url: `${origin}/manifest.webmanifest` });
      await page.waitFor(`document.readyState === 'complete'`, 10000, 'the manifest');
      await page.evaluate(earlierStore);
    }
    await page.load(url);
    if (row.earlier && (await page.evaluate('Module.documentsAtStart["passa2.data"]')) !== '0')
      throw new Error(`${row.what}: the stored record is not read at the start`);
    await page.waitFor('!Module.documentsPending()', 15000, 'the first saves answered');
    await expectState(page, '/scene', 'index', row.what);
    const words = await pageWords(page);
    if (words) throw new Error(`${row.what}: the page says ${JSON.stringify(words)}`);
    const shot = `storage-${row.what.replace(/\W+/g, '-')}.png`;
    await page.shot(path.join(out, shot));
    if (row.software && !(await page.evaluate(`(() => {
      const canvas = document.getElementById('canvas');
      const corner = canvas.getContext('2d').getImageData(canvas.width - 2, canvas.height - 2, 1, 1).data;
      return corner[3] > 0 && corner[0] + corner[1] + corner[2] > 0;
    })()`))) throw new Error(`${row.what}: the picture does not reach the canvas's far corner`);
    const saved = await saveRecord(page, 1);
    if (saved === !!row.fails) throw new Error(`${row.what}: a record ${saved ? 'stored' : 'not stored'}`);
    if (row.fails) {
      if (row.quota) await page.send('Storage.overrideQuotaForOrigin', { origin });
      else await page.evaluate('window.gtStorageFails = false');
      if (!(await saveRecord(page, 3))) throw new Error(`${row.what}: a save once storage works is not stored`);
    }
    if (await pageWords(page)) throw new Error(`${row.what}: the page says ${JSON.stringify(await pageWords(page))}`);
    if (page.errors.length) throw new Error(`${row.what}: page error: ${page.errors[0]}`);
    if (script) await page.send('Page.removeScriptToEvaluateOnNewDocument', script);
    await page.load(url);
    for (const k of row.fails ? [1, 3] : [1]) {
      const kept = await page.evaluate(`Module.documentsAtStart["passa${k}.data"]`);
      if (kept !== '0') throw new Error(`${row.what}: record ${k} after a reload is ${JSON.stringify(kept)}`);
    }
    console.log(`browser: ${row.what}: the game plays, no word on the page; ` +
      `${row.fails ? 'a record saved while storage failed is kept once it works' : 'a record kept over a reload'}`);
  });
}

// Two tabs of one browser (one storage): each writes only the records it changed, so
// neither puts back its older copy of a record the other changed. Before the tabs read
// them, the stored records are given modes their files in the page do not have: a
// difference of mode alone writes nothing.
const putCounter = `window.gtPuts = []; { const put = IDBObjectStore.prototype.put; ` +
  `IDBObjectStore.prototype.put = function (value, key) { gtPuts.push(String(key)); return put.apply(this, arguments); }; }`;
const storedFiles = `new Promise((resolve, reject) => {
  const request = indexedDB.open('/documents', 21);
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const transaction = request.result.transaction(['FILE_DATA'], 'readonly'), files = {};
    transaction.objectStore('FILE_DATA').openCursor().onsuccess = (event) => {
      const at = event.target.result;
      if (!at) return;
      files[at.key] = new TextDecoder().decode(at.value.contents);
      at.continue();
    };
    transaction.oncomplete = () => { request.result.close(); resolve(files); };
    transaction.onabort = () => reject(transaction.error);
  };
})`;
// Every stored record's mode set to 0600 or 0666 in turn (the app makes its files 0644, a
// file read back into the page has 0666).
const otherModes = `new Promise((resolve, reject) => {
  const request = indexedDB.open('/documents', 21);
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
    let n = 0;
    transaction.objectStore('FILE_DATA').openCursor().onsuccess = (event) => {
      const at = event.target.result;
      if (!at) return;
      if (/passa\\d+\\.data$/.test(at.key)) at.update({ ...at.value, mode: n++ % 2 ? 0o100666 : 0o100600 });
      at.continue();
    };
    transaction.oncomplete = () => { request.result.close(); resolve(n); };
    transaction.onabort = () => reject(transaction.error);
  };
})`;
async function twoTabs(devtools, url) {
  const { browserContextId } = await devtools.send('Target.createBrowserContext');
  const tabs = [];
  // The first start stores every record; later ones find them "1" already and write none.
  const started = async (page, fresh) => {
    await page.load(url);
    await page.waitFor(`!Module.documentsPending()${fresh ? ' && Module.documentsStored > 0' : ''}`, 15000, 'the first saves');
  };

  // A new tab comes to the front, and a tab behind draws no frame: each starts as it opens.
  const tab = async (name) => {
    const page = await Page.open(devtools, browserContextId);
    page.name = name;
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: putCounter });
    tabs.push(page);
    return page;
  };
  try {
    const a = await tab('A');
    await started(a, true);
    const records = await a.evaluate(otherModes);
    if (records !== 57) throw new Error(`two tabs: ${records} records stored by the first start, not 57`);
    await started(a);
    const b = await tab('B');
    await started(b);
    const set = async (page, k) => {
      if (!(await page.evaluate(`Module.gtSetRecord(${k}, 0)`))) throw new Error(`two tabs: record ${k} not set`);
      await page.waitFor('!Module.documentsPending()', 10000, 'the record stored');
    };
    await set(a, 71);
    await set(b, 72);
    for (const [page, record] of [[a, 71], [b, 72]]) {
      const puts = await page.evaluate('gtPuts');
      if (!same(puts, [`/documents/passa${record}.data`])) throw new Error(`two tabs: ${page.name} stored ${puts.join(', ')}`);
    }
    const files = await a.evaluate(storedFiles);
    const held = [71, 72].map((k) => files[`/documents/passa${k}.data`]);
    if (!same(held, ['0', '0'])) throw new Error(`two tabs: storage holds records 71 and 72 as ${JSON.stringify(held)}`);
    for (const page of tabs) if (page.errors.length) throw new Error(`two tabs: ${page.name}: page error: ${page.errors[0]}`);
    console.log('browser: two tabs: each stored only the record it set (71 in one, 72 in the other), both kept; ' +
      'records stored with other modes not written again');
  } finally {
    for (const page of tabs) await devtools.send('Target.closeTarget', { targetId: page.targetId }).catch(() => {});
    await devtools.send('Target.disposeBrowserContext', { browserContextId }).catch(() => {});
  }
}

// The app stops after its download (here: the browser cannot compile it): words, not a
// full bar for good.
async function abortRow(devtools, url) {
  await inPrivateWindow(devtools, async (page) => {
    await page.send('Page.addScriptToEvaluateOnNewDocument',
      { source: `WebAssembly.instantiate = () => Promise.reject(new Error('no memory for the app'));` });
    await page.send('Page.navigate', { url });
    await page.waitFor(`!document.getElementById('problem').hidden && document.getElementById('loading').hidden &&
      document.getElementById('why').textContent.includes('問題')`, 20000, 'the message of an app that stopped');
    await page.shot(path.join(out, 'aborted.png'));
    console.log('browser: an app that stops after the download: a message');
  });
}

// The loading bar's total against what came, from `serve.mjs` (Brotli) and from a host
// that sends every file as it is (Python's http.server): each page's bar ends on the
// bytes its app's three files took on the wire, as the browser's timing counts them.
async function loadingBarRow(devtools, url, what) {
  await inPrivateWindow(devtools, async (page) => {
    await page.load(url);
    const [done, total] = (await page.evaluate(`document.getElementById('count').textContent`)).split(/[ \/]+/).map(Number);
    const came = await page.evaluate(`performance.getEntriesByType('resource')
      .filter((e) => /giraffe-tables\.(js|wasm|data)$/.test(e.name)).reduce((sum, e) => sum + e.encodedBodySize, 0)`);
    if (!(Math.abs(total - came / 1e6) < 0.051 && done === total))
      throw new Error(`the loading bar from ${what} ends on "${done} / ${total} MB", ${(came / 1e6).toFixed(2)} MB came`);
    console.log(`browser: the loading bar from ${what} ends on ${done} / ${total} MB; ${(came / 1e6).toFixed(2)} MB came`);
  });
}

// Python's own file server on `folder`; resolves to it and its page's address.
async function startPythonHost(folder) {
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('python3 -m http.server did not start')), 10000);
    child.stdout.on('data', (text) => {
      const found = / port (\d+)/.exec(String(text));
      if (found) {
        clearTimeout(timer);
        resolve(Number(found[1]));
      }
    });
    child.once('exit', (code) => reject(new Error(`python3 -m http.server exited (${code})`)));
  });
  child.stdout.resume();
  return { child, url: `http://127.0.0.1:${port}/index.html` };
}

async function storageAndHosts(devtools, url, folder) {
  for (const row of storageRows) await storageRow(devtools, url, row);
  await twoTabs(devtools, url);
  await abortRow(devtools, url);
  await loadingBarRow(devtools, url, 'serve.mjs');
  const python = await startPythonHost(folder);
  try {
    await loadingBarRow(devtools, python.url, 'python3 -m http.server');
  } finally {
    python.child.kill();
  }
}

// ---- the loop asleep

// Counts the page's WebGL draws and its requests for animation frames from its first
// script on.
const loopCounter = `(() => {
  window.gtCounts = { draws: 0, animationFrames: 0 };
  for (const context of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    for (const name of ['drawArrays', 'drawElements']) {
      const draw = context && context.prototype[name];
      if (draw) context.prototype[name] = function (...args) { gtCounts.draws++; return draw.apply(this, args); };
    }
  }
  const request = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) { gtCounts.animationFrames++; return request.call(window, callback); };
})();`;

// The host's steps, the GL draws and the animation frames asked for over `seconds`.
async function loopCounts(page, seconds) {
  const read = () => page.evaluate('({ steps: Module._gt_steps(), ...gtCounts })');
  const before = await read();
  await sleep(seconds * 1000);
  const after = await read();
  return Object.fromEntries(Object.keys(after).map((k) => [k, after[k] - before[k]]));
}

// The court settled as the desktop's figures take it: nothing of it moves for 2 s on end
// (the ball lies still a few seconds before the hoop's chain stops swaying).
async function courtSettled(page) {
  const court = async () => JSON.stringify((await page.state()).objects.filter((o) => o.owner === 'index31'));
  let last = await court();
  for (let still = 0, polls = 0; still < 4; polls++) {
    if (polls > 60) throw new Error('court: it does not come to rest in 30 s');
    await sleep(500);
    const now = await court();
    still = now === last ? still + 1 : 0;
    last = now;
  }
}

// Steps and GL draws per 10 s where nothing is due, on scenes reached as a child reaches
// them (the level board, then the giraffe's walk in), and in a hidden tab, where the app
// runs nothing at all until it is shown again: the court hidden as its ball drops then
// drops it and lets it come to rest. The court at rest sleeps as the desktop's does.
const idleSeconds = 10, courtRestSteps = 40;
async function measureIdleLoop(devtools, page) {
  const { identifier } = await page.send('Page.addScriptToEvaluateOnNewDocument', { source: loopCounter });
  const idle = figures.idleLoop = {};
  const enter = async (x, y, scene) => {
    await page.swipe(683, 760, 683, 500);
    await sleep(400);
    await page.tap(x, y);
    await expectState(page, '/scene', scene, scene);
  };
  const hidden = async () => {
    const other = await devtools.send('Target.createTarget', { url: 'about:blank' });
    await page.waitFor(`document.visibilityState === 'hidden'`, 5000, 'the tab hidden');
    const counts = await loopCounts(page, idleSeconds);
    await devtools.send('Target.closeTarget', { targetId: other.targetId });
    await devtools.send('Target.activateTarget', { targetId: page.targetId });
    await page.waitFor(`document.visibilityState === 'visible'`, 5000, 'the tab shown');
    return counts;
  };
  try {
    await page.load(url);
    await sleep(1000);
    idle.title = await loopCounts(page, idleSeconds);
    if (!idle.title.animationFrames) throw new Error('the idle title asked for no animation frame');
    await enter(300, 200, 'index11');
    await sleep(2000);
    idle.lesson = await loopCounts(page, idleSeconds);
    await enter(300, 705, 'index81');
    await sleep(2000);
    idle.memoryBoard = await loopCounts(page, idleSeconds);
    idle.hiddenMemoryBoard = await hidden();
    await enterCourt(page);
    idle.hiddenCourt = await hidden();
    // Shown again, the court goes on: its ball drops onto the shelf.
    await courtBallAtRest(page);
    await courtSettled(page);
    idle.courtAtRest = await loopCounts(page, idleSeconds);
  } finally {
    await page.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  }
  for (const [what, c] of Object.entries(idle))
    console.log(`browser: ${what}: ${c.steps} steps, ${c.draws} GL draws, ${c.animationFrames} animation frames in ${idleSeconds} s`);
  for (const what of ['hiddenMemoryBoard', 'hiddenCourt'])
    if (idle[what].steps || idle[what].draws) throw new Error(`${what}: the hidden tab stepped or drew`);
  if (idle.courtAtRest.steps > courtRestSteps)
    throw new Error(`the court at rest: ${idle.courtAtRest.steps} steps in ${idleSeconds} s (over ${courtRestSteps})`);
  await page.load(url);
}

// ---- the run

// The CPU share of a core that Chromium's renderer processes take over `seconds`, read
// from /proc as the benchmarks read the app's: user and system ticks over the wall time.
function rendererPids(chromiumPid) {
  const pids = [];
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const group = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[2]);
      if (group === chromiumPid && fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) pids.push(pid);
    } catch {}
  }
  return pids;
}
const cpuTicks = (pids) => pids.reduce((sum, pid) => {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return sum + Number(fields[11]) + Number(fields[12]);
  } catch {
    return sum;
  }
}, 0);
async function idleShare(chromiumPid, seconds) {
  const pids = rendererPids(chromiumPid);
  const ticksPerSecond = 100;  // USER_HZ on Linux
  const t0 = Date.now(), c0 = cpuTicks(pids);
  await sleep(seconds * 1000);
  return (cpuTicks(pids) - c0) / ticksPerSecond / ((Date.now() - t0) / 1000);
}

const visible = (page, id) => page.evaluate(`getComputedStyle(document.getElementById(${JSON.stringify(id)})).display !== 'none'`);

const plays = [
  { name: 'unit1-index11', script: 'scenarios/unit1/lesson11.txt', record: 'passa1.data' },
  // The review board: its first exercise, won, and on to the second.
  { name: 'unit1-index11end', script: 'scenarios/unit1/review_series.txt', until: 'expect /scene "index12end"' },
  { name: 'column-index46', script: 'scenarios/column/unit4-level6.txt' },
  { name: 'pairs-index71', play: playPairs('index71', 300, 400) },
  // The same board face down: the special unit's memory game.
  { name: 'pairs-index81', play: playPairs('index81', 300, 705) },
  { name: 'unit2-index31', play: playCourt },
  // Last: it ends by quitting the app.
  { name: 'frame-walkthrough', script: 'scenarios/frame/walkthrough.txt' },
];

const only = process.env.GT_BROWSER_PLAYS ? process.env.GT_BROWSER_PLAYS.split(',') : null;

// Everything before the plays: the page's messages, the loading bar, the storage rows, the
// fresh start and reloads, the new build, the server taken away, the portrait picture,
// the hidden tab's silence, the mouse and the idle loop. Left out when `GT_BROWSER_PLAYS`
// names the plays to run, to try a play quickly (on the server, not the offline copy).
async function beforePlays(devtools, page) {
  // A browser without WebAssembly, or with no way to draw, gets words, not a black page
  // (without WebGL alone it plays: see the storage rows).
  for (const [missing, source, word] of [['webassembly', 'delete window.WebAssembly;', 'WebAssembly'],
    ['canvas', 'HTMLCanvasElement.prototype.getContext = () => null;', '畫不出']]) {
    const { identifier } = await page.send('Page.addScriptToEvaluateOnNewDocument', { source });
    await page.send('Page.navigate', { url });
    await page.waitFor(`document.getElementById('problem') && !document.getElementById('problem').hidden &&
      document.getElementById('why').textContent.includes('${word}')`, 10000, `the no-${missing} message`);
    await page.shot(path.join(out, `no-${missing}.png`));
    await page.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  }

  // The loading bar counts the bytes from the first paint, here on a slow line.
  await page.send('Network.emulateNetworkConditions', { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 100000 });
  await page.send('Page.navigate', { url });
  await page.waitFor(`/^[1-9]\\d*\\.\\d|^0\\.[1-9]/.test(document.getElementById('count').textContent)`, 20000, 'the loading bar moving');
  const counted = await page.evaluate(`document.getElementById('count').textContent`);
  if (!/^\d+\.\d \/ \d+\.\d MB$/.test(counted)) throw new Error(`loading bar says "${counted}"`);
  await page.shot(path.join(out, 'loading.png'));
  console.log(`browser: loading on a slow line shows "${counted}"`);
  await page.send('Page.navigate', { url: 'about:blank' });
  await page.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.send('Network.clearBrowserCache');

  await storageAndHosts(devtools, url, served);

  // Fresh: everything the first start downloads, with the service worker's copies.
  let sent = server.bytesSent();
  figures.firstFrameMs.push(await page.load(url));
  await page.waitFor(`navigator.serviceWorker.ready.then(async (r) => !!r.active && (await caches.keys()).length === 1 &&
    (await (await caches.open((await caches.keys())[0])).keys()).length >= 9)`, 30000, 'the offline copy');
  figures.wire.fresh = server.bytesSent() - sent;
  if (!(await page.evaluate(`document.getElementById('loading').hidden`))) throw new Error('the loading picture stays over the app');
  // At the tablet's pixel ratio the scene is drawn at the screen's own pixels.
  const dpr = await dprCheck((expression) => page.evaluate(expression));
  if (!dpr.ok) throw new Error(dpr.why);
  console.log(`browser: the canvas is ${dpr.width} x ${dpr.height} at pixel ratio ${dpr.ratio}`);
  // Installable: the browser reads the manifest without a complaint.
  const manifest = await page.send('Page.getAppManifest');
  const parsed = JSON.parse(manifest.data ?? '{}');
  if (manifest.errors.length || parsed.display !== 'fullscreen' || !parsed.icons?.some((i) => i.sizes === '512x512'))
    throw new Error(`the web app manifest: ${JSON.stringify(manifest.errors)} ${manifest.data}`);
  const atStart = await page.evaluate('Module.documentsAtStart');
  if (Object.keys(atStart).length) throw new Error(`a new profile's documents are not empty: ${Object.keys(atStart)}`);
  await page.shot(path.join(out, 'first-frame.png'));
  sent = server.bytesSent();
  figures.firstFrameMs.push(await page.load(url));
  await sleep(500);
  figures.wire.reload = server.bytesSent() - sent;
  // And as a browser without the service worker reloads: the server's 304s.
  await page.send('Network.setBypassServiceWorker', { bypass: true });
  sent = server.bytesSent();
  figures.firstFrameMs.push(await page.load(url));
  figures.wire.reloadWithoutWorker = server.bytesSent() - sent;
  await page.send('Network.setBypassServiceWorker', { bypass: false });
  if (figures.wire.fresh > 6e6) throw new Error(`the first start downloads ${figures.wire.fresh} bytes (over 6 MB)`);
  for (const reload of ['reload', 'reloadWithoutWorker'])
    if (figures.wire[reload] > 100e3) throw new Error(`${reload}: ${figures.wire[reload]} bytes (over 100 KB)`);

  // A new build: its service worker takes the new files and drops the old build's copy.
  const worker = path.join(served, 'sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/^const version = '[^']*';/m, "const version = 'next-build';"));
  fs.rmSync(worker + '.gz');
  figures.firstFrameMs.push(await page.load(url));
  await page.waitFor(`caches.keys().then((keys) => keys.join() === 'giraffe-tables-next-build')`, 30000, 'the new build\'s copy alone');

  // The server goes away: from here on the app runs on the service worker's copy.
  server.close(() => {});
  server.closeAllConnections();
  figures.firstFrameMs.push(await page.load(url));
  await page.shot(path.join(out, 'offline-title.png'));
  console.log('browser: the title drew with the server gone');
  figures.idleRenderer.title = await idleShare(chromium.child.pid, 10);

  // Held upright, the tablet shows a picture asking to turn it; turned back, the scene.
  await page.tablet(768, 1024);
  await page.waitFor(`getComputedStyle(document.getElementById('turn')).display !== 'none'`, 5000, 'the turn picture');
  await page.shot(path.join(out, 'portrait.png'));
  await page.tablet(contentWidth, contentHeight);
  await sleep(300);
  if (await visible(page, 'turn')) throw new Error('the turn picture stays in landscape');

  // Sound waits for the first touch, as a browser wants it.
  const audio = () => page.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
  if ((await audio()) !== 'suspended') throw new Error(`sound before a touch: ${await audio()}`);
  await page.tap(683, 400);
  await sleep(300);
  if ((await audio()) !== 'running') throw new Error(`no sound after the first touch: ${await audio()}`);
  // A hidden tab (another tab opened over it) is silent, and sounds again when shown.
  const other = await devtools.send('Target.createTarget', { url: 'about:blank' });
  await page.waitFor(`document.visibilityState === 'hidden'`, 5000, 'the tab hidden');
  await sleep(300);
  if ((await audio()) !== 'suspended') throw new Error(`sound in a hidden tab: ${await audio()}`);
  await devtools.send('Target.closeTarget', { targetId: other.targetId });
  await devtools.send('Target.activateTarget', { targetId: page.targetId });
  await page.waitFor(`document.visibilityState === 'visible'`, 5000, 'the tab shown');
  await sleep(300);
  if ((await audio()) !== 'running') throw new Error(`no sound once the tab is shown again: ${await audio()}`);
  // The mouse works as a finger: it raises the level board and lowers it again.
  await page.mouseDrag(683, 760, 683, 500);
  await sleep(1500);
  await expectState(page, '/uppage', true, 'mouse');
  figures.idleRenderer.levelBoard = await idleShare(chromium.child.pid, 3);
  await page.mouseDrag(683, 300, 683, 600);
  await sleep(400);
  await expectState(page, '/uppage', false, 'mouse');

  await measureIdleLoop(devtools, page);
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'giraffe-chromium-'));
// The site is served from a copy, so that the test can make a new build of it.
const served = fs.mkdtempSync(path.join(os.tmpdir(), 'giraffe-site-'));
fs.cpSync(site, served, { recursive: true });
const server = await serve(served, 0);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
let chromium;
let failed = false;
const figures = { wire: {}, firstFrameMs: [], idleRenderer: {}, frameTimes: {} };
try {
  chromium = await startChromium(profile);
  const devtools = await DevTools.connect(chromium.endpoint);
  const page = await Page.open(devtools);

  if (!only) await beforePlays(devtools, page);
  else {
    // `GT_BROWSER_PLAYS=storage`: the storage rows, the two tabs and the hosts' rows too.
    if (only.includes('storage')) await storageAndHosts(devtools, url, served);
    await page.load(url);
  }

  for (const play of plays) {
    if (only && !only.includes(play.name)) continue;
    const started = Date.now();
    if (play.record) {
      // The record is set to "0" in storage first (a save's own temporary file and rename),
      // so that a "1" handed back after the reload can only come from this play's win: every
      // start marks all records "1", and a record already holding "1" is not written again.
      await page.evaluate(`(() => {
        FS.writeFile("/documents/.gt-test.tmp", "0");
        FS.rename("/documents/.gt-test.tmp", "/documents/${play.record}");
      })()`);
      await page.waitFor('!Module.documentsPending()', 10000, 'the cleared record stored');
    }
    const storedBefore = await page.evaluate('Module.documentsStored');
    await page.evaluate('Module.gtFrameTimes()');  // only this play's frames count
    if (play.script) await playScript(page, play.script, play.name, play.until);
    else await play.play(page);
    figures.frameTimes[play.name] = await page.evaluate('Module.gtFrameTimes()');
    await page.shot(path.join(out, `${play.name}-end.png`));
    console.log(`browser: ${play.name} played (${((Date.now() - started) / 1000).toFixed(1)} s)`);

    // Every play starts from a fresh start of the app; the reload also shows that what
    // was won is still in the browser's storage.
    await page.waitFor(play.record ? `!Module.documentsPending() && Module.documentsStored > ${storedBefore}`
                                   : '!Module.documentsPending()', 10000, 'the documents stored');
    const won = play.record ? await page.evaluate(`FS.readFile("/documents/${play.record}", {encoding: "utf8"})`) : null;
    if (play.record && won !== '1') throw new Error(`${play.name}: ${play.record} holds ${JSON.stringify(won)} after the win`);
    figures.firstFrameMs.push(await page.load(url));
    if (play.record) {
      const kept = await page.evaluate(`Module.documentsAtStart[${JSON.stringify(play.record)}]`);
      if (kept !== won) throw new Error(`${play.name}: ${play.record} after a reload is ${JSON.stringify(kept)}, was ${JSON.stringify(won)}`);
      console.log(`browser: ${play.record} = ${JSON.stringify(kept)} kept over a reload`);
    }
  }
  if (page.failedRequests.length) throw new Error(`failed requests: ${page.failedRequests.join(', ')}`);
  if (page.badAssets.length) throw new Error(`pictures or sounds the app could not use: ${page.badAssets.join('; ')}`);
  await devtools.send('Browser.close').catch(() => {});
} catch (error) {
  failed = true;
  console.error(`browser test failed: ${error.message}`);
} finally {
  server.close(() => {});
  server.closeAllConnections();
  if (chromium && chromium.child.exitCode === null) {
    const exited = new Promise((resolve) => chromium.child.once('exit', resolve));
    await Promise.race([exited, sleep(2000)]);
    try { process.kill(-chromium.child.pid, 'SIGTERM'); } catch {}
    await Promise.race([exited, sleep(5000)]);
  }
  try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch {}
  fs.rmSync(served, { recursive: true, force: true });
  fs.rmSync(runnerFolder, { recursive: true, force: true });
  log.end();
}

const kb = (b) => `${(b / 1e3).toFixed(1)} KB`;
if (figures.wire.fresh !== undefined) {
  console.log(`browser: on the wire, fresh ${(figures.wire.fresh / 1e6).toFixed(2)} MB, reload ${kb(figures.wire.reload)}` +
    ` (without the service worker ${kb(figures.wire.reloadWithoutWorker)})`);
}
for (const [what, share] of Object.entries(figures.idleRenderer))
  console.log(`browser: idle ${what}, the renderer ${(100 * share).toFixed(1)} % of a core`);
console.log(`browser: first frame after ${figures.firstFrameMs.map((ms) => ms.toFixed(0)).join(', ')} ms`);
const ms = (t) => `mean ${t.mean.toFixed(2)} ms, p95 ${t.p95.toFixed(2)} ms, max ${t.max.toFixed(1)} ms`;
for (const [name, t] of Object.entries(figures.frameTimes))
  if (t.step.count && t.interval.count)
    console.log(`browser: ${name}: ${t.step.count} frames; step ${ms(t.step)}; frame to frame ${ms(t.interval)}`);
fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 1));
process.exit(failed ? 1 : 0);
