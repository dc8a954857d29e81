// The site's own files kept for a visit without a network: each request for
// one of them goes to the network first and keeps what it gets; without a
// network the kept copy answers. Nothing from elsewhere is fetched or kept.
'use strict';

const Kept = 'kelvarin-site';
const SiteFiles = [
  './', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icon.svg', 'CLRVALUE',
  'kvdemo.js', 'kvdemo.wasm', 'kelvarin.js', 'kelvarin.wasm',
];

// Each file on its own: a site without one of them (no CLRVALUE) keeps the
// others.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Kept)
    .then((cache) => Promise.all(SiteFiles.map((file) => cache.add(file).catch(() => {}))))
    .then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    try {
      const response = await fetch(request);
      // Kept while the page goes on with it.
      if (response.ok) {
        const copy = response.clone();
        event.waitUntil(caches.open(Kept).then((cache) => cache.put(request, copy)));
      }
      return response;
    } catch (error) {
      const kept = await caches.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw error;
    }
  })());
});
