// The page's service worker: keeps this build's files, so that the game starts with no network
// after its first visit. The page is asked from the network first, so a new build is taken
// as soon as one is served; this build's files are named by version and never change.
const version = '%BUILD%';
const cacheName = 'ringfall-' + version;
const files = ['./', 'ringfall.js?v=' + version, 'ringfall.wasm?v=' + version,
               'ringfall.data?v=' + version, 'manifest.webmanifest', 'icon-192.png',
               'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files))
                    .then(() => self.skipWaiting()));
});

// An older build's files go once this one is in charge.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                    .then((names) => Promise.all(names.filter((n) => n.startsWith('ringfall-') &&
                                                                     n !== cacheName)
                                                   .map((n) => caches.delete(n))))
                    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  if (request.mode === 'navigate') {
    // The page with any query (?trace, ?args=...) is the same page.
    event.respondWith(fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(cacheName).then((cache) => cache.put('./', copy));
      }
      return response;
    }).catch(() => caches.match('./', { cacheName })));
    return;
  }
  const kept = files.some((f) => new URL(f, location.href).href === url.href);
  if (kept) event.respondWith(caches.match(request, { cacheName }).then((hit) => hit || fetch(request)));
});
