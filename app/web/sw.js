// Keeps the site working without a network after one visit. Network first, so that pupils get a new
// version as soon as the teacher puts it up; the cache only when the network fails.
const CACHE = "midpoints";
const SITE = ["./", "index.html", "midpoints.js", "manifest.webmanifest", "midpoints-64.png", "midpoints-192.png",
              "midpoints-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SITE)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith(
    fetch(request)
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
