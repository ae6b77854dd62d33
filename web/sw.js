// The game kept on the phone for playing offline. Each build has its own
// worker (the build's version is written in below when the build is put
// together, scripts/web-collect) and its own cache of every file the game
// needs. The first visit keeps them; later starts are served from the cache,
// with or without a network. A new build's worker fetches its own files
// beside the old ones while the old build plays on, and takes over when no
// page of the old build is open (or at once when the page asks, before the
// game is started); the old cache is deleted then. So a page always runs one
// build's files, never a mix.
'use strict';

const BUILD = '@BUILD@';
const FILES = ['@FILES@'];
const CACHE = 'bopple-' + BUILD;

self.addEventListener('install', (event) => {
  // Past any HTTP cache: the files must be this build's.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('bopple-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim())
  );
});

// The page's word that nothing of the old build runs yet.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      // The page with any query (?lang=ja, ?autoplay=versus) is the page.
      const key = request.mode === 'navigate' ? new URL('./', self.registration.scope).href : request;
      const kept = await cache.match(key, { ignoreSearch: true });
      return kept || fetch(request);
    })
  );
});
