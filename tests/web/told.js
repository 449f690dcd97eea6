// What the program tells the page at start (tests/web/page_told.cpp), for the page's tests to hold
// the page to: { facts, tags, shortcuts }.
import { execFileSync } from "node:child_process";

const tool = process.env.MIDPOINTS_PAGE_TOLD;
if (!tool) throw new Error("MIDPOINTS_PAGE_TOLD names no program: run these tests through ctest (page_script)");
export default JSON.parse(execFileSync(tool, { encoding: "utf8" }));
