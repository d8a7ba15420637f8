// Long use of one window: files picked in batches, every one reviewed and saved through the native
// dialog, and each batch saved as a bundle too, until VELMO_SOAK_FILES files (200 unless set) have
// gone through; the host and its web process must be alive and answering at the end. It runs for 20
// minutes or more at full length (`make soak`); the sanitizer suite runs a short one under
// AddressSanitizer (VELMO_SOAK_FILES=16: the 16 picked, reviewed and exported that once ended the app).
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { expect, it } from "vitest";
import { AppWindow, perTestWindows, until } from "../harness.ts";
import { settledRows } from "../queue.ts";
import { saveDialogTo } from "../saveDialog.ts";
import { personScenario } from "../scenarios.ts";

const FILES = Number(process.env.VELMO_SOAK_FILES ?? 200);
const BATCH = Number(process.env.VELMO_SOAK_BATCH ?? 16);
const NAME = "Odalys Vantongeren";
const current = perTestWindows();

// Letters in several voices, each naming the person and a way to reach them.
const VOICES = [
  (i: number) => `Dear ${NAME},\n\nyour invoice ${1000 + i} for the March deliveries is attached. Please call 020 7946 ${String(1000 + i).slice(-4)} with any question.\n`,
  (i: number) => `Memo ${i}\n\nMet ${NAME} at the depot today; she wants the pallet count by Friday. Reply to odalys.v${i}@example.org.\n`,
  (i: number) => `hi team — quick one: ${NAME} signed off batch ${i}, so we can ship. ping me if the courier is late!!\n`,
  (i: number) => `MINUTES OF MEETING ${i}\nPresent: ${NAME} (chair), the site manager.\n1. The lease renewal was approved.\n2. Next meeting in two weeks.\n`,
  (i: number) => `To whom it may concern,\n\nI confirm that ${NAME} has worked with us since 2019 (reference ${i}).\n\nYours faithfully,\nThe Office\n`,
];

async function clickWhenEnabled(w: AppWindow, label: string): Promise<void> {
  await until(`the button “${label}” to be enabled`, () =>
    w.session
      .execute<boolean>("return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === arguments[0] && !b.disabled)", [label])
      .then((ok) => ok || undefined),
  );
  await w.clickButton(label);
}

async function toQueue(w: AppWindow): Promise<void> {
  await w.session.execute(`[...document.querySelectorAll(".stepbar button")].find((b) => b.textContent.trim() === "Drop").click()`);
}

/** Clicks `button`, answers the save dialog titled `title` with `path` and waits for the “Saved:” row. */
async function saveThrough(w: AppWindow, button: string, title: string, path: string): Promise<void> {
  await clickWhenEnabled(w, button);
  await saveDialogTo(title, path);
  await until(`“Saved: ${path}”`, () =>
    w.session
      .execute<string | null>("return document.querySelector(\"[data-row='saved']\")?.textContent ?? null")
      .then((t) => (t === `Saved: ${path}` ? true : undefined)),
  );
}

/**
 * Reviews the row named `name` whole, exports everything the export screen offers (the redacted copy,
 * the receipt, both name keys) beside it, and goes back to the queue; answers the redacted copy's path.
 */
async function reviewAndExport(w: AppWindow, folder: string, name: string): Promise<string> {
  await w.session.execute(`document.querySelector(arguments[0]).click()`, [`button[aria-label="Review ${name}"]`]);
  await until("the review's rows", () =>
    w.session.execute<number>("return document.querySelectorAll('.rv-erow').length").then((k) => (k > 0 ? true : undefined)),
  );
  await until("every row decided", async () => {
    const pending = await w.session.execute<boolean>(`
      [...document.querySelectorAll('button')].filter((b) => /^Confirm all \\d/.test(b.textContent.trim()) && !b.disabled).forEach((b) => b.click());
      return !!document.querySelector('.rv-foot-next');`);
    return pending ? undefined : true;
  });
  await clickWhenEnabled(w, "✓ Confirm & finish review");
  const base = join(folder, name.replace(/\.txt$/, ""));
  await saveThrough(w, "Save as file…", "Save the redacted copy", `${base}.redacted.txt`);
  await saveThrough(w, "Export receipt", "Save", `${base}.receipt.txt`);
  await saveThrough(w, "Name key (.txt)", "Save the name key (keep private)", `${base}.namekey.txt`);
  await saveThrough(w, "Name key (.json)", "Save the name key (keep private)", `${base}.namekey.json`);
  await toQueue(w);
  return `${base}.redacted.txt`;
}

it(`${FILES} files in batches of ${BATCH}, each reviewed and exported, and the window lives on`, async () => {
  const home = current.home;
  const w = await current.open(home.scenario(personScenario(NAME)));
  await w.waitForRail("Engine ready · 127.0.0.1");
  const started = Date.now();
  let done = 0;
  for (let batch = 0; done < FILES; batch++) {
    const count = Math.min(BATCH, FILES - done);
    const names = Array.from({ length: count }, (_, k) => `letter-${String(done + k + 1).padStart(3, "0")}.txt`);
    names.forEach((name, k) => writeFileSync(join(home.files, name), VOICES[(done + k) % VOICES.length](done + k)));
    await w.chooseFiles(names.map((name) => join(home.files, name)));
    const rows = await settledRows(w, done + count, 300_000);
    expect(rows.slice(done).map((r) => r.state)).toEqual(names.map(() => "ready"));

    for (const name of names) {
      const saved = await reviewAndExport(w, home.files, name);
      const text = readFileSync(saved, "utf8");
      expect(text).not.toContain("Vantongeren");
      expect(text).toContain("[Person1]");
      expect(readFileSync(saved.replace(".redacted.txt", ".namekey.json"), "utf8")).toContain("Vantongeren");
    }
    // The batch as one archive, through the raw post of its bytes.
    const bundle = join(home.files, `bundle-${batch + 1}.zip`);
    await clickWhenEnabled(w, "Save bundle (.zip)");
    await saveDialogTo("Save the redacted bundle", bundle);
    await until("the bundle's saved line", () =>
      w.session.execute<string | null>("return document.querySelector('.bulkbar-saved')?.textContent ?? null").then((t) => (t?.includes(bundle) ? true : undefined)),
    );
    expect(readFileSync(bundle).subarray(0, 2).toString("latin1")).toBe("PK");
    done += count;
    console.log(`soak: ${done}/${FILES} files after ${((Date.now() - started) / 60_000).toFixed(1)} min`);
  }

  expect(w.windowPids()).toHaveLength(1);
  expect(w.webProcessPids().length).toBeGreaterThan(0);
  expect((await w.bridge("server_status")).ok).toBe(true);
}, 4 * 60 * 60_000);
