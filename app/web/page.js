// The page side of the web back end, a thin bridge: the program calls the page it is given
// (main.js) through the few bindings of web_window.cpp, and the page hands it its events (events.js,
// protocol.js). What the program told is held in told.js; the canvas (canvas.js), the words
// (announce.js), the address and QR code (share.js), the picture (picture.js), the buttons (tools.js)
// and the on-screen keys (pad.js), how a button acts (buttons.js), the trays of tools (trays.js), the
// choice of a task (assign.js), the quit question's answers (quit.js) and where the sign and the
// notices go (sign.js) are rooms of their own. This file wires them and places everything by the
// layout (layout.js). heap(): the program's memory.
import { make_announce } from "./announce.js";
import { make_assign } from "./assign.js";
import { make_wiring } from "./buttons.js";
import { make_canvas } from "./canvas.js";
import * as E from "./events.js";
import { layout as lay_out } from "./layout.js";
import * as K from "./links.js";
import { add_pad } from "./pad.js";
import { make_picture } from "./picture.js";
import * as protocol from "./protocol.js";
import { make_quit } from "./quit.js";
import { make_share } from "./share.js";
import { marks_of, place_box } from "./sign.js";
import { full_width, minute } from "./text.js";
import { add_buttons, all_buttons } from "./tools.js";
import { aspect, make_told, read_report, read_start, step_of, vertex_names } from "./told.js";
import { make_trays } from "./trays.js";

