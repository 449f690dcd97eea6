// The link a picture carries: an iTXt chunk of the keyword "midpoints-link" after the header of a PNG
// the program made, checked chunk by chunk with zlib's own CRC-32, and read back; a PNG without it,
// with a broken check sum, cut short or with another keyword carries none.
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { with_link, link_of } = require("../../app/web/png_text.js");

const png = new Uint8Array(fs.readFileSync(path.join(__dirname, "../../docs/marks.png")));
const chunks = (bytes) => {
  const out = [];
  for (let at = 8; at < bytes.length;) {
    const length = Buffer.from(bytes.subarray(at, at + 4)).readUInt32BE(0);
    const type = Buffer.from(bytes.subarray(at + 4, at + 8)).toString("latin1");
    const data = bytes.subarray(at + 8, at + 8 + length);
    const sum = Buffer.from(bytes.subarray(at + 8 + length, at + 12 + length)).readUInt32BE(0);
    out.push({ type, data, ok: zlib.crc32(Buffer.from(bytes.subarray(at + 4, at + 8 + length))) === sum });
    at += 12 + length;
  }
  return out;
};

test("the link goes in right after the header, every chunk whole, and reads back", () => {
  for (const link of ["https://school.example.jp/midpoints/#A=100,50&B=50,300&C=500,350&D=600,110&aids=TS&task=rhombus&path=3i2p",
                      "https://学校.example/中点/#aids=T"]) {
    const out = with_link(png, link);
    const list = chunks(out);
    assert.deepStrictEqual(list.map((c) => c.type), ["IHDR", "iTXt"].concat(chunks(png).slice(1).map((c) => c.type)));
    assert.ok(list.every((c) => c.ok), "every check sum holds");
    // keyword, 0, compression flag 0, method 0, empty language, 0, empty translated keyword, 0, the text
    const expect = Buffer.concat([Buffer.from("midpoints-link\0\0\0\0\0", "latin1"), Buffer.from(link, "utf8")]);
    assert.deepStrictEqual(Buffer.from(list[1].data), expect);
    assert.strictEqual(link_of(out), link);
    // The picture itself is untouched: the same image data.
    const idat = (bytes) => zlib.inflateSync(Buffer.concat(chunks(bytes).filter((c) => c.type === "IDAT").map((c) => Buffer.from(c.data))));
    assert.ok(idat(out).equals(idat(png)));
  }
});

test("no link is read from a picture without one, a broken sum, another keyword or bytes cut short", () => {
  const out = with_link(png, "https://s.example/#aids=T");
  assert.strictEqual(link_of(png), null);
  const broken = out.slice();
  broken[33 + 8 + 20] ^= 1;  // a byte of the link's text
  assert.strictEqual(link_of(broken), null);
  const other = out.slice();
  other[33 + 8] = "M".charCodeAt(0);  // "Midpoints-link": another keyword (its sum mended below)
  const body = other.subarray(37, 37 + 4 + Buffer.from(other.subarray(33, 37)).readUInt32BE(0));
  Buffer.from(other.buffer, other.byteOffset + 37 + body.length, 4).writeUInt32BE(zlib.crc32(Buffer.from(body)));
  assert.strictEqual(link_of(other), null);
  assert.strictEqual(link_of(out.subarray(0, 40)), null);
  assert.strictEqual(with_link(new TextEncoder().encode("<html>not a picture</html>..........."), "x"), null);
});
