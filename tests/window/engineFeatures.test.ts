// The window's engine against what the page depends on. A Chromium pass proves nothing here: each
// check below names a feature the interface (or the PDF library it carries) uses, and the test fails
// with the list of those the window's engine lacks, so an engine update that drops one is caught at once.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import ts from "typescript";
import { describe, expect, it } from "vitest";
import { pdfFixtures } from "../fixtures/pdf/pdfFixtures.ts";
import { perTestWindows, repoRoot } from "./harness.ts";

const current = perTestWindows();

/** Built-ins the page and its workers call, each as a check that is true when the feature works. */
const BUILT_INS: Record<string, string> = {
  // Regular-expression features of the detection patterns.
  "regex look-behind": `/(?<![A-Za-z])b/.test("ab") === false && /(?<=a)b/.test("ab")`,
  "regex Unicode property escapes": `/^\\p{L}+$/u.test("Zoë") && /^\\p{Lu}$/u.test("Ä") && !/\\p{N}/u.test("x")`,
  "regex sticky flag": `(() => { const r = /b/y; r.lastIndex = 1; return r.test("ab"); })()`,
  "regex dotAll flag": `/a.b/s.test("a\\nb")`,
  "regex named groups": `"2024-05".replace(/(?<y>\\d+)-(?<m>\\d+)/, "$<m>/$<y>") === "05/2024"`,
  "regex Unicode case folding": `/straße/iu.test("STRASSE") === false && /ſ/iu.test("s")`,
  "String.prototype.matchAll": `[..."a1b2".matchAll(/\\d/g)].length === 2`,
  "String.prototype.normalize (NFC)": `"e\\u0301".normalize("NFC") === "\\u00e9" && "\\uFB01".normalize("NFKC") === "fi"`,
  "String.prototype.isWellFormed / toWellFormed": `!"\\uD800".isWellFormed() && "\\uD800".toWellFormed() === "\\uFFFD"`,
  "TextDecoder UTF-16LE and UTF-16BE": `new TextDecoder("utf-16le", { ignoreBOM: true }).decode(new Uint8Array([0x41, 0, 0x3d, 0xd8, 0, 0xde])) === "A\\u{1F600}" &&
     new TextDecoder("utf-16be").decode(new Uint8Array([0, 0x41, 0xd8])) === "A\\uFFFD"`,
  "TextDecoder UTF-8 replacement": `new TextDecoder("utf-8").decode(new Uint8Array([0x61, 0xff, 0x62])) === "a\\uFFFDb"`,
  "Intl.NumberFormat digit grouping": `new Intl.NumberFormat("en").format(12345) === "12,345"`,
  "Object.hasOwn": `Object.hasOwn({ a: 1 }, "a")`,
  "Array.prototype.at / findLast": `[1, 2, 3].at(-1) === 3 && [1, 2, 3].findLast((n) => n < 3) === 2`,
  "structuredClone": `structuredClone(new Map([[1, { a: [2] }]])).get(1).a[0] === 2`,
  "ResizeObserver": `typeof ResizeObserver === "function"`,
  // Built-ins the PDF library's own code calls without a fallback of its own.
  "Promise.withResolvers": `typeof Promise.withResolvers === "function"`,
  "Promise.try": `typeof Promise.try === "function"`,
  "Map.prototype.getOrInsertComputed": `new Map().getOrInsertComputed("k", () => 7) === 7`,
  "URL.parse": `URL.parse("velmora://app/x")?.pathname === "/x" && URL.parse("::") === null`,
  "Uint8Array.fromBase64 / toHex": `Uint8Array.fromBase64("AQL/").toHex() === "0102ff"`,
  "ArrayBuffer.prototype.transferToFixedLength": `new ArrayBuffer(4).transferToFixedLength(2).byteLength === 2`,
  "Float16Array": `typeof Float16Array === "function"`,
};

