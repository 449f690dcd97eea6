// What the page says in words: the text rows for screen readers, the prompt, which vertices moved,
// a new shape of EFGH, and the notice line at the top. What the program told is read from told (told.js).
import { debounce } from "./debounce.js";
import { full_width, moved } from "./text.js";
import { step_of, vertex_names } from "./told.js";

// placed(): the sign or the notice was shown or changed, to be placed where it covers nothing (sign.js).
export function make_announce(told, placed) {
  const el = (id) => document.getElementById(id);

  // A line at the top for a moment: what was done, or (failed) what went wrong.
  let notice_timer = 0;
  const say = (text, ms, failed) => {
    const notice = el("notice");
    notice.textContent = text;
    notice.className = failed ? "" : "info";
    notice.hidden = false;
    placed();
    clearTimeout(notice_timer);
    notice_timer = setTimeout(() => { notice.hidden = true; notice.className = ""; }, ms);
  };
  // A line that stays until the figure moves: what is wrong with a link.
  const warn = (text) => {
    const notice = el("notice");
    notice.textContent = text;
    notice.hidden = false;
    placed();
  };
  // Set only when it changes: every write of an attribute costs the page a style update.
  const unwarn = () => { const notice = el("notice"); if (!notice.hidden) notice.hidden = true; };

  // The live region tells which vertices moved, 500 ms after the last move.
  let announced = null;  // the vertices as last announced
  const announce = debounce(500, () => {
    const lines = moved(announced, told.points, vertex_names(told.facts));
    announced = told.points;
    if (lines.length) el("moved").textContent = lines.join("、");
  });
  const vertices = () => {
    if (!announced) { announced = told.points; return; }
    announce.poke();
  };

  // A new shape of EFGH is announced; the first is not, nor the readout's going off.
  let last_shape = "";
  const names = (shape) => {
    if (shape && last_shape && shape !== last_shape) el("shape").textContent = "ＥＦＧＨは" + shape + "になりました";
    last_shape = shape;
  };

  // A new step of the stepped aid (the proof) is announced once, by the rows it is written in.
  let last_step = "";
  const steps = () => {
    const facts = told.facts, step = step_of(told);
    if (!facts || !facts.stepped) return;
    if (step && step !== last_step) {
      const text = (r) => (el("row-" + r) || { textContent: "" }).textContent;
      el("shape").textContent = text(facts.steppedRow) + "　" + text(facts.steppedRow + 1);
    }
    last_step = step;
  };

  // The task met: the sign shows what the program says, and it is announced once each time the
  // figure comes to meet the task ("" while it does not, or while the proof is on).
  let last_said = "";
  const task = (said) => {
    const sign = el("task-sign");
    if (said) sign.textContent = "★ " + said;
    if (sign.hidden !== !said) sign.hidden = !said;
    if (said) placed();
    if (said && !last_said) el("shape").textContent = said;
    last_said = said;
  };

  // The prompt's own text, announced at once.
  const prompt = (value) => { el("prompt").textContent = value; };
  // The text grid's rows as page text; the readout's numbers carry their unit.
  const row = (row, value) => {
    const facts = told.facts;
    if (facts && row === facts.readoutRow && value) value += "（単位は" + full_width(facts.step) + "ドット）";
    const rows = el("rows");
    let p = el("row-" + row);
    if (!p) {
      p = document.createElement("p");
      p.id = "row-" + row;
      const after = [...rows.children].find((q) => Number(q.id.slice(4)) > row);
      rows.insertBefore(p, after || null);
    }
    p.textContent = value;
  };

  return { say, warn, unwarn, vertices, names, steps, task, row, prompt };
}
