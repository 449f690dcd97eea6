// The address that follows the figure, the link copied, and the link as a QR code over the page.
// Written without destructuring (see page.js).
var MidpointsShare = function (K, say) {
  "use strict";
  const el = (id) => document.getElementById(id);
  let facts = null, shown = null, aids_on = "", pending = () => false;

  // The address follows the figure and the aids once a link's keys have all been handed over, when
  // they have rested for a moment: each change of address costs the browser a navigation step (and a
  // fetch of the page's icon), too much for every step of a drag, and browsers refuse many in a row.
  const write = () => {
    address.cancel();
    if (pending() || !shown || !facts) return;
    const hash = K.hash(shown, aids_on, facts);
    if (hash === location.hash) return;
    try { history.replaceState(null, "", hash); } catch (e) {}
  };
  const address = MidpointsRest(250, write);

  // The address, copied; where the browser refuses, shown selected, ready to copy by hand.
  const copy_link = () => {
    write();
    const show = () => {
      const box = el("address-box"), input = el("address");
      input.value = location.href;
      box.hidden = false;
      input.focus();
      input.select();
    };
    if (!navigator.clipboard || !navigator.clipboard.writeText) return show();
    navigator.clipboard.writeText(location.href).then(() => say("リンクをコピーしました", 2000), show);
  };

  // The address as a QR code over the whole page, dark on white with a quiet zone of four modules,
  // at least 60 % of the shorter side; closed by Esc, a tap or the button again.
  const view = () => el("qr-view");
  const show_qr = () => {
    write();
    const code = qrcode(0, "M");
    code.addData(location.href);
    code.make();
    const modules = code.getModuleCount() + 8, side = 0.7 * Math.min(innerWidth, innerHeight - 60);
    const cell = Math.max(1, Math.floor(side / modules));
    el("qr-code").innerHTML = code.createSvgTag({ cellSize: cell, margin: 4 * cell, scalable: false });
    el("qr-address").textContent = location.href;
    view().hidden = false;
    el("qr").setAttribute("aria-pressed", "true");
  };
  // The encoder is loaded at the first use, not before the first picture.
  let encoder = null;
  const toggle_qr = () => {
    if (!view().hidden) {
      view().hidden = true;
      el("qr").setAttribute("aria-pressed", "false");
      return;
    }
    if (window.qrcode) return show_qr();
    encoder = encoder || new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "qrcode.js";
      script.onload = resolve;
      script.onerror = reject;
      document.head.append(script);
    });
    encoder.then(() => { if (view().hidden) show_qr(); },
                 () => { encoder = null; say("ＱＲコードを作れません", 3000, true); });
  };

  return {
    // The program's facts; pending: whether a link's keys are still being handed over.
    know: (f, is_pending) => { facts = f; pending = is_pending; },
    vertices: (now) => { shown = now; address.poke(); },
    aids: (letters) => { aids_on = letters; address.poke(); },
    write,
    copy_link,
    toggle_qr,
    qr_shown: () => !view().hidden,
  };
};
