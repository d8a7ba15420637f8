// What a new user meets in the real window: the words a held file gets, Office lock files, a big pick
// that shows at once and tells its progress, the same file dropped twice, and the queue and review at
// the smallest window. Files are made here as they arrive in the wild (LibreOffice for the OpenDocument).
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { Document, Packer, Paragraph } from "docx";
import { describe, expect, it } from "vitest";
import { makePdf, textPage } from "../fixtures/pdf/pdfFixtures.ts";
import { dragFromOutside, fileUri, screenPointOf } from "./drag.ts";
import { type AppWindow, perTestWindows, until } from "./harness.ts";
import { queueRows, settledRows } from "./queue.ts";

const current = perTestWindows();

/** Writes a file to pick under the home's file folder; answers its path. */
function put(relative: string, contents: string | Uint8Array): string {
  const path = join(current.home.files, relative);
  mkdirSync(join(path, ".."), { recursive: true });
  writeFileSync(path, contents);
  return path;
}

async function windowWithoutModel(): Promise<AppWindow> {
  rmSync(current.home.modelPath);
  const w = await current.open();
  await w.waitForRail("Model not found");
  return w;
}

async function wordFile(paragraphs: string[]): Promise<Uint8Array> {
  return new Uint8Array(await Packer.toBuffer(new Document({ sections: [{ children: paragraphs.map((text) => new Paragraph(text)) }] })));
}

/** An OpenDocument text as LibreOffice writes it, converted from a plain-text letter. */
function libreOfficeOdt(name: string, text: string): string {
  const source = put(`${name}.txt`, text);
  const profile = join(current.home.root, "lo-profile");
  execFileSync("soffice", [`-env:UserInstallation=file://${profile}`, "--headless", "--convert-to", "odt", "--outdir", current.home.files, source], {
    stdio: "ignore",
    timeout: 120_000,
  });
  rmSync(source);
  return join(current.home.files, `${name}.odt`);
}

/** Word's owner file: the user's name, padded to the 162 bytes Word writes. */
function ownerFile(user: string): Uint8Array {
  const bytes = new Uint8Array(162);
  bytes[0] = user.length;
  bytes.set(new TextEncoder().encode(user), 1);
  return bytes;
}

/** A held row's details, as "Why?" shows them. */
async function heldDetails(w: AppWindow, name: string): Promise<{ detail: string | null; spoken: string }> {
  return w.session.execute(
    `const row = [...document.querySelectorAll("li.qrow")].find((li) => li.querySelector(".qname-text")?.textContent === arguments[0]);
     const toggle = row.querySelector(".qreason-toggle");
     const clone = row.cloneNode(true);
     clone.querySelectorAll("[aria-hidden=true], [hidden]").forEach((el) => el.remove());
     const spoken = clone.textContent;
     if (toggle) toggle.click();
     return { detail: row.querySelector(".qreason-detail")?.textContent ?? null, spoken };`,
    [name],
  );
}

/**
 * Keeps, from now on, every state of the queue the page draws: the rows' names and labels and the
 * lines over the queue, each time the DOM changes.
 */
async function recordQueue(w: AppWindow): Promise<void> {
  await w.session.execute(`
    window.__queueSeen = [];
    const snap = () => {
      const rows = [...document.querySelectorAll("li.qrow")].map((li) => [
        li.querySelector(".qname-text")?.textContent ?? "", li.querySelector(".well-label")?.textContent ?? ""]);
      const lines = [...document.querySelectorAll(".queue-batch")].map((p) => p.textContent);
      window.__queueSeen.push({ rows, lines });
    };
    new MutationObserver(snap).observe(document.body, { subtree: true, childList: true, characterData: true });`);
}

type Seen = { rows: [string, string][]; lines: string[] };

function queueSeen(w: AppWindow): Promise<Seen[]> {
  return w.session.execute<Seen[]>("return window.__queueSeen");
}

