//# allFunctionsCalledOnLoad
// The line above asks Chromium to compile every function of this script while it streams in, off the
// page's thread; otherwise each is compiled there at its first call, before the first picture (about a
// third of the script's time to it at a sixth of the CPU). Other browsers take it as a comment.
