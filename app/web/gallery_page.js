// The gallery page, みんなの図: the class's figures gathered from pasted text, files and the camera
// into one collection kept on this device, shown as tiles the program draws (tiles.js), grouped and
// tabled by what the program says of each (gather.js), and presented one after another. It sends
// nothing anywhere; the collection holds the figures' links alone, never a name.
(function () {
  "use strict";
  const K = MidpointsLinks, G = MidpointsGather, P = MidpointsPngText;
  const el = (id) => document.getElementById(id);
  const MOST = 200;                  // figures a collection holds: five classes
  const MOST_FILES = 200, LARGEST_FILE = 30 * 1024 * 1024, LONGEST_PASTE = 4 * 1024 * 1024;
  const LARGEST_PICTURE = 50e6;      // pixels a picture may say it has before it is decoded for its code
  const TILE = { width: 200, height: 125 };  // CSS pixels, 16:10 as the picture
  const ABSENT_SCANS = 3;            // scans without a code before the same code counts again
  // The collection of this copy of the site alone: copies at /a/ and /b/ keep their own.
  const STORE = "midpoints-gallery " + new URL(".", location.href).pathname;

  const state = {
    program: null, facts: null, tags: null,
    figures: [],      // gathered, in order: { hash, same, facts }
    pictures: new Map(),  // same -> the tile's canvas, drawn once; only the view shown holds it
    picked: [],       // the tiles' keys (same) in the order picked for presenting
    view: "groups",
    showing: null,    // { list, at } while presenting
  };

  const say = (text) => { el("said").textContent = ""; setTimeout(() => { el("said").textContent = text; }, 50); };
  const dpr = () => window.devicePixelRatio || 1;
  const tile_size = () => ({ width: Math.round(TILE.width * dpr()), height: Math.round(TILE.height * dpr()) });

  // The program's picture of a link at width x height device pixels, and what it says of the figure;
  // null where it takes no such link.
  function draw(link, width, height) {
    const m = state.program, event = K.placement(link, state.facts, state.tags);
    const size = m.lengthBytesUTF8(event) + 1, text = m._malloc(size), pixels = m._malloc(width * height * 4);
    try {
      m.stringToUTF8(event, text, size);
      const out = m._tile(text, width, height, pixels);
      if (!out) return null;
      const facts = JSON.parse(m.UTF8ToString(out));
      m._free(out);
      const image = new ImageData(new Uint8ClampedArray(m.HEAPU8.subarray(pixels, pixels + width * height * 4)), width, height);
      return { facts, image };
    } finally {
      m._free(text);
      m._free(pixels);
    }
  }

  // A fragment read as the main page reads it: a figure, or the reason the main page would give.
  function take(fragment) {
    const link = K.parse("#" + fragment, state.facts);
    if (!link.ok) return { error: link.error };
    const size = tile_size(), drawn = draw(link, size.width, size.height);
    // The program takes no event too long for any link it could read: what makes it so long is the path.
    if (!drawn) return { error: link.path ? K.UNREAD_PATH : K.UNREAD };
    if (drawn.facts.refused.path) return { error: K.UNREAD_PATH };
    if (drawn.facts.refused.task) return { error: K.unknown_task(link.task) };
    const start = link.vertices || state.facts.first;
    const hash = K.link(start, link.aids, state.facts, link.path ? { start, text: link.path } : null, link.task || "").hash;
    // The same figure: the same vertices where it ends and the same aids, whatever its path or task.
    const same = JSON.stringify([drawn.facts.vertices, drawn.facts.aids]);
    if (!state.pictures.has(same)) {
      const c = document.createElement("canvas");
      c.width = drawn.image.width;
      c.height = drawn.image.height;
      c.getContext("2d").putImageData(drawn.image, 0, 0);
      state.pictures.set(same, c);
    }
    return { figure: { hash: hash.replace(/^#/, ""), same, facts: drawn.facts } };
  }

  // Adds the figure links found, in order; returns the reasons of those that could not be read, each
  // with where it was ({ where, reason }).
  function gather(found, where) {
    const unread = [];
    let added = 0;
    for (const f of found) {
      if (state.figures.length >= MOST) {
        unread.push({ where: where(f), reason: "これ以上は集められません（" + MOST + "まで）。「すべて消す」で空にできます。" });
        continue;
      }
      const taken = take(f.fragment);
      if (taken.error) unread.push({ where: where(f), reason: taken.error });
      else { state.figures.push(taken.figure); added++; }
    }
    return { unread, added };
  }

  function keep() {
    try { localStorage.setItem(STORE, JSON.stringify({ figures: state.figures.map((f) => f.hash) })); } catch (e) { /* full or refused: the page still shows them */ }
  }
  function restore() {
    let kept = null;
    try { kept = JSON.parse(localStorage.getItem(STORE) || "null"); } catch (e) { kept = null; }
    const hashes = kept && Array.isArray(kept.figures) ? kept.figures.filter((h) => typeof h === "string").slice(0, MOST) : [];
    const done = gather(hashes.map((h) => ({ fragment: h })), () => "");
    if (done.unread.length) keep();
  }

  // The list of what could not be read, replaced at each reading.
  function list_unread(unread) {
    const list = el("unread-list");
    list.textContent = "";
    for (const u of unread) {
      const li = document.createElement("li");
      li.textContent = u.where + "：" + u.reason;
      list.append(li);
    }
    el("unread").hidden = unread.length === 0;
  }

  function after_gathering(done, unread) {
    list_unread(unread);
    keep();
    render();
    say("図を" + done.added + "つ加えました。" + (unread.length ? "読めなかったものが" + unread.length + "つあります。" : ""));
  }

  // Pasted text: its figure links by line; the box is emptied once read, and nothing else is kept.
  function read_text(text) {
    if (text.length > LONGEST_PASTE) text = text.slice(0, LONGEST_PASTE);
    const done = gather(G.figure_links(text), (f) => f.line + "行目");
    after_gathering(done, done.unread);
  }

  // The decoder of QR codes: the browser's own where it reads them, else the one the site ships.
  let decoder = null;
  const with_decoder = () => decoder || (decoder = (async () => {
    if ("BarcodeDetector" in window) {
      try {
        if ((await BarcodeDetector.getSupportedFormats()).includes("qr_code")) {
          const d = new BarcodeDetector({ formats: ["qr_code"] });
          return async (source) => ((await d.detect(source))[0] || {}).rawValue || null;
        }
      } catch (e) { /* fall through to the shipped decoder */ }
    }
    await new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "jsqr.js?b=" + window.midpoints_build;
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
      const found = jsQR(g.getImageData(0, 0, c.width, c.height).data, c.width, c.height, { inversionAttempts: "dontInvert" });
      return found ? found.data : null;
    };
  })().catch((e) => { decoder = null; throw e; }));

  // The figure link a code holds, as gathered items (none where it holds no figure link).
  const links_in_code = (text) => (text ? G.figure_links(text).slice(0, 1) : []);

  // Files: a card or picture by the link in its PNG text, else a card by its QR code, decoded only
  // where it is a PNG or JPEG that says it is of a size that can be; by their number, never their names.
  async function read_files(files) {
    const unread = [], list = [...files].slice(0, MOST_FILES);
    let added = 0;
    for (let i = 0; i < list.length; i++) {
      const where = "ファイル" + (i + 1), file = list[i];
      let found = [];
      if (file.size <= LARGEST_FILE) {
        const bytes = new Uint8Array(await file.arrayBuffer().catch(() => new ArrayBuffer(0)));
        const link = P.link_of(bytes);
        const size = P.size_of(bytes);
        if (link) found = G.figure_links(link).slice(0, 1);
        else if (size && size.width * size.height <= LARGEST_PICTURE) {
          try {
            const bitmap = await createImageBitmap(new Blob([bytes]));
            found = links_in_code(await (await with_decoder())(bitmap));
            bitmap.close();
          } catch (e) { found = []; }
        }
      }
      if (!found.length) { unread.push({ where, reason: "図のリンクが見つかりません（カードか、このページで保存した画像を選んでください）。" }); continue; }
      const done = gather(found, () => where);
      added += done.added;
      unread.push(...done.unread);
    }
    if (files.length > MOST_FILES) unread.push({ where: "ファイル" + (MOST_FILES + 1) + "から", reason: "一度に読めるのは" + MOST_FILES + "ファイルまでです。" });
    after_gathering({ added }, unread);
  }

  // The camera: each new code is added once while it stays in view, with a flash and a line for
  // screen readers; the same code shown again after it left the view counts again.
  const camera = { stream: null, timer: 0, seen: null, absent: 0 };
  async function start_camera() {
    try {
      camera.stream = await navigator.mediaDevices.getUserMedia({ video: { facingMode: "environment" }, audio: false });
    } catch (e) {
      list_unread([{ where: "カメラ", reason: "カメラを使えません。ブラウザの設定でカメラを許可してください。" }]);
      return;
    }
    const detect = await with_decoder().catch(() => null);
    if (!detect) { stop_camera(); return; }
    const video = el("video");
    video.srcObject = camera.stream;
    await video.play().catch(() => {});
    el("camera-view").hidden = false;
    el("camera").setAttribute("aria-pressed", "true");
    el("camera").textContent = "カメラを止める";
    const scan = async () => {
      if (!camera.stream) return;
      const text = await detect(video).catch(() => null);
      if (!camera.stream) return;
      const found = links_in_code(text);
      if (found.length) {
        if (found[0].fragment !== camera.seen) {
          camera.seen = found[0].fragment;
          const done = gather(found, () => "カメラ");
          list_unread(done.unread);
          if (done.added) {
            keep();
            render();
            el("camera-view").classList.remove("flash");
            void el("camera-view").offsetWidth;
            el("camera-view").classList.add("flash");
            say(state.figures.length + "番目の図を加えました。");
          }
        }
        camera.absent = 0;
      } else if (++camera.absent >= ABSENT_SCANS) {
        camera.seen = null;
      }
      camera.timer = setTimeout(scan, 150);
    };
    scan();
  }
  function stop_camera() {
    clearTimeout(camera.timer);
    if (camera.stream) for (const t of camera.stream.getTracks()) t.stop();
    camera.stream = null;
    camera.seen = null;
    el("video").srcObject = null;
    el("camera-view").hidden = true;
    el("camera").setAttribute("aria-pressed", "false");
    el("camera").textContent = "カメラで読む";
  }

  // A tile: the program's picture, its number, ×n where the same figure came n times, a link that
  // opens the main page at it (path included), and the button that picks it for presenting.
  function tile(t) {
    const f = document.createElement("figure");
    f.className = "tile";
    f.dataset.number = t.number;
    const a = document.createElement("a");
    a.href = "index.html#" + t.hash;
    a.setAttribute("aria-label", "図" + t.number + "（" + state.facts.shapes[t.facts.shape] + "、" + state.facts.kinds[t.facts.kind] + "）" + (t.count > 1 ? "×" + t.count : ""));
    a.append(state.pictures.get(t.same));
    const cap = document.createElement("figcaption");
    const number = document.createElement("span");
    number.className = "number";
    number.textContent = t.number;
    cap.append(number);
    if (t.count > 1) {
      const times = document.createElement("span");
      times.className = "times";
      times.textContent = "×" + t.count;
      cap.append(times);
    }
    const pick = document.createElement("button");
    pick.type = "button";
    pick.className = "pick";
    const at = state.picked.indexOf(t.same);
    pick.setAttribute("aria-pressed", at >= 0 ? "true" : "false");
    pick.textContent = at >= 0 ? "発表" + (at + 1) + "番目" : "発表に選ぶ";
    pick.addEventListener("click", () => {
      const i = state.picked.indexOf(t.same);
      if (i >= 0) state.picked.splice(i, 1);
      else state.picked.push(t.same);
      render();
      const again = document.querySelector('.tile[data-number="' + t.number + '"] .pick');
      if (again) again.focus();
    });
    cap.append(pick);
    f.append(a, cap);
    return f;
  }

  const heading = (level, text, count) => {
    const h = document.createElement("h" + level);
    h.textContent = text + "　" + count;
    return h;
  };
  const tiles_of = (list) => {
    const d = document.createElement("div");
    d.className = "tiles";
    for (const t of list) d.append(tile(t));
    return d;
  };

  // The view shown, alone: each tile's one canvas moves into it.
  function render() {
    const c = G.collect(state.figures, state.facts.shapes, state.facts.kinds);
    state.picked = state.picked.filter((same) => c.tiles.some((t) => t.same === same));
    el("count").textContent = "図 " + c.figures + "（タイル " + c.tiles.length + "）";
    el("present").textContent = state.picked.length ? "選んだ図を発表（" + state.picked.length + "）" : "発表する";
    el("present").disabled = c.tiles.length === 0;
    const groups = el("groups"), table = el("table");
    groups.textContent = "";
    table.textContent = "";
    if (state.view === "groups") render_groups(c, groups);
    else render_table(c, table);
  }
  function render_groups(c, groups) {
    if (!c.tiles.length) {
      const p = document.createElement("p");
      p.className = "empty";
      p.textContent = "まだ図がありません。リンクを貼り付けるか、カードを選ぶか、カメラで読んでください。";
      groups.append(p);
    }
    for (const g of c.groups) {
      const s = document.createElement("section");
      s.className = "group";
      s.append(heading(2, "ＥＦＧＨが" + g.name, g.count));
      for (const k of g.kinds) {
        s.append(heading(3, "ＡＢＣＤが" + k.name, k.count));
        s.append(tiles_of(k.tiles));
      }
      groups.append(s);
    }
  }
  function render_table(c, table) {
    const t = document.createElement("table");
    const head = t.insertRow();
    head.append(document.createElement("th"));
    for (const text of ["ＡＣ⊥ＢＤ", "ＡＣ⊥ＢＤでない"]) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = text;
      head.append(th);
    }
    ["ＡＣ＝ＢＤ", "ＡＣ＝ＢＤでない"].forEach((text, r) => {
      const row = t.insertRow(), th = document.createElement("th");
      th.scope = "row";
      th.textContent = text;
      row.append(th);
      for (const cell of c.table[r]) {
        const td = row.insertCell();
        const n = document.createElement("p");
        n.className = "cell-count";
        n.textContent = cell.count;
        td.append(n, tiles_of(cell.tiles));
      }
    });
    table.append(t);
    const out = document.createElement("p");
    out.id = "left-out";
    out.textContent = "表に入れなかった図（ＥＦＧＨが線分か点、または頂点が重なる）：" + c.left_out;
    table.append(out);
  }

  function set_view(view) {
    state.view = view;
    el("groups").hidden = view !== "groups";
    el("table").hidden = view !== "table";
    el("view-groups").setAttribute("aria-pressed", view === "groups" ? "true" : "false");
    el("view-table").setAttribute("aria-pressed", view === "table" ? "true" : "false");
    render();
  }

  // Presenting: the tiles picked, in the order picked (all of them in their numbers' order where none
  // is), one at a time over the whole screen at its own size, under its number.
  function show_at(at) {
    const s = state.showing, t = s.list[at];
    s.at = at;
    el("show-number").textContent = "図" + t.number + (t.count > 1 ? "　×" + t.count : "") + "（" + (at + 1) + "／" + s.list.length + "）";
    const c = el("show-picture"), box = c.getBoundingClientRect();
    const width = Math.max(16, Math.min(4096, Math.round(box.width * dpr()))), height = Math.max(10, Math.min(4096, Math.round(box.height * dpr())));
    const link = K.parse("#" + t.hash, state.facts), drawn = link.ok ? draw(link, width, height) : null;
    c.width = width;
    c.height = height;
    if (drawn) c.getContext("2d").putImageData(drawn.image, 0, 0);
    el("show-back").disabled = at === 0;
    el("show-next").disabled = at === s.list.length - 1;
  }
  function present() {
    const c = G.collect(state.figures, state.facts.shapes, state.facts.kinds);
    const list = state.picked.length ? state.picked.map((same) => c.tiles.find((t) => t.same === same)) : c.tiles;
    if (!list.length) return;
    state.showing = { list, at: 0, from: document.activeElement };
    el("show").hidden = false;
    if (el("show").requestFullscreen) el("show").requestFullscreen().catch(() => {});
    requestAnimationFrame(() => { show_at(0); el("show-next").focus(); });
  }
  function close_show() {
    if (!state.showing) return;
    const from = state.showing.from;
    state.showing = null;
    el("show").hidden = true;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    if (from && from.focus) from.focus();
  }
  const step = (by) => {
    const s = state.showing;
    if (s && s.at + by >= 0 && s.at + by < s.list.length) show_at(s.at + by);
  };

  // 「すべて消す」 asks once more before it empties the collection.
  let clearing = 0;
  function clear_all() {
    const b = el("clear-all");
    if (!clearing) {
      b.textContent = "もう一度押すと、すべて消します";
      clearing = setTimeout(() => { clearing = 0; b.textContent = "すべて消す"; }, 4000);
      return;
    }
    clearTimeout(clearing);
    clearing = 0;
    b.textContent = "すべて消す";
    state.figures = [];
    state.pictures.clear();
    state.picked = [];
    try { localStorage.removeItem(STORE); } catch (e) { /* nothing kept to remove */ }
    list_unread([]);
    render();
    say("すべて消しました。");
  }

  function wire() {
    el("read").addEventListener("click", () => {
      const text = el("paste").value;
      el("paste").value = "";
      read_text(text);
    });
    // A paste is read at once and never shows in the box.
    el("paste").addEventListener("paste", (e) => {
      const text = e.clipboardData && e.clipboardData.getData("text/plain");
      if (!text) return;
      e.preventDefault();
      read_text(text);
    });
    el("files").addEventListener("change", () => {
      const files = [...el("files").files];
      el("files").value = "";
      read_files(files);
    });
    document.addEventListener("dragover", (e) => e.preventDefault());
    // Files dropped anywhere are read as chosen ones; text dropped (a link dragged in) as a paste.
    document.addEventListener("drop", (e) => {
      e.preventDefault();
      if (!e.dataTransfer) return;
      if (e.dataTransfer.files.length) read_files([...e.dataTransfer.files]);
      else if (e.dataTransfer.getData("text/plain")) read_text(e.dataTransfer.getData("text/plain"));
    });
    el("camera").addEventListener("click", () => (camera.stream ? stop_camera() : start_camera()));
    // 「カメラで読む」 only where the device has a camera.
    if (!(navigator.mediaDevices && navigator.mediaDevices.getUserMedia)) el("camera").hidden = true;
    else if (navigator.mediaDevices.enumerateDevices) {
      navigator.mediaDevices.enumerateDevices().then((list) => {
        if (!list.some((d) => d.kind === "videoinput")) el("camera").hidden = true;
      }, () => {});
    }
    el("clear-all").addEventListener("click", clear_all);
    el("view-groups").addEventListener("click", () => set_view("groups"));
    el("view-table").addEventListener("click", () => set_view("table"));
    el("present").addEventListener("click", present);
    el("show-back").addEventListener("click", () => step(-1));
    el("show-next").addEventListener("click", () => step(1));
    el("show-close").addEventListener("click", close_show);
    document.addEventListener("fullscreenchange", () => { if (!document.fullscreenElement && state.showing) show_at(state.showing.at); });
    addEventListener("resize", () => { if (state.showing) show_at(state.showing.at); });
    // N and B, which no figure uses, go next and back; Esc closes.
    document.addEventListener("keydown", (e) => {
      if (!state.showing || e.ctrlKey || e.altKey || e.metaKey) return;
      const key = e.key.toLowerCase();
      if (key === "n") step(1);
      else if (key === "b") step(-1);
      else if (key === "escape") close_show();
      else return;
      e.preventDefault();
    });
  }

  // Without its program (a file missing, a browser without WebAssembly) the page says so.
  const cannot = () => {
    el("unread-list").textContent = "";
    const li = document.createElement("li");
    li.textContent = "みんなの図を開けません。ページを開きなおしてください。";
    el("unread-list").append(li);
    el("unread").hidden = false;
  };
  if (typeof MidpointsTiles !== "function") return cannot();
  MidpointsTiles().then((m) => {
    state.program = m;
    const facts = m._tile_facts(), told = JSON.parse(m.UTF8ToString(facts));
    m._free(facts);
    state.facts = told.facts;
    state.tags = told.tags;
    wire();
    restore();
    set_view("groups");
    document.documentElement.classList.add("ready");
  }, cannot);
})();
