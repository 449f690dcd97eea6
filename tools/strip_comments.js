// Copies the page's own scripts and style sheet into the site without their comments: they are for
// the reader of the sources, and every byte of the site is fetched by forty tablets at once. Line
// breaks stay where they were, so that a browser's error names the source's line.
//   node strip_comments.js OUT_DIR FILE...
"use strict";
const fs = require("fs");
const path = require("path");
const acorn = require("acorn");

// The comments' ranges in a script, found by the parser, so that strings and regular expressions
// holding "//" or "/*" are left alone.
function script_comments(text) {
  const ranges = [];
  acorn.parse(text, { ecmaVersion: "latest", sourceType: "script", onComment: (block, body, start, end) => ranges.push([start, end]) });
  return ranges;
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

// The text without the ranges, each keeping its line breaks, and without trailing blanks.
function without(text, ranges) {
  let out = "", at = 0;
  for (const [start, end] of ranges) {
    out += text.slice(at, start) + text.slice(start, end).replace(/[^\n]/g, "");
    at = end;
  }
  out += text.slice(at);
  return out.split("\n").map((line) => line.trimEnd()).join("\n");
}

const strip = (text, style) => without(text, style ? style_comments(text) : script_comments(text));

if (require.main === module) {
  const [out_dir, ...files] = process.argv.slice(2);
  for (const file of files) {
    fs.writeFileSync(path.join(out_dir, path.basename(file)), strip(fs.readFileSync(file, "utf8"), file.endsWith(".css")));
  }
}
module.exports = { strip };