/** Features that need waiting: each script body resolves to true when the feature works. */
const asyncFeatures = (libraryWorker: string, walkWorker: string): Record<string, string> => ({
  "DecompressionStream deflate-raw": `
    const packed = await new Response(new Blob(["Margaret Tan ".repeat(200)]).stream()
      .pipeThrough(new CompressionStream("deflate-raw"))).arrayBuffer();
    const text = await new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("deflate-raw"))).text();
    return text === "Margaret Tan ".repeat(200);`,
  "DecompressionStream deflate (zlib)": `
    const packed = await new Response(new Blob(["abc"]).stream().pipeThrough(new CompressionStream("deflate"))).arrayBuffer();
    return (await new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("deflate"))).text()) === "abc";`,
  "module worker from the app's own files": `
    // The PDF library's worker announces itself once its module (and every module it imports) has run.
    const script = ${JSON.stringify(libraryWorker)};
    return await new Promise((resolve) => {
      const worker = new Worker(script, { type: "module" });
      const timer = setTimeout(() => resolve("no answer from the worker"), 20000);
      worker.onmessage = (event) => { clearTimeout(timer); worker.terminate(); resolve(event.data?.action === "ready"); };
      worker.onerror = (event) => { clearTimeout(timer); resolve("worker error: " + (event.message || "failed to load")); };
    });`,
  // The engine lacks async iteration of streams (WebKitGTK 2.50), which the PDF library's text
  // extraction uses; the walk worker supplies it before the library runs, so this walk fails without it.
  "the PDF walk worker reads a page (the library in a module worker, for await over its streams)": `
    const script = ${JSON.stringify(walkWorker)};
    return await new Promise((resolve) => {
      const worker = new Worker(script, { type: "module" });
      const timer = setTimeout(() => resolve("no answer from the walk worker"), 20000);
      worker.onmessage = (event) => {
        // Page-progress messages come before the answer.
        if (event.data?.walk !== 1 || event.data.page !== undefined) return;
        clearTimeout(timer);
        worker.terminate();
        const text = event.data.result?.pages?.[0]?.text;
        resolve(text === "Invoice for Margaret Tan\\nPaid in full" || "walked: " + JSON.stringify(event.data.failure ?? text));
      };
      worker.onerror = (event) => { clearTimeout(timer); resolve("worker error: " + (event.message || "failed to load")); };
      worker.postMessage({ walk: 1, bytes: new Uint8Array(pdfBytes) });
    });`,
});

/** A worker script among the files the window serves, by its entry's name, relative to their root. */
function builtScript(entry: string): string {
  const dist = process.env.VELMO_WINDOW_DIST ?? join(repoRoot, "app/frontend/dist");
  const name = readdirSync(join(dist, "assets")).find((n) => new RegExp(`^${entry}-.*\\.js$`).test(n));
  if (!name) throw new Error(`no ${entry} script among the built files in ${dist}`);
  return `/assets/${name}`;
}

/** Every regular-expression literal of the interface's own source (tests aside), with where it stands. */
function sourceRegexLiterals(): { where: string; source: string; flags: string }[] {
  const root = join(repoRoot, "app/frontend/src");
  const found: { where: string; source: string; flags: string }[] = [];
  const visitFile = (file: string) => {
    const text = readFileSync(file, "utf8");
    const sourceFile = ts.createSourceFile(file, text, ts.ScriptTarget.Latest, true, file.endsWith(".tsx") ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
    const visit = (node: ts.Node) => {
      if (node.kind === ts.SyntaxKind.RegularExpressionLiteral) {
        const literal = node.getText(sourceFile);
        const end = literal.lastIndexOf("/");
        const { line } = sourceFile.getLineAndCharacterOfPosition(node.getStart(sourceFile));
        found.push({ where: `${relative(root, file)}:${line + 1}`, source: literal.slice(1, end), flags: literal.slice(end + 1) });
      }
      ts.forEachChild(node, visit);
    };
    visit(sourceFile);
  };
  const walk = (dir: string) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else if (/\.tsx?$/.test(name) && !/\.test\.tsx?$/.test(name) && !name.endsWith(".d.ts")) visitFile(path);
    }
  };
  walk(root);
  return found;
}

describe("the window's engine", () => {
  it("has every feature the page depends on, or gets it from the page", async () => {
    const w = await current.open();
    const pdfBytes = [...(await pdfFixtures.text())];

    // One script with every check written out: the page's security policy forbids evaluating strings.
    const checks = [
      ...Object.entries(BUILT_INS).map(([name, check]) => [name, `return (${check});`]),
      ...Object.entries(asyncFeatures(builtScript("libraryWorkerEntry"), builtScript("walkWorker"))),
    ].map(
      ([name, body]) => `
        try {
          const result = await (async () => { ${body} })();
          if (result !== true) missing.push(${JSON.stringify(name)} + (typeof result === "string" ? " (" + result + ")" : ""));
        } catch (e) { missing.push(${JSON.stringify(name)} + " (" + e + ")"); }`,
    );
    const missing = await w.session.executeAsync<string[]>(
      `const pdfBytes = arguments[0]; const done = arguments[1];
       (async () => { const missing = []; ${checks.join("\n")}; return missing; })()
         .then(done, (e) => done(["the feature probe itself failed: " + e]));`,
      [pdfBytes],
    );
    expect(missing, `the window's engine lacks: ${missing.join("; ")}`).toEqual([]);
  });

  it("compiles every regular-expression literal of the interface's source", async () => {
    const literals = sourceRegexLiterals();
    expect(literals.length).toBeGreaterThan(0);
    const w = await current.open();
    const refused = await w.session.execute<string[]>(
      `return arguments[0].flatMap(({ where, source, flags }) => {
         try { new RegExp(source, flags); return []; } catch (e) { return [where + " /" + source + "/" + flags + ": " + e]; }
       });`,
      [literals],
    );
    expect(refused, `the window's engine refuses: ${refused.join("\n")}`).toEqual([]);
  });
});
