// The gallery's program (tiles.js, made by app/main_tiles.cpp): what it tells of itself, and for a
// link the picture a fresh open of it shows and what its figure is. The program's memory is handled
// here alone: every text and picture in it is freed again.
import { placement } from "./links.js";
import { make_told, read_tiles } from "./told.js";

// The program started from its runtime's factory: { told, draw }.
export async function start_tiles(factory) {
  const m = await factory(), told = make_told();
  const facts = m._tile_facts();
  read_tiles(told, m.UTF8ToString(facts));
  m._free(facts);

  // The program's picture of a link at width x height device pixels, and what it says of the figure
  // ({ facts, image }); null where it takes no such link or size.
  const draw = (link, width, height) => {
    const event = placement(link, told), bytes = width * height * 4;
    const size = m.lengthBytesUTF8(event) + 1, text = m._malloc(size), pixels = m._malloc(bytes);
    try {
      m.stringToUTF8(event, text, size);
      const out = m._tile(text, width, height, pixels);
      if (!out) return null;
      const facts = JSON.parse(m.UTF8ToString(out));
      m._free(out);
      const image = new ImageData(new Uint8ClampedArray(m.HEAPU8.subarray(pixels, pixels + bytes)), width, height);
      return { facts, image };
    } finally {
      m._free(text);
      m._free(pixels);
    }
  };
  return { told, draw };
}
