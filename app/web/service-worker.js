// Keeps the page's files in a cache of this build, so that the game starts without a network.
// Each build has its own cache (the version is a hash of the build's files, written in by
// finish-page.py): a new build's worker fills its cache when it installs and drops the older
// ones when it takes over. Files the page has stored already (it puts the game's files it
// downloaded into the cache) are not downloaded again.
'use strict';
var VERSION = '@TYPEDROP_VERSION@';
var PAGE_FILES = @TYPEDROP_PAGE_FILES@;
var CACHE = 'typedrop-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(PAGE_FILES.map(function (name) {
      return cache.match(name).then(function (stored) {
        // Asked again of the server, never answered from the browser's own cache.
        return stored || cache.add(new Request(name, { cache: 'no-cache' }));
      });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('typedrop-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page's files from the cache (the page's address with any query: typedrop.html?density=2),
// everything else from the network.
self.addEventListener('fetch', function (event) {
  var url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  var name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  if (PAGE_FILES.indexOf(name) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (stored) { return stored || fetch(event.request); });
  }));
});