export function make_page(heap) {
  const el = (id) => document.getElementById(id);
  const told = make_told();
  const page = {
    events: [],          // for the program, in order
    wake: null,          // resolves the program's wait
    ended: false,
    script: [],          // a link's placement, handed over when the program next waits
    card: null,          // the code of the card asked for, drawn into it when the program sends it
    starting: true,      // until the first picture is on its way
    longest: {},         // the longest label of a button whose label tells its state, by id
    stepped_label: "",   // the stepped aid's own label, before its step
    asked_task: "",      // the task the last link named, quoted where the program refuses it
    view: null, stage: null, pad: null,
    turned: null,        // the canvas's size were the screen turned, worked out when first asked for
    resume: null,        // at the end, the link of the figure as it was ("" for the first)
    picture_css: null,   // where the picture stands on the page, CSS pixels
    key_boxes: [],       // the boxes of the keys and the corners' buttons, by the layout
    sizes: new Map(),    // the sign's and the notice's size for each text, CSS pixels
    last_row: -1, prompt_row: -1,  // the row told last, and the one the prompt stands in
  };
  const notify = () => { if (page.wake) { const w = page.wake; page.wake = null; w(); } };
  const send = (event) => { page.events.push(event); notify(); };

  // The page's controls are shown once the first picture is on its way to the screen (or after a
  // second, whatever happens to the program).
  const reveal = () => {
    if (!document.documentElement.classList.contains("starting")) return;
    document.documentElement.classList.remove("starting");
    place_over();
  };
  // The page's own buttons get room for their labels on one line: a tenth more than their characters
  // take at the buttons' 15 px, and their borders. Kept for each label from its text, not measured:
  // nothing is laid out to learn it, before the first frame or after, and a zoom or a late font
  // changes no CSS pixel of it (a full-width character is one em in the Japanese fonts).
  const LABEL_PX = 15;
  const label_room = () => {
    const room = {};
    for (const b of document.querySelectorAll(".command, .aid, .tool, .corner")) {
      // A label that changes with its state gets the room of its longest, so that a step re-lays nothing.
      const text = page.longest[b.id] || b.textContent;
      const width = [...text].reduce((w, c) => w + (c.codePointAt(0) > 0xff ? LABEL_PX : LABEL_PX * 0.6), 0);
      room[b.id] = Math.ceil(width * 1.1) + 4;
    }
    return room;
  };

  const words = make_announce(told, () => place_over());
  const focus_back = (b) => trays.focus_back(b);
  const share = make_share(words.say, told, () => page.script.length > 0, focus_back);
  const picture = make_picture(words.say, () => page.card, share.picture_link);
  const quit = make_quit();
  const buttons = make_wiring();
  let trays = null;  // made once the buttons are (start)
  // A task chosen is taken as a link naming only it would be, and its link shown for pupils.
  const assign = make_assign(told, (b, act) => buttons.wire(b, act, false), (name) => {
    location.hash = K.task_hash(name, told.facts);
    if (name) share.show_task_link(name);
  }, focus_back);

  const place = (box_el, box) => {
    Object.assign(box_el.style, { left: box.x + "px", top: box.y + "px", width: box.width + "px", height: box.height + "px" });
  };
  // The picture's place on the page, its edges on device pixels.
  const shown_of = (picture) => {
    const dpr = window.devicePixelRatio || 1, on = (v) => Math.round(v * dpr) / dpr;
    const x = on(picture.x), y = on(picture.y);
    return { x, y, width: on(picture.x + picture.width) - x, height: on(picture.y + picture.height) - y };
  };
  // The layout of a window of that size, with the keys as they are shown now; none before the
  // program has said what its vertices are.
  const laid_out = (width, height) =>
    told.facts && lay_out({ aspect: aspect(told), groups: vertex_names(told.facts).length }, width, height, !page.pad.hidden, label_room());
  const layout = () => {
    const keys = !page.pad.hidden, l = laid_out(innerWidth, innerHeight);
    if (!l) return;
    page.turned = null;
    // The canvas is the picture, its edges on device pixels, in the room the bands leave (the stage):
    // the program composes and puts no pixel around it, which the page's background fills in the
    // program's background colour.
    const shown = shown_of(l.picture);
    place(page.stage, l.canvas);
    place(page.view.element(), { x: shown.x - l.canvas.x, y: shown.y - l.canvas.y, width: shown.width, height: shown.height });
    document.documentElement.style.setProperty("--button", l.button + "px");
    for (const box of l.boxes) {
      if (box.id) { place(el(box.id), box); continue; }
      const group = page.pad.querySelectorAll(".group")[box.group];
      for (const part of ["name", "up", "left", "down", "right"]) place(group.querySelector("." + part), box[part]);
    }
    page.picture_css = shown;
    // The keys' boxes, for what goes over the picture to keep off them; the sizes measured anew.
    page.key_boxes = l.boxes.flatMap((b) => (b.id ? [b] : [b.name, b.up, b.left, b.down, b.right]));
    page.sizes.clear();
    for (const tray of l.trays) {
      place(el(el(tray.id).getAttribute("aria-controls")), tray.box);
      for (const box of tray.boxes) place(el(box.id), box);
    }
    const toggle = el("pad-toggle");
    toggle.setAttribute("aria-pressed", keys ? "true" : "false");
    toggle.setAttribute("aria-label", keys ? "ボタンを隠す" : "ボタンを表示");
    page.view.size_to(shown.width, shown.height);
    place_over();
  };

  // The task's sign and the notice go where they cover no key, text row, vertex or letter label: in a
  // band beside the picture, else over it in the corner farthest from the vertices; the sign shrinks to
  // its star where its words would cover one (sign.js).
  const place_over = () => {
    const f = told.facts, pic = page.picture_css, sign = el("task-sign"), notice = el("notice");
    // Until the page's controls are shown (reveal), nothing over the picture is laid out.
    const starting = document.documentElement.classList.contains("starting");
    if (!f || !pic || !told.points || starting || (sign.hidden && notice.hidden)) return;
    const rows = [];
    for (let r = 0; r < f.grid[1]; r++) {
      const e = el("row-" + r);
      if ((e && e.textContent) || (r === page.prompt_row && el("prompt").textContent)) rows.push({ row: r, columns: f.grid[0] });
    }
    const m = marks_of(pic, told.plane, f.grid, rows, told.points, f.labels);
    const keys = page.key_boxes.slice();
    const room = { viewport: { width: innerWidth, height: innerHeight }, picture: pic, keys, marks: m.marks, points: m.points };
    // Each text's size is measured once, at the page's left edge, as a move of the figure changes none.
    const size = (e, text) => {
      if (e.textContent !== text) e.textContent = text;
      const key = e.id + " " + text;
      if (!page.sizes.has(key)) {
        if (page.sizes.size > 64) page.sizes.clear();
        Object.assign(e.style, { left: "0px", top: "0px", transform: "none" });
        const r = e.getBoundingClientRect();
        page.sizes.set(key, { width: Math.ceil(r.width), height: Math.ceil(r.height) });
      }
      return page.sizes.get(key);
    };
    const put = (e, at) => Object.assign(e.style, { left: at.x + "px", top: at.y + "px", transform: "none" });
    if (!sign.hidden && told.task) {
      let s = size(sign, "★ " + told.task.said), at = place_box(s, room);
      if (!at) {
        s = size(sign, "★");
        at = place_box(s, room) || { x: pic.x + 8, y: pic.y + 8 };
      }
      put(sign, at);
      keys.push({ x: at.x, y: at.y, width: s.width, height: s.height });
    }
    if (!notice.hidden) {
      const at = place_box(size(notice, notice.textContent), room);
      if (at) put(notice, at);
      else Object.assign(notice.style, { left: "", top: "", transform: "" });
    }
  };

  const fullscreen = () => {
    const d = document, root = d.documentElement;
    if (d.fullscreenElement || d.webkitFullscreenElement) (d.exitFullscreen || d.webkitExitFullscreen).call(d);
    else if (root.requestFullscreen || root.webkitRequestFullscreen) (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
  };

  const actions = {
    "pad-toggle": () => { page.pad.hidden = !page.pad.hidden; layout(); },
    fullscreen,
    copy: share.copy_link,
    qr: share.toggle_qr,
    save: () => send(protocol.picture(told, "save")),
    // The card: its code first, then the program's card with the date written in it; the program
    // says where the code goes, or why there is none.
    card: () => share.card_code().then((c) => {
      page.card = c.code;
      send(protocol.picture(told, "card", [minute(new Date()), c.local ? "local" : "open", c.code ? c.code.getModuleCount() : 0]));
    }, () => words.say("カードを作れません", 3000, true)),
    "copy-picture": () => send(protocol.picture(told, "copy")),
    assign: () => assign.toggle(),
    // The class's figures, gathered on this device: a page of its own beside this one.
    gallery: () => location.assign("gallery.html"),
  };

  const quit_event = () => protocol.button(told, { text: "0" });
  // An answer to the quit question, sent only for a press that may answer it (quit.js).
  const answer = (b, event) => (press) => {
    if (quit.answers(b.id, press, event === quit_event())) send(event);
  };

  // Every pointer on the picture's room on its own: a finger, a second finger, the mouse; a press
  // beside the picture reaches the program too, which grabs a vertex near the picture's edge from
  // there, as from inside it. A move is handed over at once when none was in this animation frame;
  // later ones wait for the next frame, the last of each pointer, so that one frame's moves cost one
  // present. A press or a release first hands over the moves before it, keeping the order.
  const watch_pointers = () => {
    const room = page.stage, moves = new Map();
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
        room.setPointerCapture(e.pointerId);
      } else if (kind === "move" && !room.hasPointerCapture(e.pointerId)) {
        return;
      }
      const canvas = page.view.element();
      const event = E.pointer(kind, e, canvas.getBoundingClientRect(), canvas.width, canvas.height, told);
      if (kind === "move") {
        moves.set(e.pointerId, event);
        if (!frame) flush();
        return;
      }
      hand_over();
      send(event);
    };
    room.addEventListener("pointerdown", pointer("down"));
    room.addEventListener("pointermove", pointer("move"));
    room.addEventListener("pointerup", pointer("up"));
    room.addEventListener("pointercancel", pointer("up"));
  };

  const watch_keys = () => {
    const focused = () => {
      const a = document.activeElement;
      return a && a.tagName === "BUTTON" && !a.disabled ? a : null;
    };
    addEventListener("keydown", (e) => {
      if (page.ended) return;
      if (share.qr_shown()) {
        // A modal dialog: Esc closes it, Tab stays on its button, Enter and Space press that; no
        // other key reaches the figure behind it.
        const own = e.key === "Enter" || e.key === " ";
        if (!own) e.preventDefault();
        if (e.key === "Escape") share.close_qr();
        else if (e.key === "Tab") el("qr-close").focus();
        if (!own) return;
      }
      if (assign.key(e)) return;
      // The copy fallback's box: Esc closes it; while its address has the focus, every other key is
      // the browser's (Ctrl+C copies the address, not the picture).
      if (share.box_shown() && e.key === "Escape") {
        e.preventDefault();
        share.close_box();
        return;
      }
      if (share.box_shown() && document.activeElement === el("address")) return;
      if (trays.shown() && e.key === "Escape") {
        e.preventDefault();
        trays.close();
        return;
      }
      const b = focused();
      if (b) buttons.key_down(b, e);
      const k = E.keydown(e, !!b, told);
      if (k.prevent) e.preventDefault();
      if (k.action) actions[k.action]();
      if (k.send) send(k.send);
    });
    addEventListener("keyup", (e) => {
      const b = focused();
      if (page.ended || !E.keyup(e, !!b)) return;
      e.preventDefault();
      buttons.key_up(b);
    });
  };

  // An address changed in an open page (typed or pasted after #) applies as a fresh open of it would:
  // from the first figure with exactly its aids, or the notice of what is wrong. At the quit question
  // it waits for the answer: after 9 it applies, after 0 nothing does.
  const follow_address = () => {
    if (!told.facts || page.ended) return;
    share.adopt();
    const link = K.parse(location.hash, told.facts);
    if (!link.ok) {
      words.warn(link.error);
      return;
    }
    words.unwarn();
    page.asked_task = link.task || "";
    page.script = [K.placement(link, told)];
    notify();
  };

  // shortcuts: the program's window shortcuts; tags: its events' (web_events.h); plane: its size.
  // The page is laid out once the program has told its facts (reports.facts).
  function start(shortcuts, tags, plane) {
    setTimeout(reveal, 1000);
    read_start(told, shortcuts, tags, plane);
    page.stage = el("stage");
    page.pad = el("pad");
    add_buttons(document, page.pad, el("notice"));
    trays = make_trays();
    page.view = make_canvas(el("screen"), el("turned"), notify);
    page.pad.hidden = !matchMedia("(pointer: coarse)").matches;
    for (const b of page.pad.querySelectorAll("button")) {
      const event = protocol.button(told, b.dataset);
      buttons.wire(b, answer(b, event), false, (press) => quit.began(b.id, press, performance.now()));
    }
    // The table's buttons that act on the page (tools.js): each its action by its id; one that opens a
    // view of its own closes its tray first, so that the next tap on a key is the key's.
    for (const b of all_buttons()) {
      if (!Object.prototype.hasOwnProperty.call(actions, b.id)) continue;
      const act = actions[b.id];
      buttons.wire(el(b.id), b.view ? (press) => { trays.close(); act(press); } : act, false);
    }
    buttons.wire(el("assign-close"), assign.close, false);
    for (const opener of trays.openers) buttons.wire(opener, (press) => trays.toggle(opener, press), false);
    trays.watch((target) => page.pad.contains(target));
    // 「再生」 replays the way the figure was reached; a second press stops it, as any key does.
    buttons.wire(el("replay"), () => send(protocol.key_of(told, "replay")), false);
    // A tap on the QR view closes it; its button too, and the focus stays in it while it is open.
    share.watch_view();
    buttons.wire(el("qr-close"), share.close_qr, false);
    share.watch_box();
    buttons.wire(el("address-close"), share.close_box, false);
    // The aids' and the record's buttons send their keys; whether an aid is on is the program's to say (aids).
    for (const b of document.querySelectorAll(".aid, .record")) {
      const event = protocol.button(told, b.dataset);
      buttons.wire(b, () => send(event), false);
    }
    watch_pointers();
    page.view.watch(layout);
    addEventListener("resize", layout);
    addEventListener("pagehide", share.write);
    addEventListener("hashchange", follow_address);
    // Starting again opens the page anew at the first figure, not the address the figure had, with
    // the task kept: the address is set first, as an address that differs only after # would not load.
    const open_anew = (hash) => {
      history.replaceState(null, "", location.pathname + location.search + (hash ? "#" + hash : ""));
      location.reload();
    };
    el("again").addEventListener("click", () => open_anew(K.task_hash(told.task ? told.task.name : "", told.facts)));
    // 「続きから」 opens the page anew at the figure as it was when the pupil quit: its link, with its
    // path, its aids and its task.
    el("resume").addEventListener("click", () => open_anew(page.resume));
    watch_keys();
  }

  // The on-screen keys of the program's vertices, each a key that repeats while held.
  const keys_of_vertices = () => {
    add_pad(el("quit"), vertex_names(told.facts));
    for (const b of page.pad.querySelectorAll(".group button")) {
      const event = protocol.button(told, b.dataset);
      buttons.wire(b, () => send(event), true);
    }
  };

  // The stepped aid's label at a step: 「証明（２／３）」.
  const step_label = (step) => page.stepped_label + "（" + full_width(step) + "／" + full_width(told.facts.steps) + "）";

  // What the page does at the program's reports (demo/told.h), each told when it changes and taken
  // into told first (before: what told held).
  const reports = {
    // What the program is, told before its first picture: the keys of its vertices are made and the
    // page laid out, and the figure link of the address is read by it.
    facts: (facts) => {
      keys_of_vertices();
      const stepped = facts.stepped && el("aid-" + facts.stepped);
      if (stepped) {
        page.stepped_label = stepped.textContent;
        // Its tray's tools make room for its longest label; the bands, and so the picture, stay.
        page.longest[stepped.id] = step_label(facts.steps);
      }
      layout();
      const link = K.parse(location.hash, facts);
      if (!link.ok) words.warn(link.error);
      else if (link.vertices || link.aids || link.path || link.task) {
        page.asked_task = link.task || "";
        page.script = [K.placement(link, told)];
      }
    },
    // The aids on, by their keys: their buttons pressed.
    aids: (letters) => {
      share.changed();
      words.steps();
      for (const b of document.querySelectorAll(".aid")) b.setAttribute("aria-pressed", letters.includes(b.dataset.text) ? "true" : "false");
      // The stepped aid's button shows its step: 「証明（２／３）」.
      const f = told.facts, stepped = f && f.stepped && el("aid-" + f.stepped);
      if (stepped) {
        const step = step_of(told), text = step ? step_label(step) : page.stepped_label;
        if (stepped.textContent !== text) stepped.textContent = text;
      }
      trays.show_state();
      place_over();
    },
    // While a replay runs, 「再生」 says that a press stops it.
    replay: (running) => {
      const b = el("replay"), text = running ? "停止" : "再生";
      if (b.textContent !== text) b.textContent = text;
      b.setAttribute("aria-pressed", running ? "true" : "false");
    },
    // What the readout names now: a new shape of EFGH is announced.
    names: (names) => words.names(names.shape),
    // The task set: the address carries it; met, the page shows and says so; a link's task the
    // program does not know is refused with the notice, quoted as an unknown item is.
    task: (task, before) => {
      share.changed();
      words.task(task.said);
      if (task.refusal > (before ? before.refusal : 0)) words.warn(K.unknown_task(page.asked_task, told.facts));
    },
    // How the figure was reached: the address carries it; a link's path the program could not read
    // is refused with the notice.
    path: (path) => {
      share.changed();
      if (path.refused) words.warn(K.unread_path());
    },
  };

  return {
    start,
    report: (topic, value) => {
      const before = read_report(told, topic, value);
      if (Object.prototype.hasOwnProperty.call(reports, topic)) reports[topic](value, before);
    },
    next: () => page.events.shift(),
    size: () => page.view.size(),
    put: (frame, width, height, x, y, w, h) => {
      page.view.put(heap(), frame, width, height, x, y, w, h);
      if (page.starting) { page.starting = false; requestAnimationFrame(() => setTimeout(reveal, 0)); }
    },
    // Sleeps until an event, true, or for idle_ms of none where it is not 0, false; 「初期画面（９）」 can
    // be pressed only while the quit prompt waits.
    wait: (now_asking, idle_ms) => {
      // The question is shown, or the 0 handed over was taken and none came (keys during a redraw are dropped).
      // The question's frame is painted at the next animation frame: a press to end counts from there.
      if (quit.wait(now_asking, page.events.includes(quit_event()))) requestAnimationFrame(() => quit.painted(performance.now()));
      const restart = el("restart");
      if (restart.disabled !== !quit.asking()) restart.disabled = !quit.asking();
      if (page.script.length && !quit.asking()) page.events.push(page.script.shift());
      if (page.events.length || page.view.resized()) return Promise.resolve(true);
      return new Promise((resolve) => {
        const timer = idle_ms > 0 ? setTimeout(() => { page.wake = null; resolve(false); }, idle_ms) : 0;
        page.wake = () => { clearTimeout(timer); resolve(true); };
      });
    },
    // The canvas's size in device pixels were the screen turned (the window's width and height
    // swapped), for the program to keep that picture ready.
    turned_size: () => {
      if (!page.turned) {
        const l = laid_out(innerHeight, innerWidth), dpr = window.devicePixelRatio || 1;
        const shown = l ? shown_of(l.picture) : { width: 0, height: 0 };
        page.turned = [Math.round(shown.width * dpr), Math.round(shown.height * dpr)];
      }
      return page.turned;
    },
    put_turned: (frame, width, height) => page.view.put_kept(heap(), frame, width, height),
    show_turned: () => page.view.show_kept(),
    // Sleeps until an event or for ms, whichever comes first (a replay's step). With no time left the
    // wait lasts to the next animation frame, so that every step's frame is painted.
    wait_for: (ms) => {
      if (page.events.length || page.view.resized()) return Promise.resolve();
      return new Promise((resolve) => {
        const done = () => { page.wake = null; resolve(); };
        const timer = ms > 0 ? setTimeout(done, ms) : 0, frame = ms > 0 ? 0 : requestAnimationFrame(done);
        page.wake = () => { clearTimeout(timer); cancelAnimationFrame(frame); resolve(); };
      });
    },
    // The text grid's rows as page text, for screen readers.
    row: (row, value) => { page.last_row = row; words.row(row, value); },
    // The prompt's own text, told right after the row it stands in.
    prompt: (value) => { page.prompt_row = page.last_row; words.prompt(value); },
    // The points where the program waits: the vertices.
    points: (now) => {
      const shown = told.points;
      if (shown && now.every((p, i) => p[0] === shown[i][0] && p[1] === shown[i][1])) return;
      if (shown && !page.script.length) words.unwarn();
      told.points = now;
      place_over();
      share.changed();
      words.vertices();
    },
    picture,
    // The picture's background colour, [r, g, b]: the page around it is white where it is light.
    background: (rgb) => {
      document.body.classList.toggle("bright", rgb[0] + rgb[1] + rgb[2] > 3 * 128);
      document.body.style.backgroundColor = "rgb(" + rgb.join(",") + ")";
    },
    end: () => {
      page.ended = true;
      // An open tray would take the first press on the end screen for its own; nothing of the figure's
      // shows over the end screen.
      trays.close();
      el("task-sign").hidden = true;
      el("notice").hidden = true;
      // The figure's link with its path, which starts at a link's figure or the first: a link holds it.
      page.resume = K.link(told.points, told.aids, told.facts, told.path, told.task && told.task.name).hash.replace(/^#/, "");
      el("ended").hidden = false;
      el("resume").focus();
      return new Promise(() => {});
    },
  };
}
