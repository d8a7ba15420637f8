// Saving from the export screen in the real window: the native save dialog driven as the user does,
// the file written with the redacted text, and the write permission limited to the chosen path.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { AppWindow, perTestWindows, until } from "./harness.ts";
import { settledRows } from "./queue.ts";
import { saveDialogTo } from "./saveDialog.ts";

const current = perTestWindows();

// The built-in sample agreement with every kept row of its demo set replaced by its tag; the
// defined terms of the agreement (rows marked as boilerplate) stay readable.
const SAMPLE_REDACTED = [
  "MUTUAL NON-DISCLOSURE AGREEMENT",
  "This agreement is made between [COMPANY-1], a company incorporated in Singapore with registration number [ID-1] " +
    "and its registered office at [ADDRESS-1], and [COMPANY-2].",
  "1. Representatives. [COMPANY-1] appoints [PERSON-1], reachable on [PHONE-1], and [COMPANY-2] appoints [PERSON-2], " +
    "reachable on [PHONE-2], as the sole contacts for this agreement.",
  "2. Use. [COMPANY-1] and [COMPANY-2] shall each use what they get only to weigh joint bids; any question goes to " +
    "[PERSON-1] first.",
  "3. Terms. All Confidential Information stays secret for three years from the Effective Date, and a notice " +
    "takes effect two Business Days after it is sent.",
].join("\n\n");

// What the sample names, none of which may reach the saved file.
const SAMPLE_NAMES = [
  "Mira Halvorsen", "Tobias Wrenfield", "halvorsen", "Corvane", "Ostrel", "Kallang", "UEN 201904417K", "6555 0142",
  "+44 20 7946 0321",
];

function savedRow(w: AppWindow): Promise<string | null> {
  return w.session.execute<string | null>("return document.querySelector(\"[data-row='saved']\")?.textContent ?? null");
}

describe("the export screen's “Save as file…”", () => {
  it("writes the redacted text where the user chose in the native dialog, and nowhere else", async () => {
    const w = await current.open();
    await w.session.call("POST", "/url", { url: "velmora://app/index.html?sample=export" });
    await until("the export screen with its save button enabled", () =>
      w.session
        .execute<boolean>(
          "return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === 'Save as file…' && !b.disabled)",
        )
        .then((ok) => ok || undefined),
    );
    expect(await savedRow(w)).toBeNull();

    const chosen = join(current.home.files, "agreement.redacted.txt");
    await w.clickButton("Save as file…");
    await saveDialogTo("Save the redacted copy", chosen);

    const saved = await until("the “Saved:” row", () => savedRow(w).then((t) => t ?? undefined), 30_000);
    expect(saved).toBe(`Saved: ${chosen}`);
    const written = readFileSync(chosen, "utf8");
    expect(written).toBe(SAMPLE_REDACTED);
    for (const name of SAMPLE_NAMES) expect(written.toLowerCase()).not.toContain(name.toLowerCase());
    expect(await w.session.execute("return document.querySelector(\"[data-row='error']\")?.textContent ?? null")).toBeNull();

    // The dialog opened the one path chosen: another file in the same folder stays refused.
    const other = join(current.home.files, "agreement.copy.txt");
    const reply = await w.bridge("write_text_file", { path: other, contents: written });
    expect(reply.ok).toBe(false);
    expect((reply as { error: string }).error.startsWith(`write ${other}: `)).toBe(true);
    expect(existsSync(other)).toBe(false);
    expect(readFileSync(chosen, "utf8")).toBe(SAMPLE_REDACTED);
  });
});

