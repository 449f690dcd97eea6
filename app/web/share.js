// The address that follows the figure, the link copied, and the link as a QR code over the page.
// What the program told (told.js) is read where it stands; pending(): a link's keys are still being
// handed over; focus_back(button): gives the focus back to the button a view was opened from.
import { debounce } from "./debounce.js";
import * as K from "./links.js";

export function make_share(say, told, pending, focus_back) {
  const el = (id) => document.getElementById(id);

  // The address follows the figure and the aids once a link's keys have all been handed over, when
  // they have rested for a moment: each change of address costs the browser a navigation step (and a
  // fetch of the page's icon), too much for every step of a drag, and browsers refuse many in a row.
  // An address typed or pasted since the last one written is the person's, not the page's: it is
  // never written over before the page has taken it (adopt), as a change of address it is about to apply.
  let ours = location.hash;
  const write = () => {
    address.cancel();
    if (pending() || !told.points || !told.facts || location.hash !== ours) return;
    const hash = K.hash(told.points, told.aids, told.facts, null, told.task && told.task.name);
    if (hash === location.hash) return;
    try { history.replaceState(null, "", hash || location.pathname + location.search); } catch (e) {}
    ours = location.hash;
  };
  const address = debounce(250, write);

  // What pupils can do with the address, in one line: nothing where it is this machine's or a file's.
  const reach_line = () => {
    const r = K.opened_by(location.href);
    if (r === "local") return "このアドレスはタブレットでは開けません。フォルダーを学校のサーバーに置くと開けます。";
    if (r === "private") return "このアドレスは学校のネットワークの中でだけ開けます。";
    return "";
  };

  // The address bar follows the figure shown; the link handed on (copied, or as a QR code) carries the
  // way there too, from where its path starts.
  // The figure a link cannot carry is said rather than linked: { href, left } (links.js link).
  const link_of = (with_path) => {
    const l = K.link(told.points, told.aids, told.facts, with_path ? told.path : null, told.task && told.task.name);
    return { href: location.href.split("#")[0] + l.hash, left: l.left };
  };
  const link = (with_path) => link_of(with_path).href;
  const BEYOND = "図が広すぎてリンクにできません。", PATH_LEFT = "動かした道のりは、出発点が広すぎるので入っていません。";

  // The link, copied; where the browser refuses, shown selected, ready to copy by hand.
  const copy_link = () => {
    write();
    const l = link_of(true), href = l.href;
    if (l.left === "figure") return say(BEYOND, 4000, true);
    // Where the browser refuses, the address is shown selected over the picture, with how to copy it.
    const show = () => {
      const box = el("address-box"), input = el("address"), r = el("stage").getBoundingClientRect();
      Object.assign(box.style, { left: r.left + "px", top: r.top + "px", width: r.width + "px", maxHeight: r.height + "px" });
      input.value = href;
      box.hidden = false;
      input.focus();
      input.select();
    };
    if (!navigator.clipboard || !navigator.clipboard.writeText) return show();
    const line = reach_line();
    const also = [line, l.left === "steps" ? PATH_LEFT : ""].filter((t) => t).join("");
    navigator.clipboard.writeText(href).then(() => say("リンクをコピーしました" + (also ? "。" + also : ""), also ? 5000 : 2000), show);
  };

  // The copy fallback closes with its own button, Esc, or a press anywhere else.
  const box_shown = () => !el("address-box").hidden;
  const close_box = () => { el("address-box").hidden = true; };
  const watch_box = () => {
    addEventListener("pointerdown", (e) => { if (box_shown() && !el("address-box").contains(e.target)) close_box(); }, true);
  };

  // The link as a QR code over the whole page, dark on white with a quiet zone of four modules, at
  // least 60 % of the shorter side: a modal dialog, closed by its button, Esc or a tap, which gives
  // the focus back to 「ＱＲコード」. A code stays at version 25 or below, where phones still read it
  // from a projected screen: a path too long for that leaves the code with the figure's link alone,
  // and the view says so; an address too long for any code says so instead.
  const view = () => el("qr-view");
  const encode = (text) => {
    const code = window.qrcode(0, "M");
    code.addData(text);
    code.make();
    return code;
  };
  // given: a link to show instead of the figure's ({ href, left }), the same with or without a path.
  const show_qr = (given) => {
    write();
    const l = given || link_of(true);
    let svg = "", href = l.href, cut = false;
    try {
      if (l.left === "figure") throw new Error("beyond");
      let code = encode(href);
      const alone = given || link_of(false);
      if ((code.getModuleCount() - 17) / 4 > 25 && href !== alone.href && alone.left !== "figure") {
        href = alone.href;
        cut = true;
        code = encode(href);
      }
      const modules = code.getModuleCount() + 8, side = 0.7 * Math.min(innerWidth, innerHeight - 60);
      const cell = Math.max(1, Math.floor(side / modules));
      svg = code.createSvgTag({ cellSize: cell, margin: 4 * cell, scalable: false });
    } catch (e) {
      svg = "";
    }
    el("qr-code").innerHTML = svg;
    // Where tablets cannot open the address, the view does not say that a camera opens the figure.
    const camera = K.opened_by(location.href) === "local" ? "" : "タブレットのカメラで読み取ると、同じ図が開きます。";
    el("qr-hint").textContent = l.left === "figure" ? "図が広すぎてリンクにできないので、ＱＲコードはありません。"
      : !svg ? "このアドレスは長すぎて、ＱＲコードにできません。"
      : cut ? camera + "動かした道のりは長すぎるので入っていません（「リンクをコピー」には入ります）。"
      : camera + (l.left === "steps" ? PATH_LEFT : "");
    const line = reach_line();
    el("qr-reach").textContent = line;
    el("qr-reach").hidden = !line;
    el("qr-address").textContent = l.left === "figure" ? "" : href;
    pressed_on_view = false;
    view().hidden = false;
    opener = given ? el("assign") : el("qr");
    opener.setAttribute("aria-pressed", "true");
    el("qr-close").focus();
  };
  let opener = null;  // the button the view was opened from, given the focus back
  // A click closes the view only when its press began on the view since it opened: the click a
  // browser adds after the tap that opened it lands on the view too, and must not close it.
  let pressed_on_view = false;
  const watch_view = () => {
    view().addEventListener("pointerdown", () => { pressed_on_view = true; });
    view().addEventListener("click", () => {
      if (pressed_on_view) close_qr();
      pressed_on_view = false;
    });
  };
  const close_qr = () => {
    pressed_on_view = false;
    if (view().hidden) return;
    view().hidden = true;
    opener.setAttribute("aria-pressed", "false");
    focus_back(opener);
  };
  // The encoder is loaded at the first use, not before the first picture.
  let encoder = null;
  const with_encoder = () => {
    if (window.qrcode) return Promise.resolve();
    encoder = encoder || new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "qrcode.js?b=" + window.midpoints_build;
      script.onload = resolve;
      script.onerror = () => { encoder = null; reject(); };
      document.head.append(script);
    });
    return encoder;
  };
  const toggle_qr = () => {
    if (!view().hidden) return close_qr();
    with_encoder().then(() => { if (view().hidden) show_qr(); }, () => say("ＱＲコードを作れません", 3000, true));
  };
  // A task's own link, from the first figure, as a QR code for pupils to open.
  const show_task_link = (name) => {
    const href = location.href.split("#")[0] + (name ? "#" + K.task_hash(name, told.facts) : "");
    with_encoder().then(() => show_qr({ href, left: null }), () => say("ＱＲコードを作れません", 3000, true));
  };

  // The card's code: the figure's link without its path, at error correction L, and whether the
  // address is one tablets cannot open (then none is made). The program says whether it fits its card.
  const card_code = () => with_encoder().then(() => {
    if (K.opened_by(location.href) === "local") return { local: true, code: null };
    const code = window.qrcode(0, "L");
    code.addData(link(false));
    code.make();
    return { local: false, code };
  });

  return {
    // What the address follows changed: the figure, the aids or the path.
    changed: () => address.poke(),
    write,
    copy_link,
    toggle_qr,
    show_task_link,
    close_qr,
    watch_view,
    box_shown,
    close_box,
    watch_box,
    card_code,
    adopt: () => { ours = location.hash; address.poke(); },
    // The link a picture carries: the figure's, with its path; null where a link cannot hold it.
    picture_link: () => {
      if (!told.points || !told.facts) return null;
      const l = link_of(true);
      return l.left === "figure" ? null : l.href;
    },
    qr_shown: () => !view().hidden,
  };
}
