// Processor time the page takes at rest in headless Chromium, in every one of
// the browser's processes: an empty page first, then the program's title
// screen and its working screen, each left alone for a while.
//
// Each screen is measured --rounds times; the summary gives the median and
// the range, against the goal of 2 % of a core.
//
// node web/bench/idle_cpu.mjs [--web build/web] [--seconds 20] [--rounds 3] [--chromium PATH]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const opt = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) opt[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const webDir = path.resolve(opt.web || 'build/web');
const seconds = Number(opt.seconds || 20);
const rounds = Math.max(1, Number(opt.rounds || 3));
const GOAL = 2;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
if (!fs.existsSync(path.join(webDir, 'shortway.wasm'))) {
  console.log(`No web build in ${webDir} (make web builds it).`);
  process.exit(1);
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/manifest+json' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(webDir, path.normalize(name));
  if (!file.startsWith(webDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'shortway-bench-'));
const browser = spawn(opt.chromium || '/usr/bin/chromium', [
  '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile, '--remote-debugging-pipe',
  '--autoplay-policy=no-user-gesture-required', 'about:blank',
], { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
const killer = setTimeout(() => { browser.kill('SIGKILL'); process.exit(2); }, (seconds * (2 * rounds + 2) + 240) * 1000);

let nextId = 0;
const pending = new Map();
{
  let buf = Buffer.alloc(0);
  browser.stdio[4].on('data', (d) => {
    buf = Buffer.concat([buf, d]);
    for (let i; (i = buf.indexOf(0)) >= 0;) {
      const msg = JSON.parse(buf.subarray(0, i).toString());
      buf = buf.subarray(i + 1);
      const p = msg.id !== undefined && pending.get(msg.id);
      if (!p) continue;
      pending.delete(msg.id);
      if (msg.error) p.reject(new Error(msg.error.message));
      else p.resolve(msg.result);
    }
  });
}
function send(method, params = {}, sessionId) {
  const id = ++nextId;
  const p = new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
  browser.stdio[3].write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + '\0');
  return p;
}
async function evaluate(sessionId, expression) {
  const r = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true }, sessionId);
  return r.result.value;
}
async function until(sessionId, expression, ms, what) {
  const end = Date.now() + ms;
  while (!(await evaluate(sessionId, expression))) {
    if (Date.now() > end) throw new Error('timed out: ' + what);
    await sleep(100);
  }
}

// CPU seconds of the browser's processes, by kind.
const hz = 100;
function processes() {
  const all = [];
  for (const p of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(p)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'latin1');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      all.push({ pid: +p, ppid: +f[1], cpu: (+f[11] + +f[12]) / hz, cmd: fs.readFileSync(`/proc/${p}/cmdline`, 'latin1') });
    } catch (e) { /* gone */ }
  }
  const mine = new Set([browser.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of all) if (!mine.has(p.pid) && mine.has(p.ppid)) { mine.add(p.pid); grew = true; }
  }
  const kinds = {};
  for (const p of all) {
    if (!mine.has(p.pid)) continue;
    const type = (p.cmd.match(/--type=([a-z-]+)/) || [, 'browser'])[1];
    const sub = (p.cmd.match(/--utility-sub-type=([A-Za-z.]+)/) || [, ''])[1].replace(/^.*\./, '');
    const kind = sub ? `${type} (${sub})` : type;
    kinds[kind] = (kinds[kind] || 0) + p.cpu;
  }
  return kinds;
}
const results = {};
async function measure(what, sessionId) {
  const frames = () => (sessionId ? evaluate(sessionId, 'window.shortwayFrames || 0') : 0);
  const wakes = () => (sessionId ? evaluate(sessionId, 'window.shortwayWakes || 0') : 0);
  const f0 = await frames(), w0 = await wakes(), a = processes(), t = Date.now();
  await sleep(seconds * 1000);
  const b = processes(), wall = (Date.now() - t) / 1000, shown = (await frames()) - f0, woken = (await wakes()) - w0;
  let total = 0;
  const parts = [];
  for (const k of Object.keys(b).sort()) {
    const share = ((b[k] - (a[k] || 0)) / wall) * 100;
    total += share;
    parts.push(`${k} ${share.toFixed(2)}%`);
  }
  (results[what] = results[what] || []).push(total);
  console.log(`${what}: ${total.toFixed(2)}% of a core in all, ${(shown / wall).toFixed(1)} pictures and ${(woken / wall).toFixed(1)} ` +
    `wakes from rest a second  [${parts.join(', ')}]`);
}

try {
  await send('Browser.getVersion');
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  await send('Emulation.setDeviceMetricsOverride', { width: 800, height: 600, deviceScaleFactor: 1, mobile: false }, sessionId);
  await sleep(3000);
  await measure('an empty page');
  await send('Page.navigate', { url: base + 'index.html?mouse=direct' }, sessionId);
  await until(sessionId, 'window.shortwayFirstFrameMs !== undefined', 60000, 'the title screen');
  // a key wakes the sound as a user's first key does; Shift alone does nothing
  for (const type of ['keyDown', 'keyUp']) await send('Input.dispatchKeyEvent', { type, key: 'Shift', code: 'ShiftLeft', windowsVirtualKeyCode: 16 }, sessionId);
  await sleep(3000);
  for (let r = 0; r < rounds; r++) await measure('the title screen', sessionId);
  for (const type of ['keyDown', 'keyUp']) await send('Input.dispatchKeyEvent', { type, key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 }, sessionId);
  await until(sessionId, 'window.shortwayPointer != null', 60000, 'the working screen');
  // built when no frame has come for two seconds
  for (let last = -1, still = 0; still < 20; await sleep(100)) {
    const n = await evaluate(sessionId, 'window.shortwayFrames');
    still = n === last ? still + 1 : 0;
    last = n;
  }
  for (let r = 0; r < rounds; r++) await measure('the working screen', sessionId);
  for (const what of ['the title screen', 'the working screen']) {
    const v = results[what].slice().sort((a, b) => a - b), median = v[Math.floor(v.length / 2)];
    console.log(`${what} at rest: median ${median.toFixed(2)}% of a core (${v[0].toFixed(2)}-${v[v.length - 1].toFixed(2)}, ` +
      `${v.length} rounds of ${seconds} s); goal at most ${GOAL}%: ${median <= GOAL ? 'met' : 'not met'}`);
  }
} catch (e) {
  console.log('bench failed: ' + e.message);
  process.exitCode = 1;
}
clearTimeout(killer);
browser.kill('SIGTERM');
await new Promise((r) => browser.on('exit', r));
server.close();
// the browser's last helper processes may still be writing there
for (let i = 0; i < 50 && fs.existsSync(profile); i++) {
  try { fs.rmSync(profile, { recursive: true, force: true }); } catch (e) { await sleep(100); }
}
