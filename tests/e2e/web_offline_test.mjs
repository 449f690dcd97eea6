// The offline copy and updates under bad networks, in headless Chromium, with a school server of the
// test's own: it sends a 30-day-old Last-Modified and no Cache-Control (the default of common web
// servers), and on the test's word answers everything with a login page, fails or cuts short the
// script, or drops every connection. Two builds are made from the one built here, as the build
// stamps them. Also the page's Content-Security-Policy, over http and from file://.
//   node web_offline_test.mjs SITE_DIR RENDER_FRAME
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { pathToFileURL } from "node:url";
import { PNG } from "pngjs";

import { check, finish, injectForbidden, launch, settleOn, site, tool } from "./web_common.mjs";

// --- Two builds: the one built here (A), and one with a script of its own (B).
const buildOf = (dir) => /<meta name="midpoints-build" content="([0-9a-f]{16})">/.exec(readFileSync(join(dir, "index.html"), "utf8"))[1];
const A = buildOf(site);
const scratch = mkdtempSync(join(tmpdir(), "midpoints-offline-"));
function makeBuild(name) {
  const dir = join(scratch, name);
  cpSync(site, dir, { recursive: true });
  // A script marked apart, under an id of its own, written after the rest of it as the build writes it.
  const script = readFileSync(join(dir, "midpoints.js"), "utf8").replace(`\nvar midpoints_build = "${A}";\n`, "") +
                 `\nvar midpoints_mark = "${name}";\n`;
  const id = createHash("sha256").update(script).digest("hex").slice(0, 16);
  writeFileSync(join(dir, "midpoints.js"), script + `\nvar midpoints_build = "${id}";\n`);
  for (const file of ["index.html", "sw.js", "gallery.html", "gallery.js"]) {
    writeFileSync(join(dir, file), readFileSync(join(dir, file), "utf8").replaceAll(A, id));
  }
  return { dir, id };
}
const a = { dir: site, id: A }, b = makeBuild("B");
// A build that differs from A in one file alone, as the build stamps it: a new id for the whole build,
// that file's listed size, and the script otherwise A's.
function makeBuildOf(name, file, change) {
  const dir = join(scratch, name);
  cpSync(site, dir, { recursive: true });
  writeFileSync(join(dir, file), change(readFileSync(join(dir, file))));
  const id = createHash("sha256").update(name + readFileSync(join(dir, file))).digest("hex").slice(0, 16);
  const size = readFileSync(join(dir, file)).length;
  writeFileSync(join(dir, "midpoints.js"), readFileSync(join(dir, "midpoints.js"), "utf8").replace(`"${A}"`, `"${id}"`));
  for (const page of ["index.html", "sw.js", "gallery.html", "gallery.js"]) {
    let text = readFileSync(join(dir, page), "utf8").replaceAll(A, id);
    text = text.replace(new RegExp(`(${file.replace(".", "\\.")}(\\?b=${id})?):[0-9]+`), `$1:${size}`);
    writeFileSync(join(dir, page), text);
  }
  return { dir, id };
}

