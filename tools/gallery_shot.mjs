// The gallery's screenshots for the README: forty links pasted as a class hands them in, the shapes'
// view and the diagonals' table, into DIR as gallery.png and gallery_table.png.
//   node tools/gallery_shot.mjs SITE_DIR DIR   (playwright-core from tests/e2e, Chromium from CHROMIUM or the path)
import { join, resolve } from "node:path";
import { launch, startServer } from "../tests/e2e/web_common.mjs";
import forty from "../tests/web/forty_links.js";

const [site, out] = process.argv.slice(2, 4).map((a) => resolve(a));
const { server, url } = await startServer(site);
const browser = await launch();
const page = await browser.newPage({ viewport: { width: 1280, height: 860 } });
await page.goto(url + "gallery.html");
await page.waitForSelector("html.ready");
await page.evaluate((text) => {
  const data = new DataTransfer();
  data.setData("text/plain", text);
  document.getElementById("paste").dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
}, forty.text);
await page.click('.tile[data-number="23"] .pick');
await page.evaluate(() => scrollTo(0, 0));
await page.screenshot({ path: join(out, "gallery.png") });
await page.click("#view-table");
await page.evaluate(() => document.getElementById("views").scrollIntoView());
await page.screenshot({ path: join(out, "gallery_table.png") });
await browser.close();
server.close();
