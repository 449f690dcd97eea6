// The collection kept on this device: the figures' links alone, never a name, in localStorage under
// a key of this copy of the site, so that copies at /a/ and /b/ keep their own; and what the last
// clearing emptied, beside it.
export function make_store(href, most) {
  const key = "midpoints-gallery " + new URL(".", href).pathname;
  return {
    // Full or refused: the page still shows them.
    save: (hashes) => {
      try { localStorage.setItem(key, JSON.stringify({ figures: hashes })); } catch (e) { /* kept on the page only */ }
    },
    // The links kept, at most `most` of them; none where nothing readable is kept.
    load: () => {
      let kept = null;
      try { kept = JSON.parse(localStorage.getItem(key) || "null"); } catch (e) { kept = null; }
      return kept && Array.isArray(kept.figures) ? kept.figures.filter((h) => typeof h === "string").slice(0, most) : [];
    },
    clear: () => {
      try { localStorage.removeItem(key); } catch (e) { /* nothing kept to remove */ }
    },
    // What the last 「すべて消す」 emptied, kept until the next gathering for 「元に戻す」.
    keep_cleared: (hashes) => {
      try { localStorage.setItem(key + " cleared", JSON.stringify({ figures: hashes })); } catch (e) { /* kept on the page only */ }
    },
    cleared: () => {
      let kept = null;
      try { kept = JSON.parse(localStorage.getItem(key + " cleared") || "null"); } catch (e) { kept = null; }
      return kept && Array.isArray(kept.figures) ? kept.figures.filter((h) => typeof h === "string").slice(0, most) : [];
    },
    forget_cleared: () => {
      try { localStorage.removeItem(key + " cleared"); } catch (e) { /* nothing kept to remove */ }
    },
  };
}
