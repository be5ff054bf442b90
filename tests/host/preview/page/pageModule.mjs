// Loads one of the page's pure modules (host/preview/page/) for node's test
// runner. The page's scripts are ES modules in files ending in .js, which
// node takes for CommonJS; the module's text loads as a module, as the
// browser loads it. A pure module imports nothing, so it loads alone.
import { readFile } from "node:fs/promises";

export async function pageModule(name) {
  const source = await readFile(new URL(`../../../../host/preview/page/${name}`, import.meta.url), "utf8");
  return import("data:text/javascript;base64," + Buffer.from(source).toString("base64"));
}
