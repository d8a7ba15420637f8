// The Debian package as a user meets it: installed with dpkg, its desktop entry and metadata valid,
// the installed command opening the window, and removed again without a trace.
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { existsSync, lstatSync, mkdtempSync, readFileSync, readlinkSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gunzipSync } from "node:zlib";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

const DEB = process.env.VELMO_DEB ?? "";
const PACKAGE = "velmora-redact";
const TITLE = "Velmora Redact — local document redaction";
const INSTALLED = {
  command: "/usr/bin/velmora-red",
  executable: "/usr/lib/velmora-redact/velmora-red",
  desktop: "/usr/share/applications/red.velmora.app.desktop",
  icon: "/usr/share/icons/hicolor/scalable/apps/red.velmora.app.svg",
  metainfo: "/usr/share/metainfo/red.velmora.app.metainfo.xml",
};
const asRoot = process.getuid?.() === 0;

function run(command: string, args: string[]): { status: number | null; output: string } {
  const r = spawnSync(command, args, { encoding: "utf8" });
  return { status: r.status, output: `${r.stdout}${r.stderr}` };
}

function installedVersion(): string | null {
  const r = run("dpkg-query", ["-W", "-f=${Status} ${Version}", PACKAGE]);
  return r.status === 0 && r.output.startsWith("install ok installed") ? r.output.split(" ").pop()! : null;
}

function sleep(ms: number) {
  return new Promise((r) => setTimeout(r, ms));
}

describe("the package file", () => {
  it("declares the libraries the app runs on as dependencies", () => {
    expect(DEB, "the suite names the package in VELMO_DEB").not.toBe("");
    const depends = execFileSync("dpkg-deb", ["-f", DEB, "Depends"], { encoding: "utf8" });
    const names = depends.split(",").map((d) => d.trim().split(" ")[0]);
    for (const needed of ["libwebkit2gtk-4.1-0", "libgtk-3-0", "libcurl4", "libssl3", "libbrotli1", "libc6"]) {
      expect(names, depends).toContain(needed);
    }
    // Page reading loads Tesseract's English model at run time: no library link names it.
    if (names.includes("libtesseract5")) expect(names, depends).toContain("tesseract-ocr-eng");
    expect(execFileSync("dpkg-deb", ["-f", DEB, "Package", "Architecture"], { encoding: "utf8" })).toMatch(
      new RegExp(`^Package: ${PACKAGE}\\nArchitecture: \\S+\\n$`),
    );
  });
});

/** The paragraphs of a machine-readable copyright file, each as its fields (continuation lines joined). */
function paragraphs(text: string): Record<string, string>[] {
  return text
    .trimEnd()
    .split(/\n\n+/)
    .map((block) => {
      const fields: Record<string, string> = {};
      let last = "";
      for (const line of block.split("\n")) {
        if (/^\s/.test(line)) fields[last] += `\n${line.trim() === "." ? "" : line.trim()}`;
        else {
          const at = line.indexOf(":");
          last = line.slice(0, at);
          fields[last] = line.slice(at + 1).trim();
        }
      }
      return fields;
    });
}

/** A file of the package, read from the .deb without installing it. */
function packageFile(path: string): Buffer {
  return execFileSync("sh", ["-c", `dpkg-deb --fsys-tarfile "$0" | tar -xOf - "./$1"`, DEB, path]);
}

