// Which press may answer the quit question. 「終了（０）」 and 「初期画面（９）」 count only for a press
// that began after the question was shown (the program's wait at it reached the page): a finger or
// the mouse already down when it came, or a second finger let go with the first, answers nothing.
// The questions shown are counted; a 0 handed over while none is shown brings one, and no other may
// follow it until the question is shown or the 0 was taken without one. Pure; tested without a browser.
export function make_quit() {
  let asking = false, asks = 0, quit_sent = false;
  const presses = new Map();  // "button press" -> when it began: { at, asking }
  const name = (button, press) => button + " " + press;

  return {
    // A press of the button began: by a pointer's id, or "key", or "click".
    began: (button, press) => { presses.set(name(button, press), { at: asks, asking }); },
    // Whether the press, now let go, answers; it is forgotten either way. quits: it sends the 0.
    answers: (button, press, quits) => {
      const p = presses.get(name(button, press));
      presses.delete(name(button, press));
      const ok = !!p && (asking ? p.asking && p.at === asks : !quit_sent);
      if (ok && !asking && quits) quit_sent = true;
      return ok;
    },
    // The program waits: at the question (now_asking) or not; zero_waits: a 0 handed over is still
    // waiting to be taken.
    wait: (now_asking, zero_waits) => {
      if (now_asking && !asking) asks++;
      if (now_asking || !zero_waits) quit_sent = false;
      asking = !!now_asking;
    },
    asking: () => asking,
  };
}
