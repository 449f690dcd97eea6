// The page's own words, written as the screen texts write: full-width figures, the vertices that
// moved, and a moment in local time. Pure; tested without a browser.
var MidpointsText = (function () {
  "use strict";

  // Full-width figures: 「５００，－３４０」.
  function full_width(n) {
    return String(n).replace(/[0-9-]/g, (c) => (c === "-" ? "－" : String.fromCharCode(0xFF10 + Number(c))));
  }

  // What the live region says of the vertices that moved, A to D: 「点Ｃ　５００，３４０」.
  function moved(before, now) {
    const names = ["Ａ", "Ｂ", "Ｃ", "Ｄ"], out = [];
    for (let i = 0; i < 4; i++) {
      if (before && before[i][0] === now[i][0] && before[i][1] === now[i][1]) continue;
      out.push("点" + names[i] + "　" + full_width(now[i][0]) + "，" + full_width(now[i][1]));
    }
    return out;
  }

  // A moment's parts in local time, each two figures (the year four).
  function parts(d) {
    const two = (n) => String(n).padStart(2, "0");
    return { year: String(d.getFullYear()), month: two(d.getMonth() + 1), day: two(d.getDate()), hour: two(d.getHours()),
             minute: two(d.getMinutes()), second: two(d.getSeconds()) };
  }

  // "YYYY-MM-DD HH:MM", as the card writes its date.
  function minute(d) {
    const p = parts(d);
    return p.year + "-" + p.month + "-" + p.day + " " + p.hour + ":" + p.minute;
  }

  // "YYYYMMDD-HHMMSS", as a saved picture's name carries it.
  function stamp(d) {
    const p = parts(d);
    return p.year + p.month + p.day + "-" + p.hour + p.minute + p.second;
  }

  return { full_width, moved, minute, stamp };
})();
if (typeof module !== "undefined") module.exports = MidpointsText;
