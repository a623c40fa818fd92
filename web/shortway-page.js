// The page around the program: the screen on a canvas, keys and mouse, the
// speaker, files kept in the browser, and scripts run the headless way.
'use strict';

(function () {
  const DATA = '/shortway';          // the program's working directory, kept in IndexedDB
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const log = document.getElementById('log');
  // desynchronized: a picture reaches the screen without waiting for the
  // page's next frame, at about half the processor time a picture
  const ctx = canvas.getContext('2d', { alpha: false, desynchronized: true });
  const fullImage = ctx.createImageData(640, 480);
  const textImage = ctx.createImageData(640, 400);

  function note(text) { log.textContent += text + '\n'; }

  // ---- the screen ----

  // rgba: the rows from `from` on of a picture `height` lines high.
  let shownHeight = 0;
  function show(rgba, height, from, border, pointerX, pointerY) {
    const image = height === 480 ? fullImage : textImage, top = height === 480 ? 0 : 40;
    const rows = rgba.length / (640 * 4);
    if (height !== 480 && (from === 0 && rows === height || height !== shownHeight)) {
      ctx.fillStyle = 'rgb(' + (border & 255) + ',' + (border >> 8 & 255) + ',' + (border >> 16 & 255) + ')';
      // the bands above and below only: a desynchronized canvas may show the
      // fill before the picture comes
      ctx.fillRect(0, 0, 640, top);
      ctx.fillRect(0, top + height, 640, 480 - top - height);
    }
    shownHeight = height;
    image.data.set(rgba, from * 640 * 4);
    ctx.putImageData(image, 0, top, 0, from, 640, rows);
    if (window.shortwayFirstFrameMs === undefined) window.shortwayFirstFrameMs = performance.now();
    window.shortwayFrames = (window.shortwayFrames || 0) + 1;
    window.shortwayPointer = pointerX < 0 ? null : [pointerX, pointerY];
  }

  // As large as fits, in the screen's own pixels: a whole multiple of
  // 640x480 (every pixel the same square) unless that would leave more than a
  // fifth of the room unused, as at 1.7 screen pixels to each of the
  // program's on a phone; then the exact fit, still without smoothing.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const w = stage.clientWidth * dpr, h = stage.clientHeight * dpr;
    let scale = Math.min(w / 640, h / 480);
    if (scale >= 1 && Math.floor(scale) / scale >= 0.8) scale = Math.floor(scale);
    canvas.style.width = Math.max(1, Math.round(640 * scale)) / dpr + 'px';
    canvas.style.height = Math.max(1, Math.round(480 * scale)) / dpr + 'px';
  }
  window.addEventListener('resize', fit);
  new ResizeObserver(fit).observe(stage);
  fit();

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      document.getElementById('main').requestFullscreen().then(() => {
        // in full screen the program gets Esc too; holding it leaves
        if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock().catch(() => {});
      }).catch(() => {});
    }
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);

  // ---- the speaker ----

  // The audio context runs only while a tone plays: a running context keeps
  // the browser's audio service busy even when silent.
  let audio = null, audioNext = 0, audioAllowed = false, audioRest = null;
  function wakeAudio() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (!audio || audioAllowed) return;
    // the browser lets it run once the user has pressed something
    audio.resume().then(() => {
      audioAllowed = true;
      restAudio();
    }).catch(() => {});
  }
  function restAudio() {
    clearTimeout(audioRest);
    const left = audioNext - audio.currentTime;
    if (left > 0) audioRest = setTimeout(restAudio, left * 1000 + 50);
    else if (audio.state === 'running') audio.suspend();
  }
  function tone(from, to, ms) {
    if (!audioAllowed) return;
    if (audio.state !== 'running') audio.resume();
    const start = Math.max(audio.currentTime, audioNext), end = start + ms / 1000;
    const osc = audio.createOscillator(), gain = audio.createGain();
    osc.type = 'square';
    osc.frequency.setValueAtTime(from, start);
    if (to !== from) osc.frequency.linearRampToValueAtTime(to, end);
    gain.gain.value = 0.08;
    osc.connect(gain).connect(audio.destination);
    osc.start(start);
    osc.stop(end);
    audioNext = end;
    clearTimeout(audioRest);
    audioRest = setTimeout(restAudio, (end - audio.currentTime) * 1000 + 50);
    window.shortwayTones = (window.shortwayTones || 0) + 1;
  }
  window.shortwayAudioState = () => (audio ? audio.state : 'none');

  // ---- keys and mouse, queued for the program ----

  const events = [];
  let program = null;   // the running program's module: it sleeps until woken
  function queue(e) {
    events.push(e);
    if (program && program.shortwayWake) program.shortwayWake();
  }
  const KEY_DOWN = 1, KEY_UP = 2, MOTION = 3, MOVE_TO = 4, BUTTONS = 5, SNAP = 6;
  const direct = params.get('mouse') === 'direct';   // pointer follows the cursor, no capture
  const named = {
    Enter: 'Enter', Escape: 'Esc', Backspace: 'Backspace', Tab: 'Tab', ' ': 'Space',
    ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right',
    Home: 'Home', End: 'End', PageUp: 'PgUp', PageDown: 'PgDn', Insert: 'Ins', Delete: 'Del',
    Shift: 'Shift', Control: 'Ctrl', Alt: 'Alt', NumLock: 'NumLock',
  };
  for (let i = 1; i <= 10; i++) named['F' + i] = 'F' + i;

  // The key's name as the scripts spell it, or null for keys the PC has not.
  function keyName(e) {
    if (named[e.key]) return named[e.key];
    if (e.key.length !== 1) return null;
    const letter = /^Key[A-Z]$/.test(e.code) ? e.code[3].toLowerCase() : null;
    if (letter && e.altKey && !e.ctrlKey) return 'Alt-' + letter;
    if (letter && e.ctrlKey && !e.altKey) return 'Ctrl-' + letter;
    const c = e.key.charCodeAt(0);
    return c >= 33 && c <= 126 ? e.key : null;
  }

  const held = new Map();   // code -> name of the keys down
  let lastEscMs = -1e9, lastBlurMs = -1e9, releasing = false;

  function releaseCapture() {
    releasing = true;
    document.exitPointerLock();
  }

  window.addEventListener('keydown', (e) => {
    if (e.target instanceof HTMLInputElement) return;
    wakeAudio();
    if (e.key === 'F11') {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    if (e.key === 'F12') {
      // a picture of the screen, as F12 takes in the window
      e.preventDefault();
      if (!e.repeat) queue({ kind: SNAP });
      return;
    }
    if (e.key === 'F10' && e.ctrlKey) {
      e.preventDefault();
      if (document.pointerLockElement) releaseCapture();
      return;
    }
    const name = keyName(e);
    if (!name) return;
    e.preventDefault();
    if (name === 'Esc') lastEscMs = performance.now();
    if (name === 'NumLock' && e.repeat) return;
    held.set(e.code, name);
    queue({ kind: KEY_DOWN, a: e.code === 'ShiftRight' ? 1 : 0, name });
  });
  window.addEventListener('keyup', (e) => {
    const name = held.get(e.code);
    if (!name) return;
    e.preventDefault();
    held.delete(e.code);
    if (name !== 'NumLock') queue({ kind: KEY_UP, a: e.code === 'ShiftRight' ? 1 : 0, name });
  });

  let buttons = 0;
  function setButtons(b) {
    b &= 3;
    if (b !== buttons) queue({ kind: BUTTONS, a: (buttons = b) });
  }
  // Keys and buttons held when the page loses the focus are let go.
  window.addEventListener('blur', () => {
    lastBlurMs = performance.now();
    for (const [code, name] of held) if (name !== 'NumLock') queue({ kind: KEY_UP, a: code === 'ShiftRight' ? 1 : 0, name });
    held.clear();
    setButtons(0);
  });

  function screenPoint(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * 640 / r.width), Math.floor((e.clientY - r.top) * 480 / r.height)];
  }
  const captured = () => document.pointerLockElement === canvas;

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // ---- touch ----

  // A tap is a left click where it lands; a press held half a second, or a
  // tap of two fingers, is a right click; a finger that moves drags with the
  // left button held. The program's pointer goes where the finger is.
  const LONG_PRESS_MS = 500, SLOP_PX = 10;
  let touch = null;   // the gesture under way
  function touchPoint(t) {
    const [x, y] = screenPoint(t);
    return [Math.min(639, Math.max(0, x)), Math.min(479, Math.max(0, y))];
  }
  function click(button) {
    const bit = button === 'right' ? 2 : 1;
    queue({ kind: BUTTONS, a: bit });
    // held for more than two clock ticks: the program looks at the buttons
    // once a tick in places
    setTimeout(() => queue({ kind: BUTTONS, a: 0 }), 150);
  }
  canvas.addEventListener('touchstart', (e) => {
    e.preventDefault();
    canvas.focus();
    wakeAudio();
    showKeys(true);
    if (touch && e.touches.length >= 2 && !touch.dragging && !touch.done) {
      touch.fingers = Math.max(touch.fingers, e.touches.length);
      clearTimeout(touch.timer);
      return;
    }
    if (e.touches.length !== 1) return;
    const t = e.changedTouches[0];
    const [x, y] = touchPoint(t);
    queue({ kind: MOVE_TO, a: x, b: y });
    touch = { id: t.identifier, x0: t.clientX, y0: t.clientY, fingers: 1, dragging: false, done: false };
    touch.timer = setTimeout(() => {
      if (!touch || touch.dragging || touch.fingers > 1) return;
      touch.done = true;
      click('right');
    }, LONG_PRESS_MS);
  }, { passive: false });
  canvas.addEventListener('touchmove', (e) => {
    e.preventDefault();
    if (!touch || touch.done || touch.fingers > 1) return;
    const t = Array.from(e.touches).find((f) => f.identifier === touch.id);
    if (!t) return;
    if (!touch.dragging && Math.hypot(t.clientX - touch.x0, t.clientY - touch.y0) < SLOP_PX) return;
    const [x, y] = touchPoint(t);
    touch.to = [x, y];
    if (!touch.dragging) {
      // the press where the finger came down; the program picks what is
      // under it before the pointer follows the finger
      clearTimeout(touch.timer);
      touch.dragging = true;
      touch.held = true;
      queue({ kind: BUTTONS, a: 1 });
      const gesture = touch;
      setTimeout(() => {
        gesture.held = false;
        if (touch === gesture) queue({ kind: MOVE_TO, a: gesture.to[0], b: gesture.to[1] });
      }, 150);
      return;
    }
    if (!touch.held) queue({ kind: MOVE_TO, a: x, b: y });
  }, { passive: false });
  function touchEnd(e) {
    e.preventDefault();
    wakeAudio();
    if (!touch || e.touches.length > 0) return;
    clearTimeout(touch.timer);
    if (touch.dragging) {
      if (touch.held) queue({ kind: MOVE_TO, a: touch.to[0], b: touch.to[1] });
      queue({ kind: BUTTONS, a: 0 });
    } else if (!touch.done) {
      click(touch.fingers > 1 ? 'right' : 'left');
    }
    touch = null;
  }
  canvas.addEventListener('touchend', touchEnd, { passive: false });
  canvas.addEventListener('touchcancel', (e) => {
    e.preventDefault();
    if (touch && touch.dragging) queue({ kind: BUTTONS, a: 0 });
    if (touch) clearTimeout(touch.timer);
    touch = null;
  }, { passive: false });

  // ---- the key strip ----

  // Keys a touch screen lacks, beside or below the picture; each is held as
  // long as the finger is on it. The last one raises the device's keyboard
  // for typing a name.
  const keysBox = document.getElementById('keys');
  const typing = document.getElementById('typing');
  const strip = [
    ['Enter', 'Enter'], ['Esc', 'Esc'], ['Y', 'y'], ['N', 'n'], ['\u232b', 'Backspace'],
    ['Home', 'Home'], ['End', 'End'], ['PgUp', 'PgUp'], ['PgDn', 'PgDn'],
    ['\u2190', 'Left'], ['\u2191', 'Up'], ['\u2193', 'Down'], ['\u2192', 'Right'],
  ];
  for (let i = 1; i <= 10; i++) strip.push(['F' + i, 'F' + i]);
  for (const c of 'CGTAPESRLZWKMHDUIBOFQ') strip.push([c, c.toLowerCase()]);
  for (const [label, name] of strip) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.dataset.key = name;
    b.title = name;
    let down = false;
    const release = () => {
      if (!down) return;
      down = false;
      b.classList.remove('down');
      queue({ kind: KEY_UP, a: 0, name });
    };
    b.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      wakeAudio();
      if (down) return;
      down = true;
      b.classList.add('down');
      b.setPointerCapture(e.pointerId);
      queue({ kind: KEY_DOWN, a: 0, name });
    });
    b.addEventListener('pointerup', release);
    b.addEventListener('pointercancel', release);
    b.addEventListener('lostpointercapture', release);
    b.addEventListener('contextmenu', (e) => e.preventDefault());
    keysBox.appendChild(b);
  }
  const snapKey = document.createElement('button');
  snapKey.type = 'button';
  snapKey.id = 'snap';
  snapKey.textContent = 'Snap';
  snapKey.title = 'A picture of the screen into the files (F12)';
  snapKey.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    queue({ kind: SNAP });
  });
  snapKey.addEventListener('contextmenu', (e) => e.preventDefault());
  keysBox.appendChild(snapKey);
  const raise = document.createElement('button');
  raise.type = 'button';
  raise.id = 'raise-keyboard';
  raise.textContent = '\u2328';
  raise.title = 'Keyboard, for typing a name';
  raise.addEventListener('click', () => {
    typing.value = '';
    typing.focus();
  });
  keysBox.appendChild(raise);

  // What is typed on the device's keyboard reaches the program as keys.
  function typeKey(name) {
    queue({ kind: KEY_DOWN, a: 0, name });
    queue({ kind: KEY_UP, a: 0, name });
  }
  typing.addEventListener('beforeinput', (e) => {
    e.preventDefault();
    if (e.inputType === 'deleteContentBackward') typeKey('Backspace');
    else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') typeKey('Enter');
    else if (e.data) {
      for (const ch of e.data) {
        const c = ch.charCodeAt(0);
        if (ch === ' ') typeKey('Space');
        else if (c >= 33 && c <= 126) typeKey(ch);
      }
    }
  });
  typing.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      typeKey('Enter');
    } else if (e.key === 'Backspace') {
      e.preventDefault();
      typeKey('Backspace');
    }
  });

  function showKeys(on) {
    if (keysBox.hidden === !on) return;
    keysBox.hidden = !on;
    document.getElementById('keys-toggle').setAttribute('aria-pressed', String(on));
    fit();
  }
  document.getElementById('keys-toggle').addEventListener('click', () => showKeys(keysBox.hidden));
  if (params.get('keys') === '1' || (window.matchMedia && matchMedia('(pointer: coarse)').matches)) showKeys(true);
  canvas.addEventListener('mousedown', (e) => {
    e.preventDefault();
    canvas.focus();
    wakeAudio();
    if (direct) {
      const [x, y] = screenPoint(e);
      queue({ kind: MOVE_TO, a: x, b: y });
      setButtons(e.buttons);
    } else if (captured()) {
      setButtons(e.buttons);
    } else {
      // the click that captures the mouse is not the program's
      canvas.requestPointerLock();
    }
  });
  window.addEventListener('mouseup', (e) => {
    if (direct || captured()) setButtons(e.buttons);
  });
  window.addEventListener('mousemove', (e) => {
    if (captured()) {
      if (e.movementX || e.movementY) queue({ kind: MOTION, a: e.movementX, b: e.movementY });
    } else if (direct && e.target === canvas) {
      const [x, y] = screenPoint(e);
      queue({ kind: MOVE_TO, a: x, b: y });
    }
  });
  // Browsers end the capture on Esc and may keep the key from the page; the
  // program then gets its Esc all the same.
  document.addEventListener('pointerlockchange', () => {
    if (captured()) return;
    setButtons(0);
    const ours = releasing;
    releasing = false;
    if (ours) return;
    setTimeout(() => {
      const now = performance.now();
      if (document.hasFocus() && now - lastEscMs > 300 && now - lastBlurMs > 300) {
        queue({ kind: KEY_DOWN, a: 0, name: 'Esc' });
        queue({ kind: KEY_UP, a: 0, name: 'Esc' });
      }
    }, 50);
  });

  // ---- files ----

  // Each file of the program's folder is one record of an IndexedDB store
  // (the layout emscripten's IDBFS used, so files kept by earlier versions
  // of the page are found). Every write, rename or removal saves or deletes
  // only the records of the files it touched, so a page never removes what
  // another page of the same browser saved; the other pages hear of each
  // change and copy it into their own folder. Temporary files (NAME.XXXXXX,
  // renamed over NAME once written) never reach the store.
  const DB_NAME = DATA, DB_STORE = 'FILE_DATA';
  const isTemporary = (name) => /\.[^.]+\.[A-Za-z0-9]{6}$/.test(name);
  const changes = window.BroadcastChannel ? new BroadcastChannel('shortway-files') : null;
  let FS = null, db = null, applying = false;

  function openStore() {
    return new Promise((resolve, reject) => {
      if (!window.indexedDB) {
        reject(new Error('this browser keeps no IndexedDB'));
        return;
      }
      const req = indexedDB.open(DB_NAME, 21);
      req.onupgradeneeded = () => {
        const store = req.result.objectStoreNames.contains(DB_STORE) ? req.transaction.objectStore(DB_STORE)
          : req.result.createObjectStore(DB_STORE);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
      req.onblocked = () => reject(new Error('the store is held by an older page: close it and reload'));
    });
  }

  // One store operation in a transaction of its own; resolves when it is
  // committed. Transactions on the store run in the order they were begun.
  function storeDo(mode, what) {
    return new Promise((resolve, reject) => {
      const t = db.transaction(DB_STORE, mode);
      const req = what(t.objectStore(DB_STORE));
      t.oncomplete = () => resolve(req.result);
      t.onerror = t.onabort = () => reject(t.error || new Error('aborted'));
    });
  }

  // Copies a stored record into the folder (a missing record removes the file).
  function applyRecord(name, entry) {
    const path = DATA + '/' + name;
    applying = true;
    try {
      if (entry && entry.contents) {
        FS.writeFile(path, entry.contents);
        if (entry.timestamp) FS.utime(path, entry.timestamp, entry.timestamp);
      } else if (FS.analyzePath(path).exists) {
        FS.unlink(path);
      }
    } finally {
      applying = false;
    }
  }

  async function loadFiles() {
    db = await openStore();
    const keys = await storeDo('readonly', (s) => s.getAllKeys());
    for (const key of keys) {
      const name = String(key).slice(DATA.length + 1);
      if (!String(key).startsWith(DATA + '/') || name.includes('/') || isTemporary(name)) continue;
      const entry = await storeDo('readonly', (s) => s.get(key));
      if (entry && entry.contents) applyRecord(name, entry);
    }
  }

  let saving = Promise.resolve();
  function tellOthers(name) {
    if (changes) changes.postMessage({ name });
  }
  function saveFile(name) {
    if (!db || isTemporary(name)) return;
    const path = DATA + '/' + name;
    let entry = null;
    try {
      const st = FS.stat(path);
      if (FS.isFile(st.mode)) entry = { timestamp: st.mtime, mode: st.mode, contents: FS.readFile(path) };
    } catch (e) {
      entry = null;
    }
    const key = path;
    saving = saving.then(() => storeDo('readwrite', (s) => (entry ? s.put(entry, key) : s.delete(key))))
      .then(() => tellOthers(name))
      .catch((err) => note('Could not keep ' + name + ' in the browser: ' + (err && err.message || err)));
    listFiles();
  }

  if (changes) {
    changes.onmessage = async (e) => {
      if (!FS || !db) return;
      const name = String(e.data.name || '');
      if (!name || name.includes('/') || isTemporary(name)) return;
      try {
        applyRecord(name, await storeDo('readonly', (s) => s.get(DATA + '/' + name)));
      } catch (err) {
        note('Could not read ' + name + ' from the browser: ' + (err && err.message || err));
      }
      listFiles();
    };
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function regularFiles(fs, dir) {
    return fs.readdir(dir).filter((n) => n !== '.' && n !== '..' && fs.isFile(fs.stat(dir + '/' + n).mode)).sort();
  }

  function listFiles() {
    if (!FS) return;
    const box = document.getElementById('files');
    box.textContent = '';
    for (const name of regularFiles(FS, DATA)) {
      if (isTemporary(name)) continue;
      const item = document.createElement('span');
      item.className = 'file';
      const a = document.createElement('a');
      a.href = '#';
      a.textContent = name;
      a.title = 'Download ' + name;
      a.addEventListener('click', (e) => {
        e.preventDefault();
        download(name, FS.readFile(DATA + '/' + name));
      });
      const del = document.createElement('button');
      del.type = 'button';
      del.className = 'delete';
      del.textContent = '\u00d7';
      del.title = 'Delete ' + name;
      del.setAttribute('aria-label', 'Delete ' + name);
      del.addEventListener('click', () => {
        if (!confirm('Delete ' + name + ' from this browser?')) return;
        try {
          FS.unlink(DATA + '/' + name);
        } catch (e) {
          note('Could not delete ' + name + ': ' + e);
        }
        canvas.focus();
      });
      item.append(a, del);
      box.appendChild(item);
    }
  }

  // Whatever the program writes, renames or removes is saved at once.
  function watchWrites(fs) {
    const inData = (p) => {
      if (typeof p !== 'string') return null;
      const full = p.startsWith('/') ? p : fs.cwd() + '/' + p;
      const name = full.startsWith(DATA + '/') ? full.slice(DATA.length + 1) : null;
      return name && !name.includes('/') ? name : null;
    };
    const close = fs.close;
    fs.close = function (stream) {
      const name = (stream.flags & 3) !== 0 ? inData(stream.path) : null;
      const r = close.apply(this, arguments);
      if (name && !applying) saveFile(name);
      return r;
    };
    const rename = fs.rename;
    fs.rename = function (from, to) {
      const r = rename.apply(this, arguments);
      for (const name of [inData(from), inData(to)]) if (name && !applying) saveFile(name);
      return r;
    };
    const unlink = fs.unlink;
    fs.unlink = function (path) {
      const r = unlink.apply(this, arguments);
      const name = inData(path);
      if (name && !applying) saveFile(name);
      return r;
    };
  }

  document.getElementById('open').addEventListener('change', async (e) => {
    if (!FS) return;
    for (const file of e.target.files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const name = file.name.replace(/[\/\\]/g, '_');
      FS.writeFile(DATA + '/' + name, bytes);
    }
    e.target.value = '';
    canvas.focus();
  });

  // ---- the program in the window ----

  // Says on the screen why the program cannot run and what the user can do.
  function cannotStart(what, todo) {
    const box = document.createElement('div');
    box.id = 'problem';
    box.setAttribute('role', 'alert');
    const head = document.createElement('p');
    head.textContent = what;
    const help = document.createElement('p');
    help.textContent = todo;
    box.append(head, help);
    canvas.hidden = true;
    stage.appendChild(box);
    window.shortwayProblem = what;
  }

  // Whether the program can be started here; if not, says why.
  function canStart() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      cannotStart('ShortWay cannot run in this browser: it needs WebAssembly, which this browser lacks or has switched off.',
        'Open this page in a current Firefox, Chrome, Edge or Safari. If yours is one, WebAssembly may be turned off ' +
        'by a setting or a security policy (for instance javascript.options.wasm in Firefox\'s about:config); turn it on and reload.');
      return false;
    }
    if (typeof createShortWay !== 'function') {
      cannotStart('ShortWay could not be loaded: the program file shortway.js did not arrive.',
        'Check the connection and reload the page. If you serve the page yourself, put shortway.js and shortway.wasm ' +
        '(from build/web after make web) in the same folder as index.html.');
      return false;
    }
    return true;
  }

  function loadFailed(e) {
    const text = String(e && e.message || e);
    if (/wasm|WebAssembly|fetch/i.test(text)) {
      cannotStart('ShortWay could not be loaded: the program file shortway.wasm did not arrive or is damaged (' + text + ').',
        'Check the connection and reload the page. If you serve the page yourself, put shortway.wasm from build/web ' +
        'beside index.html, and let the server send it as application/wasm.');
    } else {
      cannotStart('ShortWay could not start: ' + text, 'Reload the page; if this happens again, open it in another browser.');
    }
  }

  // ---- recording ----

  // A recorded session is written outside the program's folder: it is not
  // one of the program's files, and it is offered as a download instead.
  const RECORDING = '/recording/session.sws';
  let recording = null;   // {module, name} of the session being recorded
  const recordButton = document.getElementById('record');
  const saveButton = document.getElementById('save-recording');

  function recordingText() {
    if (!recording || !recording.module.FS.analyzePath(RECORDING).exists) return null;
    return recording.module.FS.readFile(RECORDING, { encoding: 'utf8' });
  }
  function saveRecording() {
    const text = recordingText();
    if (text !== null) download(recording.name, new TextEncoder().encode(text));
    return text;
  }
  saveButton.addEventListener('click', () => {
    saveRecording();
    canvas.focus();
  });
  // The recording starts with the program: the page starts again, recording,
  // once the files written so far are kept.
  recordButton.addEventListener('click', async () => {
    recordButton.disabled = true;
    await saving;
    const url = new URL(location.href);
    url.searchParams.set('record', '1');
    location.assign(url.href);
  });

  function startProgram({ record = false, args = params.getAll('arg') } = {}) {
    if (!canStart()) return;
    program = {
      print: (s) => console.log(s),
      printErr: (s) => { console.warn(s); note(s); },
      shortwayEvents: events,
      shortwayShow: show,
      shortwayTone: tone,
      onExit: (status) => {
        if (document.pointerLockElement) releaseCapture();
        if (recording) {
          saveRecording();
          note('The recording of this session is offered as ' + recording.name + ' (Save recording gives it again).');
        }
        note('ShortWay has ended' + (status ? ' (status ' + status + ')' : '') + '. Reload the page to start it again.');
        window.shortwayExitStatus = status;
      },
      preRun: [(m) => {
        m.ENV.SHORTWAY_PRINTER = 'file:PRINTER.PRN';
        if (record) {
          m.FS.mkdir('/recording');
          m.ENV.SHORTWAY_RECORD = RECORDING;
          const t = new Date(), two = (n) => String(n).padStart(2, '0');
          recording = {
            module: m,
            name: 'shortway-' + t.getFullYear() + two(t.getMonth() + 1) + two(t.getDate()) + '-' + two(t.getHours()) +
              two(t.getMinutes()) + two(t.getSeconds()) + '.sws',
          };
          recordButton.hidden = true;
          saveButton.hidden = false;
          document.getElementById('note').textContent = 'Recording: Save recording downloads the script of this session.';
        }
        FS = m.FS;
        FS.mkdir(DATA);
        watchWrites(FS);
        m.addRunDependency('files');
        loadFiles().catch((err) => {
          db = null;
          note('Files kept in the browser could not be read (' + (err && err.message || err) +
            '); files written now are lost when the page is closed.');
        }).finally(() => {
          FS.chdir(DATA);
          m.removeRunDependency('files');
        });
      }],
    };
    createShortWay(program).then((m) => {
      listFiles();
      canvas.focus();
      m.callMain(args);
    }).catch(loadFailed);
  }

  // ---- scripts, run the headless way ----

  // Runs a script on the program's virtual clock in a fresh program of its
  // own with a fresh working directory. files: {name: Uint8Array or
  // string} put there first. Resolves to {status, stdout, stderr, files}
  // with every file the working directory holds at the end.
  async function runScript({ script, name = 'script.sws', args = [], env = {}, files = {} }) {
    const stdout = [], stderr = [];
    const dir = '/work/' + (name.replace(/\.sws$/, '').replace(/[^A-Za-z0-9_.-]/g, '_') || 'script');
    let status = null;
    const m = await createShortWay({
      print: (s) => stdout.push(s),
      printErr: (s) => stderr.push(s),
      onExit: (code) => { status = code; },
      preRun: [(mod) => {
        Object.assign(mod.ENV, env);
        mod.ENV.SHORTWAY_SCRIPT = '/scripts/' + name;
        mod.FS.mkdir('/scripts');
        mod.FS.writeFile('/scripts/' + name, script);
        // a folder named after the script, as the native test runs have, so
        // that paths such as ../NAME/FILE in a script's arguments hold
        mod.FS.mkdir('/work');
        mod.FS.mkdir(dir);
        for (const [n, bytes] of Object.entries(files)) mod.FS.writeFile(dir + '/' + n, bytes);
        mod.FS.chdir(dir);
      }],
    });
    const rc = m.callMain(args);
    if (status === null) status = rc;
    const out = {};
    for (const n of regularFiles(m.FS, dir)) out[n] = m.FS.readFile(dir + '/' + n);
    return { status, stdout: stdout.join('\n'), stderr: stderr.join('\n'), files: out };
  }

  // start: the program, when the page was opened with ?noprogram=1;
  // recording: the script recorded so far (null when not recording);
  // saveRecording: offers it as a download and gives its text; files: the
  // program's folder, {name: Uint8Array}.
  let started = false;
  function start(options = {}) {
    if (started) throw new Error('the program has already been started');
    started = true;
    startProgram(options);
  }
  function files() {
    const out = {};
    if (FS) for (const n of regularFiles(FS, DATA)) out[n] = FS.readFile(DATA + '/' + n);
    return out;
  }
  window.ShortWay = { runScript, start, recording: recordingText, saveRecording, files };

  // Kept by the browser to start without a network, and installable.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('No offline copy: ' + e));
  }

  const scriptUrl = params.get('script');
  if (scriptUrl) {
    if (!canStart()) return;
    document.getElementById('note').textContent = 'Script ' + scriptUrl;
    fetch(scriptUrl).then((r) => {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      return r.text();
    }).then((text) => runScript({ script: text, name: scriptUrl.replace(/.*\//, '') || 'script.sws', args: params.getAll('arg') }))
      .then((r) => {
        note('Script ended with status ' + r.status + '.' + (r.stdout ? '\n' + r.stdout : '') + (r.stderr ? '\n' + r.stderr : ''));
        const box = document.getElementById('files');
        for (const [n, bytes] of Object.entries(r.files)) {
          const a = document.createElement('a');
          a.href = '#';
          a.textContent = n;
          a.addEventListener('click', (e) => { e.preventDefault(); download(n, bytes); });
          box.appendChild(a);
        }
        window.shortwayScriptResult = r;
      })
      .catch((e) => note('The script could not run: ' + e));
  } else if (!params.has('noprogram')) {
    start({ record: params.get('record') === '1' });
  }
})();
