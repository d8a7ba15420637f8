// Scanned documents in the real window: a scan-only PDF picked in the chooser is drawn by the page in
// the window's own engine, read by the host's OCR, and ends as a readable document whose names are
// found and reviewed.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { constants, crc32, deflateSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { makePdf, textPage } from "../fixtures/pdf/pdfFixtures.ts";
import { degrade, rasterise, scanOf } from "../fixtures/pdf/scanFixtures.ts";
import { encodeGrayPng } from "../../app/frontend/src/shell/ocr/grayPng.ts";
import { perTestWindows, until } from "./harness.ts";
import { queueRows, reviewedEntityTexts, settledRows } from "./queue.ts";
import { personScenario } from "./scenarios.ts";

const current = perTestWindows();

const NAME = "Marguerite Okonkwo";
const LETTER = [
  [`Dear ${NAME},`, "thank you for the signed lease of the warehouse at Dock Road.", "We will send the keys next week."],
  [`${NAME} is copied on this letter.`, "Payment is due within thirty days of the invoice."],
];

const scenario = personScenario(NAME);

describe("a scan-only PDF", () => {
  it("is read by OCR page by page, its names found, and its review warns to check the page images", async () => {
    const w = await current.open(current.home.scenario(scenario));
    await w.waitForRail("Engine ready · 127.0.0.1");
    const scan = await scanOf(await makePdf({ pages: LETTER.map(textPage) }), { skewDegrees: 1, noise: 0.001 });
    const path = join(current.home.files, "letter-scan.pdf");
    writeFileSync(path, scan);
    await w.chooseFiles([path]);

    // The row reports each scanned page as it is read.
    const progress = await until("the row to report a scanned page being read", async () => {
      const [row] = await queueRows(w);
      return row?.label?.startsWith("Reading scanned page") ? row.label : undefined;
    });
    expect(progress).toMatch(/^Reading scanned page [12] of 2$/);

    const [row] = await settledRows(w, 1, 240_000);
    expect(row).toMatchObject({ name: "letter-scan.pdf", state: "ready" });
    expect(row.meta).toMatch(/^\d+ words · 2 pages$/);
    expect(row.label).toMatch(/^Redacted — \d+ entities found$/);

    expect(await reviewedEntityTexts(w, "letter-scan.pdf")).toContain(NAME);
    const original = await w.session.execute<string>(
      `return document.querySelector('section[aria-label="Original"] .rv-sheet')?.textContent ?? ""`,
    );
    expect(original.replace(/\s+/g, " ")).toContain("thank you for the signed lease of the warehouse");
    const warnings = await w.session.execute<string[]>(
      `return [...document.querySelectorAll('section[aria-label="Read summary"] .rv-summary-warning')].map((e) => e.textContent)`,
    );
    expect(warnings).toEqual([
      "⚠ Page 1 read by OCR — check the redacted copy against the page image",
      "⚠ Page 2 read by OCR — check the redacted copy against the page image",
    ]);
  });

  it("stops reading when its row is removed", async () => {
    const w = await current.open(current.home.scenario(scenario));
    // Count the pages sent to the host's OCR, at the bridge.
    await w.session.execute(
      `const handler = window.webkit.messageHandlers.velmora;
       const post = handler.postMessage.bind(handler);
       window.__ocrPages = 0;
       handler.postMessage = (message) => { if (message && message.cmd === "ocr_upload") window.__ocrPages += 1; return post(message); };`,
    );
    const pages = Array.from({ length: 6 }, () => LETTER[0]!);
    const path = join(current.home.files, "long-scan.pdf");
    writeFileSync(path, await scanOf(await makePdf({ pages: pages.map(textPage) })));
    await w.chooseFiles([path]);
    await until("the second scanned page to be read", async () => {
      const [row] = await queueRows(w);
      return row?.label === "Reading scanned page 2 of 6" ? true : undefined;
    });
    await w.session.execute(`document.querySelector('button[aria-label="Remove long-scan.pdf"]').click()`);
    const atRemoval = await w.session.execute<number>("return window.__ocrPages");
    expect(atRemoval).toBeGreaterThanOrEqual(1);
    // Long enough for several more pages, were they still being read.
    await new Promise((r) => setTimeout(r, 8000));
    expect(await w.session.execute<number>("return window.__ocrPages")).toBeLessThanOrEqual(atRemoval + 1);
    expect(await queueRows(w)).toEqual([]);
  });
});

describe("a page image", () => {
  it("picked as a PNG is read by OCR as a one-page scan, its name found", async () => {
    const w = await current.open(current.home.scenario(scenario));
    await w.waitForRail("Engine ready · 127.0.0.1");
    const [page] = rasterise(await makePdf({ pages: [textPage(LETTER[0]!)] }), 300).map((p) => degrade(p, { skewDegrees: 1 }));
    const path = join(current.home.files, "letter-photo.png");
    writeFileSync(path, await encodeGrayPng(page!.width, page!.height, page!.gray, 300));
    await w.chooseFiles([path]);

    const [row] = await settledRows(w, 1, 240_000);
    expect(row).toMatchObject({ name: "letter-photo.png", state: "ready" });
    expect(row.meta).toMatch(/^\d+ words · 1 page$/);
    expect(await reviewedEntityTexts(w, "letter-photo.png")).toContain(NAME);
  });
});

