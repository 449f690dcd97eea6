// The offline copy's rules for what is a build's file: what a page names and lists, and which bytes
// are taken as a listed file. Every case here is what a school network has been seen to send.
import test from "node:test";
import assert from "node:assert";
import * as W from "../../app/web/sw.js";

const ID = "0123456789abcdef";
const page = (files) => `<!doctype html><head><meta charset="utf-8">
<meta name="midpoints-build" content="${ID}">
<meta name="midpoints-files" content="${files}"></head>`;

test("the build a page names", () => {
  const cases = [
    [page(""), ID],
    ["<h1>Login to Wi-Fi</h1>", null],
    ['<meta name="midpoints-build" content="@BUILD@">', null],        // an unstamped page
    ['<meta name="midpoints-build" content="0123456789ABCDEF">', null], // not the stamp's form
    ['<meta name="midpoints-build" content="0123456789abcde">', null],
    ["", null],
  ];
  for (const [text, id] of cases) assert.strictEqual(W.build_of_page(text), id, text);
});

test("the files a page lists: the script first, by its build, then each with its size", () => {
  assert.deepStrictEqual(W.files_of_page(page(`page.css?b=${ID}:3572 midpoints-64.png:482`), ID), [
    { path: `midpoints.js?b=${ID}`, size: null },
    { path: `page.css?b=${ID}`, size: 3572 },
    { path: "midpoints-64.png", size: 482 },
  ]);
  assert.deepStrictEqual(W.files_of_page(page(""), ID), [{ path: `midpoints.js?b=${ID}`, size: null }]);
  for (const bad of ["page.css", "page.css:", ":12", "page.css:-1", "page.css:1.5", "page.css:12x"]) {
    assert.strictEqual(W.files_of_page(page(bad), ID), null, bad);
  }
  assert.strictEqual(W.files_of_page("<h1>Login to Wi-Fi</h1>", ID), null);
});

test("which bytes are taken as the build's file", () => {
  const bytes = (s) => new TextEncoder().encode(s);
  const script = `var Module = {};\nmain();\nvar midpoints_build = "${ID}";\n`;
  const png = Uint8Array.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]);
  const css = "body { margin: 0; }\n";
  const login = "<h1>Login to Wi-Fi</h1>";
  const gallery = `<!doctype html><meta name="midpoints-build" content="${ID}"><h1>みんなの図</h1>`;
  const js = { path: `midpoints.js?b=${ID}`, size: null };
  const cases = [
    [js, bytes(script), true, "the build's script"],
    [js, bytes(script.slice(0, -20)), false, "the script cut short"],
    [js, bytes(script.replace(ID, "fedcba9876543210")), false, "another build's script"],
    [js, bytes(login), false, "a login page in its place"],
    [js, bytes(`<!-- var midpoints_build = "${ID}"; -->`), false, "an HTML page that quotes the id"],
    [{ path: "midpoints-64.png", size: 12 }, png, true, "the icon"],
    [{ path: "midpoints-64.png", size: 13 }, png, false, "an icon of another size"],
    [{ path: "midpoints-64.png", size: login.length }, bytes(login), false, "a page as long as the icon"],
    [{ path: `page.css?b=${ID}`, size: css.length }, bytes(css), true, "the style sheet"],
    [{ path: `page.css?b=${ID}`, size: css.length - 1 }, bytes(css.slice(0, -1)).subarray(0, 5), false, "cut short"],
    [{ path: `page.css?b=${ID}`, size: login.length }, bytes(login), false, "a page as long as the style sheet"],
    [{ path: `page.css?b=${ID}`, size: login.length + 3 }, bytes("\n  " + login), false, "a page after blank lines"],
    [{ path: "manifest.webmanifest", size: 0 }, bytes(""), true, "an empty listed file"],
    [{ path: "gallery.html", size: bytes(gallery).length }, bytes(gallery), true, "the gallery's page"],
    [{ path: "gallery.html", size: bytes(gallery).length }, bytes(gallery.replace(ID, "fedcba9876543210")), false, "another build's gallery"],
    [{ path: "gallery.html", size: login.length }, bytes(login), false, "a login page as long as the gallery"],
    [{ path: "gallery.html", size: bytes(gallery).length + 1 }, bytes(gallery), false, "the gallery of another size"],
  ];
  for (const [file, b, ok, what] of cases) assert.strictEqual(W.is_build_file(file, b, ID), ok, what);
});
