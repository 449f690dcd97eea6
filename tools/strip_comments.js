// Copies the site's page, scripts and style sheet into it without their comments and indentation: they are
// for the reader of the sources, and every byte of the site is fetched by forty tablets at once. Line
// breaks stay where they were, so that a browser's error names the source's line. A script's leading
// comments stay where they name a licence; its tokens are checked to be exactly the source's, so nothing
// else changes.
//   node strip_comments.js OUT_DIR FILE...
"use strict";
const fs = require("fs");
const path = require("path");
const acorn = require("acorn");

const PARSE = { ecmaVersion: "latest", sourceType: "script" };

// The comments' ranges in a script, found by the parser, so that strings and regular expressions
// holding "//" or "/*" are left alone; those before its first token are kept where one names a licence.
function script_comments(text) {
  const ranges = [];
  const program = acorn.parse(text, Object.assign({ onComment: (block, body, start, end) => ranges.push([start, end]) }, PARSE));
  const first = program.body.length ? program.body[0].start : text.length;
  const licence = /licen[cs]e/i.test(text.slice(0, first));
  return ranges.filter(([, end]) => !licence || end > first);
}

// A style sheet's comments, outside its strings.
function style_comments(text) {
  const ranges = [];
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === '"' || c === "'") {
      for (i++; i < text.length && text[i] !== c; i++) if (text[i] === "\\") i++;
    } else if (c === "/" && text[i + 1] === "*") {
      const end = text.indexOf("*/", i + 2);
      if (end < 0) throw new Error("an unclosed comment");
      ranges.push([i, end + 2]);
      i = end + 1;
    }
  }
  return ranges;
}

// A page's comments: the page holds no script or style of its own, so every "<!--" opens one.
function page_comments(text) {
  const ranges = [];
  for (let at = text.indexOf("<!--"); at >= 0; at = text.indexOf("<!--", at)) {
    const end = text.indexOf("-->", at + 4);
    if (end < 0) throw new Error("an unclosed comment");
    ranges.push([at, end + 3]);
    at = end + 3;
  }
  return ranges;
}

// The text without the ranges, each keeping its line breaks, and every line without the blanks that
// begin and end it.
function without(text, ranges) {
  let out = "", at = 0;
  for (const [start, end] of ranges) {
    out += text.slice(at, start) + text.slice(start, end).replace(/[^\n]/g, "");
    at = end;
  }
  out += text.slice(at);
  return out.split("\n").map((line) => line.trim()).join("\n");
}

// A script's tokens, each its kind and its text.
const tokens = (text) => [...acorn.tokenizer(text, PARSE)].map((t) => t.type.label + " " + text.slice(t.start, t.end));

// kind: "script", "style" or "page".
function strip(text, kind) {
  if (kind === "style") return without(text, style_comments(text));
  if (kind === "page") return without(text, page_comments(text));
  const out = without(text, script_comments(text));
  const before = tokens(text), after = tokens(out);
  if (before.length !== after.length || before.some((t, i) => t !== after[i])) throw new Error("stripping changed the script");
  return out;
}

if (require.main === module) {
  const [out_dir, ...files] = process.argv.slice(2);
  for (const file of files) {
    const kind = file.endsWith(".css") ? "style" : file.endsWith(".html") ? "page" : "script";
    fs.writeFileSync(path.join(out_dir, path.basename(file)), strip(fs.readFileSync(file, "utf8"), kind));
  }
}
module.exports = { strip };
