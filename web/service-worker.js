// Keeps every file of one version of the game in a cache of that version's name. A new version
// is fetched whole into its own cache before it takes over, and the old cache is dropped only
// then: a page is always served the files of one version, online or offline.
const VERSION = '__VERSION__';
const FILES = __FILES__;
const CACHE = 'stratum-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'})))));
});

// The new version takes over once the pages of the old one have all closed, so a running game
// never has its files swapped under it.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('stratum-') && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