// --- The school's server: a folder per copy, and what the network does to each request.
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };
const old = new Date(Date.now() - 30 * 86400e3).toUTCString();
const net = { copies: {}, mode: "good", script: null, cutOnce: null, log: [] };
const LOGIN = "<!doctype html><h1>Login to Wi-Fi</h1>";
const server = createServer((req, res) => {
  if (net.mode === "down") return req.socket.destroy();
  if (net.mode === "hang") return;  // never answers
  if (net.mode === "login") return res.writeHead(200, { "content-type": "text/html" }).end(LOGIN);
  const url = new URL(req.url, "http://school/");
  const prefix = Object.keys(net.copies).find((p) => url.pathname.startsWith(p));
  if (!prefix) return res.writeHead(404).end();
  const name = url.pathname.slice(prefix.length) || "index.html";
  net.log.push(url.pathname + url.search);
  let body;
  try { body = readFileSync(join(net.copies[prefix], name)); } catch { return res.writeHead(404).end(); }
  const head = { "content-type": types[extname(name)] || "application/octet-stream", "last-modified": old };
  if (name === "midpoints.js" && net.script === "cut") body = body.subarray(0, body.length >> 1);
  else if (name === net.cutOnce) { net.cutOnce = null; body = body.subarray(0, body.length >> 1); }
  else if (name === "midpoints.js" && net.script) return res.writeHead(net.script, head).end("error " + net.script);
  res.writeHead(200, head).end(body);
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await launch();
const build = (p) => p.evaluate(() => ({ script: window.midpoints_build, mark: window.midpoints_mark || "A",
  page: document.querySelector('meta[name="midpoints-build"]').content }));
const nameOf = (want) => (want === b ? "B" : want === a ? "A" : want.id);
// The page runs build `want` whole: its own page and script, and the first frame.
async function runs(p, want, what) {
  await p.waitForFunction(() => window.midpoints_build, null, { timeout: 10000 }).catch(() => {});
  const got = await build(p).catch(() => ({}));
  if (check(got.page === want.id && got.script === want.id && got.mark === (want === b ? "B" : "A"),
            `${what}: runs build ${nameOf(want)} whole (page ${got.page}, script ${got.script}, mark ${got.mark})`)) {
    await settleOn("", `${what}: the first frame`, p);
  }
}
// A pupil's tablet after one good visit: the worker has its build and serves the page.
async function visited(url) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, acceptDownloads: true });
  const p = await context.newPage();
  await p.goto(url).catch(() => {});
  await p.evaluate(() => navigator.serviceWorker.ready);
  await p.reload().catch(() => {});
  check(await p.evaluate(() => !!navigator.serviceWorker.controller), `${url}: after one visit the worker serves the page`);
  return { context, p };
}
// No network, and nothing in the browser's HTTP cache (an old Last-Modified keeps files "fresh" there
// for days, which would hide what the worker keeps): only the worker's copy can open the page.
async function offline(p) {
  net.mode = "down";
  const cdp = await p.context().newCDPSession(p);
  await cdp.send("Network.clearBrowserCache");
  await cdp.detach();
}
const cachedPages = (p) => p.evaluate(async () => {
  const out = [];
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    for (const key of await cache.keys()) out.push({ name, url: key.url, text: await (await cache.match(key)).text() });
  }
  return out;
});

// --- A reload of an open tab after a new build arrives runs the new build, reload after reload; with
// the worker and without one (a browser that allows none).
for (const workers of ["allow", "block"]) {
  net.copies = { "/m/": a.dir };
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, serviceWorkers: workers });
  const p = await context.newPage();
  await p.goto(origin + "/m/").catch(() => {});
  if (workers === "allow") await p.evaluate(() => navigator.serviceWorker.ready);
  await p.reload().catch(() => {});
  await runs(p, a, `workers ${workers}: before the update`);
  net.copies = { "/m/": b.dir };
  for (let i = 1; i <= 3; i++) {
    await p.reload().catch(() => {});
    await runs(p, b, `workers ${workers}: reload ${i} after the update`);
  }
  await context.close();
}

// --- A login page for every request never replaces the app, online or offline; the app recovers.
{
  net.copies = { "/m/": a.dir };
  const { context, p } = await visited(origin + "/m/");
  net.mode = "login";
  await p.reload().catch(() => {});
  await runs(p, a, "every answer a login page: a reload");
  const q = await context.newPage();
  await q.goto(origin + "/m/").catch(() => {});
  await runs(q, a, "every answer a login page: a new tab");
  await offline(q);
  await q.reload().catch(() => {});
  await runs(q, a, "the login page, then no network");
  // Offline, the card is still made: its QR code's encoder comes from the kept build.
  const [carded] = await Promise.all([q.waitForEvent("download", { timeout: 10000 }).catch(() => null),
                                      (await tool(q, "card")).click()]);
  const card = carded && PNG.sync.read(readFileSync(await carded.path()));
  check(!!card && card.width === 1280 && card.height === 960, `no network: 「カード」 saves a 1280x960 card (${card && card.width}x${card && card.height})`);
  check(!(await cachedPages(q)).some((e) => e.text.includes("Login to Wi-Fi")), "no login page is kept in any cache");
  net.mode = "good";
  net.copies = { "/m/": b.dir };
  await q.reload().catch(() => {});
  await runs(q, b, "the network back with a new build: the next open");
  await context.close();
}

// --- A half-done update (the new page and worker, the script missing, failing or cut short) runs the
// last whole build, online and offline, and keeps it as it was; once the script is there, the new one.
for (const fault of [404, 500, "cut"]) {
  net.mode = "good";
  net.script = null;
  net.copies = { "/m/": a.dir };
  const { context, p } = await visited(origin + "/m/");
  net.copies = { "/m/": b.dir };
  net.script = fault;
  const q = await context.newPage();
  await q.goto(origin + "/m/").catch(() => {});
  await runs(q, a, `the new build's script ${fault}: a new tab`);
  await q.reload().catch(() => {});
  await runs(q, a, `the new build's script ${fault}: a reload`);
  await offline(q);
  await q.reload().catch(() => {});
  await runs(q, a, `the new build's script ${fault}, then no network`);
  const pages = (await cachedPages(q)).filter((e) => e.url.endsWith("/m/index.html"));
  check(pages.length === 1 && pages[0].text.includes(`content="${a.id}"`) && pages[0].name.endsWith(a.id),
        `the script ${fault}: the one kept page is build A's, in build A's cache (${pages.map((e) => e.name)})`);
  net.mode = "good";
  net.script = null;
  await q.reload().catch(() => {});
  await runs(q, b, `the script ${fault} mended: the next open`);
  await p.close();
  await context.close();
}

