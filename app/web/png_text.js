// A text chunk in a PNG: the page's pictures and cards carry the figure's link, with its path, as an
// iTXt chunk of the keyword "midpoints-link", right after the header, so that a picture handed in
// can be opened again at its figure. Pure functions of bytes, tested without a browser.
var MidpointsPngText = (function () {
  "use strict";
  const KEYWORD = "midpoints-link";
  const SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10];

  // The PNG check sum of the chunk's type and data (CRC-32, ISO 3309).
  const TABLE = [];
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    TABLE.push(c >>> 0);
  }
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const u32 = (v) => [(v >>> 24) & 0xff, (v >>> 16) & 0xff, (v >>> 8) & 0xff, v & 0xff];
  const ascii = (s) => [...s].map((c) => c.charCodeAt(0));

  // The bytes of an iTXt chunk: keyword, no compression, no language, no translated keyword, the text
  // in UTF-8.
  function chunk(keyword, text) {
    const body = ascii("iTXt").concat(ascii(keyword), [0, 0, 0, 0, 0], [...new TextEncoder().encode(text)]);
    return new Uint8Array(u32(body.length - 4).concat(body, u32(crc(body))));
  }

  // The PNG with the link's chunk after its header (IHDR); null where the bytes are no PNG.
  function with_link(png, link) {
    if (png.length < 33 || SIGNATURE.some((b, i) => png[i] !== b) || String.fromCharCode(...png.subarray(12, 16)) !== "IHDR") return null;
    const end = 8 + 12 + ((png[8] << 24) | (png[9] << 16) | (png[10] << 8) | png[11]);
    const add = chunk(KEYWORD, link), out = new Uint8Array(png.length + add.length);
    out.set(png.subarray(0, end), 0);
    out.set(add, end);
    out.set(png.subarray(end), end + add.length);
    return out;
  }

  // The link a PNG carries, or null: the first iTXt chunk of the keyword whose check sum holds, read
  // within the bytes given however they are cut.
  function link_of(png) {
    if (png.length < 8 || SIGNATURE.some((b, i) => png[i] !== b)) return null;
    for (let at = 8; at + 12 <= png.length;) {
      const length = ((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]) >>> 0;
      if (at + 12 + length > png.length) return null;
      const type = String.fromCharCode(...png.subarray(at + 4, at + 8));
      const body = png.subarray(at + 4, at + 8 + length);
      const sum = ((png[at + 8 + length] << 24) | (png[at + 9 + length] << 16) | (png[at + 10 + length] << 8) | png[at + 11 + length]) >>> 0;
      if (type === "iTXt" && sum === crc(body)) {
        const data = body.subarray(4), zero = data.indexOf(0);
        if (zero > 0 && String.fromCharCode(...data.subarray(0, zero)) === KEYWORD && data[zero + 1] === 0) {
          // After the keyword: compression flag and method, then the language and the translated keyword, each ended by 0.
          let i = zero + 3;
          i = data.indexOf(0, i) + 1;
          i = i > 0 ? data.indexOf(0, i) + 1 : 0;
          if (i > 0) return new TextDecoder("utf-8", { fatal: false }).decode(data.subarray(i));
        }
      }
      if (type === "IEND") return null;
      at += 12 + length;
    }
    return null;
  }

  return { KEYWORD, with_link, link_of };
})();
if (typeof module !== "undefined") module.exports = MidpointsPngText;
