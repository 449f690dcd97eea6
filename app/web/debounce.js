// A debounce: act() runs once nothing has poked it for ms. One timer serves a whole spell of pokes,
// moved on when it fires early, instead of a timer cleared and set again at every poke (at a sixth of
// the CPU that cost about half a millisecond of each key).
export function debounce(ms, act) {
  let last = 0, timer = 0;
  const fire = () => {
    const wait = last + ms - performance.now();
    if (wait > 1) { timer = setTimeout(fire, wait); return; }
    timer = 0;
    act();
  };
  return {
    poke: () => { last = performance.now(); if (!timer) timer = setTimeout(fire, ms); },
    cancel: () => { clearTimeout(timer); timer = 0; },
  };
}
