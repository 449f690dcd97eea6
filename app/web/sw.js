// Keeps the site working without a network after one visit. Every request asks the server first,
// past the browser's HTTP cache (a school server's Last-Modified alone would keep an old file
// "fresh" for weeks); the cache answers only when the network fails. The cache is named by the
// build, so the files of two builds never mix in it.
const CACHE = "midpoints-@BUILD@";
const SITE = ["./", "index.html", "midpoints.js", "qrcode.js", "manifest.webmanifest", "midpoints-64.png",
              "midpoints-192.png", "midpoints-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(SITE.map((url) => new Request(url, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(
  caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("midpoints") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim())));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith(
    fetch(request, { cache: "no-cache" })
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
        }
        return response;
      })
      .catch(() => caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }))
        .then((cached) => cached || Response.error())));
});
