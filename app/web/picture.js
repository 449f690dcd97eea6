// The picture, twice the plane's size, from the program: saved as a PNG (or shared where files can
// be), or copied to the clipboard. Written without destructuring (see page.js).
var MidpointsPicture = function (E, say) {
  "use strict";
  return function (rgba, width, height, action) {
    const c = document.createElement("canvas");
    c.width = width;
    c.height = height;
    c.getContext("2d").putImageData(new ImageData(rgba, width, height), 0, 0);
    c.toBlob((blob) => {
      if (!blob) return;
      const name = E.pictureName(new Date());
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