describe("the path a page image is posted to", () => {
  it("takes one image, posted, under a path the host issued, and says why it refuses anything else", async () => {
    const w = await current.open();
    const answers = await w.session.executeAsync<Array<[string, number, unknown]>>(
      `const done = arguments[arguments.length - 1];
       (async () => {
         const handler = window.webkit.messageHandlers.velmora;
         const issue = async (args = {}) => JSON.parse(await handler.postMessage({ cmd: "ocr_upload", args }));
         const send = async (name, path, init) => {
           const response = await fetch(path, { cache: "no-store", ...init });
           return [name, response.status, JSON.parse(await response.text()).error ?? "read"];
         };
         const out = [];
         const fresh = (await issue()).value.path;
         out.push(await send("fetched, not posted", fresh, {}));
         out.push(await send("posted after the fetch", fresh, { method: "POST", body: new Uint8Array([1, 2, 3]) }));
         out.push(await send("posted again", fresh, { method: "POST", body: new Uint8Array([1, 2, 3]) }));
         out.push(await send("a path never issued", "/ocr/" + "0".repeat(64), { method: "POST", body: new Uint8Array([1]) }));
         out.push(await send("an empty post", (await issue()).value.path, { method: "POST", body: new Uint8Array(0) }));
         out.push(await send("too large a post", (await issue()).value.path, { method: "POST", body: new Uint8Array((64 << 20) + 1) }));
         const refused = await issue({ page: "2" });
         out.push(["a page that is no number", refused.ok ? 200 : 0, refused.error]);
         done(out);
       })().catch((e) => done([["failed", 0, String(e)]]));`,
    );
    expect(answers).toEqual([
      ["fetched, not posted", 405, "ocr: a page image is sent with POST"],
      ["posted after the fetch", 200, "ocr: not a PNG, JPEG or TIFF image"],
      ["posted again", 403, "ocr: this upload path is unknown, used or expired"],
      ["a path never issued", 403, "ocr: this upload path is unknown, used or expired"],
      ["an empty post", 400, "ocr: the request carried no page image"],
      ["too large a post", 413, "ocr: the page image is larger than 64 MiB"],
      ["a page that is no number", 0, "invalid args `page` for command `ocr_upload`: expected a page number from 0"],
    ]);
  });

  it("refuses a page past its pixel limit, and posts past the few in flight, saying why", async () => {
    const w = await current.open();
    const [page] = rasterise(await makePdf({ pages: [textPage(LETTER[0]!)] }), 300);
    const real = await encodeGrayPng(page!.width, page!.height, page!.gray, 300);
    const answers = await w.session.executeAsync<{ bomb: [number, unknown]; flood: [number, unknown][]; after: number }>(
      `const [bombB64, realB64, done] = arguments;
       (async () => {
         const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
         const handler = window.webkit.messageHandlers.velmora;
         const post = async (image) => {
           const { value } = JSON.parse(await handler.postMessage({ cmd: "ocr_upload", args: {} }));
           const response = await fetch(value.path, { method: "POST", body: image, cache: "no-store" });
           const reply = JSON.parse(await response.text());
           return [response.status, reply.ok ? "read" : reply.error];
         };
         const bomb = await post(bytes(bombB64));
         const image = bytes(realB64);
         const flood = await Promise.all(Array.from({ length: 10 }, () => post(image)));
         const after = (await post(image))[0];
         done({ bomb, flood, after });
       })().catch((e) => done({ bomb: [0, String(e)], flood: [], after: 0 }));`,
      [bitonalPng(20_000, 20_000).toString("base64"), Buffer.from(real).toString("base64")],
    );
    expect(answers.bomb).toEqual([200, "ocr: the page image is too large to read (20000 × 20000)"]);
    const busy = [503, "ocr: 4 pages are already waiting to be read; this page was not taken"];
    expect(answers.flood.filter(([status]) => status === 200)).toEqual(Array(4).fill([200, "read"]));
    expect(answers.flood.filter(([status]) => status !== 200)).toEqual(Array(6).fill(busy));
    expect(answers.after).toBe(200);
  });
});

/** A PNG of `width` × `height` one-bit pixels, all black, every row encoded: small, and huge decoded. */
function bitonalPng(width: number, height: number): Buffer {
  const chunk = (type: string, data: Buffer) => {
    const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
    const out = Buffer.alloc(8 + data.length + 4);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc32(body), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([1, 0, 0, 0, 0], 8);  // one bit, gray, deflate, no filter, not interlaced
  const rows = Buffer.alloc((1 + Math.ceil(width / 8)) * height);  // each row: filter byte 0, then zero bits
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(rows, { level: 9, strategy: constants.Z_RLE })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}
