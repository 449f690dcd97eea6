// The offline copy. A build is its index.html, which names the build and lists the build's other
// files with their sizes, its midpoints.js, which names the same build at its end, and those files,
// the gallery's page (gallery.html) among them. Both pages are opened by the one rule below.
// A build's cache holds all of them or is never used: each file is fetched past the HTTP cache (a file
// named by the build, ?b=, may come from it) and checked to be that build's (its id, its size, its
// kind) before any is written, and the mark that says the cache is whole is written last. Nothing else from the network is ever stored.
// Opening the page asks the server for index.html. If that names a build the worker has whole, or one
// it fetches whole within PAGE_WAIT, that build is served, an older one too (a rollback); a build still
// on its way is served at a later open, once it is whole. Anything else (no network, a hang, an error
// status, a login page, a build with a file missing or cut short) serves the build opened last.
// A file named by a build (?b=<id>) is only ever that build's. Builds that no open page runs are
// deleted at a later open or activation, but for the one opened last.
// Caches are named by the copy's scope and build: two copies on one server keep their own.
// A module: its pure rules are exported for node's tests, and the site's sw.js is it bundled as a
// classic worker script.
const BUILD = "@BUILD@";
const WHOLE = "midpoints-whole";  // the cache entry written last; it holds when the build became whole
const PAGE_WAIT = 1000;           // ms an open waits for the server's build before it runs the one opened last
const FETCH_WAIT = 30000;         // ms any fetch of the worker's may take before it is given up

// The build an index.html names, or null.
export function build_of_page(text) {
  const m = /<meta name="midpoints-build" content="([0-9a-f]{16})">/.exec(text);
  return m ? m[1] : null;
}

