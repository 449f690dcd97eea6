// Which press may answer the quit question: only one that began while the question was shown, one
// that ends only when it began at least 0.6 s after the question's frame was painted, and after a 0
// handed over without one, nothing until the question comes or the 0 was taken.
import test from "node:test";
import assert from "node:assert";
import { make_quit } from "../../app/web/quit.js";

test("presses and the question", async (t) => {
  // Each step: [what happens, arguments, what answers() gives (for "answers")]. Unless a case says
  // otherwise, a question's frame is painted at 0 ms as it is shown, and a press begins at 1000 ms.
  const cases = [
    ["a press at the question answers", [["wait", true], ["began", "restart", 1], ["answers", "restart", 1, false, true]]],
    ["a finger already down when the question came answers nothing",
     [["began", "quit", 1], ["answers", "quit", 1, true, true], ["wait", true], ["began", "quit", 2], ["wait", true],
      ["answers", "quit", 2, false, true]]],
    ["a press down before the question, let go at it, answers nothing",
     [["began", "restart", 1], ["wait", true], ["answers", "restart", 1, false, false]]],
    ["a press from one question does not answer the next",
     [["wait", true], ["began", "restart", 1], ["wait", false], ["wait", true], ["answers", "restart", 1, false, false]]],
    ["a press let go twice answers once", [["wait", true], ["began", "restart", 1], ["answers", "restart", 1, false, true],
                                           ["answers", "restart", 1, false, false]]],
    ["a 0 handed over blocks a second until the question is shown",
     [["began", "quit", 1], ["answers", "quit", 1, true, true], ["began", "quit", 2], ["answers", "quit", 2, true, false],
      ["wait", true], ["began", "quit", 3], ["answers", "quit", 3, true, true]]],
    ["a 0 taken without a question frees the next",
     [["began", "quit", 1], ["answers", "quit", 1, true, true], ["wait", false, false], ["began", "quit", 2],
      ["answers", "quit", 2, true, true]]],
    ["a 0 still waiting keeps the next blocked",
     [["began", "quit", 1], ["answers", "quit", 1, true, true], ["wait", false, true], ["began", "quit", 2],
      ["answers", "quit", 2, true, false]]],
    ["presses are each their own", [["wait", true], ["began", "quit", 1], ["began", "restart", 1],
                                   ["answers", "restart", 1, false, true], ["answers", "quit", 1, true, true]]],
    // A double tap on 「終了（０）」: its second tap comes 120 ms after the first, which brought the question.
    ["a double tap's second tap does not end", [["wait", true, false, 0], ["began", "quit", 2, 120], ["answers", "quit", 2, true, false]]],
    ["a tap 0.6 s after the question's frame ends", [["wait", true, false, 0], ["began", "quit", 2, 600], ["answers", "quit", 2, true, true]]],
    ["a tap just before does not", [["wait", true, false, 0], ["began", "quit", 2, 599], ["answers", "quit", 2, true, false]]],
    ["a tap before the frame is painted does not", [["wait", true, false, null], ["began", "quit", 2, 5000], ["answers", "quit", 2, true, false]]],
    ["the time counts from the frame, not the wait", [["wait", true, false, 400], ["began", "quit", 2, 900], ["answers", "quit", 2, true, false],
                                                    ["began", "quit", 3, 1000], ["answers", "quit", 3, true, true]]],
    ["「初期画面（９）」 answers at once", [["wait", true, false, 0], ["began", "restart", 2, 120], ["answers", "restart", 2, false, true]]],
  ];
  for (const [name, steps] of cases) {
    await t.test(name, () => {
      const q = make_quit();
      for (const s of steps) {
        if (s[0] === "wait") {
          const shown = q.wait(s[1], !!s[2]);
          if (shown && s[3] !== null) q.painted(s[3] === undefined ? 0 : s[3]);
        } else if (s[0] === "began") q.began(s[1], s[2], s[3] === undefined ? 1000 : s[3]);
        else assert.strictEqual(q.answers(s[1], s[2], s[3]), s[4], name + ": " + JSON.stringify(s));
      }
    });
  }
});
