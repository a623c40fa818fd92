// The page build in headless Chromium: scenario scripts give the same
// results in the page as the native headless runner, and one session played
// with browser input events draws a great circle on the canvas.
//
// node web_test.mjs --web DIR --shortway NATIVE --source REPO --work DIR
//   [--only NAME,NAME (default: every scenario)] [--part recording (that part alone)]
//   [--chromium PATH]
// Exits 77 (skipped) when DIR holds no web build.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const opt = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) opt[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const webDir = path.resolve(opt.web || 'build/web');
const source = path.resolve(opt.source || '.');
const workRoot = path.resolve(opt.work || path.join(os.tmpdir(), 'shortway-web-work'));
const chromium = opt.chromium || '/usr/bin/chromium';

if (!fs.existsSync(path.join(webDir, 'shortway.wasm'))) {
  console.log(`No web build in ${webDir} (make web builds it): web test skipped.`);
  process.exit(77);
}

let failures = 0;
function fail(what) {
  failures++;
  console.log('FAIL ' + what);
}

function withTimeout(promise, ms, what) {
  let timer;
  return Promise.race([
    promise.finally(() => clearTimeout(timer)),
    new Promise((_, reject) => { timer = setTimeout(() => reject(new Error('timed out: ' + what)), ms); }),
  ]);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- PNG files as chunks and pixels ----

function pngChunks(bytes) {
  const chunks = [];
  for (let at = 8; at < bytes.length;) {
    const n = bytes.readUInt32BE(at);
    chunks.push({ type: bytes.toString('latin1', at + 4, at + 8), data: bytes.subarray(at + 8, at + 8 + n) });
    at += 12 + n;
  }
  return chunks;
}

// Chunks in order with the image data inflated: equal for two files that
// differ only in how the compressor packed the same picture.
function pngContent(bytes) {
  if (bytes.length < 8 || bytes.toString('latin1', 1, 4) !== 'PNG') return null;
  const chunks = pngChunks(bytes);
  const parts = [];
  let idat = [];
  for (const c of chunks) {
    if (c.type === 'IDAT') {
      idat.push(c.data);
      continue;
    }
    if (idat.length) {
      parts.push(Buffer.concat([Buffer.from('IDAT'), zlib.inflateSync(Buffer.concat(idat))]));
      idat = [];
    }
    parts.push(Buffer.concat([Buffer.from(c.type, 'latin1'), c.data]));
  }
  return Buffer.concat(parts);
}

// Decodes a non-interlaced PNG (palette, RGB or RGBA, 8 bits or 4-bit
// palette) to width, height and RGB triplets.
function decodePng(bytes) {
  const chunks = pngChunks(bytes);
  const ihdr = chunks.find((c) => c.type === 'IHDR').data;
  const width = ihdr.readUInt32BE(0), height = ihdr.readUInt32BE(4), depth = ihdr[8], type = ihdr[9];
  const plte = chunks.find((c) => c.type === 'PLTE');
  const raw = zlib.inflateSync(Buffer.concat(chunks.filter((c) => c.type === 'IDAT').map((c) => c.data)));
  const channels = type === 3 ? 1 : type === 2 ? 3 : type === 6 ? 4 : 0;
  if (!channels || (type !== 3 && depth !== 8)) throw new Error('unsupported PNG');
  const bpp = Math.max(1, (channels * depth) >> 3), stride = (width * channels * depth + 7) >> 3;
  const rgb = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let p = 0;
      if (f === 1) p = a;
      else if (f === 2) p = b;
      else if (f === 3) p = (a + b) >> 1;
      else if (f === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 3;
      if (type === 3) {
        const idx = depth === 8 ? line[x] : (line[x >> 1] >> (x & 1 ? 0 : 4)) & 15;
        plte.data.copy(rgb, o, idx * 3, idx * 3 + 3);
      } else {
        line.copy(rgb, o, x * channels, x * channels + 3);
      }
    }
    prev = line;
  }
  return { width, height, rgb };
}

