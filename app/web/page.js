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
  let starting = true, label = 0;
  const reveal = () => {
    if (!document.documentElement.classList.contains("starting")) return;
    document.documentElement.classList.remove("starting");
    measure_labels();
    if (document.fonts) document.fonts.ready.then(measure_labels);
  };
  // The page's own buttons get room for their labels on one line, a tenth more than they measure and
  // their borders; measured once they are shown, in the fonts they are drawn in (labels do not wrap),
  // and again at every layout, as a zoom or a late font may change them.
  const label_room = () => {
    if (document.documentElement.classList.contains("starting")) return label;
    const room = {};
    const r = document.createRange();
    for (const b of document.querySelectorAll(".command, .aid, .tool, .corner")) {
      r.selectNodeContents(b);
      room[b.id] = Math.ceil(r.getBoundingClientRect().width * 1.1) + 4;
    }
    return room;
  };
  const measure_labels = () => { if (JSON.stringify(label_room()) !== JSON.stringify(label)) layout(); };
  const notify = () => { if (wake) { const w = wake; wake = null; w(); } };
  const send = (event) => { events.push(event); notify(); };

  let canvas = null, view = null, stage, pad;
  const words = MidpointsAnnounce(E);
  // A figure link is placed by one event, handed over when the program waits; a bad one applies nothing.
  let script = [];
  const share = MidpointsShare(K, words.say);
  let card = null;  // the code of the card asked for, drawn into it when the program sends it
  const picture = MidpointsPicture(E, words.say, () => card);

  const place = (box_el, box) => {
    Object.assign(box_el.style, { left: box.x + "px", top: box.y + "px", width: box.width + "px", height: box.height + "px" });
  };
  const layout = () => {
    label = label_room();
    const keys = !pad.hidden, l = L.layout(innerWidth, innerHeight, keys, label);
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
    // The card: its code (or why none) first, then the program's card with the date written in it.
    card: () => share.card_code().then((c) => {
      card = c;
      const d = new Date(), two = (n) => String(n).padStart(2, "0");
      const date = d.getFullYear() + "-" + two(d.getMonth() + 1) + "-" + two(d.getDate()) + " " + two(d.getHours()) + ":" + two(d.getMinutes());
      send("C\tcard\t" + date + "\t" + c.why);
    }, () => words.say("カードを作れません", 3000, true)),
    "copy-picture": () => send("C\tcopy"),
  };

  // The quit question's answers, 「終了（０）」 and 「初期画面（９）」, count only for a press that began
  // after the question was shown (the program's wait at it reached the page): a finger or the mouse
  // already down when it came, or a second finger let go with the first, answers nothing. asks counts
  // the questions shown; a 0 handed over while none is shown brings one, and no other may follow it
  // until the question is shown or the 0 was taken without one.
  let asking = false, asks = 0, quit_sent = false;
  // Each press on its own, by pointer (or "key", "click"): when it began.
  const began = (b, press) => {
    b.presses = b.presses || new Map();
    b.presses.set(press, { at: asks, asking });
  };
  const answers = (b, press) => {
    const p = b.presses && b.presses.get(press);
    if (b.presses) b.presses.delete(press);
    return !!p && (asking ? p.asking && p.at === asks : !quit_sent);
  };
  const command = (b, event) => (press) => {
    if (!answers(b, press)) return;
    if (!asking && event === "T\t0") quit_sent = true;
    send(event);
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
      began(b, e.pointerId);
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
      if (e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom) act(e.pointerId);
    });
    for (const end of ["pointercancel", "lostpointercapture"]) b.addEventListener(end, stop);
    // A screen reader or switch control clicks without a pointer; Enter and Space are taken at keyup.
    b.addEventListener("click", (e) => {
      if (e.detail === 0 && !b.disabled && performance.now() - key_acted > 100) { began(b, "click"); act("click"); }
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
      if (share.qr_shown()) {
        // A modal dialog: Esc closes it, Tab stays on its button, Enter and Space press that; no
        // other key reaches the figure behind it.
        const own = e.key === "Enter" || e.key === " ";
        if (!own) e.preventDefault();
        if (e.key === "Escape") share.close_qr();
        else if (e.key === "Tab") el("qr-close").focus();
        if (!own) return;
      }
      const b = focused();
      // Enter or Space on a focused button begins its press; it acts when let go.
      if (b && !e.repeat && (e.key === "Enter" || e.key === " ")) began(b, "key");
      const k = E.keydown(e, !!b, shortcuts);
      if (k.prevent) e.preventDefault();
      if (k.action) actions[k.action]();
      if (k.send) send(k.send);
    });
    addEventListener("keyup", (e) => {
      const b = focused();
      if (ended || !E.keyup(e, !!b)) return;
      e.preventDefault();
      key_acted = performance.now();
      if (b.act) b.act("key");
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
      wire(b, repeats ? () => send(event) : command(b, event), repeats);
    }
    for (const id of ["pad-toggle", "fullscreen", "copy", "qr", "save", "card"]) wire(el(id), actions[id], false);
    // 「再生」 replays the way the figure was reached; a second press stops it, as any key does.
    wire(el("replay"), () => send("Y"), false);
    // A tap on the QR view closes it; its button too, and the focus stays in it while it is open.
    el("qr-view").addEventListener("click", share.close_qr);
    wire(el("qr-close"), share.close_qr, false);
    // The aids' and the record's buttons send their keys; whether an aid is on is the program's to say (toggles).
    for (const b of document.querySelectorAll(".aid, .record")) {
      const event = E.button(b.dataset);
      wire(b, () => send(event), false);
    }
    watch_pointers();
    view.watch(layout);
    addEventListener("resize", layout);
    addEventListener("pagehide", share.write);
    addEventListener("hashchange", follow_address);
    // Starting again opens the first figure, not the address the figure had.
    el("again").addEventListener("click", () => location.replace(location.pathname + location.search));
    layout();
    watch_keys();
  }

  let shown = null, program_facts = null;
  // An address changed in an open page (typed or pasted after #) applies as a fresh open of it would:
  // from the first figure with exactly its aids, or the notice of what is wrong. At the quit question
  // it waits for the answer: after 9 it applies, after 0 nothing does.
  const follow_address = () => {
    if (!program_facts || ended) return;
    share.adopt();
    const link = K.parse(location.hash, program_facts);
    if (!link.ok) {
      words.warn(link.error);
      return;
    }
    words.unwarn();
    script = [K.placement(link, program_facts)];
    notify();
  };
  return {
    start,
    // What the program is (web_window.cpp's page_facts), told before its first wait: the figure link
    // of the address is read by it.
    facts: (facts) => {
      words.know(facts);
      share.know(facts, () => script.length > 0);
      const link = K.parse(location.hash, facts);
      if (!link.ok) words.warn(link.error);
      else if (link.vertices || link.aids || link.path) script = [K.placement(link, facts)];
      program_facts = facts;
    },
    next: () => events.shift(),
    size: () => view.size(),
    put: (frame, width, height, x, y, w, h) => {
      view.put(HEAPU8, frame, width, height, x, y, w, h);
      if (starting) { starting = false; requestAnimationFrame(() => setTimeout(reveal, 0)); }
    },
    // Sleeps until an event; 「初期画面（９）」 can be pressed only while the quit prompt waits.
    wait: (now_asking) => {
      if (now_asking && !asking) asks++;
      // The question is shown, or the 0 handed over was taken and none came (keys during a redraw are dropped).
      if (now_asking || !events.includes("T\t0")) quit_sent = false;
      asking = !!now_asking;
      const restart = el("restart");
      if (restart.disabled !== !asking) restart.disabled = !asking;
      if (script.length && !asking) events.push(script.shift());
      if (events.length || view.resized()) return Promise.resolve();
      return new Promise((resolve) => { wake = resolve; });
    },
    // Sleeps until an event or for ms, whichever comes first (a replay's step).
    wait_for: (ms) => {
      if (events.length || view.resized()) return Promise.resolve();
      return new Promise((resolve) => {
        const timer = setTimeout(() => { wake = null; resolve(); }, ms);
        wake = () => { clearTimeout(timer); resolve(); };
      });
    },
    // The text grid's rows as page text, for screen readers.
    row: words.row,
    prompt: words.prompt,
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
      words.steps(letters);
      for (const b of document.querySelectorAll(".aid")) b.setAttribute("aria-pressed", letters.includes(b.dataset.text) ? "true" : "false");
      // The stepped aid's button names its step: 「証明（２／３）」.
      const f = program_facts, stepped = f && f.stepped && el("aid-" + f.stepped);
      if (stepped) {
        const at = letters.indexOf(f.stepped);
        if (at >= 0) stepped.setAttribute("aria-label", stepped.textContent + "（" + E.fullWidth(letters[at + 1]) + "／" + E.fullWidth(f.steps) + "）");
        else stepped.removeAttribute("aria-label");
      }
    },
    // How the figure was reached (the program's path): the address carries it; a link's path the
    // program could not read is refused with the notice.
    path: (start, text, refused) => {
      share.path({ start, text });
      if (refused) words.warn("アドレスの path を読めません。");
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
