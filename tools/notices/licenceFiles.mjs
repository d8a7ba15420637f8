// The licence texts a package carries: its own licence file and those of parts it ships apart
// (pdf.js keeps the terms of its CMaps and standard fonts beside them).
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";

const LICENCE_NAME = /^(licen[cs]e|copying|notice)([._-][\w.-]*)?$/i;

/**
 * The licence files of the package in `dir`, its own folder first and then each sub-folder one level
 * down (nested node_modules left out), as { file, text } with `file` relative to the package.
 */
export function licenceTexts(dir) {
  if (!existsSync(dir)) return [];
  const texts = [];
  const take = (folder, prefix) => {
    for (const entry of readdirSync(folder).sort()) {
      const path = join(folder, entry);
      if (LICENCE_NAME.test(entry) && statSync(path).isFile()) texts.push({ file: prefix + entry, text: readFileSync(path, "utf8").replace(/\r\n/g, "\n").trimEnd() });
    }
  };
  take(dir, "");
  for (const entry of readdirSync(dir).sort()) {
    const path = join(dir, entry);
    if (entry !== "node_modules" && statSync(path).isDirectory()) take(path, `${entry}/`);
  }
  return texts;
}
