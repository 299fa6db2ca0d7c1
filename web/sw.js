// The page's service worker: the whole build is kept in a cache named after the build, so the
// game starts without the network from its second start on. A new build is a new worker (its
// name below changes): it fills its own cache, takes over, and the older caches are removed.
// scripts/web writes the build's name and files in place of the two markers.
const build = '@BUILD@';
const files = @FILES@;
const cacheName = `courtline-${build}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('courtline-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The build's own files come from the cache; anything else (there is nothing else today) goes to
// the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Matched without opening: an older worker still serving a page must not bring back its
  // cache after the new one removed it.
  event.respondWith(caches.match(request, { cacheName, ignoreSearch: true })
    .then((cached) => cached || fetch(request)));
});
