// What Debian says about the packages the native side rests on: version, licence and copyright file.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";

function run(command, args) {
  try {
    return execFileSync(command, args, { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] }).trim();
  } catch {
    return null;
  }
}

/** The installed version of a Debian package, or null when it is not installed. */
export function installedVersion(pkg) {
  const status = run("dpkg-query", ["-W", "-f=${Status}\t${Version}", pkg]);
  if (!status || !status.startsWith("install ok installed")) return null;
  return status.split("\t")[1];
}

/** Where Debian keeps a package's terms. */
export function copyrightPath(pkg) {
  return `/usr/share/doc/${pkg}/copyright`;
}

/**
 * The licences a Debian copyright file names, in the machine-readable format: that of its `Files: *`
 * paragraph (what most of the package is under) first, then the others, joined with " and " (past four,
 * the first three "and others"). A file in the older free form names none this way: null.
 */
export function copyrightLicence(text) {
  if (!/^Format:\s*\S*copyright-format/m.test(text)) return null;
  const paragraphs = text.split(/\n[ \t]*\n/);
  const licenceOf = (p) => /^License:[ \t]*(.+)$/m.exec(p)?.[1].trim() ?? null;
  const all = paragraphs.filter((p) => /^Files:/m.test(p));
  const main = all.find((p) => /^Files:\s*\*\s*$/m.test(p));
  // The main paragraph's licence first, then those of the package's other parts.
  const names = [...new Set([main, ...all].filter(Boolean).map(licenceOf).filter(Boolean))];
  if (names.length === 0) return null;
  return names.length <= 4 ? names.join(" and ") : `${names.slice(0, 3).join(", ")} and others`;
}

/** The package's copyright statements, as its copyright file gives them (the first few lines). */
export function copyrightHolders(text) {
  const fields = [...text.matchAll(/^Copyright:[ \t]*(.*)((?:\n[ \t]+.+)*)/gm)].map((m) => `${m[1]}${m[2]}`.replace(/\n[ \t]+/g, "\n").trim());
  const lines = fields.flatMap((f) => f.split("\n")).map((l) => l.trim()).filter((l) => l !== "" && l !== ".");
  if (lines.length > 0) return [...new Set(lines)].slice(0, 6);
  const free = [...text.matchAll(/^[\s*#-]*(Copyright\b.*(?:\(C\)|©|\d{4}).*)$/gim)].map((m) => m[1].replace(/\s+/g, " ").trim());
  return [...new Set(free)].slice(0, 6);
}

/**
 * A Debian package as a component: its version, the licence its copyright file names (or, for one in
 * the free form, "see the copyright file"), and that file's text. Null when it is not installed.
 */
export function debianComponent(pkg) {
  const version = installedVersion(pkg);
  if (version === null) return null;
  const path = copyrightPath(pkg);
  const text = existsSync(path) ? readFileSync(path, "utf8").trimEnd() : "";
  return {
    package: pkg,
    version,
    license: copyrightLicence(text) ?? `see ${path}`,
    holders: copyrightHolders(text),
    copyright: { file: path, text },
  };
}

/** The Debian package that installed `path`, or null. */
export function packageOwning(path) {
  const line = run("dpkg-query", ["-S", path]);
  return line ? line.split(":")[0].split(",")[0].trim() : null;
}

/** The runtime library package a -dev package belongs to: a dependency of the same version that is no -dev, -common or gir package. */
export function runtimeOfDev(dev) {
  const fields = run("dpkg-query", ["-W", "-f=${Version}\t${Depends}", dev]);
  if (!fields) return null;
  const [version, depends = ""] = fields.split("\t");
  for (const clause of depends.split(",")) {
    const m = /^\s*([a-z0-9][a-z0-9+.-]*)(?::\w+)?\s*\(=\s*([^)]+)\)/.exec(clause);
    if (m && m[2].trim() === version && !/-(dev|common|doc)$/.test(m[1]) && !m[1].startsWith("gir1.2-")) return m[1];
  }
  return null;
}

/** A pkg-config module's .pc file, or null. */
export function pcFile(module) {
  const dir = run("pkg-config", ["--variable=pcfiledir", module]);
  return dir ? `${dir}/${module}.pc` : null;
}

/** The files a package installed that a program loads: shared libraries and OCR models. */
export function loadedFiles(pkg) {
  const listing = run("dpkg-query", ["-L", pkg]) ?? "";
  // Libraries in the system's library folders, not plug-ins in folders below them.
  return listing.split("\n").filter((path) => /^\/(usr\/)?lib\/[^/]+\/[^/]+\.so(\.\d+)*$/.test(path) || /\.traineddata$/.test(path));
}
