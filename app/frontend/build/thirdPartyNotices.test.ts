// The third-party notices against what the interface really bundles, on scratch copies of the
// project: a package the bundle takes in without a notices entry is named, and so is a dependency
// whose licence cannot be found.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { afterEach, describe, expect, it } from "vitest";
import { npmNotices, packageOfModule, packagesWithoutNotice } from "../../../tools/notices/notices.mjs";
import { runtimePackages } from "../../../tools/notices/lockPackages.mjs";
import { licenceEntries, thirdPartyNotices } from "./thirdPartyNotices.ts";

const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
const scratches: string[] = [];

/** A scratch copy of the project's package files, its node_modules the real one unless `modules` is given. */
function scratchProject(edit: (pkg: any, lock: any) => void, modules?: Record<string, Record<string, string>>): string {
  const dir = mkdtempSync(join(tmpdir(), "velmora-notices-"));
  scratches.push(dir);
  const pkg = JSON.parse(readFileSync(join(repoRoot, "package.json"), "utf8"));
  const lock = JSON.parse(readFileSync(join(repoRoot, "package-lock.json"), "utf8"));
  edit(pkg, lock);
  writeFileSync(join(dir, "package.json"), JSON.stringify(pkg));
  writeFileSync(join(dir, "package-lock.json"), JSON.stringify(lock));
  writeFileSync(join(dir, "LICENSE"), readFileSync(join(repoRoot, "LICENSE")));
  if (!modules) {
    symlinkSync(join(repoRoot, "node_modules"), join(dir, "node_modules"));
    return dir;
  }
  // A node_modules of links to the real packages, plus the made-up ones.
  mkdirSync(join(dir, "node_modules/@fontsource"), { recursive: true });
  for (const path of Object.keys(lock.packages)) {
    if (!path.startsWith("node_modules/") || path.split("node_modules/").length > 2 || modules[path]) continue;
    mkdirSync(dirname(join(dir, path)), { recursive: true });
    symlinkSync(join(repoRoot, path), join(dir, path));
  }
  for (const [path, files] of Object.entries(modules)) {
    mkdirSync(join(dir, path), { recursive: true });
    for (const [name, text] of Object.entries(files)) writeFileSync(join(dir, path, name), text);
  }
  return dir;
}

afterEach(() => {
  for (const dir of scratches.splice(0)) rmSync(dir, { recursive: true, force: true });
});

/** Adds `name` as a runtime dependency of the scratch project's package.json and lock. */
const addDependency = (name: string, entry: Record<string, unknown>) => (pkg: any, lock: any) => {
  pkg.dependencies[name] = entry.version;
  lock.packages[""].dependencies[name] = entry.version;
  lock.packages[`node_modules/${name}`] = entry;
};

