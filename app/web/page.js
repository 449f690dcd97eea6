// The page side of the web back end: the canvas, the on-screen keys and page buttons, the keyboard and
// pointers, turned into the program's events (events.js) and placed by the layout (layout.js). The
// program calls Module.page through the few bindings of web_window.cpp. Written without
// destructuring: the build's minifier of pre-js files loses destructured names.
Module.page = (function () {
  "use strict";
  const L = MidpointsLayout, E = MidpointsEvents, K = MidpointsLinks;
  const events = [];
  let wake = null, resized = false, ended = false;
  // The page's controls are shown once the first picture is on its way to the screen (or after a
  // second, whatever happens to the program).
  let starting = true;
  const reveal = () => document.documentElement.classList.remove("starting");
  let canvas, stage, pad, context, image = null, image_at = 0;
  const notify = () => { if (wake) { const w = wake; wake = null; w(); } };
  const send = (event) => { events.push(event); notify(); };

  // The backing store is kept in device pixels, from devicePixelContentBoxSize where the browser
  // reports it, else from the CSS size times devicePixelRatio, rounded. Setting it clears the canvas.
  const resize = (w, h) => {
    if (w < 1 || h < 1 || (canvas.width === w && canvas.height === h)) return;
    canvas.width = w;
    canvas.height = h;
    resized = true;
    notify();
  };
  let exact = false;
  const measure = () => {
    if (exact) return;
    const r = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
    resize(Math.round(r.width * dpr), Math.round(r.height * dpr));
  };

  const place = (el, box) => {
    Object.assign(el.style, { left: box.x + "px", top: box.y + "px", width: box.width + "px", height: box.height + "px" });
  };
  const layout = () => {
    const keys = !pad.hidden, l = L.layout(innerWidth, innerHeight, keys);
    if (!l) return;
    place(stage, l.canvas);
    document.documentElement.style.setProperty("--button", l.button + "px");
    for (const box of l.boxes) {
      if (box.id) { place(document.getElementById(box.id), box); continue; }
      const group = pad.querySelectorAll(".group")[box.group];
      for (const part of ["name", "up", "left", "down", "right"]) place(group.querySelector("." + part), box[part]);
    }
    const toggle = document.getElementById("pad-toggle");
    toggle.setAttribute("aria-pressed", keys ? "true" : "false");
    toggle.setAttribute("aria-label", keys ? "ボタンを隠す" : "ボタンを表示");
    measure();
  };
  const watch_ratio = () => {
    // Zoom and moving to another screen change devicePixelRatio; where no observer reports the
    // device pixels, a media query on the ratio tells.
    matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)")
      .addEventListener("change", () => { measure(); layout(); watch_ratio(); }, { once: true });
  };

  const fullscreen = () => {
    const d = document, el = d.documentElement;
    if (d.fullscreenElement || d.webkitFullscreenElement) (d.exitFullscreen || d.webkitExitFullscreen).call(d);
    else if (el.requestFullscreen || el.webkitRequestFullscreen) (el.requestFullscreen || el.webkitRequestFullscreen).call(el);
  };
  // A line at the top for a moment: what was done, or (failed) what went wrong.
  let notice_timer = 0;
  const say = (text, ms, failed) => {
    const notice = document.getElementById("notice");
    notice.textContent = text;
    notice.className = failed ? "" : "info";
    notice.hidden = false;
    clearTimeout(notice_timer);
    notice_timer = setTimeout(() => { notice.hidden = true; notice.className = ""; }, ms);
  };

  // The address, copied; where the browser refuses, shown selected, ready to copy by hand.
  const copy_link = () => {
    write_address();
    const show = () => {
      const box = document.getElementById("address-box"), input = document.getElementById("address");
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
  const qr_view = () => document.getElementById("qr-view");
  const show_qr = () => {
    write_address();
    const code = qrcode(0, "M");
    code.addData(location.href);
    code.make();
    const modules = code.getModuleCount() + 8, side = 0.7 * Math.min(innerWidth, innerHeight - 60);
    const cell = Math.max(1, Math.floor(side / modules));
    document.getElementById("qr-code").innerHTML = code.createSvgTag({ cellSize: cell, margin: 4 * cell, scalable: false });
    document.getElementById("qr-address").textContent = location.href;
    qr_view().hidden = false;
    document.getElementById("qr").setAttribute("aria-pressed", "true");
  };
  // The encoder is loaded at the first use, not before the first picture.
  let encoder = null;
  const toggle_qr = () => {
    if (!qr_view().hidden) {
      qr_view().hidden = true;
      document.getElementById("qr").setAttribute("aria-pressed", "false");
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
    encoder.then(() => { if (qr_view().hidden) show_qr(); },
                 () => { encoder = null; say("ＱＲコードを作れません", 3000, true); });
  };

  // The picture, twice the plane's size, from the program: saved as a PNG (or shared where files can
  // be), or copied to the clipboard.
  const picture = (rgba, width, height, action) => {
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

  const actions = {
    "pad-toggle": () => { pad.hidden = !pad.hidden; layout(); },
    fullscreen,
    copy: copy_link,
    qr: toggle_qr,
    save: () => send("C\tsave"),
    "copy-picture": () => send("C\tcopy"),
  };

  // A page button acts when the pointer is let go over it; a press that slides off does nothing.
  // Move keys instead act at the press and repeat while held, as a held key does: after 400 ms,
  // about 15 times a second. Pressed with a pointer, no button takes the focus.
  let key_acted = 0;
  const wire = (b, act, repeats) => {
    let delay = 0, repeat = 0;
    const stop = () => { clearTimeout(delay); clearInterval(repeat); delay = repeat = 0; };
    b.addEventListener("pointerdown", (e) => {
      e.preventDefault();
      if (b.disabled || e.button > 0) return;
      stop();
      b.setPointerCapture(e.pointerId);
      if (!repeats) return;
      act();
      delay = setTimeout(() => { repeat = setInterval(act, 66); }, 400);
    });
    b.addEventListener("pointerup", (e) => {
      stop();
      if (repeats || b.disabled) return;
      const r = b.getBoundingClientRect();
      if (e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom) act();
    });
    for (const end of ["pointercancel", "lostpointercapture"]) b.addEventListener(end, stop);
    // A screen reader or switch control clicks without a pointer; Enter and Space are taken at keyup.
    b.addEventListener("click", (e) => {
      if (e.detail === 0 && !b.disabled && performance.now() - key_acted > 100) act();
    });
    b.addEventListener("contextmenu", (e) => e.preventDefault());
    b.act = act;
  };

  let last_shape = null;

  // Calls act once nothing has poked it for ms: one timer for a whole spell of steps, moved on when it
  // fires early, instead of a timer cleared and set again at every step (at a sixth of the CPU that
  // cost about half a millisecond of each key).
  const after_rest = (ms, act) => {
    let last = 0, timer = 0;
    const fire = () => {
      const wait = last + ms - performance.now();
      if (wait > 1) { timer = setTimeout(fire, wait); return; }
      timer = 0;
      act();
    };
    return {
      poke: () => { last = performance.now(); if (!timer) timer = setTimeout(fire, ms); },
      cancel: () => { clearTimeout(timer); timer = 0; },
    };
  };

  // The live region tells which vertices moved, 500 ms after the last move.
  let announced = null, shown = null;
  const announce = after_rest(500, () => {
    const lines = E.moved(announced, shown);
    announced = shown;
    if (lines.length) document.getElementById("moved").textContent = lines.join("、");
  });
  // The address follows the figure and the aids once a link's keys have all been handed over, when
  // they have rested for a moment: each change of address costs the browser a navigation step (and a
  // fetch of the page's icon), too much for every step of a drag, and browsers refuse many in a row.
  let script = [], aids_on = "";
  const write_address = () => {
    address.cancel();
    if (script.length || !shown) return;
    const hash = K.hash(shown, aids_on);
    if (hash === location.hash) return;
    try { history.replaceState(null, "", hash); } catch (e) {}
  };
  const address = after_rest(250, write_address);
  const vertices = (now) => {
    if (shown && now.every((p, i) => p[0] === shown[i][0] && p[1] === shown[i][1])) return;
    const notice = document.getElementById("notice");
    // Set only when it changes: every write of an attribute costs the page a style update.
    if (shown && !script.length && !notice.hidden) notice.hidden = true;
    shown = now;
    address.poke();
    if (!announced) { announced = now; return; }
    announce.poke();
  };

  function start() {
    setTimeout(reveal, 1000);
    // A figure link is reached by its keys, one each time the program waits; a bad one applies nothing.
    const link = K.parse(location.hash);
    if (link.ok) {
      script = K.events(link);
    } else {
      const notice = document.getElementById("notice");
      notice.textContent = link.error;
      notice.hidden = false;
    }
    canvas = document.getElementById("screen");
    stage = document.getElementById("stage");
    pad = document.getElementById("pad");
    pad.hidden = !matchMedia("(pointer: coarse)").matches;
    // The four buttons of each vertex, laid out like its keys: up on top; left, down and right below.
    const letters = ["Ａ", "Ｂ", "Ｃ", "Ｄ"];
    for (let point = 0; point < 4; point++) {
      const letter = letters[point];
      const group = document.createElement("div");
      group.className = "group";
      group.setAttribute("role", "group");
      group.setAttribute("aria-label", "点" + letter);
      group.innerHTML = '<span class="name" aria-hidden="true">' + letter + "</span>";
      for (const key of [["up", "上", 0, -1, "↑"], ["left", "左", -1, 0, "←"], ["down", "下", 0, 1, "↓"],
                         ["right", "右", 1, 0, "→"]]) {
        const where = key[0], name = key[1], dx = key[2], dy = key[3], arrow = key[4];
        const b = document.createElement("button");
        b.className = where;
        Object.assign(b.dataset, { point, dx, dy });
        b.setAttribute("aria-label", "点" + letter + "を" + name + "へ");
        b.textContent = arrow;
        group.append(b);
      }
      document.getElementById("quit").before(group);
    }
    for (const b of pad.querySelectorAll("button")) {
      const repeats = b.dataset.text === undefined, event = E.button(b.dataset);
      wire(b, () => send(event), repeats);
    }
    for (const id of ["pad-toggle", "fullscreen", "copy", "qr", "save"]) wire(document.getElementById(id), actions[id], false);
    qr_view().addEventListener("click", toggle_qr);
    // The aids' buttons send their keys; whether an aid is on is the program's to say (toggles).
    for (const b of document.querySelectorAll(".aid")) {
      const event = E.button(b.dataset);
      wire(b, () => send(event), false);
    }

    // Every pointer on the picture on its own: a finger, a second finger, the mouse. A move is handed
    // over at once when none was in this animation frame; later ones wait for the next frame, the last
    // of each pointer, so that one frame's moves cost one present. A press or a release first hands
    // over the moves before it, keeping the order.
    const moves = new Map();
    let frame = 0;
    const next_frame = () => {
      frame = 0;
      if (moves.size) flush();
    };
    const hand_over = () => {
      for (const m of moves.values()) send(m);
      moves.clear();
    };
    const flush = () => {
      hand_over();
      if (!frame) frame = requestAnimationFrame(next_frame);
    };
    const pointer = (kind) => (e) => {
      if (kind === "down") {
        if (e.button > 0) return;
        canvas.setPointerCapture(e.pointerId);
      } else if (kind === "move" && !canvas.hasPointerCapture(e.pointerId)) {
        return;
      }
      const event = E.pointer(kind, e, canvas.getBoundingClientRect(), canvas.width, canvas.height);
      if (kind === "move") {
        moves.set(e.pointerId, event);
        if (!frame) flush();
        return;
      }
      hand_over();
      send(event);
    };
    canvas.addEventListener("pointerdown", pointer("down"));
    canvas.addEventListener("pointermove", pointer("move"));
    canvas.addEventListener("pointerup", pointer("up"));
    canvas.addEventListener("pointercancel", pointer("up"));

    if (window.ResizeObserver) {
      const observer = new ResizeObserver((entries) => {
        // Some browsers, emulated ratios among them, give CSS pixels here: taken only when it agrees.
        const box = entries[0].devicePixelContentBoxSize, css = entries[0].contentRect;
        const dpr = window.devicePixelRatio || 1;
        if (box && box[0] && Math.abs(box[0].inlineSize - css.width * dpr) <= 1 &&
            Math.abs(box[0].blockSize - css.height * dpr) <= 1) {
          exact = true;
          resize(box[0].inlineSize, box[0].blockSize);
        } else {
          exact = false;
          measure();
        }
      });
      try { observer.observe(canvas, { box: "device-pixel-content-box" }); } catch (e) { observer.observe(canvas); }
    }
    addEventListener("resize", layout);
    addEventListener("pagehide", write_address);
    watch_ratio();
    layout();
    const focused = () => {
      const a = document.activeElement;
      return a && a.tagName === "BUTTON" && !a.disabled ? a : null;
    };
    addEventListener("keydown", (e) => {
      if (ended) return;
      if (e.key === "Escape" && !qr_view().hidden) {
        e.preventDefault();
        toggle_qr();
        return;
      }
      const k = E.keydown(e, !!focused());
      if (k.prevent) e.preventDefault();
      if (k.action) actions[k.action]();
      if (k.send) send(k.send);
    });
    addEventListener("keyup", (e) => {
      const b = focused();
      if (ended || !E.keyup(e, !!b)) return;
      e.preventDefault();
      key_acted = performance.now();
      if (b.act) b.act();
    });
    context = canvas.getContext("2d");
  }

  return {
    start,
    next: () => events.shift(),
    size: () => { resized = false; return [canvas.width, canvas.height]; },
    // The frame, width x height RGBA at frame in the program's memory, is wrapped once, not at every
    // put; when the program's memory grows it moves (HEAPU8, the runtime's view of that memory, is
    // then a new one), and it is wrapped anew.
    put: (frame, width, height, x, y, w, h) => {
      if (!image || image.data.buffer !== HEAPU8.buffer || image_at !== frame || image.width !== width || image.height !== height) {
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, frame, width * height * 4), width, height);
        image_at = frame;
      }
      context.putImageData(image, 0, 0, x, y, w, h);
      if (starting) { starting = false; requestAnimationFrame(() => setTimeout(reveal, 0)); }
    },
    // Sleeps until an event; 「初期画面（９）」 can be pressed only while the quit prompt waits.
    wait: (asking) => {
      const restart = document.getElementById("restart");
      if (restart.disabled !== !asking) restart.disabled = !asking;
      if (script.length && !asking) events.push(script.shift());
      if (events.length || resized) return Promise.resolve();
      return new Promise((resolve) => { wake = resolve; });
    },
    // The text grid's rows as page text, for screen readers; the prompt's row is announced, and so is
    // a new shape of EFGH in the row of lengths and areas.
    row: (row, value) => {
      if (row === 23) { document.getElementById("prompt").textContent = value; return; }
      if (row === 24) {
        const shape = E.shape(value);
        if (shape && last_shape && shape !== last_shape) document.getElementById("shape").textContent = "ＥＦＧＨは" + shape + "になりました";
        last_shape = shape;
        if (value) value += "（単位は１０ドット）";
      }
      const rows = document.getElementById("rows");
      let p = document.getElementById("row-" + row);
      if (!p) {
        p = document.createElement("p");
        p.id = "row-" + row;
        const after = [...rows.children].find((q) => Number(q.id.slice(4)) > row);
        rows.insertBefore(p, after || null);
      }
      p.textContent = value;
    },
    vertices,
    picture,
    // The program's aids that are on, by their keys: their buttons pressed, the page white for L.
    toggles: (letters) => {
      aids_on = letters;
      address.poke();
      for (const b of document.querySelectorAll(".aid")) b.setAttribute("aria-pressed", letters.includes(b.dataset.text) ? "true" : "false");
      document.body.classList.toggle("bright", letters.includes("L"));
    },
    end: () => {
      ended = true;
      document.getElementById("ended").hidden = false;
      document.getElementById("again").focus();
      return new Promise(() => {});
    },
  };
})();
