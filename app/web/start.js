// Starts the offline copy where the browser allows a service worker (https or localhost, not file://),
// tells it which build this page runs, and checks that the page and its script come from one build:
// where a cache outside the page's control mixed two, both are fetched once more; if they differ
// again, the page runs what it has. A page restored from the back-forward cache whose build the worker
// no longer keeps loads again.
"use strict";
(function () {
  const page = document.querySelector('meta[name="midpoints-build"]').content;
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    // Once the page has loaded: on a first visit the worker's fetches then take nothing from the
    // first frame's way.
    const register = () => navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(() => {});
    if (document.readyState === "complete") register();
    else addEventListener("load", register, { once: true });
    const tell = () => navigator.serviceWorker.ready.then((r) => {
      if (r.active) r.active.postMessage({ build: page });
      return r;
    });
    tell().catch(() => {});
    addEventListener("pageshow", (e) => {
      if (!e.persisted) return;
      tell().then((r) => caches.keys().then((names) => {
        if (!names.includes("midpoints " + r.scope + " " + page)) location.reload();
      })).catch(() => {});
    });
  }
  document.addEventListener("DOMContentLoaded", () => {
    try {
      if (window.midpoints_build !== page && !sessionStorage.getItem("midpoints-refetched")) {
        sessionStorage.setItem("midpoints-refetched", "1");
        location.reload();
      } else {
        sessionStorage.removeItem("midpoints-refetched");
      }
    } catch (e) {
      // No session storage (a private window, a locked-down profile): run what there is.
    }
  });
})();