describe("the queue's “Save bundle (.zip)”", () => {
  const NAME = "Mira Vos";
  // The wide sweep lists the name wherever a chunk holds it; the classification calls it a person and
  // everything else generic.
  const scenario = {
    default: "generic",
    replies: [
      { match: `Term: "${NAME}"`, reply: "person" },
      { match: `TEXT CHUNK:\n`, reply: `PERSON: ${NAME}` },
    ],
  };

  it("writes an archive whose entry names and manifest carry no name the documents' rows hide", async () => {
    const w = await current.open(current.home.scenario(scenario));
    await w.waitForRail("Engine ready · 127.0.0.1");
    const contract = join(current.home.files, `Contract - ${NAME}.txt`);
    writeFileSync(contract, `Agreement\n\nSigned by ${NAME}.\nContact ${NAME}.mira@example.org for notices.\n`);
    const notes = join(current.home.files, "Notes.txt");
    writeFileSync(notes, "Nothing to hide in these notes.\n");
    // A file that cannot be read has no rows of its own: the other documents' rows mask its name.
    const budget = join(current.home.files, `Budget for ${NAME}.xlsx`);
    writeFileSync(budget, Buffer.from("PK\x03\x04 a workbook", "latin1"));
    await w.chooseFiles([contract, notes, budget]);
    const rows = await settledRows(w, 3);
    expect(rows.map((r) => r.state)).toEqual(["ready", "ready", "held"]);

    await w.session.execute(`document.querySelector(arguments[0]).click()`, [`button[aria-label="Review Contract - ${NAME}.txt"]`]);
    await w.clickButton("✓ Confirm & finish review");
    await w.session.execute(`[...document.querySelectorAll(".stepbar button")].find((b) => b.textContent.trim() === "Drop").click()`);

    const chosen = join(current.home.files, "bundle.zip");
    await w.clickButton("Save bundle (.zip)");
    await saveDialogTo("Save the redacted bundle", chosen);
    const status = await until("the bundle's saved line", () =>
      w.session.execute<string | null>("return document.querySelector('.bulkbar-saved')?.textContent ?? null").then((t) => t ?? undefined),
      30_000,
    );
    expect(status).toContain("1 redacted document saved to");

    const archive = readFileSync(chosen);
    expect(archive.toString("utf8")).not.toContain(NAME);
    const script =
      "import json,sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n" +
      "print(json.dumps({i.filename: z.read(i).decode('utf-8') for i in z.infolist()}))";
    const entries = JSON.parse(execFileSync("python3", ["-c", script, chosen], { encoding: "utf8" })) as Record<string, string>;
    expect(Object.keys(entries)).toEqual(["MANIFEST.txt", "redacted/Contract - [Person1].redacted.txt"]);
    expect(entries["redacted/Contract - [Person1].redacted.txt"]).toBe(
      "Agreement\n\nSigned by [Person1].\nContact [Person1] for notices.\n",
    );
    const manifest = entries["MANIFEST.txt"];
    expect(manifest).toContain("      from Contract - [Person1].txt · ");
    expect(manifest).toContain("  Notes.txt — not reviewed — nobody has walked its entity table yet\n");
    expect(manifest).toContain("  Budget for [Person].xlsx — could not be read — ");
    expect(manifest).toContain("NAMES IN THIS ARCHIVE\n");
  });
});

describe("the bytes of a saved file", () => {
  type Posted = { status: number; text: string };
  // Posts `size` bytes to `path`, in pieces of `piece` as the app does: each but the last to the
  // path + "/more", answered with the next path. Answers the last post's status and reply.
  const POST = `const [path, size, method, piece, done] = arguments;
    const bytes = new Uint8Array(size);
    for (let i = 0; i < size; i++) bytes[i] = (i * 131) ^ (i >> 9);
    (async () => {
      let upload = path;
      for (let at = 0; ; at += piece) {
        const end = Math.min(at + piece, size), last = end >= size;
        const r = await fetch(last ? upload : upload + "/more",
          { method, body: method === "POST" ? bytes.subarray(at, end) : undefined, cache: "no-store" });
        const text = await r.text();
        if (last || r.status !== 200) return done({ status: r.status, text });
        upload = JSON.parse(text).value.path;
      }
    })().catch((e) => done({ status: 0, text: String(e) }));`;
  const MiB = 1024 * 1024;
  const expected = (size: number) => Buffer.from(Uint8Array.from({ length: size }, (_, i) => (i * 131) ^ (i >> 9)));

  it("go as raw posts under paths issued once for the file chosen in the dialog, and for no other", async () => {
    const w = await current.open();
    const chosen = join(current.home.files, "bundle.zip");
    const refused = await w.bridge("save_upload", { path: chosen });
    expect(refused).toEqual({ ok: false, error: `write ${chosen}: not a path chosen in the save dialog` });

    const dialog = w.bridge("dialog_save", { defaultPath: "bundle.zip", title: "Save the redacted bundle" });
    await saveDialogTo("Save the redacted bundle", chosen);
    expect(await dialog).toEqual({ ok: true, value: chosen });

    const issued = await w.bridge("save_upload", { path: chosen });
    expect(issued.ok).toBe(true);
    const upload = (issued as { value: { path: string } }).value.path;
    expect(upload).toMatch(/^\/save\/[0-9a-f]{64}$/);
    const size = 8 * MiB + 5;  // three pieces
    const saved = await w.session.executeAsync<Posted>(POST, [upload, size, "POST", 3 * MiB]);
    expect(saved.status).toBe(200);
    expect(JSON.parse(saved.text)).toEqual({ ok: true, value: null });
    expect(readFileSync(chosen).equals(expected(size))).toBe(true);

    // Spent: the same path writes nothing more.
    const replay = await w.session.executeAsync<Posted>(POST, [upload, 10, "POST", MiB]);
    expect(replay.status).toBe(403);
    expect(JSON.parse(replay.text)).toEqual({ ok: false, error: "save: this upload path is unknown, used or expired" });
    const fresh = (await w.bridge("save_upload", { path: chosen })) as { value: { path: string } };
    const got = await w.session.executeAsync<Posted>(POST, [fresh.value.path, 0, "GET", MiB]);
    expect(got.status).toBe(405);
    expect(readFileSync(chosen).equals(expected(size))).toBe(true);
  });
});
