// A text chunk in a PNG: the page's pictures and cards carry the figure's link, with its path, as an
// iTXt chunk of the keyword "midpoints-link", right after the header, so that a picture handed in
// can be opened again at its figure (the gallery reads it back), and the size a PNG or JPEG file says
// it has, read before anything decodes it. Pure functions of bytes, tested without a browser.
export const KEYWORD = "midpoints-link";
const SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10];

// The PNG check sum of the chunk's type and data (CRC-32, ISO 3309).
const TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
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
export function with_link(png, link) {
  if (!is_png(png) || String.fromCharCode(...png.subarray(12, 16)) !== "IHDR") return null;
  const end = 8 + 12 + ((png[8] << 24) | (png[9] << 16) | (png[10] << 8) | png[11]);
  const add = chunk(KEYWORD, link), out = new Uint8Array(png.length + add.length);
  out.set(png.subarray(0, end), 0);
  out.set(add, end);
  out.set(png.subarray(end), end + add.length);
  return out;
}

const u32_at = (png, at) => ((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]) >>> 0;
const is_png = (png) => png.length >= 33 && SIGNATURE.every((b, i) => png[i] === b);

// The link a PNG carries: the text of its first whole iTXt chunk of the keyword, uncompressed and
// with its check sum right; null where there is none, or the bytes are no PNG. Reads chunk by chunk
// to the image's end, never past the bytes.
export function link_of(png) {
  if (!is_png(png)) return null;
  for (let at = 8; at + 12 <= png.length;) {
    const length = u32_at(png, at), end = at + 12 + length;
    if (end > png.length) return null;
    const type = String.fromCharCode(png[at + 4], png[at + 5], png[at + 6], png[at + 7]);
    if (type === "IEND") return null;
    if (type === "iTXt" && u32_at(png, end - 4) === crc(png.subarray(at + 4, end - 4))) {
      // A keyword is 1 to 79 bytes (the PNG rule): one longer is no keyword, and is never spread into a call.
      const data = png.subarray(at + 8, end - 4), zero = data.subarray(0, 80).indexOf(0);
      const keyword = zero < 1 ? "" : String.fromCharCode(...data.subarray(0, zero));
      // After the keyword: compression flag and method, then a language and a translated keyword, each ended by 0.
      if (keyword === KEYWORD && data[zero + 1] === 0) {
        const language_end = data.indexOf(0, zero + 3), translated_end = language_end < 0 ? -1 : data.indexOf(0, language_end + 1);
        if (translated_end >= 0) {
          try { return new TextDecoder("utf-8", { fatal: true }).decode(data.subarray(translated_end + 1)); } catch (e) { return null; }
        }
      }
    }
    at = end;
  }
  return null;
}

// { width, height } from a PNG's header or a JPEG's frame header; null for any other bytes, or where
// the header is cut off.
export function size_of(bytes) {
  if (is_png(bytes) && String.fromCharCode(...bytes.subarray(12, 16)) === "IHDR") return { width: u32_at(bytes, 16), height: u32_at(bytes, 20) };
  if (bytes.length < 4 || bytes[0] !== 0xff || bytes[1] !== 0xd8) return null;
  for (let at = 2; at + 9 <= bytes.length;) {
    if (bytes[at] !== 0xff) return null;
    const marker = bytes[at + 1], length = (bytes[at + 2] << 8) | bytes[at + 3];
    // The frame headers: SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC).
    if (marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc)
      return { width: (bytes[at + 7] << 8) | bytes[at + 8], height: (bytes[at + 5] << 8) | bytes[at + 6] };
    if (marker === 0xd9 || marker === 0xda || length < 2) return null;
    at += 2 + length;
  }
  return null;
}

