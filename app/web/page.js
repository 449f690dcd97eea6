// The page side of the web back end, a thin bridge: the program calls Module.page through the few
// bindings of web_window.cpp, and the page hands it its events (events.js). The canvas (canvas.js),
// the words (announce.js), the address and QR code (share.js) and the picture (picture.js) are rooms
// of their own; this file wires the buttons, the keyboard and the pointers and places everything by
// the layout (layout.js). Written without destructuring: the build's minifier of pre-js files loses
// destructured names.
Module.page = (function () {
  "use strict";
  const L = MidpointsLayout, E = MidpointsEvents, K = MidpointsLinks;
  const el = (id) => document.getElementById(id);
  const events = [];
  let wake = null, ended = false, shortcuts = [];
  // The page's controls are shown once the first picture is on its way to the screen (or after a
  // second, whatever happens to the program).
  let starting = true;
  const reveal = () => document.documentElement.classList.remove("starting");
  const notify = () => { if (wake) { const w = wake; wake = null; w(); } };
  const send = (event) => { events.push(event); notify(); };

  let canvas = null, view = null, stage, pad;
  const words = MidpointsAnnounce(E);
  // A figure link is reached by its keys, one each time the program waits; a bad one applies nothing.
  let script = [];
  const share = MidpointsShare(K, words.say);
  const picture = MidpointsPicture(E, words.say);

  const place = (box_el, box) => {
    Object.assign(box_el.style, { left: box.x + "px", top: box.y + "px", width: box.width + "px", height: box.height + "px" });
  };
  const layout = () => {
    const keys = !pad.hidden, l = L.layout(innerWidth, innerHeight, keys);
    if (!l) return;
    place(stage, l.canvas);
    document.documentElement.style.setProperty("--button", l.button + "px");
    for (const box of l.boxes) {
      if (box.id) { place(el(box.id), box); continue; }
      const group = pad.querySelectorAll(".group")[box.group];
      for (const part of ["name", "up", "left", "down", "right"]) place(group.querySelector("." + part), box[part]);
    }
    const toggle = el("pad-toggle");
    toggle.setAttribute("aria-pressed", keys ? "true" : "false");
    toggle.setAttribute("aria-label", keys ? "ボタンを隠す" : "ボタンを表示");
    view.measure();
  };

  const fullscreen = () => {
    const d = document, root = d.documentElement;
    if (d.fullscreenElement || d.webkitFullscreenElement) (d.exitFullscreen || d.webkitExitFullscreen).call(d);
    else if (root.requestFullscreen || root.webkitRequestFullscreen) (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
  };

  const actions = {
    "pad-toggle": () => { pad.hidden = !pad.hidden; layout(); },
    fullscreen,
    copy: share.copy_link,
    qr: share.toggle_qr,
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

  // The four buttons of each vertex, laid out like its keys: up on top; left, down and right below.
  const make_pad = () => {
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
      el("quit").before(group);
    }
  };

  // Every pointer on the picture on its own: a finger, a second finger, the mouse. A move is handed
  // over at once when none was in this animation frame; later ones wait for the next frame, the last
  // of each pointer, so that one frame's moves cost one present. A press or a release first hands
  // over the moves before it, keeping the order.
  const watch_pointers = () => {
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
  };

  const watch_keys = () => {
    const focused = () => {
      const a = document.activeElement;
      return a && a.tagName === "BUTTON" && !a.disabled ? a : null;
    };
    addEventListener("keydown", (e) => {
      if (ended) return;
      if (e.key === "Escape" && share.qr_shown()) {
        e.preventDefault();
        share.toggle_qr();
        return;
      }
      const k = E.keydown(e, !!focused(), shortcuts);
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
  };

  // table: the program's window shortcuts (events.js shortcuts).
  function start(table) {
    setTimeout(reveal, 1000);
    shortcuts = E.shortcuts(table);
    canvas = el("screen");
    view = MidpointsCanvas(canvas, notify);
    stage = el("stage");
    pad = el("pad");
    pad.hidden = !matchMedia("(pointer: coarse)").matches;
    make_pad();
    for (const b of pad.querySelectorAll("button")) {
      const repeats = b.dataset.text === undefined, event = E.button(b.dataset);
      wire(b, () => send(event), repeats);
    }
    for (const id of ["pad-toggle", "fullscreen", "copy", "qr", "save"]) wire(el(id), actions[id], false);
    el("qr-view").addEventListener("click", share.toggle_qr);
    // The aids' buttons send their keys; whether an aid is on is the program's to say (toggles).
    for (const b of document.querySelectorAll(".aid")) {
      const event = E.button(b.dataset);
      wire(b, () => send(event), false);
    }
    watch_pointers();
    view.watch(layout);
    addEventListener("resize", layout);
    addEventListener("pagehide", share.write);
    layout();
    watch_keys();
  }

  let shown = null;
  return {
    start,
    // What the program is (web_window.cpp's page_facts), told before its first wait: the figure link
    // of the address is read by it.
    facts: (facts) => {
      words.know(facts);
      share.know(facts, () => script.length > 0);
      const link = K.parse(location.hash, facts);
      if (link.ok) script = K.events(link, facts);
      else words.warn(link.error);
    },
    next: () => events.shift(),
    size: () => view.size(),
    put: (frame, width, height, x, y, w, h) => {
      view.put(HEAPU8, frame, width, height, x, y, w, h);
      if (starting) { starting = false; requestAnimationFrame(() => setTimeout(reveal, 0)); }
    },
    // Sleeps until an event; 「初期画面（９）」 can be pressed only while the quit prompt waits.
    wait: (asking) => {
      const restart = el("restart");
      if (restart.disabled !== !asking) restart.disabled = !asking;
      if (script.length && !asking) events.push(script.shift());
      if (events.length || view.resized()) return Promise.resolve();
      return new Promise((resolve) => { wake = resolve; });
    },
    // The text grid's rows as page text, for screen readers.
    row: words.row,
    vertices: (now) => {
      if (shown && now.every((p, i) => p[0] === shown[i][0] && p[1] === shown[i][1])) return;
      if (shown && !script.length) words.unwarn();
      shown = now;
      share.vertices(now);
      words.vertices(now);
    },
    // What the readout names now: a new shape of EFGH is announced.
    names: (shape) => words.names(shape),
    picture,
    // The program's aids that are on, by their keys: their buttons pressed.
    toggles: (letters) => {
      share.aids(letters);
      for (const b of document.querySelectorAll(".aid")) b.setAttribute("aria-pressed", letters.includes(b.dataset.text) ? "true" : "false");
    },
    // The picture's background colour, [r, g, b]: the page around it is white where it is light.
    background: (rgb) => document.body.classList.toggle("bright", rgb[0] + rgb[1] + rgb[2] > 3 * 128),
    end: () => {
      ended = true;
      el("ended").hidden = false;
      el("again").focus();
      return new Promise(() => {});
    },
  };
})();
