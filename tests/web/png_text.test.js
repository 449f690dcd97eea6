// The link a picture carries: an iTXt chunk of the keyword "midpoints-link" after the header of a PNG
// the program made, checked chunk by chunk with zlib's own CRC-32 and read field by field; bytes that
// are no PNG get none.
import test from "node:test";
import assert from "node:assert";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { with_link, link_of, size_of } from "../../app/web/png_text.js";

const png = new Uint8Array(fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), "../../docs/marks.png")));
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

// The reader, on chunks this test writes itself with zlib's CRC-32: the link read back where it is
// whole and the program's, nothing otherwise, and never a byte read past the file.
test("a picture's link is read back from its chunk, and only from a sound one", () => {
  const link = "https://school.example.jp/midpoints/#A=100,50&B=50,300&C=500,350&D=600,110&path=3i2p";
  const chunk = (type, data, bad_sum) => {
    const body = Buffer.concat([Buffer.from(type, "latin1"), data]), head = Buffer.alloc(4), sum = Buffer.alloc(4);
    head.writeUInt32BE(data.length);
    sum.writeUInt32BE((zlib.crc32(body) + (bad_sum ? 1 : 0)) >>> 0);
    return Buffer.concat([head, body, sum]);
  };
  const itxt = (keyword, flag, text) => chunk("iTXt", Buffer.concat([Buffer.from(keyword + "\0", "latin1"), Buffer.from([flag, 0]),
                                                                     Buffer.from("ja\0\0", "latin1"), Buffer.from(text, "utf8")]));
  const b = Buffer.from(png), iend = b.length - 12;
  const before_end = (...extra) => new Uint8Array(Buffer.concat([b.subarray(0, iend), ...extra, b.subarray(iend)]));
  const cases = [
    ["the page's own", with_link(png, link), link],
    ["after the image data, with a language", before_end(itxt("midpoints-link", 0, link)), link],
    ["another keyword first", before_end(itxt("Comment", 0, "x"), itxt("midpoints-link", 0, link)), link],
    ["none", png, null],
    ["another keyword only", before_end(itxt("midpoints-linked", 0, link)), null],
    ["compressed", before_end(itxt("midpoints-link", 1, link)), null],
    ["a wrong check sum", before_end(chunk("iTXt", Buffer.from("midpoints-link\0\0\0\0\0" + link, "latin1"), true)), null],
    ["not UTF-8", before_end(chunk("iTXt", Buffer.concat([Buffer.from("midpoints-link\0\0\0\0\0", "latin1"), Buffer.from([0xff, 0xfe])]))), null],
    ["after the end", new Uint8Array(Buffer.concat([b, itxt("midpoints-link", 0, link)])), null],
    ["a length past the file", new Uint8Array(Buffer.concat([b.subarray(0, 33), Buffer.from([0x7f, 0xff, 0xff, 0xff]), Buffer.from("iTXt")])), null],
    ["cut short", with_link(png, link).subarray(0, 60), null],
    ["no PNG", new TextEncoder().encode("<html>" + link + "</html>"), null],
    // A keyword past the PNG rule's 79 bytes, its check sum right: no keyword, the next chunk read.
    ["a keyword of 200 000 bytes, then the link", before_end(itxt("k".repeat(200000), 0, "x"), itxt("midpoints-link", 0, link)), link],
    ["a keyword of 80 bytes", before_end(itxt("m".repeat(80), 0, link)), null],
    ["no keyword", before_end(itxt("", 0, link)), null],
  ];
  for (const [name, bytes, expected] of cases) assert.strictEqual(link_of(bytes), expected, name);
});

// The size a picture says it has, before anything decodes it: a PNG's header, a JPEG's frame header
// after other segments (the test's own bytes: markers, two-byte lengths, then precision, height, width).
test("a picture's size is read from its header, and only from one", () => {
  const segment = (marker, body) => Buffer.concat([Buffer.from([0xff, marker, (body.length + 2) >> 8, (body.length + 2) & 255]), body]);
  const frame = (marker, w, h) => segment(marker, Buffer.from([8, h >> 8, h & 255, w >> 8, w & 255, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1]));
  const jpeg = (...parts) => new Uint8Array(Buffer.concat([Buffer.from([0xff, 0xd8]), ...parts, Buffer.from([0xff, 0xd9])]));
  const app0 = segment(0xe0, Buffer.from("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", "latin1"));
  const tables = segment(0xc4, Buffer.alloc(30));
  const huge = Buffer.from(png);
  huge.writeUInt32BE(30000, 16);
  huge.writeUInt32BE(30000, 20);
  const cases = [
    ["a PNG of the README (640x400, read by hand)", png, { width: 640, height: 400 }],
    ["a PNG that says it is huge", new Uint8Array(huge), { width: 30000, height: 30000 }],
    ["a JPEG, baseline", jpeg(app0, tables, frame(0xc0, 4032, 3024)), { width: 4032, height: 3024 }],
    ["a JPEG, progressive", jpeg(app0, frame(0xc2, 640, 480)), { width: 640, height: 480 }],
    ["a JPEG with no frame header", jpeg(app0, tables), null],
    ["a JPEG cut short", jpeg(app0, frame(0xc0, 640, 480)).subarray(0, 24), null],
    ["a JPEG whose segment lies about its length", jpeg(segment(0xe0, Buffer.alloc(4)).fill(0, 2, 4)), null],
    ["a GIF", new TextEncoder().encode("GIF89a\x01\x00\x01\x00"), null],
    ["nothing", new Uint8Array(0), null],
  ];
  for (const [name, bytes, expected] of cases) assert.deepStrictEqual(size_of(bytes), expected, name);
});
