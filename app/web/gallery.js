// The gallery page, みんなの図: the class's figures gathered from pasted text, files and the camera
// into one collection kept on this device (gallery_store.js), shown as tiles the program draws
// (tiles_program.js), grouped and tabled by what the program says of each (gather.js,
// gallery_view.js), and presented one after another (gallery_show.js). It sends nothing anywhere; the
// collection holds the figures' links alone, never a name. This module gathers and wires; the state
// of the page is one object, made when it starts.
import { make_decoder } from "./gallery_decoder.js";
import { close_show, present, show_at, step } from "./gallery_show.js";
import { make_store } from "./gallery_store.js";
import { render, set_view } from "./gallery_view.js";
import * as K from "./links.js";
import { link_of, size_of } from "./png_text.js";
import { CONFIRM_MS } from "./quit.js";
import { start_tiles } from "./tiles_program.js";
import { aspect } from "./told.js";

const MOST = 200;                  // figures a collection holds: five classes
const MOST_FILES = 200, LARGEST_FILE = 30 * 1024 * 1024, LONGEST_PASTE = 4 * 1024 * 1024;
const LARGEST_PICTURE = 50e6;      // pixels a picture may say it has before it is decoded for its code
const TILE_WIDTH = 200;            // CSS pixels, the tile of the picture's shape
const ABSENT_SCANS = 3;            // scans without a code before the same code counts again
const SHOWN_UNREAD = 100;          // what could not be read, listed one by one; the rest counted
const STRETCH_MS = 32;             // the longest the page reads a paste before it lets the browser answer taps: two frames

const el = (id) => document.getElementById(id);
const say = (text) => { el("said").textContent = ""; setTimeout(() => { el("said").textContent = text; }, 50); };
const dpr = () => window.devicePixelRatio || 1;