describe("the package's terms and documentation", () => {
  it("passes lintian without an error or a warning", () => {
    const r = run("lintian", ["--fail-on", "error,warning", DEB]);
    expect(r.output.split("\n").filter((line) => /^[EW]: /.test(line)), r.output).toEqual([]);
    expect(r.status, r.output).toBe(0);
  });

  it("names the app's licence and gives every component it includes or depends on its own Files paragraph", () => {
    const copyright = packageFile("usr/share/doc/velmora-redact/copyright").toString("utf8");
    const [header, own, ...rest] = paragraphs(copyright);
    expect(header.Format).toBe("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    expect(own).toMatchObject({ Files: "*", License: "Apache-2.0" });
    const files = rest.filter((p) => p.Files);
    const byFiles = (pattern: string) => files.find((p) => p.Files.split(/\s+/).includes(pattern));
    for (const [pattern, licence, words] of [
      ["node_modules/pdfjs-dist/*", "Apache-2.0", "/usr/share/common-licenses/Apache-2.0"],
      ["node_modules/react/*", "MIT", "Permission is hereby granted"],
      ["node_modules/@fontsource/ibm-plex-sans/*", "OFL-1.1", "SIL OPEN FONT LICENSE"],
      ["node_modules/@fontsource/ibm-plex-mono/*", "OFL-1.1", "SIL OPEN FONT LICENSE"],
    ]) {
      const found = byFiles(pattern);
      expect(found, pattern).toBeDefined();
      expect(found!.License.split("\n")[0], pattern).toBe(licence);
      expect(found!.License.toUpperCase(), pattern).toContain(words.toUpperCase());
      expect(found!.Copyright, pattern).toMatch(/\S/);
    }
    // Every package the .deb depends on is listed from its own copyright file.
    const depends = execFileSync("dpkg-deb", ["-f", DEB, "Depends"], { encoding: "utf8" }).split(",").map((d) => d.trim().split(" ")[0]);
    for (const pkg of depends) {
      const listed = files.find((p) => (p.Comment ?? "").includes(`Debian's ${pkg} `));
      expect(listed, pkg).toBeDefined();
      expect(listed!.License, pkg).toContain(`/usr/share/doc/${pkg}/copyright`);
    }
    // A licence named without its text has a paragraph of its own.
    expect(rest.some((p) => !p.Files && p.License?.startsWith("Apache-2.0\n"))).toBe(true);
  });

  it("carries a changelog and a manual page for velmora-red that say where the model and the engine are looked for", () => {
    const gunzip = (path: string) => gunzipSync(packageFile(path)).toString("utf8");
    expect(gunzip("usr/share/doc/velmora-redact/changelog.gz")).toMatch(
      /^velmora-redact \(0\.1\.0\) unstable; urgency=medium/,
    );
    const page = gunzip("usr/share/man/man1/velmora-red.1.gz");
    const rendered = execFileSync("man", ["-l", "-"], { input: page, encoding: "utf8", env: { ...process.env, MANWIDTH: "100" } }).replace(/.\x08/g, "");
    for (const words of ["VELMO_LLAMA_SERVER", "llama-server", "Velmora Redact/models/", "XDG_DATA_HOME", "localstorage", "/usr/lib/velmora-redact/binaries/llama-server"]) {
      expect(rendered, words).toContain(words);
    }
  });
});

describe.skipIf(!asRoot)("installed with dpkg", () => {
  beforeAll(() => {
    if (installedVersion() !== null) execFileSync("dpkg", ["--purge", PACKAGE]);
    const install = run("dpkg", ["-i", DEB]);
    if (install.status !== 0) throw new Error(`dpkg -i failed:\n${install.output}`);
  });

  afterAll(() => {
    if (installedVersion() !== null) execFileSync("dpkg", ["--purge", PACKAGE]);
  });

  it("puts the program, its command, desktop entry, icon and AppStream metadata in place, all valid", () => {
    expect(installedVersion()).not.toBeNull();
    expect(lstatSync(INSTALLED.command).isSymbolicLink()).toBe(true);
    expect(readlinkSync(INSTALLED.command)).toBe("../lib/velmora-redact/velmora-red");
    for (const path of Object.values(INSTALLED)) expect(existsSync(path), path).toBe(true);
    const desktop = readFileSync(INSTALLED.desktop, "utf8");
    expect(desktop).toMatch(/^Exec=velmora-red$/m);
    expect(desktop).toMatch(/^Icon=red\.velmora\.app$/m);
    expect(readFileSync(INSTALLED.icon, "utf8")).toMatch(/^<svg /);
    const desktopCheck = run("desktop-file-validate", [INSTALLED.desktop]);
    expect(desktopCheck, desktopCheck.output).toMatchObject({ status: 0, output: "" });
    const metainfoCheck = run("appstreamcli", ["validate", "--no-net", INSTALLED.metainfo]);
    expect(metainfoCheck.status, metainfoCheck.output).toBe(0);
  });

  it("starts from the installed command and opens the window under its title", async () => {
    const home = mkdtempSync(join(tmpdir(), "velmora-package-"));
    const env: NodeJS.ProcessEnv = { ...process.env, PATH: `/usr/bin:${process.env.PATH}`, HOME: home,
      XDG_DATA_HOME: join(home, "data"), XDG_CACHE_HOME: join(home, "cache"), XDG_CONFIG_HOME: join(home, "config") };
    delete env.VELMO_LLAMA_SERVER;
    const app = spawn("velmora-red", [], { env, stdio: "ignore" });
    try {
      let found = "";
      for (let i = 0; i < 150 && !found && app.exitCode === null; i++) {
        await sleep(200);
        found = run("xdotool", ["search", "--onlyvisible", "--name", `^${TITLE}$`]).output.trim();
      }
      expect(app.exitCode, "the app ended early").toBeNull();
      expect(found, "a visible window with the app's title").not.toBe("");
      // It is the packaged executable that runs, not a build from the tree.
      expect(readlinkSync(`/proc/${app.pid}/exe`)).toBe(INSTALLED.executable);
    } finally {
      app.kill("SIGKILL");
      await new Promise((r) => (app.exitCode !== null || app.signalCode ? r(null) : app.once("exit", r)));
      rmSync(home, { recursive: true, force: true });
    }
  });

  it("is removed without a trace", () => {
    execFileSync("dpkg", ["--purge", PACKAGE]);
    expect(installedVersion()).toBeNull();
    for (const path of Object.values(INSTALLED)) expect(existsSync(path), path).toBe(false);
    expect(existsSync("/usr/lib/velmora-redact")).toBe(false);
  });
});