// --- A new build that differs in one file alone (the style sheet, an icon, the manifest) reaches an
// installed copy: at that open or a later one.
for (const [file, change] of [["page.css", (t) => Buffer.concat([t, Buffer.from("\n/* new */\n")])],
                              ["midpoints-64.png", (t) => Buffer.concat([t, Buffer.from([0])])],
                              ["manifest.webmanifest", (t) => Buffer.from(t.toString().replace("{", '{"id": "new", '))]]) {
  net.mode = "good";
  net.copies = { "/m/": a.dir };
  const c = makeBuildOf("only-" + file, file, change);
  const { context, p } = await visited(origin + "/m/");
  net.copies = { "/m/": c.dir };
  let got = null;
  for (let open = 1; open <= 3 && !(got && got.page === c.id); open++) {
    await p.reload().catch(() => {});
    await p.waitForFunction(() => window.midpoints_build, null, { timeout: 10000 }).catch(() => {});
    got = await build(p).catch(() => null);
  }
  check(got && got.page === c.id && got.script === c.id, `only ${file} changed: the new build arrives (${got && got.page}, ${c.id})`);
  await context.close();
}

// --- Rollback: online the server's build runs, an older one too; offline, the build opened last.
{
  net.mode = "good";
  net.copies = { "/m/": a.dir };
  const { context, p } = await visited(origin + "/m/");
  const opened = async (want, what) => {
    for (let open = 1; open <= 3; open++) {
      await p.reload().catch(() => {});
      await p.waitForFunction(() => window.midpoints_build, null, { timeout: 10000 }).catch(() => {});
      if ((await build(p).catch(() => ({}))).page === want.id) break;
    }
    await runs(p, want, what);
  };
  net.copies = { "/m/": b.dir };
  await opened(b, "B put on the server");
  net.copies = { "/m/": a.dir };
  await opened(a, "A put back: online, A");
  await offline(p);
  for (let i = 1; i <= 2; i++) {
    await p.reload().catch(() => {});
    await runs(p, a, `A put back, then offline: reload ${i}`);
  }
  net.mode = "good";
  await context.close();
}

// --- Two tabs across an update: the old tab's files stay its own build's, online and offline; a
// file named by a build the worker does not keep is refused, never another build's.
{
  net.mode = "good";
  net.copies = { "/m/": a.dir };
  const { context, p } = await visited(origin + "/m/");
  net.copies = { "/m/": b.dir };
  const q = await context.newPage();
  for (let open = 1; open <= 3; open++) {
    await q.goto(origin + "/m/").catch(() => {});
    await q.waitForFunction(() => window.midpoints_build, null, { timeout: 10000 }).catch(() => {});
    if ((await build(q).catch(() => ({}))).page === b.id) break;
  }
  await runs(q, b, "two tabs: the new tab");
  const own = (tab, id) => tab.evaluate(async (id) => {
    const r = await fetch("qrcode.js?b=" + id);
    return { status: r.status, size: (await r.arrayBuffer()).byteLength };
  }, id);
  const qrSize = readFileSync(join(a.dir, "qrcode.js")).length;
  let got = await own(p, a.id);
  check(got.status === 200 && got.size === qrSize, `two tabs: the old tab's file is its own build's (${JSON.stringify(got)})`);
  got = await own(p, "0123456789abcdef");
  check(got.status === 404, `a file of a build not kept is refused (${got.status})`);
  await offline(q);
  got = await own(p, a.id);
  check(got.status === 200 && got.size === qrSize, `two tabs, offline: the old tab's file still its own build's (${JSON.stringify(got)})`);
  await q.reload().catch(() => {});
  await runs(q, b, "two tabs, offline: the new tab reloads the build opened last");
  net.mode = "good";
  await context.close();
}