describe("third-party notices", () => {
  it("cover the packages the interface ships, with a licence text for each: pdf.js, React, the IBM Plex fonts", () => {
    const notices = npmNotices(repoRoot);
    const byName = new Map(notices.map((n) => [n.name, n]));
    for (const [name, licence, words] of [
      ["pdfjs-dist", "Apache-2.0", "Apache License"],
      ["react", "MIT", "Permission is hereby granted"],
      ["react-dom", "MIT", "Permission is hereby granted"],
      ["@fontsource/ibm-plex-sans", "OFL-1.1", "SIL OPEN FONT LICENSE"],
      ["@fontsource/ibm-plex-serif", "OFL-1.1", "SIL OPEN FONT LICENSE"],
      ["@fontsource/ibm-plex-mono", "OFL-1.1", "SIL OPEN FONT LICENSE"],
      ["fast-xml-parser", "MIT", "Permission is hereby granted"],
    ]) {
      expect(byName.get(name)?.license, name).toBe(licence);
      expect(byName.get(name)!.texts[0].text.toUpperCase(), name).toContain(words.toUpperCase());
    }
    // Test tools never ship.
    for (const dev of ["vitest", "docx", "pdf-lib", "vite", "typescript"]) expect(byName.has(dev), dev).toBe(false);
  });

  it("tell the package of a bundled module, scoped or not, nested or not", () => {
    expect(
      ["/p/node_modules/react/index.js", "/p/node_modules/@fontsource/ibm-plex-sans/400.css?inline", "\0/p/node_modules/a/node_modules/@s/b/x.js", "/p/app/frontend/src/main.tsx", "\0virtual:licences"].map(packageOfModule),
    ).toEqual(["react", "@fontsource/ibm-plex-sans", "@s/b", null, null]);
  });

  it("name a bundled package that is no runtime dependency (moved to the test tools in a scratch copy)", () => {
    const dir = scratchProject((pkg, lock) => {
      delete lock.packages[""].dependencies["react-dom"];
      lock.packages[""].devDependencies["react-dom"] = "19.3.1";
    });
    const ids = ["/x/node_modules/react/index.js", "/x/node_modules/react-dom/client.js", "/x/node_modules/scheduler/index.js"];
    expect(packagesWithoutNotice(ids, npmNotices(dir))).toEqual(["react-dom", "scheduler"]);
    expect(packagesWithoutNotice(ids, npmNotices(repoRoot))).toEqual([]);
  });

  it.each<[string, Record<string, unknown>, Record<string, string>, RegExp]>([
    ["without a licence file, under a licence with no standard text here", { version: "1.0.0", license: "ISC" }, { "package.json": "{}", "index.js": "" }, /no licence file installed for scratch-dep 1\.0\.0/],
    ["naming no licence", { version: "2.0.0" }, { "package.json": "{}", LICENSE: "Do what you like." }, /scratch-dep 2\.0\.0 names no licence in package-lock\.json/],
  ])("name a dependency added in a scratch copy %s", (_label, entry, files, message) => {
    const dir = scratchProject(addDependency("scratch-dep", entry), { "node_modules/scratch-dep": files });
    expect(() => npmNotices(dir)).toThrow(message);
  });

  it("give a package that ships no licence file the standard text of the licence it names, with its author", () => {
    const dir = scratchProject(addDependency("scratch-dep", { version: "1.0.0", license: "MIT" }), {
      "node_modules/scratch-dep": { "package.json": JSON.stringify({ author: "Ada Quill <ada@example.invalid>" }) },
    });
    const notice = npmNotices(dir).find((n) => n.name === "scratch-dep")!;
    expect(notice.texts).toHaveLength(1);
    expect(notice.texts[0].text).toMatch(/^Copyright \(c\) Ada Quill\n\nPermission is hereby granted, free of charge/);
  });

  it("follow dependencies where npm put them: a nested copy before the top-level one", () => {
    const lock = {
      packages: {
        "": { dependencies: { a: "1" } },
        "node_modules/a": { version: "1.0.0", license: "MIT", dependencies: { b: "2" } },
        "node_modules/a/node_modules/b": { version: "2.0.0", license: "MIT", dependencies: { c: "1" } },
        "node_modules/b": { version: "1.0.0", license: "MIT" },
        "node_modules/c": { version: "1.0.0", license: "ISC" },
      },
    };
    expect(runtimePackages(lock).map((p: { path: string; version: string }) => `${p.path}@${p.version}`)).toEqual([
      "node_modules/a@1.0.0",
      "node_modules/a/node_modules/b@2.0.0",
      "node_modules/c@1.0.0",
    ]);
  });

  it("list the native side from its Debian packages: WebKitGTK, GTK, Tesseract and its English data, each with its copyright file", () => {
    const { project, components } = licenceEntries(repoRoot);
    expect(project).toMatchObject({ name: "Velmora Redact", license: "Apache-2.0" });
    expect(project.texts[0].text).toMatch(/^Apache License\s+Version 2\.0, January 2004/);
    const native = components.filter((c) => c.about.includes("Debian's"));
    const packages = native.map((c) => /Debian's (\S+)/.exec(c.about)![1]);
    for (const pkg of ["libwebkit2gtk-4.1-0", "libgtk-3-0", "libtesseract5", "liblept5", "libcurl4", "libssl3", "nlohmann-json3-dev", "tesseract-ocr-eng"]) {
      expect(packages, pkg).toContain(pkg);
    }
    for (const c of native) {
      expect(c.version, c.name).toMatch(/\d/);
      expect(c.texts[0].file, c.name).toMatch(/^\/usr\/share\/doc\/[^/]+\/copyright$/);
      expect(c.texts[0].text.length, c.name).toBeGreaterThan(200);
    }
  });
});

describe("the bundle check", () => {
  /** Builds a scratch page that imports `imports` with the notices plugin of the real project. */
  async function buildScratchPage(imports: string[]): Promise<void> {
    const dir = mkdtempSync(join(tmpdir(), "velmora-bundle-"));
    scratches.push(dir);
    symlinkSync(join(repoRoot, "node_modules"), join(dir, "node_modules"));
    writeFileSync(join(dir, "index.html"), '<script type="module" src="./main.js"></script>');
    writeFileSync(join(dir, "main.js"), `${imports.map((name, i) => `import * as m${i} from "${name}";`).join("\n")}\nconsole.log(${imports.map((_, i) => `m${i}`).join(", ")});\n`);
    await build({
      root: dir,
      configFile: false,
      logLevel: "silent",
      plugins: [thirdPartyNotices(repoRoot)],
      build: { write: false, outDir: join(dir, "dist"), minify: false },
    });
  }

  it("passes a page built of runtime dependencies", async () => {
    await expect(buildScratchPage(["react", "libphonenumber-js"])).resolves.toBeUndefined();
  }, 60_000);

  it("fails the build naming a package the page imports that has no notices entry", async () => {
    await expect(buildScratchPage(["react", "pdf-lib"])).rejects.toThrow(/pdf-lib(, [@\w/.-]+)* (is|are) in the bundle but ha(s|ve) no entry in the third-party notices/);
  }, 60_000);
});
