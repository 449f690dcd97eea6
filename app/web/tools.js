// The page's own buttons, in one table: the quit question's answers beside the on-screen keys, the
// buttons at the bands' corners, and the trays' tools, each tray behind one of them. The bands'
// layout (layout.js), the trays (trays.js) and the buttons themselves (add_buttons) all come from it.
// kind: the class that styles a button and says how it acts: "command" (an answer, sending its text),
// "corner", "aid" and "record" (sending their key), "tool"; pressed: it shows a state (aria-pressed);
// view: it opens a view of its own (a dialog, a saved picture, another page), and its tray closes first.
export const ANSWERS = [
  { id: "quit", label: "終了（０）", kind: "command", text: "0" },
  { id: "restart", label: "初期画面（９）", kind: "command", text: "9", disabled: true },
];

export const CORNERS = [
  { id: "tray-aids", label: "授業の補助", kind: "corner", tray: "aids-tray", tools: [
    { id: "aid-T", label: "対角線", kind: "aid", text: "T", pressed: true },
    { id: "aid-S", label: "長さと面積", kind: "aid", text: "S", pressed: true },
    { id: "aid-L", label: "明るい画面", kind: "aid", text: "L", pressed: true },
    { id: "aid-M", label: "しるし", kind: "aid", text: "M", pressed: true },
    { id: "aid-P", label: "証明", kind: "aid", text: "P", pressed: true },
    { id: "record", label: "跡を残す", kind: "record", text: "R" },
    { id: "record-clear", label: "跡を消す", kind: "record", text: "X" },
    { id: "replay", label: "再生", kind: "tool", pressed: true },
  ] },
  { id: "tray-share", label: "共有", kind: "corner", tray: "share-tray", tools: [
    { id: "copy", label: "リンクをコピー", kind: "tool", view: true },
    { id: "qr", label: "ＱＲコード", kind: "tool", pressed: true, view: true },
    { id: "save", label: "画像を保存", kind: "tool", view: true },
    { id: "card", label: "カード", kind: "tool", view: true },
    { id: "assign", label: "課題", kind: "tool", pressed: true, view: true },
    { id: "gallery", label: "みんなの図", kind: "tool", view: true },
  ] },
  { id: "pad-toggle", label: "ボタン", kind: "corner", pressed: true },
  { id: "fullscreen", label: "全画面", kind: "corner" },
];

// The ids of the bands' buttons in order, with the keys shown and without them, and each tray's
// tools by its button's id.
export const COMMAND_IDS = ANSWERS.concat(CORNERS).map((b) => b.id);
export const CORNER_IDS = CORNERS.map((b) => b.id);
export const TRAYS = Object.fromEntries(CORNERS.filter((b) => b.tray).map((b) => [b.id, b.tools.map((t) => t.id)]));

// Every button of the table, the trays' tools after their tray's button.
export const all_buttons = () => ANSWERS.concat(CORNERS.flatMap((b) => [b].concat(b.tools || [])));

// A button of the table as an element.
function button_of(doc, b) {
  const e = doc.createElement("button");
  e.id = b.id;
  e.className = b.kind === "record" ? "tool record" : b.tray ? "corner tray" : b.kind;
  e.textContent = b.label;
  if (b.text !== undefined) e.dataset.text = b.text;
  if (b.pressed) e.setAttribute("aria-pressed", "false");
  if (b.disabled) e.disabled = true;
  if (b.tray) {
    e.setAttribute("aria-expanded", "false");
    e.setAttribute("aria-controls", b.tray);
  }
  return e;
}

// The answers at the end of the on-screen keys (pad), and the corners with their trays before
// `before`, in the table's order, which is the order of the focus.
export function add_buttons(doc, pad, before) {
  for (const b of ANSWERS) pad.append(button_of(doc, b));
  for (const b of CORNERS) {
    before.before(button_of(doc, b));
    if (!b.tray) continue;
    const tray = doc.createElement("div");
    tray.id = b.tray;
    tray.className = "tray-tools";
    tray.setAttribute("role", "group");
    tray.setAttribute("aria-label", b.label);
    tray.hidden = true;
    for (const t of b.tools) tray.append(button_of(doc, t));
    before.before(tray);
  }
}