function gallery(program, build) {
  const g = {
    told: program.told, draw: program.draw,
    figures: [],          // gathered, in order: { hash, same, facts }
    pictures: new Map(),  // same -> the tile's canvas, drawn once; only the view shown holds it
    picked: [],           // the tiles' keys (same) in the order picked for presenting
    view: "groups",
    showing: null,        // { list, at, from } while presenting
  };
  const facts = g.told.facts, store = make_store(location.href, MOST);
  const tile_size = () => ({ width: Math.round(TILE_WIDTH * dpr()), height: Math.round((TILE_WIDTH / aspect(g.told)) * dpr()) });

  // A fragment read as the main page reads it: a figure, or the reason the main page would give.
  function take(fragment) {
    const link = K.parse("#" + fragment, facts);
    if (!link.ok) return { error: link.error };
    // A task the program does not know is refused before anything is drawn.
    if (link.task && !facts.tasks.some((t) => t.name === link.task)) return { error: K.unknown_task(link.task, facts) };
    const size = tile_size(), drawn = g.draw(link, size.width, size.height);
    // The program takes no event too long for any link it could read: what makes it so long is the path.
    if (!drawn) return { error: link.path ? K.unread_path() : K.UNREAD };
    if (drawn.facts.refused.path) return { error: K.unread_path() };
    if (drawn.facts.refused.task) return { error: K.unknown_task(link.task, facts) };
    const start = link.vertices || facts.first;
    const hash = K.link(start, link.aids, facts, link.path ? { start, text: link.path } : null, link.task || "").hash;
    // The same figure: the same vertices where it ends and the same aids, whatever its path or task.
    const same = JSON.stringify([drawn.facts.vertices, drawn.facts.aids]);
    if (!g.pictures.has(same)) {
      const c = document.createElement("canvas");
      c.width = drawn.image.width;
      c.height = drawn.image.height;
      c.getContext("2d").putImageData(drawn.image, 0, 0);
      g.pictures.set(same, c);
    }
    return { figure: { hash: hash.replace(/^#/, ""), same, facts: drawn.facts } };
  }

  // Adds the figure links found, in order; returns the reasons of those that could not be read, each
  // with where it was ({ where, reason }). With a time given (the paste's), it reads them in stretches
  // of STRETCH_MS, letting the browser answer between, and returns a promise.
  function gather(found, where, stretches) {
    const done = { unread: [], added: 0 };
    if (!stretches) { gather_from(found, 0, found.length, where, done); return done; }
    return (async () => {
      for (let i = 0; i < found.length;) {
        const until = performance.now() + STRETCH_MS;
        while (i < found.length && performance.now() < until) i = gather_from(found, i, Math.min(found.length, i + 64), where, done);
        if (i < found.length) await new Promise((resolve) => setTimeout(resolve, 0));
      }
      return done;
    })();
  }
  function gather_from(found, from, to, where, done) {
    const unread = done.unread;
    for (let i = from; i < to; i++) {
      const f = found[i];
      if (g.figures.length >= MOST) {
        unread.push({ where: where(f), reason: "これ以上は集められません（" + MOST + "まで）。「すべて消す」で空にできます。" });
        continue;
      }
      const taken = take(f.fragment);
      if (taken.error) unread.push({ where: where(f), reason: taken.error });
      else { g.figures.push(taken.figure); done.added++; }
    }
    return to;
  }

  const keep = () => store.save(g.figures.map((f) => f.hash));
  function restore() {
    const done = gather(store.load().map((h) => ({ fragment: h })), () => "");
    if (done.unread.length) keep();
    el("undo-clear").hidden = store.cleared().length === 0;
  }

  // The list of what could not be read, replaced at each reading: the first SHOWN_UNREAD one by one,
  // then how many more.
  function list_unread(unread) {
    const list = el("unread-list");
    list.textContent = "";
    const line = (text) => {
      const li = document.createElement("li");
      li.textContent = text;
      list.append(li);
    };
    for (const u of unread.slice(0, SHOWN_UNREAD)) line(u.where + "：" + u.reason);
    if (unread.length > SHOWN_UNREAD) line("ほか " + (unread.length - SHOWN_UNREAD) + " 件");
    el("unread").hidden = unread.length === 0;
  }

  function after_gathering(done, unread) {
    list_unread(unread);
    keep();
    forget_cleared();
    render(g);
    // Counted with 個 and 件, which count past nine (つ does not: 「40つ」 is no Japanese).
    say(done.added + "個の図を加えました。" + (unread.length ? "読めなかったものが" + unread.length + "件あります。" : ""));
  }

  // Pasted text: its figure links by line; the box is emptied once read, and nothing else is kept. A
  // paste past LONGEST_PASTE is read to there, and the page says so.
  async function read_text(text) {
    const cut = text.length > LONGEST_PASTE;
    if (cut) text = text.slice(0, LONGEST_PASTE);
    const done = await gather(K.figure_links(text, facts), (f) => f.line + "行目", true);
    if (cut) done.unread.unshift({ where: "貼り付け", reason: "長すぎるので、はじめの " + LONGEST_PASTE + " 文字だけ読みました。" });
    after_gathering(done, done.unread);
  }

  const with_decoder = make_decoder(build);
  // The figure link a code holds, as gathered items (none where it holds no figure link).
  const links_in_code = (text) => (text ? K.figure_links(text, facts).slice(0, 1) : []);

  // Files: a card or picture by the link in its PNG text, else a card by its QR code, decoded only
  // where it is a PNG or JPEG that says it is of a size that can be; by their number, never their names.
  async function read_files(files) {
    const unread = [], list = [...files].slice(0, MOST_FILES);
    let added = 0;
    // Each file on its own: one that cannot be read, whatever it holds, is listed and the rest go on.
    const read_one = async (file, where) => {
      let found = [];
      if (file.size <= LARGEST_FILE) {
        const bytes = new Uint8Array(await file.arrayBuffer().catch(() => new ArrayBuffer(0)));
        const link = link_of(bytes);
        const size = size_of(bytes);
        if (link) found = K.figure_links(link, facts).slice(0, 1);
        else if (size && size.width * size.height <= LARGEST_PICTURE) {
          try {
            const bitmap = await createImageBitmap(new Blob([bytes]));
            found = links_in_code(await (await with_decoder())(bitmap));
            bitmap.close();
          } catch (e) { found = []; }
        }
      }
      if (!found.length) return { added: 0, unread: [{ where, reason: "図のリンクが見つかりません（カードか、このページで保存した画像を選んでください）。" }] };
      return gather(found, () => where);
    };
    for (let i = 0; i < list.length; i++) {
      const where = "ファイル" + (i + 1);
      const done = await read_one(list[i], where).catch(() => ({ added: 0, unread: [{ where, reason: "このファイルは読めませんでした。" }] }));
      added += done.added;
      unread.push(...done.unread);
    }
    if (files.length > MOST_FILES) unread.push({ where: "ファイル" + (MOST_FILES + 1) + "から", reason: "一度に読めるのは" + MOST_FILES + "ファイルまでです。" });
    after_gathering({ added }, unread);
  }

  // The camera: each new code is added once while it stays in view, with a flash and a line for
  // screen readers; the same code shown again after it left the view counts again. Its button starts
  // it once, however fast it is pressed (a press within CONFIRM_MS of the last does nothing), and a
  // stream that arrives after a stop (each start is counted: asked) is stopped at once.
  const camera = { stream: null, timer: 0, seen: null, absent: 0, asked: 0, on: false, pressed_at: -Infinity };
  const press_camera = () => {
    const now = performance.now();
    if (now - camera.pressed_at < CONFIRM_MS) return;
    camera.pressed_at = now;
    if (camera.on) stop_camera();
    else start_camera();
  };
  async function start_camera() {
    const ask = ++camera.asked;
    camera.on = true;
    let stream = null;
    try {
      stream = await navigator.mediaDevices.getUserMedia({ video: { facingMode: "environment" }, audio: false });
    } catch (e) {
      if (ask !== camera.asked) return;
      camera.on = false;
      list_unread([{ where: "カメラ", reason: "カメラを使えません。ブラウザの設定でカメラを許可してください。" }]);
      return;
    }
    if (ask !== camera.asked) { for (const t of stream.getTracks()) t.stop(); return; }
    camera.stream = stream;
    const detect = await with_decoder().catch(() => null);
    if (ask !== camera.asked) return;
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
            render(g);
            el("camera-view").classList.remove("flash");
            void el("camera-view").offsetWidth;
            el("camera-view").classList.add("flash");
            say(g.figures.length + "番目の図を加えました。");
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
    camera.asked++;
    camera.on = false;
    clearTimeout(camera.timer);
    if (camera.stream) for (const t of camera.stream.getTracks()) t.stop();
    camera.stream = null;
    camera.seen = null;
    el("video").srcObject = null;
    el("camera-view").hidden = true;
    el("camera").setAttribute("aria-pressed", "false");
    el("camera").textContent = "カメラで読む";
  }

  // 「すべて消す」 asks once more, and empties only on a deliberate second press: one at least
  // CONFIRM_MS after the first, while the button asks (a double tap or a board's bounce empties
  // nothing). What it emptied stays on this device until the next gathering: 「元に戻す」 brings it back.
  const clearing = { asked_at: null, timer: 0 };
  const stop_asking = () => {
    clearTimeout(clearing.timer);
    clearing.asked_at = null;
    el("clear-all").textContent = "すべて消す";
  };
  function clear_all() {
    const now = performance.now();
    if (clearing.asked_at === null) {
      clearing.asked_at = now;
      el("clear-all").textContent = "もう一度押すと、すべて消します";
      clearing.timer = setTimeout(stop_asking, 4000);
      return;
    }
    if (now - clearing.asked_at < CONFIRM_MS) return;
    stop_asking();
    if (!g.figures.length) return;
    store.keep_cleared(g.figures.map((f) => f.hash));
    g.figures = [];
    g.pictures.clear();
    g.picked = [];
    store.clear();
    list_unread([]);
    render(g);
    el("undo-clear").hidden = false;
    say("すべて消しました。「元に戻す」で戻せます。");
  }
  function forget_cleared() {
    store.forget_cleared();
    el("undo-clear").hidden = true;
  }
  function undo_clear() {
    const done = gather(store.cleared().map((h) => ({ fragment: h })), () => "");
    forget_cleared();
    keep();
    render(g);
    say(done.added + "個の図を戻しました。");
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
    el("camera").addEventListener("click", press_camera);
    // 「カメラで読む」 only where the device has a camera.
    if (!(navigator.mediaDevices && navigator.mediaDevices.getUserMedia)) el("camera").hidden = true;
    else if (navigator.mediaDevices.enumerateDevices) {
      navigator.mediaDevices.enumerateDevices().then((list) => {
        if (!list.some((d) => d.kind === "videoinput")) el("camera").hidden = true;
      }, () => {});
    }
    el("clear-all").addEventListener("click", clear_all);
    el("undo-clear").addEventListener("click", undo_clear);
    el("view-groups").addEventListener("click", () => set_view(g, "groups"));
    el("view-table").addEventListener("click", () => set_view(g, "table"));
    el("present").addEventListener("click", () => present(g));
    el("show-back").addEventListener("click", () => step(g, -1));
    el("show-next").addEventListener("click", () => step(g, 1));
    el("show-close").addEventListener("click", () => close_show(g));
    document.addEventListener("fullscreenchange", () => { if (!document.fullscreenElement && g.showing) show_at(g, g.showing.at); });
    addEventListener("resize", () => { if (g.showing) show_at(g, g.showing.at); });
    // N and B, which no figure uses, go next and back; Esc closes.
    document.addEventListener("keydown", (e) => {
      if (!g.showing || e.ctrlKey || e.altKey || e.metaKey) return;
      const key = e.key.toLowerCase();
      if (key === "n") step(g, 1);
      else if (key === "b") step(g, -1);
      else if (key === "escape") close_show(g);
      else return;
      e.preventDefault();
    });
  }

  wire();
  restore();
  set_view(g, "groups");
  document.documentElement.classList.add("ready");
}

// Without its program (a file missing, a browser without WebAssembly) the page says so.
const cannot = () => {
  el("unread-list").textContent = "";
  const li = document.createElement("li");
  li.textContent = "みんなの図を開けません。ページを開きなおしてください。";
  el("unread-list").append(li);
  el("unread").hidden = false;
};
if (typeof window.MidpointsTiles !== "function") cannot();
else start_tiles(window.MidpointsTiles).then((program) => gallery(program, () => window.midpoints_build), cannot);
