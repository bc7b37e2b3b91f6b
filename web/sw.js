// The page's service worker: keeps this build's files so the app starts with no network.
//
// The build writes its version and its files in the two lines below; a new build is a
// new worker, which fetches the new files into a cache of its own, takes over, and
// deletes the caches of the builds before it. Files are answered from the cache first;
// anything else goes to the network as usual.
const version = '@VERSION@';
const files = ['@FILES@'];
const cacheName = 'giraffe-tables-' + version;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Checked with the server, so the copies are this build's; the browser's own cache
    // holds the bytes the page just downloaded, so this costs a 304 per file.
    await cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('giraffe-tables-') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === '') name = 'index.html';
  if (!files.includes(name)) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(name)) ?? fetch(request);
  })());
});