// ---- serving the page ----

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png',
};
function pageServer() {
  return http.createServer((req, res) => {
    // the page, and the scenario scripts under scenarios/
    let name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '') || 'index.html';
    // under missing-js/ the page is served without its program file
    if (name.startsWith('missing-js/')) {
      name = name.slice('missing-js/'.length);
      if (name === 'shortway.js') name = 'no such file';
    }
    const root = name.startsWith('scenarios/') ? path.join(source, 'tests') : webDir;
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
}
const server = pageServer();
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

// ---- Chromium over its DevTools pipe ----

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'shortway-chromium-'));
const browser = spawn(chromium, [
  '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile, '--remote-debugging-pipe',
  '--autoplay-policy=no-user-gesture-required', 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let browserLog = '';
browser.stderr.on('data', (d) => { browserLog = (browserLog + d).slice(-4000); });
const browserExited = new Promise((r) => browser.on('exit', r));

let nextId = 0;
const pending = new Map();
const eventWaiters = [];
{
  let buf = Buffer.alloc(0);
  browser.stdio[4].on('data', (d) => {
    buf = Buffer.concat([buf, d]);
    for (let i; (i = buf.indexOf(0)) >= 0;) {
      const msg = JSON.parse(buf.subarray(0, i).toString());
      buf = buf.subarray(i + 1);
      if (msg.id !== undefined) {
        const p = pending.get(msg.id);
        pending.delete(msg.id);
        if (msg.error) p.reject(new Error(p.method + ': ' + msg.error.message));
        else p.resolve(msg.result);
      } else {
        for (const w of eventWaiters.slice()) w(msg);
      }
    }
  });
}
function send(method, params = {}, sessionId, ms = 60000) {
  const id = ++nextId;
  const msg = { id, method, params };
  if (sessionId) msg.sessionId = sessionId;
  const p = new Promise((resolve, reject) => pending.set(id, { resolve, reject, method }));
  browser.stdio[3].write(JSON.stringify(msg) + '\0');
  return withTimeout(p, ms, method);
}
function nextEvent(method, sessionId, ms) {
  return withTimeout(new Promise((resolve) => {
    const w = (msg) => {
      if (msg.method === method && msg.sessionId === sessionId) {
        eventWaiters.splice(eventWaiters.indexOf(w), 1);
        resolve(msg.params);
      }
    };
    eventWaiters.push(w);
  }), ms, method);
}

async function openPage(url, width, height, browserContextId) {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank', ...(browserContextId ? { browserContextId } : {}) });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const page = {
    targetId, sessionId,
    send: (method, params, ms) => send(method, params, sessionId, ms),
    async eval(expression, ms = 60000) {
      const r = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, sessionId, ms);
      if (r.exceptionDetails) throw new Error(expression.slice(0, 60) + ': ' + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
      return r.result.value;
    },
    async until(expression, ms, what) {
      const end = Date.now() + ms;
      for (;;) {
        if (await page.eval(expression)) return;
        if (Date.now() > end) {
          const shot = await page.send('Page.captureScreenshot', { format: 'png' });
          const file = path.join(workRoot, 'timed-out.png');
          fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
          throw new Error(`timed out: ${what} (the page then: ${file})`);
        }
        await sleep(100);
      }
    },
  };
  eventWaiters.push((msg) => {
    if (msg.sessionId === sessionId && msg.method === 'Runtime.exceptionThrown') {
      const d = msg.params.exceptionDetails;
      fail(`the page threw: ${d.exception?.description || d.text}`);
    }
  });
  await page.send('Page.enable');
  await page.send('Runtime.enable');
  await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  const loaded = nextEvent('Page.loadEventFired', sessionId, 60000);
  await page.send('Page.navigate', { url });
  await loaded;
  return page;
}

// ---- scenarios: native runner against the page ----

function scenarioHeader(text) {
  const h = { args: [], env: {}, fixtures: [] };
  for (const line of text.split('\n').slice(0, 8)) {
    let m;
    if ((m = line.match(/^# args: (.*)$/))) h.args = m[1].trim().split(/\s+/);
    else if ((m = line.match(/^# env: ([A-Z_]+)=(.*)$/))) h.env[m[1]] = m[2];
    else if ((m = line.match(/^# fixture: (.*)$/))) h.fixtures.push(m[1].trim());
  }
  return h;
}

function runNative(script, h, work) {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  for (const f of h.fixtures) fs.copyFileSync(path.join(source, 'tests/fixtures', f), path.join(work, f));
  const r = spawnSync(path.resolve(opt.shortway), h.args, {
    cwd: work, env: { ...process.env, ...h.env, SHORTWAY_SCRIPT: script }, timeout: 300000, maxBuffer: 1 << 26,
  });
  const files = {};
  for (const n of fs.readdirSync(work).sort()) if (fs.statSync(path.join(work, n)).isFile()) files[n] = fs.readFileSync(path.join(work, n));
  return { status: r.status, stdout: r.stdout.toString(), files };
}

async function runInPage(page, script, h) {
  const files = {};
  for (const f of h.fixtures) files[f] = fs.readFileSync(path.join(source, 'tests/fixtures', f)).toString('base64');
  const call = {
    script: fs.readFileSync(script, 'latin1'), name: path.basename(script), args: h.args, env: h.env, files,
  };
  const r = await page.eval(`(async () => {
    const call = ${JSON.stringify(call)};
    const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const text = (u8) => { let s = ''; for (let i = 0; i < u8.length; i += 32768) s += String.fromCharCode.apply(null, u8.subarray(i, i + 32768)); return s; };
    for (const n in call.files) call.files[n] = bytes(call.files[n]);
    call.script = bytes(btoa(call.script));
    const r = await ShortWay.runScript(call);
    for (const n in r.files) r.files[n] = btoa(text(r.files[n]));
    return r;
  })()`, 300000);
  for (const n in r.files) r.files[n] = Buffer.from(r.files[n], 'base64');
  return r;
}

function compareRuns(name, native, web) {
  let ok = true;
  const differ = (what) => {
    ok = false;
    fail(`${name}: ${what}`);
  };
  if (native.status !== web.status) differ(`exit status ${web.status} in the page, ${native.status} natively`);
  if (native.stdout.replace(/\n$/, '') !== web.stdout) differ('standard output differs');
  const a = Object.keys(native.files).join(' '), b = Object.keys(web.files).join(' ');
  if (a !== b) differ(`files [${b}] in the page, [${a}] natively`);
  let snaps = 0;
  for (const n of Object.keys(native.files)) {
    if (!web.files[n]) continue;
    const x = native.files[n], y = web.files[n];
    if (n.toLowerCase().endsWith('.png')) {
      snaps++;
      const cx = pngContent(x), cy = pngContent(y);
      if (!cx || !cy || !cx.equals(cy)) differ(`snapshot ${n} differs`);
    } else if (!x.equals(y)) {
      differ(`file ${n} differs`);
    }
  }
  return { ok, snaps };
}

// ---- one session played with the browser's own input events ----

async function canvasRect(page) {
  return page.eval(`(() => { const r = document.getElementById('screen').getBoundingClientRect(); return {x: r.left, y: r.top, w: r.width, h: r.height}; })()`);
}

// Keys, mouse and pixels of one page, with its screen where it is now (the
// list of files above it may grow).
function controls(page) {
  const at = async (x, y) => {
    const rect = await canvasRect(page);
    return { x: rect.x + (x + 0.5) * rect.w / 640, y: rect.y + (y + 0.5) * rect.h / 480 };
  };
  const key = async (key, code, vk, modifiers = 0) => {
    await page.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, windowsVirtualKeyCode: vk, modifiers });
    await sleep(80);
    await page.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: vk, modifiers });
  };
  const mouse = async (type, x, y, buttons) => page.send('Input.dispatchMouseEvent', {
    type, ...(await at(x, y)), button: type === 'mouseMoved' ? (buttons ? 'left' : 'none') : 'left', buttons, clickCount: type === 'mouseMoved' ? 0 : 1,
  });
  const drag = async (fx, fy, tx, ty) => {
    await mouse('mouseMoved', fx, fy, 0);
    await sleep(300);
    await mouse('mousePressed', fx, fy, 1);
    await sleep(300);
    for (let i = 1; i <= 5; i++) {
      await mouse('mouseMoved', Math.round(fx + (tx - fx) * i / 5), Math.round(fy + (ty - fy) * i / 5), 1);
      await sleep(60);
    }
    await sleep(300);
    await mouse('mouseReleased', tx, ty, 0);
    await sleep(800);
  };
  const pixel = (x, y) => page.eval(`Array.from(document.getElementById('screen').getContext('2d').getImageData(${x}, ${y}, 1, 1).data.slice(0, 3))`);
  // the working screen is drawn: a map pixel and the stop sign as the native
  // snapshot has them
  const workingScreen = async (home) => {
    const mapEnd = Date.now() + 60000;
    while (!same(await pixel(264, 161), nativeAt(home, 264, 161)) || !same(await pixel(615, 398), nativeAt(home, 615, 398))) {
      if (Date.now() > mapEnd) {
        const shot = await page.send('Page.captureScreenshot', { format: 'png' });
        fs.writeFileSync(path.join(workRoot, 'session.png'), Buffer.from(shot.data, 'base64'));
        throw new Error('timed out: the working screen (see ' + path.join(workRoot, 'session.png') + ')');
      }
      await sleep(200);
    }
    await sleep(1000);
  };
  return { key, mouse, drag, pixel, workingScreen };
}
const same = (p, q) => p[0] === q[0] && p[1] === q[1] && p[2] === q[2];
const nativeAt = (img, x, y) => Array.from(img.rgb.subarray((y * img.width + x) * 3, (y * img.width + x) * 3 + 3));

async function playSession(page, native) {
  await page.until('window.shortwayFirstFrameMs !== undefined', 60000, 'the first frame');
  const firstFrame = await page.eval('window.shortwayFirstFrameMs');
  console.log(`time to the title screen: ${firstFrame.toFixed(0)} ms after the page was asked for`);
  let rect = await canvasRect(page);
  if (rect.w !== 640 || rect.h !== 480) fail(`the screen is shown ${rect.w}x${rect.h}, not 640x480`);
  const { key, mouse, drag, pixel } = controls(page);

  // the title screen at rest: its cursor blinks without the program being
  // woken for each blink
  await page.until("window.shortwayRest === 'input'", 60000, 'the title waiting for a key');
  const picture = `(() => { const d = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    let h = 0; for (let i = 0; i < d.length; i += 4) h = (h * 31 + d[i] + d[i + 1] * 7 + d[i + 2] * 13) | 0; return h; })()`;
  const wakes = () => page.eval('window.shortwayWakes || 0');
  const wakes0 = await wakes();
  let flips = 0;
  for (let last = await page.eval(picture), end = Date.now() + 20000; flips < 6 && Date.now() < end; await sleep(40)) {
    const now = await page.eval(picture);
    if (now !== last) flips++;
    last = now;
  }
  const woken = (await wakes()) - wakes0;
  console.log(`title at rest: ${flips} blinks seen, the program woken ${woken} times`);
  if (flips < 6) fail(`the title's cursor does not blink at rest (${flips} changes in 20 s)`);
  if (woken >= flips) fail(`the program is woken for every blink of the title (${woken} wakes for ${flips} blinks)`);

  // then the working screen (a map pixel and the stop sign)
  await key('Enter', 'Enter', 13);
  const home = decodePng(native.files['path_home.png']);
  const drawn = decodePng(native.files['path_drawn.png']);
  const workingScreen = () => controls(page).workingScreen(home);
  await workingScreen();
  // the list of files above the screen may have grown (the new Top Ten file)
  rect = await canvasRect(page);
  // London to the Home box, New York to the End box: the great circle is drawn
  await drag(320, 163, 243, 320);
  await drag(209, 179, 243, 360);
  await mouse('mouseMoved', 600, 470, 0);
  await sleep(2500);

  const shot = await page.send('Page.captureScreenshot', { format: 'png', clip: { x: rect.x, y: rect.y, width: rect.w, height: rect.h, scale: 1 } });
  const screen = decodePng(Buffer.from(shot.data, 'base64'));
  fs.writeFileSync(path.join(workRoot, 'session.png'), Buffer.from(shot.data, 'base64'));
  if (screen.width !== 640 || screen.height !== 480) {
    fail(`the screenshot is ${screen.width}x${screen.height}`);
    return;
  }
  // the pointer is on the page's screen, not on the snapshot; the clock at
  // the bottom shows the real time, not the runner's noon
  const [px, py] = (await page.eval('window.shortwayPointer')) || [-100, -100];
  const clock = (x, y) => x >= 545 && x < 592 && y >= 436 && y < 450;
  let differing = 0;
  const box = [640, 480, -1, -1];
  for (let y = 0; y < 480; y++) {
    for (let x = 0; x < 640; x++) {
      if ((x >= px && x < px + 12 && y >= py && y < py + 19) || clock(x, y)) continue;
      if (same(nativeAt(screen, x, y), nativeAt(drawn, x, y))) continue;
      differing++;
      box[0] = Math.min(box[0], x); box[1] = Math.min(box[1], y); box[2] = Math.max(box[2], x); box[3] = Math.max(box[3], y);
    }
  }
  if (differing) console.log(`session: ${differing} pixels differ from the native snapshot of the same path, within ${box.join(',')}`);
  for (const [x, y] of [[208, 178], [264, 161]]) {
    if (!same(nativeAt(screen, x, y), nativeAt(drawn, x, y))) fail(`session: pixel ${x},${y} is not the native one`);
  }
  if (differing > 0) fail(`session: the screen is not the one the native run draws (${differing} pixels differ; see ${path.join(workRoot, 'session.png')})`);

  // idle on the working screen: the page must not spin
  await page.send('Performance.enable');
  const metric = async () => (await page.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await metric(), w0 = Date.now();
  await sleep(5000);
  const busy = (await metric() - t0) / ((Date.now() - w0) / 1000);
  console.log(`idle on the working screen: ${(busy * 100).toFixed(1)}% of a core on the page's main thread`);
  if (busy > 0.5) fail(`the page keeps the processor busy while the program waits (${(busy * 100).toFixed(0)}%)`);
  // the keys above woke the sound; silent, it rests
  await page.until("window.shortwayAudioState() === 'suspended'", 30000, 'the sound suspended while silent');

  // the path erased and London made Home again, its report is written,
  // listed for download, and still there when the page is opened again
  const listed = "document.getElementById('files').textContent.includes('London.AIR')";
  if (await page.eval(listed)) fail('London.AIR is listed before the program wrote it');
  await key('Enter', 'Enter', 13);
  await page.until("['input', 'minute'].includes(window.shortwayRest)", 60000, 'the working screen waiting again');
  await drag(320, 163, 243, 320);
  await key('F5', 'F5', 116);
  await sleep(500);
  await key('Enter', 'Enter', 13);
  await page.until(listed, 30000, 'London.AIR in the list of files');
  await key('n', 'KeyN', 78);
  await sleep(500);
  const loaded = nextEvent('Page.loadEventFired', page.sessionId, 60000);
  await page.send('Page.reload', { ignoreCache: true });
  await loaded;
  await page.until(listed, 30000, 'London.AIR kept after the page was opened again');

  // a city file opened from the disk joins the program's files, and the
  // program's F2 offers it
  const { root } = await page.send('DOM.getDocument');
  const { nodeId } = await page.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#open' });
  await page.send('DOM.setFileInputFiles', { nodeId, files: [path.join(source, 'tests/fixtures/SEAPORT.CTY')] });
  await page.until("document.getElementById('files').textContent.includes('SEAPORT.CTY')", 30000, 'SEAPORT.CTY in the list of files');
  // a click on its name loads it and starts its Top Ten file
  await page.until('window.shortwayFirstFrameMs !== undefined', 60000, 'the first frame');
  await page.until("window.shortwayRest === 'input'", 60000, 'the title waiting for a key');
  await key('Enter', 'Enter', 13);
  await workingScreen();
  await key('F2', 'F2', 113);
  await sleep(2000);
  await mouse('mouseMoved', 300, 216, 0);
  await sleep(200);
  await mouse('mousePressed', 300, 216, 1);
  await sleep(200);
  await mouse('mouseReleased', 300, 216, 0);
  await page.until("document.getElementById('files').textContent.includes('SEAPORT.t10')", 30000, 'SEAPORT.t10, the loaded city file\'s Top Ten');
}

// A session recorded in the page with the browser's input events (a path
// drawn, its .AIR report written, screenshots on the way, the program left),
// its script downloaded, then replayed natively and in the page: every
// snapshot and file is the page session's.
async function recordedSession(native) {
  const home = decodePng(native.files['path_home.png']);
  const { browserContextId } = await send('Target.createBrowserContext');
  const downloads = path.join(workRoot, 'recording-downloads');
  fs.rmSync(downloads, { recursive: true, force: true });
  fs.mkdirSync(downloads, { recursive: true });
  await send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId });
  const page = await openPage(base + 'index.html?record=1&mouse=direct', 800, 600, browserContextId);
  await page.until('window.shortwayFirstFrameMs !== undefined', 60000, 'the first frame');
  if (await page.eval("document.getElementById('save-recording').hidden")) fail('recording: no Save recording button');
  const { key, mouse, drag, workingScreen } = controls(page);
  const snaps = "Array.from(document.querySelectorAll('#files a')).filter((a) => a.textContent.endsWith('.png')).length";
  const snap = async () => {
    const before = await page.eval(snaps);
    await key('F12', 'F12', 123);
    await page.until(`${snaps} > ${before}`, 30000, 'a screenshot in the files');
  };
  await sleep(1500);
  await key('Enter', 'Enter', 13);
  await workingScreen(home);
  await drag(320, 163, 243, 320);
  await drag(209, 179, 243, 360);
  await mouse('mouseMoved', 600, 470, 0);
  await sleep(1000);
  await snap();
  await key('Enter', 'Enter', 13);
  await sleep(1500);
  await drag(320, 163, 243, 320);
  await key('F5', 'F5', 116);
  await sleep(500);
  await key('Enter', 'Enter', 13);
  await page.until("document.getElementById('files').textContent.includes('London.AIR')", 30000, 'London.AIR written');
  // the question whether to print it: its Yes box in green
  await page.until(`Array.from(document.getElementById('screen').getContext('2d').getImageData(548, 455, 30, 16).data)
    .some((v, i, d) => i % 4 === 1 && v > 150 && d[i - 1] < 100 && d[i + 1] < 100)`, 30000, 'the question whether to print');
  await key('n', 'KeyN', 78);
  await sleep(500);
  await snap();
  // the Save recording button gives the script so far
  const button = await page.eval("(() => { const r = document.getElementById('save-recording').getBoundingClientRect(); return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()");
  for (const type of ['mousePressed', 'mouseReleased'])
    await page.send('Input.dispatchMouseEvent', { type, x: button.x, y: button.y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 });
  const downloaded = async (what) => {
    const end = Date.now() + 30000;
    for (;;) {
      const done = fs.readdirSync(downloads).filter((n) => n.endsWith('.sws'));
      if (done.length) return done;
      if (Date.now() > end) throw new Error('timed out: ' + what);
      await sleep(100);
    }
  };
  const first = await downloaded('the recording from Save recording');
  fs.renameSync(path.join(downloads, first[0]), path.join(downloads, 'saved.sws.txt'));
  // Q leaves the program; the recording is offered once more, whole
  await key('q', 'KeyQ', 81);
  await page.until('window.shortwayExitStatus !== undefined', 60000, 'the program to end');
  const [last] = await downloaded('the recording at the end of the program');
  const script = fs.readFileSync(path.join(downloads, last), 'latin1');
  const saved = fs.readFileSync(path.join(downloads, 'saved.sws.txt'), 'latin1');
  if (!script.startsWith(saved)) fail('recording: the script saved during the session is not the start of the whole one');
  if (!/^start \d{4}-\d\d-\d\d /m.test(script) || !/^snap shortway-.*\.png$/m.test(script)) fail('recording: the script has no start or no snap');
  const session = {};
  const files = await page.eval(`(async () => {
    const out = {};
    const text = (u8) => { let s = ''; for (let i = 0; i < u8.length; i += 32768) s += String.fromCharCode.apply(null, u8.subarray(i, i + 32768)); return s; };
    for (const [n, bytes] of Object.entries(ShortWay.files())) out[n] = btoa(text(bytes));
    return out;
  })()`);
  for (const n in files) session[n] = Buffer.from(files[n], 'base64');
  const replayFile = path.join(workRoot, 'recorded.sws');
  fs.writeFileSync(replayFile, script, 'latin1');
  console.log(`recording: ${script.split('\n').length} lines, ${script.length} bytes; ${Object.keys(session).length} files in the page's folder`);
  const pageRun = { status: 0, stdout: '', files: session };
  const nativeRun = runNative(replayFile, { args: [], env: {}, fixtures: [] }, path.join(workRoot, 'native', 'recorded'));
  const r1 = compareRuns('recording replayed natively', { ...nativeRun, status: 0, stdout: '' }, pageRun);
  const web = await runInPage(page, replayFile, { args: [], env: {}, fixtures: [] });
  const r2 = compareRuns('recording replayed in the page', { ...web, status: 0, stdout: '' }, pageRun);
  for (const n of Object.keys(session)) {
    if (n.endsWith('.png') && web.files[n] && !web.files[n].equals(session[n])) fail(`recording replayed in the page: ${n} is not byte for byte the same`);
  }
  console.log(`recording: replayed natively (${r1.ok ? 'same' : 'DIFFERENT'}, ${r1.snaps} snapshots) and in the page (${r2.ok ? 'same' : 'DIFFERENT'}, ${r2.snaps} snapshots)`);
  await send('Target.closeTarget', { targetId: page.targetId });
  await send('Target.disposeBrowserContext', { browserContextId });
}

// Two pages of one browser each write a report: neither removes the
// other's, each lists both, temporary files never show, and a file deleted
// from the list is gone from every page and from the store.
async function twoPages(native) {
  const home = decodePng(native.files['path_home.png']);
  const files = (page) => page.eval("Array.from(document.querySelectorAll('#files a')).map((a) => a.textContent)");
  const stored = (page) => page.eval(`new Promise((resolve, reject) => {
    const r = indexedDB.open('/shortway', 21);
    r.onsuccess = () => { const q = r.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      q.onsuccess = () => { r.result.close(); resolve(q.result.map(String)); }; };
    r.onerror = () => reject(r.error);
  })`);
  // both open from the start, in a browser profile of their own
  const { browserContextId } = await send('Target.createBrowserContext');
  const pages = [];
  for (let i = 0; i < 2; i++) pages.push(await openPage(base + 'index.html?mouse=direct', 800, 600, browserContextId));
  const temporary = /\.[^.]+\.[A-Za-z0-9]{6}$/;
  // each page in front while it is played: a page behind runs slowly
  const report = async (page, drag, name) => {
    await page.send('Page.bringToFront');
    const c = controls(page);
    await page.until('window.shortwayFirstFrameMs !== undefined', 60000, 'the first frame');
    await page.until("window.shortwayRest === 'input'", 60000, 'the title waiting for a key');
    await c.key('Enter', 'Enter', 13);
    await c.workingScreen(home);
    await c.drag(...drag);
    await c.key('F5', 'F5', 116);
    await sleep(500);
    await c.key('Enter', 'Enter', 13);
    await page.until(`document.getElementById('files').textContent.includes(${JSON.stringify(name)})`, 30000, name + ' listed by the page that wrote it');
    await c.key('n', 'KeyN', 78);
  };
  // London as Home in the first page, New York in the second
  await report(pages[0], [320, 163, 243, 320], 'London.AIR');
  await report(pages[1], [209, 179, 243, 320], 'NewYork.AIR');
  for (const [i, page] of pages.entries()) {
    await page.until("['London.AIR', 'NewYork.AIR'].every((n) => document.getElementById('files').textContent.includes(n))", 30000,
      `both reports listed by page ${i + 1}`);
    const shown = await files(page);
    if (shown.some((n) => temporary.test(n))) fail(`page ${i + 1} lists a temporary file: ${shown.join(' ')}`);
  }
  const keys = await stored(pages[0]);
  for (const n of ['London.AIR', 'NewYork.AIR']) if (!keys.includes('/shortway/' + n)) fail(`${n} is not in the browser's store: ${keys.join(' ')}`);
  if (keys.some((k) => temporary.test(k))) fail(`a temporary file is in the browser's store: ${keys.join(' ')}`);

  // London.AIR deleted by its button in the first page's list
  await pages[0].send('Page.bringToFront');
  const dialog = nextEvent('Page.javascriptDialogOpening', pages[0].sessionId, 30000);
  const button = await pages[0].eval(`(() => { const b = document.querySelector('#files button[title="Delete London.AIR"]');
    const r = b.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
    pages[0].send('Input.dispatchMouseEvent', { type, ...button, button: type === 'mouseMoved' ? 'none' : 'left', clickCount: 1 }).catch(() => {});
  await dialog;
  await pages[0].send('Page.handleJavaScriptDialog', { accept: true });
  for (const [i, page] of pages.entries()) {
    await page.until("!document.getElementById('files').textContent.includes('London.AIR')", 30000, `London.AIR gone from page ${i + 1}`);
  }
  await pages[1].send('Page.bringToFront');
  const loaded = nextEvent('Page.loadEventFired', pages[1].sessionId, 60000);
  await pages[1].send('Page.reload', { ignoreCache: true });
  await loaded;
  await pages[1].until("document.getElementById('files').textContent.includes('NewYork.AIR')", 30000, 'NewYork.AIR kept after the page was opened again');
  if ((await files(pages[1])).includes('London.AIR')) fail('London.AIR is back after it was deleted');
  for (const page of pages) await send('Target.closeTarget', { targetId: page.targetId });
  await send('Target.disposeBrowserContext', { browserContextId });
  console.log('two pages: each keeps the other\'s report, a deleted file is gone from both');
}

// ---- a phone: touch and the key strip ----

async function openPhone(width, height, url = base + 'index.html') {
  const page = await openPage('about:blank', width, height);
  await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 2, mobile: true });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const loaded = nextEvent('Page.loadEventFired', page.sessionId, 60000);
  await page.send('Page.navigate', { url });
  await loaded;
  await page.until('window.shortwayFirstFrameMs !== undefined', 60000, 'the first frame');
  return page;
}

function fingers(page) {
  const where = async (x, y) => {
    const r = await canvasRect(page);
    return { x: r.x + (x + 0.5) * r.w / 640, y: r.y + (y + 0.5) * r.h / 480 };
  };
  const touch = (type, points) => page.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const key = async (name) => {
    const p = await page.eval(`(() => { const b = document.querySelector('#keys button[data-key="${name}"]');
      if (!b || b.offsetParent === null) return null; const r = b.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
    if (!p) throw new Error(`no ${name} on the key strip`);
    await touch('touchStart', [p]);
    await sleep(80);
    await touch('touchEnd', []);
  };
  return {
    key,
    async tap(x, y) {
      const p = await where(x, y);
      await touch('touchStart', [p]);
      await sleep(60);
      await touch('touchEnd', []);
    },
    // a finger held still for longer than a long press
    async hold(x, y) {
      const p = await where(x, y);
      await touch('touchStart', [p]);
      await sleep(900);
      await touch('touchEnd', []);
    },
    async twoFingers(x, y) {
      const p = await where(x, y), q = await where(x + 40, y);
      await touch('touchStart', [p]);
      await touch('touchStart', [p, q]);
      await sleep(60);
      await touch('touchEnd', []);
    },
    async drag(fx, fy, tx, ty) {
      await touch('touchStart', [await where(fx, fy)]);
      await sleep(300);
      for (let i = 1; i <= 6; i++) {
        await touch('touchMove', [await where(Math.round(fx + (tx - fx) * i / 6), Math.round(fy + (ty - fy) * i / 6))]);
        await sleep(60);
      }
      await sleep(300);
      await touch('touchEnd', []);
      await sleep(500);
    },
  };
}

// The picture shown no longer changes: no new frame for quiet ms.
async function settled(page, what, quiet = 1500) {
  const end = Date.now() + 60000;
  for (let last = -1, since = Date.now(); ; await sleep(100)) {
    const n = await page.eval('window.shortwayFrames || 0');
    if (n !== last) {
      last = n;
      since = Date.now();
    } else if (Date.now() - since >= quiet) {
      return;
    }
    if (Date.now() > end) throw new Error('timed out: ' + what + ' settled');
  }
}

async function playByTouch(native) {
  const home = decodePng(native.files['path_home.png']);
  const drawn = decodePng(native.files['path_drawn.png']);

  // at the title a long press, and a tap of two fingers, are the right
  // button, which quits
  for (const [how, act] of [['a long press', (f) => f.hold(320, 300)], ['a two-finger tap', (f) => f.twoFingers(300, 300)]]) {
    const page = await openPhone(360, 640);
    await page.until("window.shortwayRest === 'input'", 60000, 'the title waiting for a key');
    await act(fingers(page));
    await page.until('window.shortwayExitStatus !== undefined', 30000, `${how} at the title quits`);
    await send('Target.closeTarget', { targetId: page.targetId });
  }

  const page = await openPhone(360, 640);
  const f = fingers(page);
  const c = controls(page);
  await page.until("!document.getElementById('keys').hidden", 30000, 'the key strip on a touch screen');
  await page.until("window.shortwayRest === 'input'", 60000, 'the title waiting for a key');
  await f.key('Enter');
  await c.workingScreen(home);
  // London to the Home box, New York to the End box, by finger
  await f.drag(320, 163, 243, 320);
  await f.drag(209, 179, 243, 360);
  await settled(page, 'the path');
  const picture = await page.eval(`Array.from(document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data)`);
  const [px, py] = (await page.eval('window.shortwayPointer')) || [-100, -100];
  let differing = 0;
  for (let y = 0; y < 480; y++) {
    for (let x = 0; x < 640; x++) {
      if ((x >= px && x < px + 12 && y >= py && y < py + 19) || (x >= 545 && x < 592 && y >= 436 && y < 450)) continue;
      const o = (y * 640 + x) * 4;
      if (!same([picture[o], picture[o + 1], picture[o + 2]], nativeAt(drawn, x, y))) differing++;
    }
  }
  if (differing) {
    const shot = await page.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(workRoot, 'touch.png'), Buffer.from(shot.data, 'base64'));
    fail(`touch: the path drawn by finger differs from the native one in ${differing} pixels (the page: ${path.join(workRoot, 'touch.png')})`);
  }

  // erased with the strip's Enter, London made Home again, its report by
  // the strip's F5 and Enter
  await f.key('Enter');
  await settled(page, 'the erased path');
  await f.drag(320, 163, 243, 320);
  await f.key('F5');
  await settled(page, 'the F5 menu');
  await f.key('Enter');
  await page.until("document.getElementById('files').textContent.includes('London.AIR')", 30000, 'London.AIR written by touch');
  await settled(page, 'the print prompt');
  await f.key('n');
  await settled(page, 'the working screen after the report');

  // a practice game of three rounds: O, the menu, YES to erase the map,
  // the target dialog, the instructions, the meter's key; each round a tap
  // to begin and a tap on the map; at its end a key of the strip goes back
  // to the working screen
  await f.key('o');
  await settled(page, 'the Olympics menu', 3000);
  await f.tap(320, 131);
  // London is still Home: YES, erase the map first
  await settled(page, 'the question to erase the map', 3000);
  await f.tap(265, 175);
  await settled(page, 'the target dialog', 3000);
  await f.tap(239, 240);
  await settled(page, 'the instructions', 3000);
  await f.tap(320, 250);
  await settled(page, 'the accuracy meter', 3000);
  await f.key('Enter');
  for (let round = 1; round <= 3; round++) {
    await settled(page, `the prompt before round ${round}`);
    await f.tap(300, 300);
    const frames = await page.eval('window.shortwayFrames');
    await page.until(`window.shortwayFrames > ${frames + 3}`, 30000, `the clock of round ${round} running`);
    await f.tap(320, 163);
  }
  await settled(page, 'the end of the practice');
  await f.key('Enter');
  await c.workingScreen(home);
  await send('Target.closeTarget', { targetId: page.targetId });
  console.log('touch: a path, its report and a practice game by finger and the key strip; a long press and a two-finger tap are the right button');
}

// The picture as large as fits with square pixels, the key strip below it
// in portrait and beside it in landscape, never over it.
async function layouts() {
  for (const [w, h, dpr] of [[360, 640, 3], [640, 360, 3], [768, 1024, 2], [1366, 768, 1], [3840, 2160, 1]]) {
    const page = await openPage(base + 'index.html?keys=1', w, h);
    await page.send('Emulation.setDeviceMetricsOverride', { width: w, height: h, deviceScaleFactor: dpr, mobile: w < 1000 });
    await page.until('window.shortwayFirstFrameMs !== undefined', 60000, 'the first frame');
    await sleep(300);
    const g = await page.eval(`(() => {
      const box = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return { l: r.left, t: r.top, r: r.right, b: r.bottom, w: r.width, h: r.height }; };
      return { canvas: box('screen'), stage: box('stage'), keys: box('keys') };
    })()`);
    const what = `${w}x${h}`;
    const { canvas, stage, keys } = g;
    const scale = canvas.w * dpr / 640;
    const fits = Math.min(stage.w * dpr / 640, stage.h * dpr / 480);
    if (Math.abs(canvas.w * 480 - canvas.h * 640) > 640 / dpr) fail(`${what}: the picture is ${canvas.w}x${canvas.h}, not 4:3`);
    if (scale > fits + 0.01 || scale < 0.8 * fits) fail(`${what}: the picture is at ${scale.toFixed(2)} screen pixels a pixel where ${fits.toFixed(2)} fit`);
    if (scale >= 1 && Math.abs(scale - Math.round(scale)) > 0.01 && Math.floor(fits) / fits >= 0.8) fail(`${what}: the scale ${scale.toFixed(2)} is not a whole number`);
    const overlap = !(keys.l >= canvas.r - 0.5 || keys.r <= canvas.l + 0.5 || keys.t >= canvas.b - 0.5 || keys.b <= canvas.t + 0.5);
    if (overlap) fail(`${what}: the key strip covers the picture`);
    if (h > w ? keys.t < canvas.b - 0.5 : keys.l < canvas.r - 0.5) fail(`${what}: the key strip is not ${h > w ? 'below' : 'beside'} the picture`);
    if (keys.r > w + 0.5 || keys.b > h + 0.5) fail(`${what}: the key strip runs off the screen`);
    console.log(`layout ${what}@${dpr}: picture ${canvas.w.toFixed(0)}x${canvas.h.toFixed(0)} (${scale.toFixed(2)} screen pixels a pixel), keys ${h > w ? 'below' : 'beside'}`);
    await send('Target.closeTarget', { targetId: page.targetId });
  }
}

// After one visit the page starts with its server gone, and the browser
// finds it installable.
async function offline() {
  const own = pageServer();
  await new Promise((r) => own.listen(0, '127.0.0.1', r));
  // a server of its own: its address is an origin that nothing else used
  const page = await openPage(`http://127.0.0.1:${own.address().port}/index.html`, 800, 600);
  await page.until('window.shortwayFirstFrameMs !== undefined', 60000, 'the first frame');
  await page.until("navigator.serviceWorker.ready.then(() => caches.open('shortway-page')).then((c) => c.match('shortway.wasm')).then((r) => !!r && !!navigator.serviceWorker.controller)",
    60000, 'the page kept for use offline');
  const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) fail('the page cannot be installed: ' + installabilityErrors.map((e) => e.errorId).join(', '));
  own.closeAllConnections();
  await new Promise((r) => own.close(r));
  const loaded = nextEvent('Page.loadEventFired', page.sessionId, 60000);
  await page.send('Page.reload', {});
  await loaded;
  await page.until('window.shortwayFirstFrameMs !== undefined', 60000, 'the first frame with the server gone');
  await send('Target.closeTarget', { targetId: page.targetId });
  console.log('offline: the page starts again with its server gone' + (installabilityErrors.length ? '' : ', and can be installed'));
}

// A page that cannot start says why and what to do, on the screen.
async function cannotStart() {
  const cases = [
    { what: 'without shortway.js', url: base + 'missing-js/index.html', says: /shortway\.js did not arrive/, todo: /reload/i },
    { what: 'without WebAssembly', url: base + 'index.html', hide: 'delete window.WebAssembly;', says: /needs WebAssembly/, todo: /Firefox, Chrome/ },
  ];
  for (const c of cases) {
    const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
    const page = { send: (m, p) => send(m, p, sessionId), async eval(expression) {
      const r = await send('Runtime.evaluate', { expression, returnByValue: true }, sessionId);
      return r.result.value;
    } };
    await page.send('Page.enable');
    if (c.hide) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: c.hide });
    const loaded = nextEvent('Page.loadEventFired', sessionId, 60000);
    await page.send('Page.navigate', { url: c.url });
    await loaded;
    const end = Date.now() + 30000;
    let text = '';
    while (!(text = await page.eval("(document.getElementById('problem') || {}).innerText || ''")) && Date.now() < end) await sleep(100);
    const visible = await page.eval("(() => { const b = document.getElementById('problem'); if (!b) return false; const r = b.getBoundingClientRect(); return r.width > 100 && r.height > 20; })()");
    if (!c.says.test(text) || !c.todo.test(text) || !visible) fail(`a page ${c.what} says ${JSON.stringify(text)}${visible ? '' : ' (not visibly)'}`);
    else console.log(`a page ${c.what} says: ${text.replace(/\n+/g, ' ')}`);
    await send('Target.closeTarget', { targetId });
  }
}

// The captured mouse: a click into the screen takes the pointer, motion
// moves the program's pointer, Ctrl+F10 lets it go. Headless Chromium may
// refuse the capture; the test then says so and goes on.
async function tryCapture() {
  const page = await openPage(base + 'index.html', 800, 600);
  await page.until('window.shortwayFirstFrameMs !== undefined', 60000, 'the first frame');
  const rect = await canvasRect(page);
  const key = async (key, code, vk, modifiers = 0) => {
    await page.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, windowsVirtualKeyCode: vk, modifiers });
    await sleep(80);
    await page.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: vk, modifiers });
  };
  await page.until("window.shortwayRest === 'input'", 60000, 'the title waiting for a key');
  await key('Enter', 'Enter', 13);
  await page.until('window.shortwayPointer != null', 60000, 'the pointer on the working screen');
  await sleep(10000);   // the working screen is built
  const cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
    await page.send('Input.dispatchMouseEvent', { type, x: cx, y: cy, button: type === 'mouseMoved' ? 'none' : 'left', clickCount: 1 });
  await sleep(500);
  if (!(await page.eval("document.pointerLockElement === document.getElementById('screen')"))) {
    console.log('mouse capture: not granted by headless Chromium, not tested');
  } else {
    const before = await page.eval('window.shortwayPointer');
    for (let i = 1; i <= 10; i++) {
      await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: cx - 4 * i, y: cy - 3 * i, button: 'none' });
      await sleep(30);
    }
    await sleep(500);
    const after = await page.eval('window.shortwayPointer');
    // shown at one page pixel to each of the program's: as far as the page's pointer
    if (after[0] !== before[0] - 40 || after[1] !== before[1] - 30) fail(`captured motion 40 left and 30 up moved the pointer from ${before} to ${after}`);
    await key('F10', 'F10', 121, 2);
    await sleep(300);
    if (await page.eval('document.pointerLockElement !== null')) fail('Ctrl+F10 did not release the mouse');
    console.log('mouse capture: taken by a click, moves the pointer, released by Ctrl+F10');
  }
  await send('Target.closeTarget', { targetId: page.targetId });
}

