// The offline copy. A build is its index.html, which names the build and lists the build's other
// files with their sizes, its midpoints.js, which names the same build at its end, and those files.
// A build's cache holds all of them or is never used: each file is fetched past the HTTP cache and
// checked to be that build's (its id, its size, its kind) before any is written, and the mark that
// says the cache is whole is written last. Nothing else from the network is ever stored.
// Opening the page asks the server for index.html. If that names a build the worker has whole, or one
// it can fetch whole now, that build is served; anything else (no network, an error status, a login
// page, a build with a file missing or cut short) serves the last whole build.
// Caches are named by the copy's scope and build: two copies on one server keep their own.
"use strict";
const BUILD = "@BUILD@";
const WHOLE = "midpoints-whole";  // the cache entry written last; it holds when the build became whole
const PAGE_WAIT = 8000;           // ms an open waits for a new build before it runs the last whole one

// The build an index.html names, or null.
function build_of_page(text) {
  const m = /<meta name="midpoints-build" content="([0-9a-f]{16})">/.exec(text);
  return m ? m[1] : null;
}

// The files an index.html of build `id` lists: [{ path, size }], midpoints.js first with no size (its
// size is not known when the page is written; it names its build instead). Null if there is no list.
function files_of_page(text, id) {
  const m = /<meta name="midpoints-files" content="([^"]*)">/.exec(text);
  if (!m) return null;
  const files = [{ path: "midpoints.js?b=" + id, size: null }];
  for (const item of m[1].split(" ").filter(Boolean)) {
    const at = item.lastIndexOf(":"), size = item.slice(at + 1);
    if (at <= 0 || !/^[0-9]{1,9}$/.test(size)) return null;
    files.push({ path: item.slice(0, at), size: Number(size) });
  }
  return files;
}

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
// Whether bytes are build `id`'s file `file` ({ path, size }): midpoints.js names the build, every
// other file has its listed size; a PNG starts as one, and no text file is an HTML page.
function is_build_file(file, bytes, id) {
  const name = file.path.split("?")[0];
  if (name.endsWith(".png")) {
    if (!PNG.every((b, i) => bytes[i] === b)) return false;
  } else {
    const head = new TextDecoder().decode(bytes.subarray(0, 256)).trimStart();
    if (head.startsWith("<")) return false;
  }
  if (file.size !== null) return bytes.length === file.size;
  // The build id is written after the rest of the script, so a script cut short has none.
  return new TextDecoder().decode(bytes).includes(`var midpoints_build = "${id}";`);
}

const TYPES = { html: "text/html; charset=utf-8", js: "text/javascript", css: "text/css", png: "image/png",
                webmanifest: "application/manifest+json" };
const type_of = (path) => TYPES[path.split("?")[0].split(".").pop()] || "application/octet-stream";

if (typeof ServiceWorkerGlobalScope !== "undefined" && self instanceof ServiceWorkerGlobalScope) {
  const scope = () => self.registration.scope;
  const prefix = () => `midpoints ${scope()} `;
  const cache_name = (id) => prefix() + id;
  const whole_key = () => new URL(WHOLE, scope()).href;
  const page_key = () => new URL("index.html", scope()).href;

  // This scope's whole builds, the newest first.
  const whole_builds = async () => {
    const out = [];
    for (const name of (await caches.keys()).filter((n) => n.startsWith(prefix()))) {
      const cache = await caches.open(name);
      const mark = await cache.match(whole_key());
      if (mark) out.push({ id: name.slice(prefix().length), cache, time: Number(await mark.text()) || 0 });
    }
    return out.sort((a, b) => b.time - a.time);
  };
  const whole_build = async (id) => (await whole_builds()).find((b) => b.id === id) || null;

  // Fetches build `id` from the server and keeps it if every file is that build's; true if it is
  // whole now. One fetch per build at a time.
  const fetching = new Map();
  const fetch_build = (id) => {
    if (!fetching.has(id)) {
      fetching.set(id, (async () => {
        const get = async (path) => {
          const response = await fetch(new URL(path, scope()), { cache: "reload" });
          if (!response.ok) throw new Error(path + ": " + response.status);
          return new Uint8Array(await response.arrayBuffer());
        };
        const page = await get("index.html");
        const text = new TextDecoder().decode(page);
        const files = build_of_page(text) === id && files_of_page(text, id);
        if (!files) throw new Error("index.html is not build " + id);
        const bodies = await Promise.all(files.map(async (file) => {
          const bytes = await get(file.path);
          if (!is_build_file(file, bytes, id)) throw new Error(file.path + " is not build " + id);
          return bytes;
        }));
        const cache = await caches.open(cache_name(id));
        const keep = (key, path, bytes) => cache.put(key, new Response(bytes, { headers: { "content-type": type_of(path) } }));
        await keep(page_key(), "index.html", page);
        await Promise.all(files.map((file, i) => keep(new URL(file.path, scope()).href, file.path, bodies[i])));
        await cache.put(whole_key(), new Response(String(Date.now())));
        return true;
      })().catch(() => false).finally(() => fetching.delete(id)));
    }
    return fetching.get(id);
  };

  // The page of a build the server names, once it is whole here; null where there is none.
  const page_from_network = async (request) => {
    const response = await fetch(request, { cache: "no-cache" });
    if (!response.ok) return null;
    const id = build_of_page(await response.text());
    if (!id) return null;
    const build = (await whole_build(id)) || ((await fetch_build(id)) && (await whole_build(id)));
    return build ? build.cache.match(page_key()) : null;
  };

  const open_page = async (event) => {
    const fresh = page_from_network(event.request).catch(() => null);
    event.waitUntil(fresh);
    const page = await Promise.race([fresh, new Promise((r) => setTimeout(() => r(null), PAGE_WAIT))]);
    if (page) return page;
    for (const build of await whole_builds()) {
      const kept = await build.cache.match(page_key());
      if (kept) return kept;
    }
    return fetch(event.request);
  };

  // Any other file: from the newest whole build that holds it (a build-named file only its own build
  // holds), else from the network, not stored.
  const open_file = async (request) => {
    for (const build of await whole_builds()) {
      const kept = await build.cache.match(request);
      if (kept) return kept;
    }
    return fetch(request);
  };

  self.addEventListener("install", (event) => event.waitUntil((async () => {
    if (!(await whole_build(BUILD)) && !(await fetch_build(BUILD))) throw new Error("build " + BUILD + " is not whole on the server");
    await self.skipWaiting();
  })()));

  // Only this scope's other builds are deleted: another copy on the same server keeps its own.
  self.addEventListener("activate", (event) => event.waitUntil((async () => {
    const old = (await caches.keys()).filter((n) => n.startsWith(prefix()) && n !== cache_name(BUILD));
    await Promise.all(old.map((n) => caches.delete(n)));
    await self.clients.claim();
  })()));

  self.addEventListener("fetch", (event) => {
    const request = event.request, url = new URL(request.url);
    if (request.method !== "GET" || !url.href.startsWith(scope())) return;
    const path = url.pathname, root = new URL(scope()).pathname;
    if (request.mode === "navigate" && (path === root || path === root + "index.html")) {
      event.respondWith(open_page(event));
    } else {
      event.respondWith(open_file(request));
    }
  });
}

if (typeof module !== "undefined") module.exports = { build_of_page, files_of_page, is_build_file };
