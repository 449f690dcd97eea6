// The link a picture carries: an iTXt chunk of the keyword "midpoints-link" after the header of a PNG
// the program made, checked chunk by chunk with zlib's own CRC-32 and read field by field; bytes that
// are no PNG get none.
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { with_link } = require("../../app/web/png_text.js");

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
    // The picture itself is untouched: the same image data.
    const idat = (bytes) => zlib.inflateSync(Buffer.concat(chunks(bytes).filter((c) => c.type === "IDAT").map((c) => Buffer.from(c.data))));
    assert.ok(idat(out).equals(idat(png)));
  }
});

test("bytes that are no PNG get no chunk", () => {
  assert.strictEqual(with_link(new TextEncoder().encode("<html>not a picture</html>..........."), "x"), null);
  assert.strictEqual(with_link(png.subarray(0, 20), "x"), null);
});