// ---- the run ----


let exitCode = 0;
try {
  fs.mkdirSync(workRoot, { recursive: true });
  await withTimeout(send('Browser.getVersion'), 60000, 'Chromium to start');
  const only = opt.only ? opt.only.split(',')
    : fs.readdirSync(path.join(source, 'tests/scenarios')).filter((n) => n.endsWith('.sws')).map((n) => n.slice(0, -4)).sort();

  if (opt.part === 'recording') {
    await recordedSession(runNative(path.join(source, 'tests/scenarios/path_london_new_york.sws'),
      { args: [], env: {}, fixtures: [] }, path.join(workRoot, 'native', 'path_london_new_york')));
  } else {
    const page = await openPage(base + 'index.html?noprogram=1', 800, 600);
    await page.until('typeof ShortWay === "object"', 60000, 'the page script');
    let snaps = 0;
    const natives = {};
    for (const name of only) {
      const script = path.join(source, 'tests/scenarios', name + '.sws');
      const h = scenarioHeader(fs.readFileSync(script, 'latin1'));
      const native = runNative(script, h, path.join(workRoot, 'native', name));
      natives[name] = native;
      const t = Date.now();
      const web = await runInPage(page, script, h);
      const r = compareRuns(name, native, web);
      snaps += r.snaps;
      console.log(`${r.ok ? 'same' : 'DIFFERENT'}  ${name}  (${Object.keys(web.files).length} files, ${r.snaps} snapshots, ${Date.now() - t} ms in the page)`);
    }
    console.log(`${only.length} scenarios, ${snaps} snapshots compared`);
    await send('Target.closeTarget', { targetId: page.targetId });

    if (!opt.only || only.includes('path_london_new_york')) {
      const native = natives.path_london_new_york || runNative(path.join(source, 'tests/scenarios/path_london_new_york.sws'),
        { args: [], env: {}, fixtures: [] }, path.join(workRoot, 'native', 'path_london_new_york'));
      const session = await openPage(base + 'index.html?mouse=direct', 800, 600);
      await playSession(session, native);
      await send('Target.closeTarget', { targetId: session.targetId });
      await twoPages(native);
      await playByTouch(native);
      await recordedSession(native);
    }

    // a script given to the page by its address
    const byUrl = await openPage(base + 'index.html?script=scenarios/title_quit.sws', 800, 600);
    await byUrl.until('window.shortwayScriptResult !== undefined', 120000, 'the script given by address');
    const viaUrl = await byUrl.eval('window.shortwayScriptResult.status');
    const quitNative = runNative(path.join(source, 'tests/scenarios/title_quit.sws'), { args: [], env: {}, fixtures: [] },
      path.join(workRoot, 'native', 'title_quit'));
    if (viaUrl !== quitNative.status) fail(`title_quit by address: status ${viaUrl}, natively ${quitNative.status}`);
    await send('Target.closeTarget', { targetId: byUrl.targetId });

    await tryCapture();
    await layouts();
    await offline();
    await cannotStart();

    let total = 0;
    for (const f of fs.readdirSync(webDir, { recursive: true }).sort()) {
      if (!fs.statSync(path.join(webDir, f)).isFile()) continue;
      const gz = zlib.gzipSync(fs.readFileSync(path.join(webDir, f)), { level: 9 }).length;
      total += gz;
      console.log(`download: ${f} ${fs.statSync(path.join(webDir, f)).size} bytes, ${gz} gzipped`);
    }
    console.log(`download: ${total} bytes gzipped in all`);
  }
} catch (e) {
  fail(e.message);
  const said = browserLog.split('\n').filter((l) => l && !/dbus/.test(l)).join('\n');
  if (said) console.log('Chromium said:\n' + said);
}
if (failures) exitCode = 1;
try {
  await withTimeout(send('Browser.close'), 10000, 'Chromium to close');
} catch (e) {
  browser.kill('SIGKILL');
}
await withTimeout(browserExited, 20000, 'Chromium to end').catch(() => browser.kill('SIGKILL'));
server.close();
fs.rmSync(profile, { recursive: true, force: true });
console.log(failures ? `${failures} failure(s)` : 'web test passed');
process.exit(exitCode);
