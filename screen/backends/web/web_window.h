// Web window: presents finished frames of the screen on the page's canvas and feeds key texts into its queue. Never draws.
//  [x] the end shows the page's 「もう一度始める」   [x] canvas sized to the device's pixels
//  [x] fullscreen from a button and Alt+Enter     [x] the text rows as page text, what moved announced
//  [x] the window's shortcuts from the program's table, acted on in the page's own handler
//  [x] the program's reports (channel.h) forwarded to the page as they change, never read
//  [x] pointers: every finger and the mouse on its own, by pointerId, through the core's pointer_input
//  [x] the picture at twice the plane's size, to save, share or copy (「画像を保存」, Ctrl+C)
//  [x] the page's events read by one gate (web_events.h), whose tags the page is told at start
//  [x] repeats of held keys flagged (event.repeat); the page's script is in app/web/*.js
//  [x] timed waits (a replay's steps); a button of the page gives a key the program told it
//  [x] the program's own pictures (a card) made on the page's request, with the program's words
//  [x] the picture for the screen turned kept ready while nothing happens, shown at the turn
#pragma once

struct Backend;

// A put costs about as much as 3000 pixels of its own besides them, measured in headless Chromium
// (bench/RESULTS.md): the puts of a present are joined by it (join_blits). Joining more does not pay:
// what a key's puts cost beyond one put of as many pixels is mostly their rows.
constexpr long long put_overhead = 3000;

// Takes the page's canvas (id "screen") and starts listening to the keyboard.
Backend* open_web_window();
