// Serves the PDF library's packed CMaps and standard fonts under "pdfjs/" from the interface's own
// files, so the page never fetches them from anywhere else. (The library's worker is bundled with the
// interface from its own entry script.)
import { readdirSync, readFileSync, statSync } from "node:fs";
import type { ServerResponse } from "node:http";
import { createRequire } from "node:module";
import { dirname, extname, join } from "node:path";
import type { Plugin } from "vite";

/** Folder of the assets in the built output and in the dev server's address space. */
export const PDFJS_ASSET_DIR = "pdfjs";

/** One file to carry: its path under "pdfjs/" and where it lies in the package. */
export interface PdfjsAsset {
  name: string;
  file: string;
}

const FOLDERS = ["cmaps", "standard_fonts"];
const SAFE_NAME = /^[A-Za-z0-9][A-Za-z0-9._-]*$/;

const CONTENT_TYPES: Record<string, string> = {
  ".bcmap": "application/octet-stream",
  ".pfb": "application/octet-stream",
  ".ttf": "font/ttf",
};

/** The installed pdfjs-dist package directory. */
export function pdfjsPackageDir(): string {
  return dirname(createRequire(import.meta.url).resolve("pdfjs-dist/package.json"));
}

/** Every file the library loads at run time: the CMap and standard-font folders. */
export function listPdfjsAssets(packageDir: string = pdfjsPackageDir()): PdfjsAsset[] {
  const assets: PdfjsAsset[] = [];
  for (const folder of FOLDERS) {
    for (const entry of readdirSync(join(packageDir, folder)).sort()) {
      const file = join(packageDir, folder, entry);
      if (SAFE_NAME.test(entry) && statSync(file).isFile()) assets.push({ name: `${folder}/${entry}`, file });
    }
  }
  return assets;
}

/** The package file for a request path below "/pdfjs/" (such as "/cmaps/UniJIS-UCS2-H.bcmap"), or null. */
export function resolvePdfjsAsset(requestPath: string, packageDir: string = pdfjsPackageDir()): string | null {
  const path = requestPath.split(/[?#]/)[0].replace(/^\/+/, "");
  const [folder, name, ...rest] = path.split("/");
  // Only plain file names directly inside the two folders: no "..", no sub-folders, no encoded tricks.
  if (rest.length > 0 || !FOLDERS.includes(folder) || name === undefined || !SAFE_NAME.test(name)) return null;
  return join(packageDir, folder, name);
}

/** Copies the assets into the build output under "pdfjs/" and serves them from the dev server. */
export function pdfjsAssets(packageDir: string = pdfjsPackageDir()): Plugin {
  return {
    name: "velmora-pdfjs-assets",
    configureServer(server) {
      server.middlewares.use(`/${PDFJS_ASSET_DIR}`, (req, res) => {
        const file = resolvePdfjsAsset(req.url ?? "", packageDir);
        if (file === null) return notFound(res);
        let body: Buffer;
        try {
          body = readFileSync(file);
        } catch {
          return notFound(res);
        }
        res.statusCode = 200;
        res.setHeader("Content-Type", CONTENT_TYPES[extname(file)] ?? "application/octet-stream");
        res.end(body);
      });
    },
    generateBundle() {
      for (const asset of listPdfjsAssets(packageDir)) {
        this.emitFile({ type: "asset", fileName: `${PDFJS_ASSET_DIR}/${asset.name}`, source: readFileSync(asset.file) });
      }
    },
  };
}

function notFound(res: ServerResponse): void {
  res.statusCode = 404;
  res.end();
}
