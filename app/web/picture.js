// The picture, twice the plane's size, from the program: saved as a PNG (or shared where files can
// be), or copied to the clipboard; or the card, whose QR code (card_code(): { code, cell } or none) is
// drawn into its band's right square, dark on white. Written without destructuring (see page.js).
var MidpointsPicture = function (E, say, card_code) {
  "use strict";
  return function (rgba, width, height, action) {
    const c = document.createElement("canvas");
    c.width = width;
    c.height = height;
    const g = c.getContext("2d");
    g.putImageData(new ImageData(rgba, width, height), 0, 0);
    const qr = action === "card" ? card_code() : null;
    if (qr && qr.code) {
      const n = qr.code.getModuleCount(), side = (n + 8) * qr.cell;
      const x0 = width - 160 + Math.floor((160 - side) / 2), y0 = height - 160 + Math.floor((160 - side) / 2);
      g.fillStyle = "#ffffff";
      g.fillRect(x0, y0, side, side);
      g.fillStyle = "#000000";
      for (let r = 0; r < n; r++)
        for (let k = 0; k < n; k++) if (qr.code.isDark(r, k)) g.fillRect(x0 + (k + 4) * qr.cell, y0 + (r + 4) * qr.cell, qr.cell, qr.cell);
    }
    c.toBlob((blob) => {
      if (!blob) return;
      const stamp = E.pictureName(new Date());
      const name = action === "card" ? stamp.replace("中点四角形-", "中点四角形-カード-") : stamp;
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
    }, "image/png");
  };
};