describe("held files get a sentence to act on, with the cause as details", () => {
  it("an OpenDocument text, a cut-off Word document and an empty PDF", async () => {
    const odt = libreOfficeOdt("minutes", "Minutes of the board meeting, chaired by Margaret Okafor.\n");
    expect(readFileSync(odt).subarray(30, 38).toString()).toBe("mimetype");
    const whole = await wordFile(["Lease between Ann Lee and Orchard Estates Ltd", "12 Orchard Road, signed 4 May"]);
    const cut = put("lease.docx", whole.subarray(0, Math.floor(whole.length * 0.6)));
    const empty = put("scan.pdf", new Uint8Array(0));

    const w = await windowWithoutModel();
    await w.chooseFiles([odt, cut, empty]);
    const rows = await settledRows(w, 3);
    expect(rows.map((r) => [r.name, r.reason])).toEqual([
      ["minutes.odt", "OpenDocument text isn’t supported yet — open it in LibreOffice Writer or Word, save it as Word (.docx) and drop that."],
      [
        "lease.docx",
        "This Word document is damaged or incomplete — it may have been cut off while it was copied or downloaded. Copy it again from where it came from, or open it in Word (which can often repair it), save it, and drop the saved copy.",
      ],
      ["scan.pdf", "This file is empty — there is nothing in it to redact. If it should hold a document, copy or save it again and drop the new copy."],
    ]);
    // The technical cause is one press away, and in what a screen reader says of the row.
    const details = [await heldDetails(w, "minutes.odt"), await heldDetails(w, "lease.docx"), await heldDetails(w, "scan.pdf")];
    expect(details.map((d) => d.detail)).toEqual([
      "Details: OpenDocument package (application/vnd.oasis.opendocument.text)",
      "Details: not a zip (no end-of-central-directory)",
      "Details: 0 bytes",
    ]);
    expect(details[1].spoken).toContain("not a zip (no end-of-central-directory)");
  });
});

describe("Office lock files", () => {
  it("are left out of a dropped folder and refused, with their reason, when picked", async () => {
    put("case/report.docx", await wordFile(["Report for Margaret Okafor"]));
    put("case/~$report.docx", ownerFile("Ann Lee"));
    put("case/notes.txt", "Call Margaret about the report");
    put("case/drafts/~$aft.docx", ownerFile("Ann Lee"));
    const alone = put("~$memo.docx", ownerFile("Ann Lee"));

    const w = await windowWithoutModel();
    const ended = await dragFromOutside([fileUri(join(current.home.files, "case"))], await screenPointOf(w, ".dropcard"));
    expect(ended).toEqual(["ended"]);
    const dropped = await settledRows(w, 2);
    expect(dropped.map((r) => [r.name, r.state])).toEqual([
      ["notes.txt", "ready"],
      ["report.docx", "ready"],
    ]);

    await w.chooseFiles([alone]);
    const rows = await settledRows(w, 3);
    expect(rows[2]).toMatchObject({
      name: "~$memo.docx",
      state: "held",
      reason: "This is a lock file Word keeps while the document is open — not the document. Drop the document itself (the same name without “~$”).",
      meta: null,
    });
    expect((await heldDetails(w, "~$memo.docx")).detail).toBe("Details: Office owner file “~$memo.docx”, 162 bytes");
  });
});

describe("a big pick", () => {
  it("shows every file at once as waiting, counts the batch, and tells a long PDF's pages", async () => {
    const pages = Array.from({ length: 50 }, (_, i) =>
      textPage(Array.from({ length: 40 }, (_, line) => `Page ${i + 1}, clause ${line + 1}: the tenant, Margaret Okafor, keeps the garden.`)),
    );
    const paths = [put("agreement.pdf", await makePdf({ pages }))];
    for (let i = 1; i <= 15; i += 1) paths.push(put(`letter-${String(i).padStart(2, "0")}.txt`, `Letter ${i} to Ann Lee about the lease.\n`.repeat(40)));

    const w = await windowWithoutModel();
    await recordQueue(w);
    await w.chooseFiles(paths);
    const rows = await settledRows(w, 16);
    expect(rows.every((r) => r.state === "ready")).toBe(true);

    const seen = await queueSeen(w);
    // The first queue drawn already holds all 16, the first being read and every other one waiting.
    const first = seen.find((s) => s.rows.length > 0)!;
    expect(first.rows.map(([name]) => name)).toEqual(["agreement.pdf", ...paths.slice(1).map((p) => p.slice(p.lastIndexOf("/") + 1))]);
    expect(first.rows.slice(1).every(([, label]) => label === "Waiting")).toBe(true);
    const lines = new Set(seen.flatMap((s) => s.lines));
    expect(lines).toContain("16 files — reading 1 of 16");
    expect(lines).toContain("16 files — reading 3 of 16");
    expect([...lines].every((line) => /^16 files — reading \d+ of 16$/.test(line))).toBe(true);

    // The PDF's row tells the page its walk reached, in order.
    const pageLabels = [...new Set(seen.map((s) => s.rows.find(([name]) => name === "agreement.pdf")?.[1] ?? "").filter((l) => l.startsWith("Reading — page")))];
    expect(pageLabels.length).toBeGreaterThan(5);
    const reached = pageLabels.map((label) => Number(/^Reading — page (\d+) of 50$/.exec(label)?.[1]));
    expect(reached.every((n) => n >= 1 && n <= 50)).toBe(true);
    expect(reached).toEqual([...reached].sort((a, b) => a - b));

    // Nothing on the screen calls reading instant any more.
    const note = await w.session.execute<string>("return [...document.querySelectorAll('.closing-note')].map((p) => p.textContent).join(' ')");
    expect(note).not.toContain("instant");
    expect(note).toContain("a scanned page is read by OCR, which takes several seconds a page");
    expect(rows[0].meta).toMatch(/ words · 50 pages$/);
  });
});

