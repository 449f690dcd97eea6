// A picture from the program: saved as a PNG (or shared where files can be), or copied to the
// clipboard; or the card, whose QR code (card_code(): the encoder's code, or null) is drawn dark on
// white where the program's words say ({ x, y, cell, quiet } in card pixels; none where it has no room).
// A picture or card saved carries the figure's link, with its path (link(): null where a link cannot
// hold the figure), as its PNG's text (png_text.js).
import { with_link } from "./png_text.js";
import { stamp } from "./text.js";

export function make_picture(say, card_code, link) {
  return function (rgba, width, height, action, words) {
    const c = document.createElement("canvas");
    c.width = width;
    c.height = height;
    const g = c.getContext("2d");
    g.putImageData(new ImageData(rgba, width, height), 0, 0);
    const code = action === "card" ? card_code() : null;
    if (code && words && words.cell > 0) {
      const n = code.getModuleCount(), cell = words.cell, side = (n + 2 * words.quiet) * cell;
      g.fillStyle = "#ffffff";
      g.fillRect(words.x, words.y, side, side);
      g.fillStyle = "#000000";
      for (let r = 0; r < n; r++)
        for (let k = 0; k < n; k++)
          if (code.isDark(r, k)) g.fillRect(words.x + (k + words.quiet) * cell, words.y + (r + words.quiet) * cell, cell, cell);
    }
    const hand_on = (blob) => {
      if (!blob) return;
      const name = "中点四角形-" + (action === "card" ? "カード-" : "") + stamp(new Date()) + ".png";
      if (action === "copy") {
        if (!navigator.clipboard || !window.ClipboardItem) return say("画像をコピーできません", 3000, true);
        navigator.clipboard.write([new ClipboardItem({ "image/png": blob })])
          .then(() => say("画像をコピーしました", 2000), () => say("画像をコピーできません", 3000, true));
        return;
      }
      const file = window.File ? new File([blob], name, { type: "image/png" }) : null;
      if (file && navigator.canShare && navigator.canShare({ files: [file] }) && matchMedia("(pointer: coarse)").matches) {
        navigator.share({ files: [file] }).catch(() => {});
        return;
      }
      const a = document.createElement("a");
      a.href = URL.createObjectURL(blob);
      a.download = name;
      document.body.append(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    };
    // The link of the figure the picture shows, taken now, not once the picture is encoded.
    const carried = action === "copy" ? null : link();
    c.toBlob((made) => {
      if (made && carried) made.arrayBuffer().then((bytes) => {
        const marked = with_link(new Uint8Array(bytes), carried);
        hand_on(marked ? new Blob([marked], { type: "image/png" }) : made);
      }, () => hand_on(made));
      else hand_on(made);
    }, "image/png");
  };
}
