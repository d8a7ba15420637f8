import { describe, expect, it } from "vitest";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative, resolve, dirname } from "node:path";
import { fileURLToPath } from "node:url";

// The document pipeline must run in a worker and in node tests: it may not reach the UI or the DOM.
const srcRoot = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const PURE = ["intake", "strip", "export"];
const FORBIDDEN = [/^react(-dom)?(\/|$)/, /(^|\/)shell(\/|$)/];

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(name) ? [path] : [];
  });
}

function importsOf(text: string): string[] {
  return [...text.matchAll(/(?:import|export)\s[^'"]*?from\s*["']([^"']+)["']|import\(\s*["']([^"']+)["']\s*\)/g)].map(
    (m) => m[1] ?? m[2],
  );
}

describe("pure modules never import the interface", () => {
  it.each(PURE)("%s/", (folder) => {
    const offenders: string[] = [];
    for (const file of sourceFiles(join(srcRoot, folder))) {
      if (file.endsWith(".tsx")) offenders.push(`${relative(srcRoot, file)}: a component in a pure module`);
      for (const spec of importsOf(readFileSync(file, "utf8"))) {
        const target = spec.startsWith(".") ? relative(srcRoot, resolve(dirname(file), spec)) : spec;
        if (FORBIDDEN.some((re) => re.test(target))) offenders.push(`${relative(srcRoot, file)} imports ${spec}`);
      }
    }
    expect(offenders).toEqual([]);
  });

  it("recognises the import forms it guards against", () => {
    const text = `import { x } from "react";\nexport * from '../shell/app';\nconst m = import("react-dom/client");`;
    expect(importsOf(text)).toEqual(["react", "../shell/app", "react-dom/client"]);
  });
});
