// The build id: one for the whole build, so that a change to any one of its files is a new build that
// reaches installed copies, and the same files always give the same id.
import test from "node:test";
import assert from "node:assert";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";

const stamp = path.join(path.dirname(new URL(import.meta.url).pathname), "../../app/web/stamp.cmake");
const files = {
  "midpoints.js": "var program = 1;",
  "index.html": '<meta name="midpoints-build" content="@BUILD@"><meta name="midpoints-files" content="@FILES@">',
  "sw.js": 'const BUILD = "@BUILD@";',
  "page.css": "body { color: black; }",
  "start.js": "start();",
  "qrcode.js": "qrcode();",
  "manifest.webmanifest": '{"name": "中点四角形"}',
  "midpoints-64.png": "png64",
  "midpoints-192.png": "png192",
  "midpoints-512.png": "png512",
  "gallery.html": '<meta name="midpoints-build" content="@BUILD@">',
  "gallery.css": "main { color: black; }",
  "gallery.js": "gallery();",
  "tiles.js": "var tiles = 1;",
  "jsqr.js": "jsQR();",
};

// The id a site of these files (one changed where given) is stamped with.
function stamped(name, content) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "midpoints-stamp-"));
  for (const [file, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, file), file === name ? content : text);
  execFileSync("cmake", ["-DSITE=" + dir, "-P", stamp]);
  const id = /content="([0-9a-f]{16})"/.exec(fs.readFileSync(path.join(dir, "index.html"), "utf8"))[1];
  assert.ok(fs.readFileSync(path.join(dir, "midpoints.js"), "utf8").endsWith(`\nvar midpoints_build = "${id}";\n`));
  assert.ok(fs.readFileSync(path.join(dir, "sw.js"), "utf8").startsWith(`const BUILD = "${id}";`));
  // The gallery's page and script name the build too, and the page lists the gallery's files.
  assert.ok(fs.readFileSync(path.join(dir, "gallery.html"), "utf8").includes(`content="${id}"`));
  assert.ok(fs.readFileSync(path.join(dir, "gallery.js"), "utf8").endsWith(`\nvar midpoints_build = "${id}";\n`));
  const listed = /name="midpoints-files" content="([^"]*)"/.exec(fs.readFileSync(path.join(dir, "index.html"), "utf8"))[1];
  for (const f of [`gallery.html:${fs.statSync(path.join(dir, "gallery.html")).size}`, `tiles.js?b=${id}:`, `jsqr.js?b=${id}:`, `gallery.js?b=${id}:`])
    assert.ok(listed.includes(f), f + " is listed");
  fs.rmSync(dir, { recursive: true });
  return id;
}

test("every file of the build is in its id", () => {
  const base = stamped();
  assert.strictEqual(stamped(), base, "the same files, the same id");
  for (const name of Object.keys(files)) assert.notStrictEqual(stamped(name, files[name] + " "), base, name + " changed, a new id");
});
