// The page's own words, written as the screen texts write: full-width figures, the vertices that
// moved, and a moment in local time. Pure; tested without a browser.

// Full-width figures: 「５００，－３４０」.
export function full_width(n) {
  return String(n).replace(/[0-9-]/g, (c) => (c === "-" ? "－" : String.fromCharCode(0xFF10 + Number(c))));
}

// What the live region says of the vertices that moved, by their names (the program's): 「点Ｃ　５００，３４０」.
export function moved(before, now, names) {
  const out = [];
  now.forEach((p, i) => {
    if (before && before[i][0] === p[0] && before[i][1] === p[1]) return;
    out.push("点" + names[i] + "　" + full_width(p[0]) + "，" + full_width(p[1]));
  });
  return out;
}

// A moment's parts in local time, each two figures (the year four).
function parts(d) {
  const two = (n) => String(n).padStart(2, "0");
  return { year: String(d.getFullYear()), month: two(d.getMonth() + 1), day: two(d.getDate()), hour: two(d.getHours()),
           minute: two(d.getMinutes()), second: two(d.getSeconds()) };
}

// "YYYY-MM-DD HH:MM", as the card writes its date.
export function minute(d) {
  const p = parts(d);
  return p.year + "-" + p.month + "-" + p.day + " " + p.hour + ":" + p.minute;
}

// "YYYYMMDD-HHMMSS", as a saved picture's name carries it.
export function stamp(d) {
  const p = parts(d);
  return p.year + p.month + p.day + "-" + p.hour + p.minute + p.second;
}
