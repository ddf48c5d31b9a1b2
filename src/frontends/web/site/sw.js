// The service worker: keeps the whole site in one cache, so that after one visit the game
// starts with no network. A new build has a new version, and its files are fetched from the
// network, never from the HTTP cache; the old cache is replaced only once the new one is whole.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const PREFIX = 'pegleap-';
// The art the game kept for its next launch (js/kept-art.js), by the build of the art: kept
// while the art stays the same, deleted with the build that painted it.
const ART = '@ART@';

// Every file of this version, fetched afresh (an ordinary host sends them with max-age, and the
// HTTP cache would hand back the old build's); addAll keeps none unless it has them all.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(PREFIX) && name !== VERSION && name !== ART)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The cache first: it holds the site as one build made it, so files never mix across builds.
// What it lacks (an icon) is fetched from the network and kept.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(VERSION).then((cache) => cache.match(request, { ignoreSearch: true })
    .then((cached) => cached || fetch(request, { cache: 'no-cache' }).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
