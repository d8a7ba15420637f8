// The licences the interface shows on its About screen, made at build time: the project's own, every
// npm package in the bundle (from package-lock.json and the licence files npm installed) and the
// native components the host links (from their Debian packages). Every build also checks that each
// package a module of the bundle comes from has its entry, and fails naming any that has none.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { Plugin } from "vite";
import { nativeComponents } from "../../../tools/notices/nativeComponents.mjs";
import { npmNotices, packagesWithoutNotice, type Notice } from "../../../tools/notices/notices.mjs";

export const LICENCES_MODULE = "virtual:licences";
const RESOLVED = `\0${LICENCES_MODULE}`;

/** One component as the About screen lists it. */
export interface LicenceEntry {
  name: string;
  version: string;
  license: string;
  /** What it is and how the app uses it. */
  about: string;
  texts: { file: string; text: string }[];
}

function describe(root: string, notice: Notice): string {
  try {
    const meta = JSON.parse(readFileSync(join(root, "node_modules", notice.name, "package.json"), "utf8"));
    return typeof meta.description === "string" ? meta.description : "";
  } catch {
    return "";
  }
}

const NATIVE_USE = {
  linked: (pkg: string) => `Linked at run time, from Debian's ${pkg}`,
  "compiled in": (pkg: string) => `Compiled into the program, from Debian's ${pkg}`,
  data: (pkg: string) => `Read at run time, from Debian's ${pkg}`,
};

/** Everything the About screen lists: the project first, then the npm packages, then the native side. */
export function licenceEntries(root: string, notices: Notice[] = npmNotices(root)): { project: LicenceEntry; components: LicenceEntry[] } {
  const own = JSON.parse(readFileSync(join(root, "package.json"), "utf8"));
  const project: LicenceEntry = {
    name: "Velmora Redact",
    version: own.version,
    license: own.license,
    about: "This app",
    texts: [{ file: "LICENSE", text: readFileSync(join(root, "LICENSE"), "utf8").trim() }],
  };
  const npm = notices.map((n) => ({ name: n.name, version: n.version, license: n.license, about: describe(root, n), texts: n.texts }));
  const native = nativeComponents(root).map((c) => ({
    name: c.name,
    version: c.version,
    license: c.license,
    about: NATIVE_USE[c.use](c.package),
    texts: [c.copyright],
  }));
  return { project, components: [...npm, ...native] };
}

/**
 * The plugin: serves the licences as a module and checks the bundle. `entries` is off for the worker
 * builds, which only check their own modules.
 */
export function thirdPartyNotices(root: string, { entries = true }: { entries?: boolean } = {}): Plugin {
  let notices: Notice[] = [];
  return {
    name: "velmora-third-party-notices",
    buildStart() {
      notices = npmNotices(root);
    },
    resolveId(id) {
      return entries && id === LICENCES_MODULE ? RESOLVED : null;
    },
    load(id) {
      if (id !== RESOLVED) return null;
      return `export default ${JSON.stringify(licenceEntries(root, notices))};`;
    },
    generateBundle() {
      const missing = packagesWithoutNotice(this.getModuleIds(), notices);
      if (missing.length > 0) {
        this.error(`${missing.join(", ")} ${missing.length === 1 ? "is" : "are"} in the bundle but ha${missing.length === 1 ? "s" : "ve"} no entry in the third-party notices: make ${missing.length === 1 ? "it a runtime dependency" : "them runtime dependencies"} in package.json`);
      }
    },
  };
}
