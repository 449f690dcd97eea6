// The main page's script, bundled into midpoints.js before the program's runtime, in its scope: the
// only module that touches the runtime's names (Module, HEAPU8, wasmBinaryFile). It says how the
// program is started and gives it the page (page.js).
import { instantiate, quit } from "./program.js";
import { make_page } from "./page.js";

// wasmBinaryFile is the runtime's own variable: the program's data URL, set before it is compiled.
Module.instantiateWasm = (imports, receive) => instantiate(wasmBinaryFile, imports, receive);
Module.quit = quit;
// HEAPU8 is replaced when the program's memory grows: read at each use.
Module.page = make_page(() => HEAPU8);
