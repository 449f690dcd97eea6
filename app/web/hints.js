//# allFunctionsCalledOnLoad
// The line above asks Chromium to compile every function of this script while it streams in, off the
// page's thread; otherwise each is compiled there at its first call, before the first picture (at a
// sixth of the CPU, 30 of the 70 ms from the script's start to the end of the page's set-up). Other
// browsers take it as a comment.
