// Starts the offline copy where the browser allows a service worker (https or localhost, not file://),
// and checks that the page and its script come from one build: where a cache outside the page's
// control mixed two, both are fetched once more; if they differ again, the page runs what it has.
"use strict";
(function () {
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(() => {});
  }
  const page = document.querySelector('meta[name="midpoints-build"]').content;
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
