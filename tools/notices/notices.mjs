// Third-party notices of the interface, made from package-lock.json and the licence files npm
// installed: never kept by hand, so a new dependency cannot ship without its terms.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { licenceTexts } from "./licenceFiles.mjs";
import { nameOfPath, runtimePackages } from "./lockPackages.mjs";
import { standardText } from "./standardTexts.mjs";

/**
 * @typedef {{ name: string, version: string, license: string, texts: { file: string, text: string }[] }} Notice
 */

/**
 * The notices of every runtime package of the project at `root`: name, version, licence and the
 * licence texts. Throws, naming each, when a package carries no licence text.
 * @returns {Notice[]}
 */
export function npmNotices(root) {
  const lock = JSON.parse(readFileSync(join(root, "package-lock.json"), "utf8"));
  const notices = [];
  const missing = [];
  for (const pkg of runtimePackages(lock)) {
    const texts = licenceTexts(join(root, pkg.path));
    // No licence file installed: the standard text of the licence it names, with its author.
    if (texts.length === 0) {
      const standard = standardText(pkg.license, authorOf(join(root, pkg.path)) ?? `the ${pkg.name} authors`);
      if (standard) texts.push({ file: `${pkg.license} (standard text: the package ships no licence file)`, text: standard });
    }
    if (texts.length === 0) missing.push(`${pkg.name} ${pkg.version}`);
    notices.push({ name: pkg.name, version: pkg.version, license: pkg.license, texts });
  }
  if (missing.length > 0) throw new Error(`third-party notices: no licence file installed for ${missing.join(", ")}`);
  return notices;
}

/** The author a package's package.json names, or null. */
export function authorOf(dir) {
  try {
    const meta = JSON.parse(readFileSync(join(dir, "package.json"), "utf8"));
    const author = typeof meta.author === "string" ? meta.author : meta.author?.name;
    return author ? author.replace(/\s*[(<].*$/, "").trim() || null : null;
  } catch {
    return null;
  }
}

/** The package a module of the bundle comes from ("react", "@fontsource/ibm-plex-sans"), or null for the project's own. */
export function packageOfModule(id) {
  const clean = id.replace(/^\0/, "").split("?")[0].replace(/\\/g, "/");
  const at = clean.lastIndexOf("/node_modules/");
  if (at < 0) return null;
  const rest = nameOfPath(clean.slice(at + 1));
  const parts = rest.split("/");
  return parts[0].startsWith("@") ? `${parts[0]}/${parts[1]}` : parts[0];
}

/**
 * Checks a bundle against the notices: every package one of its modules comes from must have an
 * entry. Answers the packages without one, in name order.
 */
export function packagesWithoutNotice(moduleIds, notices) {
  const known = new Set(notices.map((n) => n.name));
  const missing = new Set();
  for (const id of moduleIds) {
    const name = packageOfModule(id);
    if (name !== null && !known.has(name)) missing.add(name);
  }
  return [...missing].sort();
}
