// The site's scripts and style sheet lose their comments and nothing else: strings and regular
// expressions that look like comments stay, and every line stays on its line.
const test = require("node:test");
const assert = require("node:assert");
const { strip } = require("../../tools/strip_comments.js");

test("comments go, look-alikes stay, lines keep their places", () => {
  for (const [input, style, want] of [
    ["const a = 1; // one\nconst b = 2;", false, "const a = 1;\nconst b = 2;"],
    ["/* two\n   lines */\nx();", false, "\n\nx();"],
    ['const u = "http://x/*y*/"; const r = /\\/\\//g;', false, 'const u = "http://x/*y*/"; const r = /\\/\\//g;'],
    ["const t = `a // b ${c /* d */}`;", false, "const t = `a // b ${c }`;"],
    ["a { b: c; } /* why */\nd { content: \"/* kept */\"; }", true, "a { b: c; }\nd { content: \"/* kept */\"; }"],
    ["e { f: url('x//y'); } /* 1 */ /* 2 */", true, "e { f: url('x//y'); }"],
  ]) {
    assert.strictEqual(strip(input, style), want, JSON.stringify(input));
  }
});

test("a script that does not parse, or a style sheet with an unclosed comment, is refused", () => {
  assert.throws(() => strip("const = ;", false));
  assert.throws(() => strip("a { } /* open", true));
});
