import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import type { AddressInfo } from "node:net";
import { createServer, type Plugin, type ViteDevServer } from "vite";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { pagePdfSetup } from "../src/intake/pdf/pdfSetup";
import { listPdfjsAssets, pdfjsAssets, pdfjsPackageDir, PDFJS_ASSET_DIR, resolvePdfjsAsset } from "./pdfjsAssets";

const packageDir = pdfjsPackageDir();

// Element-wise deep equality is far too slow for megabyte files.
const sameBytes = (a: Uint8Array | undefined, b: Uint8Array) => a !== undefined && Buffer.compare(a, b) === 0;

describe("listPdfjsAssets", () => {
  const assets = listPdfjsAssets(packageDir);

  it("carries every CMap and standard font file", () => {
    const names = assets.map((asset) => asset.name);
    expect(names).toContain("cmaps/UniJIS-UCS2-H.bcmap");
    expect(names).toContain("standard_fonts/LiberationSans-Regular.ttf");
    expect(names.filter((name) => name.startsWith("cmaps/") && name.endsWith(".bcmap")).length).toBeGreaterThan(100);
    expect(new Set(names).size).toBe(names.length);
    for (const asset of assets) expect(existsSync(asset.file)).toBe(true);
  });
});

describe("resolvePdfjsAsset", () => {
  it.each<[string, string | null]>([
    ["/pdf.worker.min.mjs", null],
    ["/cmaps/Adobe-Japan1-UCS2.bcmap", "cmaps/Adobe-Japan1-UCS2.bcmap"],
    ["/standard_fonts/FoxitSerif.pfb?v=1", "standard_fonts/FoxitSerif.pfb"],
    ["/../package.json", null],
    ["/cmaps/../../package.json", null],
    ["/cmaps/%2e%2e/package.json", null],
    ["/cmaps/.hidden", null],
    ["/cmaps/", null],
    ["/cmaps/sub/x.bcmap", null],
    ["/wasm/openjpeg.wasm", null],
    ["/build/pdf.mjs", null],
  ])("%s", (path, expected) => {
    expect(resolvePdfjsAsset(path, packageDir)).toBe(expected === null ? null : join(packageDir, expected));
  });
});

describe("the walker's page setup", () => {
  it("asks only for files the plugin carries", () => {
    const { cMapUrl, standardFontDataUrl } = pagePdfSetup();
    const names = new Set(listPdfjsAssets(packageDir).map((asset) => `/${PDFJS_ASSET_DIR}/${asset.name}`));
    expect(names.has(`${cMapUrl}Adobe-Japan1-UCS2.bcmap`)).toBe(true);
    expect(names.has(`${standardFontDataUrl}FoxitSerif.pfb`)).toBe(true);
  });
});

describe("pdfjsAssets plugin", () => {
  it("emits every asset under pdfjs/ into the build", () => {
    const emitted = new Map<string, Uint8Array>();
    const plugin = pdfjsAssets(packageDir);
    const generateBundle = plugin.generateBundle as unknown as (this: unknown) => void;
    generateBundle.call({
      emitFile: (file: { fileName: string; source: Uint8Array }) => emitted.set(file.fileName, file.source),
    });
    expect(emitted.size).toBe(listPdfjsAssets(packageDir).length);
    expect(sameBytes(emitted.get("pdfjs/cmaps/UniJIS-UCS2-H.bcmap"), readFileSync(join(packageDir, "cmaps/UniJIS-UCS2-H.bcmap")))).toBe(true);
    expect(emitted.has("pdfjs/cmaps/UniJIS-UCS2-H.bcmap")).toBe(true);
    expect(emitted.has("pdfjs/standard_fonts/FoxitSymbol.pfb")).toBe(true);
  });

  describe("in the dev server", () => {
    let server: ViteDevServer;
    let origin: string;

    beforeAll(async () => {
      server = await createServer({
        configFile: false,
        logLevel: "silent",
        root: packageDir,
        plugins: [pdfjsAssets(packageDir) as Plugin],
        server: { host: "127.0.0.1", port: 0, strictPort: false },
        optimizeDeps: { noDiscovery: true, include: [] },
      });
      await server.listen();
      const address = server.httpServer?.address() as AddressInfo;
      origin = `http://127.0.0.1:${address.port}`;
    });

    afterAll(async () => {
      await server?.close();
    });

    it.each<[string, string, string]>([
      ["/pdfjs/cmaps/UniGB-UCS2-H.bcmap", "cmaps/UniGB-UCS2-H.bcmap", "application/octet-stream"],
      ["/pdfjs/standard_fonts/LiberationSans-Bold.ttf", "standard_fonts/LiberationSans-Bold.ttf", "font/ttf"],
    ])("serves %s", async (path, file, type) => {
      const response = await fetch(origin + path);
      expect(response.status).toBe(200);
      expect(response.headers.get("content-type")).toBe(type);
      expect(sameBytes(new Uint8Array(await response.arrayBuffer()), readFileSync(join(packageDir, file)))).toBe(true);
    });

    it.each(["/pdfjs/pdf.worker.min.mjs", "/pdfjs/cmaps/%2e%2e/package.json", "/pdfjs/cmaps/missing.bcmap", "/pdfjs/package.json"])("refuses %s", async (path) => {
      expect((await fetch(origin + path)).status).toBe(404);
    });
  });
});
