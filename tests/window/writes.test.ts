// What a whole run writes to disk, watched in the real window: a fresh home and fresh XDG folders, a
// document picked, stripped with the engine stand-in, reviewed and saved through the native dialog,
// and a protected term stored. Afterwards the only paths created or changed may be the saved file
// and the page storage that holds the protected terms — no recent-files list, no web cache, HSTS,
// media-keys or service-worker store, no shader cache, no settings database.
import { lstatSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { AppWindow, perTestWindows, until } from "./harness.ts";
import { reviewedEntityTexts, settledRows } from "./queue.ts";
import { personScenario } from "./scenarios.ts";
import { makePdf, textPage } from "../fixtures/pdf/pdfFixtures.ts";
import { scanOf } from "../fixtures/pdf/scanFixtures.ts";
import { saveDialogTo } from "./saveDialog.ts";

const current = perTestWindows();

const TERMS_KEY = "velmora-red.protected-terms";
const NAME = "Marguerite Okonkwo";
const TERM = "Project Lantern";

/**
 * The page's local storage of the app's own origin: the database of the protected terms, its journal
 * files, and the folders that hold it.
 */
const STORAGE = "data/red.velmora.app/localstorage/velmora_app_0.localstorage";
const PAGE_STORAGE = ["data/red.velmora.app/", "data/red.velmora.app/localstorage/", STORAGE, `${STORAGE}-wal`, `${STORAGE}-shm`];

/** Every path under `root` (folders end in "/") with what changes when it is written. */
function snapshot(root: string): Map<string, string> {
  const seen = new Map<string, string>();
  const walk = (folder: string) => {
    for (const name of readdirSync(folder)) {
      const path = join(folder, name);
      const stat = lstatSync(path);
      if (stat.isDirectory()) {
        seen.set(`${relative(root, path)}/`, "folder");
        walk(path);
      } else {
        seen.set(relative(root, path), `${stat.ino}:${stat.size}:${stat.mtimeMs}`);
      }
    }
  };
  walk(root);
  return seen;
}

/** Paths created, or files changed, between two snapshots; sorted. */
function written(before: Map<string, string>, after: Map<string, string>): string[] {
  return [...after].filter(([path, mark]) => before.get(path) !== mark).map(([path]) => path).sort();
}

/** Clicks the button whose text is `label` once it is there and enabled. */
async function clickWhenEnabled(w: AppWindow, label: string): Promise<void> {
  await until(`the button “${label}” to be enabled`, () =>
    w.session
      .execute<boolean>(
        "return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === arguments[0] && !b.disabled)",
        [label],
      )
      .then((ok) => ok || undefined),
  );
  await w.clickButton(label);
}

/** Confirms every entity of the open review, group by group, and finishes the review. */
async function confirmWholeReview(w: AppWindow): Promise<void> {
  await until("the review's rows", () =>
    w.session.execute<number>("return document.querySelectorAll('.rv-erow').length").then((n) => (n > 0 ? true : undefined)),
  );
  await until("every row decided", async () => {
    const pending = await w.session.execute<boolean>(`
      const all = [...document.querySelectorAll('button')].filter((b) => /^Confirm all \\d/.test(b.textContent.trim()) && !b.disabled);
      all.forEach((b) => b.click());
      return !!document.querySelector('.rv-foot-next');`);
    return pending ? undefined : true;
  });
  await clickWhenEnabled(w, "✓ Confirm & finish review");
}

/**
 * The environment of a window whose every folder lies in the test's own root: a home, a temporary
 * folder and a runtime folder of its own, beside the fresh XDG folders the harness gives every test.
 */
function ownFolders(): Record<string, string> {
  const root = current.home.root;
  const homeDir = join(root, "home");
  const tmp = join(root, "tmp");
  const runtime = join(root, "runtime");
  for (const folder of [homeDir, tmp, runtime]) mkdirSync(folder, { mode: 0o700 });
  // The WebDriver that drives the window reads desktop settings for its own connections (through
  // dconf, which marks the runtime folder); those stay in memory. The app sets the same for itself.
  return { HOME: homeDir, TMPDIR: tmp, XDG_RUNTIME_DIR: runtime, XDG_STATE_HOME: join(root, "state"), GSETTINGS_BACKEND: "memory" };
}

describe("a whole run of the app", () => {
  it("writes the saved file and the protected terms' storage, and nothing else", async () => {
    const home = current.home;
    const folders = ownFolders();
    const letter = join(home.files, "letter.txt");
    writeFileSync(
      letter,
      `Dear ${NAME},\n\nthank you for the signed lease of the warehouse. ${TERM} starts in May.\n\n${NAME} is copied on this letter.\n`,
    );
    const scenario = home.scenario({
      default: "generic",
      replies: [
        { match: `Term: "${NAME}"`, reply: "person" },
        { match: "TEXT CHUNK:\n", reply: `PERSON: ${NAME}` },
        { match: "DOCUMENT (already partially masked):\n", reply: "NONE" },
      ],
    });
    const before = snapshot(home.root);

    const w = await current.open({ ...scenario, ...folders });
    await w.waitForRail("Engine ready · 127.0.0.1");

    // Pick, strip, review.
    await w.chooseFiles([letter]);
    const [row] = await settledRows(w, 1);
    expect(row.state).toBe("ready");
    await w.session.execute(`document.querySelector('button[aria-label="Review letter.txt"]').click()`);
    await confirmWholeReview(w);

    // Save the redacted copy through the native dialog.
    await clickWhenEnabled(w, "Save as file…");
    const saved = join(home.files, "letter.redacted.txt");
    await saveDialogTo("Save the redacted copy", saved);
    await until("the “Saved:” row", () =>
      w.session.execute<string | null>("return document.querySelector(\"[data-row='saved']\")?.textContent ?? null").then((t) => t ?? undefined),
    );
    const text = readFileSync(saved, "utf8");
    expect(text).not.toContain(NAME);

    // Store a protected term in the settings.
    await w.clickButton("Settings");
    const field = await until("the protected-term field", async () => {
      const found = await w.session.call("POST", "/element", { using: "css selector", value: "input[aria-label='Add a protected term']" });
      return found["element-6066-11e4-a52e-4f735466cecf"] as string;
    });
    await w.session.call("POST", `/element/${field}/value`, { text: TERM });
    await w.clickButton("Add");
    expect(JSON.parse(await w.session.execute<string>("return localStorage.getItem(arguments[0])", [TERMS_KEY]))).toEqual([TERM]);

    // Close as the user does; the web and network processes write on their way out.
    await w.closeWindowAndWait();
    const changed = written(before, snapshot(home.root));

    // The saved copy, and the page's local storage (its journal files may come and go). Nothing else.
    expect(changed.filter((p) => p !== `${STORAGE}-wal` && p !== `${STORAGE}-shm`)).toEqual([
      "data/red.velmora.app/",
      "data/red.velmora.app/localstorage/",
      STORAGE,
      "files/letter.redacted.txt",
    ]);
  });

  it("reads a scanned document without writing its page images, their text or any file of the OCR", async () => {
    const home = current.home;
    const folders = ownFolders();
    const scan = join(home.files, "letter-scan.pdf");
    writeFileSync(scan, await scanOf(await makePdf({ pages: [textPage([`Dear ${NAME},`, "the lease is signed."])] }), { skewDegrees: 1 }));
    const scenario = home.scenario(personScenario(NAME));
    const before = snapshot(home.root);

    const w = await current.open({ ...scenario, ...folders });
    await w.waitForRail("Engine ready · 127.0.0.1");
    await w.chooseFiles([scan]);
    const [row] = await settledRows(w, 1, 240_000);
    expect(row).toMatchObject({ name: "letter-scan.pdf", state: "ready" });
    expect(await reviewedEntityTexts(w, "letter-scan.pdf")).toContain(NAME);
    await w.closeWindowAndWait();

    // At most the page's local storage, which the app may open at start; any other file under the
    // app's data folder (a page image, its text) is a write the reading must not make.
    const changed = written(before, snapshot(home.root)).filter((p) => !PAGE_STORAGE.includes(p));
    expect(changed).toEqual([]);
  });
});
