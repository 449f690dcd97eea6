// 「課題」: the teacher picks one of the program's tasks (told.facts.tasks: each its name and goal, the
// program's words) in a dialog. choose(name) sets it ("" for none): the page takes it from its first
// figure, and its link is shown as a QR code for pupils to open. The dialog is modal: Esc and its own
// button close it, Tab stays in it, and the focus returns to 「課題」 (or its tray's button, closed).
export function make_assign(told, wire, choose, focus_back) {
  const el = (id) => document.getElementById(id);
  const view = () => el("assign-view");
  const choices = () => [...view().querySelectorAll("button")];

  // The choices are the program's tasks, made once it has told them, and 「課題なし」.
  const build = () => {
    const list = el("assign-list");
    if (list.children.length || !told.facts) return;
    for (const task of told.facts.tasks.concat([{ name: "", goal: "課題なし" }])) {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = task.goal;
      b.dataset.name = task.name;
      wire(b, () => { close(); choose(task.name); });
      list.append(b);
    }
  };
  const open = () => {
    build();
    // The task set now is marked as the current one.
    const now = (told.task && told.task.name) || "";
    for (const b of el("assign-list").children) {
      if (b.dataset.name === now) b.setAttribute("aria-current", "true");
      else b.removeAttribute("aria-current");
    }
    view().hidden = false;
    el("assign").setAttribute("aria-pressed", "true");
    choices()[0].focus();
  };
  const close = () => {
    if (view().hidden) return;
    view().hidden = true;
    el("assign").setAttribute("aria-pressed", "false");
    focus_back(el("assign"));
  };

  // A key while the dialog is open: Esc closes it, Tab and Shift+Tab go round its buttons; true where
  // the key was the dialog's.
  const key = (e) => {
    if (view().hidden) return false;
    if (e.key === "Escape") {
      e.preventDefault();
      close();
      return true;
    }
    if (e.key === "Tab") {
      e.preventDefault();
      const all = choices(), at = all.indexOf(document.activeElement);
      all[(at + (e.shiftKey ? -1 : 1) + all.length) % all.length].focus();
      return true;
    }
    // Enter and Space press the focused button; no other key reaches the figure behind.
    if (e.key === "Enter" || e.key === " ") return false;
    e.preventDefault();
    return true;
  };

  return { toggle: () => (view().hidden ? open() : close()), close, key, shown: () => !view().hidden };
}
