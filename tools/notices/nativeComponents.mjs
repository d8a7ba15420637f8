// The native side's components, found from the host's own build files: every library its CMake
// files ask pkg-config or find_package for, traced to the Debian package that provides it at run
// time (or, for a header-only library, the one compiled in), and the OCR data it reads.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { debianComponent, packageOwning, pcFile, runtimeOfDev } from "./debianPackages.mjs";

const CMAKE_FILES = ["src/CMakeLists.txt", "src/platform/gtk/CMakeLists.txt"];
// find_package names and the pkg-config module each stands for; the rest are build tools.
const FIND_PACKAGE_MODULES = { CURL: "libcurl", OpenSSL: "openssl", nlohmann_json: "nlohmann_json" };
/** Data the program reads at run time, which no library link reveals. */
export const RUNTIME_DATA = ["tesseract-ocr-eng"];

/** The pkg-config modules the host's CMake files name for the program (test-only ones left out). */
export function hostModules(root) {
  const modules = [];
  for (const file of CMAKE_FILES) {
    // Blocks under a tests switch build only the tests.
    const text = readFileSync(join(root, file), "utf8").replace(/^\s*if\s*\(\s*VELMO_BUILD_TESTS[\s\S]*?^\s*endif\s*\(\s*\)/gm, "");
    for (const m of text.matchAll(/pkg_check_modules\(\s*\w+\s+REQUIRED\s+(?:IMPORTED_TARGET\s+)?([^)]*)\)/g)) modules.push(...m[1].trim().split(/\s+/));
    for (const m of text.matchAll(/find_package\(\s*(\w+)/g)) if (FIND_PACKAGE_MODULES[m[1]]) modules.push(FIND_PACKAGE_MODULES[m[1]]);
  }
  return [...new Set(modules)];
}

function pcName(path) {
  return /^Name:\s*(.+)$/m.exec(readFileSync(path, "utf8"))?.[1].trim() ?? null;
}

/**
 * Each native component: its name, how the program uses it ("linked", "compiled in", "data"), and
 * what Debian says of the package that provides it. Throws, naming it, for a module no installed
 * Debian package provides.
 */
export function nativeComponents(root) {
  const components = [];
  const problems = [];
  for (const module of hostModules(root)) {
    const pc = pcFile(module);
    const dev = pc && packageOwning(pc);
    if (!pc || !dev) {
      problems.push(`no installed Debian package provides the pkg-config module ${module}`);
      continue;
    }
    const runtime = runtimeOfDev(dev);
    const found = debianComponent(runtime ?? dev);
    if (!found) {
      problems.push(`${runtime ?? dev} (for ${module}) is not installed`);
      continue;
    }
    components.push({ name: pcName(pc) ?? module, use: runtime ? "linked" : "compiled in", ...found });
  }
  for (const pkg of RUNTIME_DATA) {
    const found = debianComponent(pkg);
    if (found) components.push({ name: "Tesseract English language data", use: "data", ...found });
    else problems.push(`${pkg} is not installed`);
  }
  if (problems.length > 0) throw new Error(`native components: ${problems.join("; ")}`);
  // One entry per package: Tesseract's and Leptonica's modules are one package each, GTK's two are one.
  const seen = new Set();
  return components.filter((c) => (seen.has(c.package) ? false : (seen.add(c.package), true)));
}
