// The on-screen keys: four buttons for each vertex, named as the program names them, laid out like
// its keys (up on top; left, down and right below), before the quit question's two answers.
export function add_pad(before, names) {
  names.forEach((letter, point) => {
    const group = document.createElement("div");
    group.className = "group";
    group.setAttribute("role", "group");
    group.setAttribute("aria-label", "点" + letter);
    const name = document.createElement("span");
    name.className = "name";
    name.setAttribute("aria-hidden", "true");
    name.textContent = letter;
    group.append(name);
    for (const key of [["up", "上", 0, -1, "↑"], ["left", "左", -1, 0, "←"], ["down", "下", 0, 1, "↓"],
                       ["right", "右", 1, 0, "→"]]) {
      const where = key[0], way = key[1], dx = key[2], dy = key[3], arrow = key[4];
      const b = document.createElement("button");
      b.className = where;
      Object.assign(b.dataset, { point, dx, dy });
      b.setAttribute("aria-label", "点" + letter + "を" + way + "へ");
      b.textContent = arrow;
      group.append(b);
    }
    before.before(group);
  });
}
