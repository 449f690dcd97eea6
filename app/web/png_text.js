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

  return { KEYWORD, with_link };
})();
if (typeof module !== "undefined") module.exports = MidpointsPngText;
