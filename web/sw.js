// Keeps the page's own files so that it starts without a network after the
// first visit. Each request goes to the network first, so a new version is
// taken whenever the server answers; with no answer, the kept copy is used.
'use strict';

const CACHE = 'shortway-page';
const FILES = ['./', 'index.html', 'shortway-page.js', 'shortway.js', 'shortway.wasm', 'manifest.webmanifest',
  'icons/shortway.svg', 'icons/shortway-256.png', 'icons/shortway-128.png'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== location.origin) return;
  // the page is the same whatever its query says
  const key = url.pathname.endsWith('/index.html') || url.pathname.endsWith('/') ? new URL('index.html', self.registration.scope).href : e.request;
  e.respondWith(fetch(e.request).then((r) => {
    if (r.ok && FILES.some((f) => url.pathname.endsWith('/' + f.replace('./', '')))) {
      const copy = r.clone();
      caches.open(CACHE).then((c) => c.put(key, copy));
    }
    return r;
  }).catch(() => caches.match(key, { ignoreSearch: true }).then((r) => r || Response.error())));
});
