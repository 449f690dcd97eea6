// The site's scripts and style sheet lose their comments and indentation and nothing else: strings
// and regular expressions that look like comments stay, a licence before the first token stays, and
// every line stays on its line.
import test from "node:test";
import assert from "node:assert";
import { createRequire } from "node:module";
const { strip } = createRequire(import.meta.url)("../../tools/strip_comments.js");

test("comments go, look-alikes stay, lines keep their places", () => {
  for (const [input, style, want] of [
    ["const a = 1; // one\nconst b = 2;", "script", "const a = 1;\nconst b = 2;"],
    ["x();\n/* two\n   lines */\ny();", "script", "x();\n\n\ny();"],
    ["// Licence: MIT\n// (c) someone\nvar q = 1; // why\n  if (q) {\n    q = 2;\n  }", "script", "// Licence: MIT\n// (c) someone\nvar q = 1;\nif (q) {\nq = 2;\n}"],
    ['const u = "http://x/*y*/"; const r = /\\/\\//g;', false, 'const u = "http://x/*y*/"; const r = /\\/\\//g;'],
    ["const t = `a // b ${c /* d */}`;", "script", "const t = `a // b ${c }`;"],
    ["a { b: c; } /* why */\n  d { content: \"/* kept */\"; }", "style", "a { b: c; }\nd { content: \"/* kept */\"; }"],
    ["e { f: url('x//y'); } /* 1 */ /* 2 */", "style", "e { f: url('x//y'); }"],
    ["<head>\n  <!-- why,\n       on two lines -->\n  <meta charset=\"utf-8\">", "page", "<head>\n\n\n<meta charset=\"utf-8\">"],
  ]) {
    assert.strictEqual(strip(input, style), want, JSON.stringify(input));
  }
});

test("a script that does not parse, one whose text would change, or a style sheet with an unclosed comment, is refused", () => {
  assert.throws(() => strip("const = ;", "script"));
  // A template literal's lines are its own text: trimming them would change the script.
  assert.throws(() => strip("const t = `a\n  b`;", "script"), /changed/);
  assert.throws(() => strip("a { } /* open", "style"));
  assert.throws(() => strip("<p>a <!-- open", "page"));
});
