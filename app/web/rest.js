// Calls act once nothing has poked it for ms: one timer for a whole spell of steps, moved on when it
// fires early, instead of a timer cleared and set again at every step (at a sixth of the CPU that
// cost about half a millisecond of each key).
var MidpointsRest = function (ms, act) {
  "use strict";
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
};