// The files an index.html of build `id` lists: [{ path, size }], midpoints.js first with no size (its
// size is not known when the page is written; it names its build instead). Null if there is no list.
export function files_of_page(text, id) {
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
// other file has its listed size; a PNG starts as one, a page names the build, and no other text
// file is an HTML page.
export function is_build_file(file, bytes, id) {
  const name = file.path.split("?")[0];
  if (name.endsWith(".html")) {
    if (build_of_page(new TextDecoder().decode(bytes)) !== id) return false;
  } else if (name.endsWith(".png")) {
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
  const page_key = (name) => new URL(name || "index.html", scope()).href;
  const PAGES = ["index.html", "gallery.html"];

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

  // What the worker keeps of the pages: the build opened last, the build the server named last, and
  // the build each open page runs
  // (by client id, as the page says or its navigation was answered), in a cache of its own.
  const state_cache = () => caches.open(`midpoints-state ${scope()}`);
  const state_key = () => new URL("midpoints-state", scope()).href;
  const read_state = async () => {
    const kept = await (await state_cache()).match(state_key());
    const state = kept ? await kept.json().catch(() => null) : null;
    return state && typeof state === "object" && state.pages ? state : { last: null, named: null, pages: {} };
  };
  let writing = Promise.resolve();
  const change_state = (change) => (writing = writing.then(async () => {
    const state = await read_state();
    change(state);
    await (await state_cache()).put(state_key(), new Response(JSON.stringify(state)));
  }).catch(() => {}));

  // Deletes the builds of this scope that no open page runs, but for the one opened last and the one
  // the server named last (fetched whole for an open to come).
  const tidy = async () => {
    await writing;
    const open = new Set((await self.clients.matchAll({ type: "window", includeUncontrolled: true })).map((c) => c.id));
    await change_state((state) => {
      for (const id of Object.keys(state.pages)) if (!open.has(id)) delete state.pages[id];
    });
    const state = await read_state();
    const keep = new Set([state.last, state.named, ...Object.values(state.pages)]);
    const names = (await caches.keys()).filter((n) => n.startsWith(prefix()) && !keep.has(n.slice(prefix().length)));
    await Promise.all(names.map((n) => caches.delete(n)));
  };

  // A fetch that gives up after FETCH_WAIT, so that a hung server holds nothing for good.
  const fetch_within = (request, options) => {
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), FETCH_WAIT);
    return fetch(request, Object.assign({ signal: stop.signal }, options)).finally(() => clearTimeout(timer));
  };

  // Fetches build `id` from the server and keeps it if every file is that build's; true if it is
  // whole now. One fetch per build at a time.
  const fetching = new Map();
  const fetch_build = (id) => {
    if (!fetching.has(id)) {
      fetching.set(id, (async () => {
        const get = async (path, cache) => {
          const response = await fetch_within(new URL(path, scope()), { cache });
          if (!response.ok) throw new Error(path + ": " + response.status);
          return new Uint8Array(await response.arrayBuffer());
        };
        const page = await get("index.html", "reload");
        const text = new TextDecoder().decode(page);
        const files = build_of_page(text) === id && files_of_page(text, id);
        if (!files) throw new Error("index.html is not build " + id);
        // A file named by the build (?b=) may come from the HTTP cache, where the page has just
        // fetched it, when it passes the checks; one that does not, and every other, from the server.
        const bodies = await Promise.all(files.map(async (file) => {
          const named = file.path.endsWith("?b=" + id);
          let bytes = await get(file.path, named ? "default" : "reload");
          if (named && !is_build_file(file, bytes, id)) bytes = await get(file.path, "reload");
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

  // The build the server names, once it is whole here: { id, cache }, or null where there is none.
  const build_from_network = async (request) => {
    const response = await fetch_within(request, { cache: "no-cache" });
    if (!response.ok) return null;
    const id = build_of_page(await response.text());
    if (!id) return null;
    const build = (await whole_build(id)) || ((await fetch_build(id)) && (await whole_build(id)));
    if (build) await change_state((state) => { state.named = build.id; });
    return build;
  };

  // Serves a page of a build and keeps that it was opened, and by which page.
  const serve = async (build, client, name) => {
    const page = await build.cache.match(page_key(name));
    if (!page) return null;
    await change_state((state) => {
      state.last = build.id;
      if (client) state.pages[client] = build.id;
    });
    return page;
  };

  // The page within PAGE_WAIT: the server's build where it is whole by then, else the one opened last.
  // The builds no open page runs are tidied once the server's build is known and the page is served.
  const open_page = (event, name) => {
    const fresh = build_from_network(event.request).catch(() => null);
    const client = event.resultingClientId;
    const page = (async () => {
      const build = await Promise.race([fresh, new Promise((r) => setTimeout(() => r(null), PAGE_WAIT))]);
      const served = build && (await serve(build, client, name));
      if (served) return served;
      const builds = await whole_builds(), last = (await read_state()).last;
      for (const kept of [...builds.filter((b) => b.id === last), ...builds]) {
        const kept_page = await serve(kept, client, name);
        if (kept_page) return kept_page;
      }
      return fetch(event.request);
    })();
    event.waitUntil(Promise.all([page.catch(() => null), fresh]).then(() => tidy()).catch(() => {}));
    return page;
  };

  // A file named by a build (?b=<id>) comes from that build alone: kept, or fetched and checked
  // against its kept list; where its list is not kept, it is refused. Any other file comes from the
  // newest whole build that holds it, else from the network, not stored.
  const open_file = async (request) => {
    const id = new URL(request.url).searchParams.get("b");
    if (id !== null) {
      const build = await whole_build(id);
      const kept = build && (await build.cache.match(request));
      if (kept) return kept;
      const page = build && (await build.cache.match(page_key()));
      const path = request.url.slice(scope().length);
      const file = page && (files_of_page(await page.text(), id) || []).find((f) => f.path === path);
      if (file) {
        const response = await fetch_within(request, { cache: "reload" }).catch(() => null);
        const bytes = response && response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
        if (bytes && is_build_file(file, bytes, id)) return new Response(bytes, { headers: { "content-type": type_of(path) } });
      }
      return new Response("", { status: 404, statusText: "not this build's" });
    }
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

  // Only this scope's builds are tidied: another copy on the same server keeps its own.
  self.addEventListener("activate", (event) => event.waitUntil((async () => {
    await change_state((state) => { if (!state.last) state.last = BUILD; });
    await tidy();
    await self.clients.claim();
  })()));

  // A page says which build it runs.
  self.addEventListener("message", (event) => {
    const id = event.data && event.data.build, client = event.source && event.source.id;
    if (typeof id === "string" && /^[0-9a-f]{16}$/.test(id) && client) change_state((state) => { state.pages[client] = id; });
  });

  self.addEventListener("fetch", (event) => {
    const request = event.request, url = new URL(request.url);
    if (request.method !== "GET" || !url.href.startsWith(scope())) return;
    const path = url.pathname, root = new URL(scope()).pathname;
    const page = path === root ? "index.html" : PAGES.find((p) => path === root + p);
    if (request.mode === "navigate" && page) {
      event.respondWith(open_page(event, page));
    } else {
      event.respondWith(open_file(request));
    }
  });
}