// --- A server that hangs: every open serves the kept build within 1.5 s of navigation, the worker's
// start included, and the opens after it are no slower.
{
  net.mode = "good";
  net.copies = { "/m/": a.dir };
  const { context, p } = await visited(origin + "/m/");
  await p.close();
  net.mode = "hang";
  const times = [];
  for (let open = 1; open <= 4; open++) {
    const q = await context.newPage();
    const started = Date.now();
    await q.goto(origin + "/m/", { waitUntil: "commit", timeout: 10000 }).catch(() => {});
    times.push(Date.now() - started);
    await runs(q, a, `a hung server: open ${open}`);
    await q.close();
  }
  check(times.every((t) => t < 1500), `a hung server: each open within 1.5 s of navigation (${times.join(", ")} ms)`);
  net.mode = "good";
  await context.close();
}

// --- Two copies of different builds on one server keep their own offline copies.
{
  net.copies = { "/a/": a.dir, "/b/": b.dir };
  const { context, p } = await visited(origin + "/a/");
  await p.goto(origin + "/b/").catch(() => {});
  await p.evaluate(() => navigator.serviceWorker.ready);
  await p.reload().catch(() => {});
  await runs(p, b, "/b/ beside /a/");
  await offline(p);
  for (const [path, want] of [["/a/", a], ["/b/", b]]) {
    await p.goto(origin + path).catch(() => {});
    await runs(p, want, `no network: ${path}`);
  }
  const names = (await p.evaluate(() => caches.keys())).filter((n) => n.startsWith("midpoints ")).sort();
  check(names.length === 2 && names[0].includes(`/a/ ${a.id}`) && names[1].includes(`/b/ ${b.id}`),
        `each copy's cache is named by its scope and build: ${names}`);
  net.mode = "good";
  await context.close();
}

// --- A first visit fetches each file once: the worker takes the files the page has just fetched,
// named by the build, from the HTTP cache, where they pass its checks. One that does not (cut short
// there) it fetches again from the server, and the build is whole all the same.
{
  for (const [prefix, cut] of [["/once/", null], ["/cut/", "page.css"]]) {
    net.copies[prefix] = a.dir;
    net.log = [];
    net.cutOnce = cut;
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    const p = await context.newPage();
    await p.goto(origin + prefix);
    await p.evaluate(() => navigator.serviceWorker.ready);
    await p.waitForTimeout(500);
    const count = (file) => net.log.filter((l) => l === prefix + file + "?b=" + A).length;
    const named = ["midpoints.js", "page.css", "start.js", "qrcode.js"].map((f) => `${f} ${count(f)}`).join(", ");
    check(named === (cut ? "midpoints.js 1, page.css 2, start.js 1, qrcode.js 1" : "midpoints.js 1, page.css 1, start.js 1, qrcode.js 1"),
          `${prefix}: a first visit fetches each file the build names once${cut ? ", and again the one cut short" : ""} (${named})`);
    await offline(p);
    await p.reload().catch(() => {});
    await runs(p, a, `${prefix}: then offline`);
    net.mode = "good";
    await context.close();
  }
}

// --- The Content-Security-Policy: the page works with it, over http and from file://, breaks none of
// its own rules (the QR code's encoder and the picture included), and an injected script runs nowhere.
for (const [where, url] of [["http", origin + "/m/"], ["file://", pathToFileURL(join(site, "index.html")).href]]) {
  net.copies = { "/m/": a.dir };
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, acceptDownloads: true });
  await context.addInitScript(() => {
    window.violations = [];
    document.addEventListener("securitypolicyviolation", (e) => window.violations.push(e.violatedDirective + " " + e.blockedURI));
  });
  const p = await context.newPage();
  await p.goto(url).catch(() => {});
  await runs(p, a, `${where}: with its policy`);
  await (await tool(p, "qr")).click();
  await p.waitForSelector("#qr-code svg", { timeout: 5000 }).catch(() => {});
  check(await p.locator("#qr-code svg").count() === 1, `${where}: the QR view shows its code`);
  const shown = await p.locator("#qr-view .build").textContent();
  check(shown === `版 ${a.id}`, `${where}: the QR view shows the build (${shown})`);
  await p.locator("#qr-close").click();
  await Promise.all([p.waitForEvent("download", { timeout: 5000 }).catch(() => null), (await tool(p, "save")).click()]);
  const injected = await p.evaluate(`new Promise(${injectForbidden})`);
  check(injected.ran === null && !injected.styled, `${where}: an injected script, handler and style do nothing (${JSON.stringify(injected)})`);
  const violations = await p.evaluate(() => window.violations);
  check(violations.length === 3, `${where}: only the injected three broke the policy: ${violations.join("; ")}`);
  await context.close();
}

await browser.close();
server.close();
finish();
