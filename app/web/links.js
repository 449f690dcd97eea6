// Figure links: the figure and the aids after the address's #, as #A=<x>,<y>&B=...&C=...&D=...&aids=<letters>.
// Reading one gives the key texts that lead there from the first figure; writing one follows the
// figure shown. The program's facts (page.facts) say its first figure, its step and its aids'
// letters: { first: four [x, y], step, letters }. Pure functions, tested without a browser; written
// without destructuring (see page.js).
var MidpointsLinks = (function () {
  "use strict";
  const NAMES = ["A", "B", "C", "D"], LIMIT = 100000;
  const bad = (error) => ({ ok: false, error });
  const full_width = (n) => String(n).replace(/[0-9]/g, (c) => String.fromCharCode(0xFF10 + Number(c)));

  // { ok, vertices (four [x, y], or null for the first figure), aids } or { ok: false, error }: what is
  // wrong, in Japanese. A bad address applies nothing.
  function parse(hash, facts) {
    const text = hash.replace(/^#/, "");
    if (!text) return { ok: true, vertices: null, aids: "" };
    const vertices = [null, null, null, null];
    let aids = null;
    for (const part of text.split("&")) {
      const eq = part.indexOf("=");
      const key = eq < 0 ? part : part.slice(0, eq), value = eq < 0 ? null : part.slice(eq + 1);
      const v = NAMES.indexOf(key);
      if (v >= 0) {
        if (vertices[v]) return bad("アドレスに点" + "ＡＢＣＤ"[v] + "が二度書かれています。");
        const xy = value === null ? [] : value.split(",");
        if (xy.length !== 2 || !xy.every((c) => /^-?(0|[1-9][0-9]*)$/.test(c)))
          return bad("アドレスの点" + "ＡＢＣＤ"[v] + "の座標が整数ではありません。");
        const n = xy.map(Number);
        if (n.some((c) => c % facts.step !== 0)) return bad("アドレスの点" + "ＡＢＣＤ"[v] + "の座標が" + full_width(facts.step) + "の倍数ではありません。");
        if (n.some((c) => Math.abs(c) > LIMIT)) return bad("アドレスの点" + "ＡＢＣＤ"[v] + "の座標が大きすぎます。");
        vertices[v] = n;
      } else if (key === "aids") {
        if (aids !== null) return bad("アドレスに aids が二度書かれています。");
        if (value === null || [...value].some((c) => !facts.letters.includes(c))) return bad("アドレスの aids に知らない文字があります。");
        if (new Set(value).size !== value.length) return bad("アドレスの aids に同じ文字が二度あります。");
        aids = value;
      } else {
        return bad("アドレスに知らない項目「" + key + "」があります。");
      }
    }
    const given = vertices.filter((v) => v).length;
    if (given && given < 4) return bad("アドレスに点" + NAMES.filter((n, i) => !vertices[i]).map((n) => "ＡＢＣＤ"[NAMES.indexOf(n)]).join("、") + "がありません。");
    return { ok: true, vertices: given ? vertices : null, aids: aids || "" };
  }

  // The page's events that lead from the first figure there, one key each: the on-screen move keys of
  // each vertex, then the aids' keys.
  function events(link, facts) {
    const out = [];
    if (link.vertices) {
      link.vertices.forEach((v, i) => {
        const dx = (v[0] - facts.first[i][0]) / facts.step, dy = (v[1] - facts.first[i][1]) / facts.step;
        for (let k = 0; k < Math.abs(dx); k++) out.push(["B", i, Math.sign(dx), 0].join("\t"));
        for (let k = 0; k < Math.abs(dy); k++) out.push(["B", i, 0, Math.sign(dy)].join("\t"));
      });
    }
    for (const a of facts.letters) if (link.aids.includes(a)) out.push("T\t" + a);
    return out;
  }

  // The address's part after # for the figure shown and the aids on ("TS"); only the aids where a
  // vertex stands beyond the links' range.
  function hash(vertices, aids, facts) {
    const on = [...facts.letters].filter((a) => aids.includes(a)).join("");
    if (vertices.some((v) => Math.abs(v[0]) > LIMIT || Math.abs(v[1]) > LIMIT)) return "#aids=" + on;
    return "#" + vertices.map((v, i) => NAMES[i] + "=" + v[0] + "," + v[1]).join("&") + "&aids=" + on;
  }

  return { parse, events, hash };
})();
if (typeof module !== "undefined") module.exports = MidpointsLinks;
