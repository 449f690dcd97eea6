// The gallery's reader of QR codes: the browser's own where it reads them, else the decoder the site
// ships (jsqr.js, of the build named by build()), loaded at its first use. The decoder, asked for, gives
// a function of an image, video or bitmap to the text of a code in it, or null.
export function make_decoder(build) {
  let made = null;
  const load = async () => {
    if ("BarcodeDetector" in window) {
      try {
        if ((await window.BarcodeDetector.getSupportedFormats()).includes("qr_code")) {
          const d = new window.BarcodeDetector({ formats: ["qr_code"] });
          return async (source) => ((await d.detect(source))[0] || {}).rawValue || null;
        }
      } catch (e) { /* fall through to the shipped decoder */ }
    }
    await new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "jsqr.js?b=" + build();
      script.onload = resolve;
      script.onerror = reject;
      document.head.append(script);
    });
    // A large photo is read at four million pixels at most: a card's code stays far above what it
    // needs, and the memory stays bounded.
    const c = document.createElement("canvas"), g = c.getContext("2d", { willReadFrequently: true }), LARGEST = 4e6;
    return async (source) => {
      const w = source.videoWidth || source.width, h = source.videoHeight || source.height;
      if (!w || !h) return null;
      const k = Math.min(1, Math.sqrt(LARGEST / (w * h)));
      c.width = Math.max(1, Math.round(w * k));
      c.height = Math.max(1, Math.round(h * k));
      g.drawImage(source, 0, 0, c.width, c.height);
      const found = window.jsQR(g.getImageData(0, 0, c.width, c.height).data, c.width, c.height, { inversionAttempts: "dontInvert" });
      return found ? found.data : null;
    };
  };
  return () => made || (made = load().catch((e) => { made = null; throw e; }));
}
