// Which press may answer the quit question. 「終了（０）」 and 「初期画面（９）」 count only for a press
// that began after the question was shown (the program's wait at it reached the page): a finger or
// the mouse already down when it came, or a second finger let go with the first, answers nothing.
// The press that ends with 「終了（０）」 counts only when it began CONFIRM_MS or more after the frame
// showing the question was painted: the second tap of a double tap, or a board's bounce, does not
// end the pupil's work. The questions shown are counted; a 0 handed over while none is shown brings
// one, and no other may follow it until the question is shown or the 0 was taken without one.
// Times are the page's clock in ms. Pure; tested without a browser.
export const CONFIRM_MS = 600;

export function make_quit() {
  let asking = false, asks = 0, quit_sent = false, painted_at = null;
  const presses = new Map();  // "button press" -> when it began: { at, asking, when }
  const name = (button, press) => button + " " + press;

  return {
    // A press of the button began at `when`: by a pointer's id, or "key", or "click".
    began: (button, press, when) => { presses.set(name(button, press), { at: asks, asking, when }); },
    // The frame showing the question was painted at `when`.
    painted: (when) => { if (asking && painted_at === null) painted_at = when; },
    // Whether the press, now let go, answers; it is forgotten either way. quits: it sends the 0.
    answers: (button, press, quits) => {
      const p = presses.get(name(button, press));
      presses.delete(name(button, press));
      const settled = !quits || (painted_at !== null && p && p.when - painted_at >= CONFIRM_MS);
      const ok = !!p && (asking ? p.asking && p.at === asks && settled : !quit_sent);
      if (ok && !asking && quits) quit_sent = true;
      return ok;
    },
    // The program waits: at the question (now_asking) or not; zero_waits: a 0 handed over is still
    // waiting to be taken. True when the question has just been shown: its frame is to be painted.
    wait: (now_asking, zero_waits) => {
      const shown = !!now_asking && !asking;
      if (shown) { asks++; painted_at = null; }
      if (now_asking || !zero_waits) quit_sent = false;
      asking = !!now_asking;
      return shown;
    },
    asking: () => asking,
  };
}