describe("the same file dropped twice", () => {
  it("is named as already in the queue, and added again only when the user asks", async () => {
    const memo = put("memo.txt", "Memo to Margaret Okafor about the Orchard Road lease.\n");
    const w = await windowWithoutModel();
    await w.chooseFiles([memo]);
    await settledRows(w, 1);

    await w.chooseFiles([memo]);
    const toast = await until("the toast", () =>
      w.session.execute<string | null>("return document.querySelector('.toast-text')?.textContent ?? null").then((t) => t ?? undefined),
    );
    expect(toast).toBe("“memo.txt” is already in the queue — the same name, size and content.");
    expect((await queueRows(w)).map((r) => r.name)).toEqual(["memo.txt"]);

    await w.clickButton("Add again");
    const rows = await settledRows(w, 2);
    expect(rows.map((r) => [r.name, r.state])).toEqual([
      ["memo.txt", "ready"],
      ["memo.txt", "ready"],
    ]);
  });
});

describe("at 960 × 600", () => {
  async function resize(w: AppWindow, width: number, height: number): Promise<void> {
    await w.session.call("POST", "/window/rect", { width, height });
    await until(`the page to be ${width} × ${height}`, async () => {
      const size = await w.session.execute<number[]>("return [innerWidth, innerHeight]");
      return size[0] === width && size[1] === height ? true : undefined;
    }, 10_000);
  }

  it("a row's long status is shown whole, a small file's size in bytes, and the finish hint inside the window", async () => {
    const letter = put("letter-to-the-tenant-about-the-garden.txt", "The garden at the back stays with the house.\n");
    const w = await windowWithoutModel();
    await resize(w, 960, 600);
    await w.chooseFiles([letter]);
    const [row] = await settledRows(w, 1);
    expect(row.label).toMatch(/^Redacted without the model — /);
    expect(row.meta).toBe("9 words · 45 bytes");
    const label = await w.session.execute<{ text: string; clipped: boolean; inRow: boolean }>(
      `const label = document.querySelector("li.qrow .well-label");
       const row = label.closest("li.qrow").getBoundingClientRect();
       const box = label.getBoundingClientRect();
       return { text: label.textContent, clipped: label.scrollWidth > label.clientWidth + 1 || label.scrollHeight > label.clientHeight + 1,
                inRow: box.left >= row.left && box.right <= row.right && box.bottom <= row.bottom };`,
    );
    expect(label).toEqual({ text: row.label, clipped: false, inRow: true });

    // The review of a document with nothing found goes straight to its finish button.
    await w.session.execute(`document.querySelector(arguments[0]).click()`, [`button[aria-label="Review ${row.name}"]`]);
    const finish = await until("the finish button", () =>
      w.session
        .execute<{ x: number; y: number } | null>(
          `const b = [...document.querySelectorAll("button")].find((e) => e.textContent.trim() === "✓ Confirm & finish review");
           if (!b) return null;
           const r = b.getBoundingClientRect();
           return { x: r.left + r.width / 2, y: r.top + r.height / 2, title: b.getAttribute("title") };`,
        )
        .then((v) => v ?? undefined),
    );
    expect(finish).toMatchObject({ title: null });
    await w.session.call("POST", "/actions", {
      actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [{ type: "pointerMove", x: Math.round(finish.x), y: Math.round(finish.y), origin: "viewport" }] }],
    });
    const tip = await until("the finish hint", () =>
      w.session
        .execute<{ text: string; left: number; top: number; right: number; bottom: number } | null>(
          `const tip = document.querySelector(".rv-finish-tip");
           if (!tip || getComputedStyle(tip).visibility !== "visible") return null;
           const r = tip.getBoundingClientRect();
           return { text: tip.textContent, left: r.left, top: r.top, right: r.right, bottom: r.bottom };`,
        )
        .then((v) => v ?? undefined),
    );
    expect(tip.text).toBe("Everything reviewed — good to go");
    expect(tip.left >= 0 && tip.top >= 0 && tip.right <= 960 && tip.bottom <= 600, JSON.stringify(tip)).toBe(true);
  });
});
