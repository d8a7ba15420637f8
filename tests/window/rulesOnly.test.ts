// With no engine installed, a picked letter still goes through every fixed rule: its persons,
// company, address, phone and e-mail reach the review table marked as found without the model, the
// rules' guess waits on the guided card, a name found once is hidden where it stands alone, and the
// saved receipt says the model did not run.
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { perTestWindows, until } from "./harness.ts";
import { saveDialogTo } from "./saveDialog.ts";

const current = perTestWindows();

const LETTER = [
  "Kilbride Property Group plc",
  "220 Kingsland Road",
  "London",
  "E8 4DG",
  "",
  "Ms Harriet Olusegun",
  "14 Larkspur Close",
  "Harrow",
  "HA2 7QT",
  "",
  "Dear Ms Olusegun,",
  "",
  "Thank you for your call. Our surveyor Tobias Wrenfield will visit on Tuesday. If you need to rearrange, call 020 7946 0123 or write to lettings@kilbride.example.",
  "Wrenfield will bring the inventory; Tobias has the keys.",
  "",
  "Yours sincerely,",
  "",
  "Xolisa Mbeki",
  "Lettings Manager, Kilbride",
  "",
].join("\n");

describe("a letter read with no engine installed", () => {
  it("is redacted by the fixed rules, reviewed, and its receipt says the model did not run", async () => {
    rmSync(current.home.modelPath);
    const w = await current.open();
    await w.waitForRail("Model not found");
    const path = join(current.home.files, "letter.txt");
    writeFileSync(path, LETTER, "utf8");
    await w.chooseFiles([path]);

    const label = await until("the letter's row to settle", () =>
      w.session
        .execute<string | null>(
          "const li = document.querySelector('li.qrow'); return li && li.getAttribute('data-state') === 'ready' ? li.querySelector('.well-label').textContent : null",
        )
        .then((t) => t ?? undefined),
    );
    expect(label).toMatch(/^Redacted without the model — \d+ entities found by the fixed rules \(no model installed\)$/);

    await w.session.execute(`document.querySelector('button[aria-label="Review letter.txt"]').click()`);
    const rows = await until("the review's entity rows", async () => {
      const labels = await w.session.execute<string[]>(
        "return [...document.querySelectorAll('.rv-erow[data-key]')].map((e) => e.getAttribute('aria-label'))",
      );
      return labels.length > 0 ? labels : undefined;
    });
    const texts = rows.map((r) => r.split(", ")[0]);
    for (const expected of [
      "Harriet Olusegun",
      "Tobias Wrenfield",
      "Kilbride Property Group plc",
      "14 Larkspur Close",
      "HA2 7QT",
      "220 Kingsland Road",
      "020 7946 0123",
      "lettings@kilbride.example",
    ]) {
      expect(texts, `rows ${JSON.stringify(texts)}`).toContain(expected);
    }
    // The surveyor's given name and surname standing alone are rows of his own tag.
    const tagOf = (text: string) => rows.find((r) => r.startsWith(`${text}, `))?.split(", ")[1];
    expect(tagOf("Tobias Wrenfield")).toMatch(/^Person \d+$/);
    expect(tagOf("Tobias")).toBe(tagOf("Tobias Wrenfield"));
    expect(tagOf("Wrenfield")).toBe(tagOf("Tobias Wrenfield"));
    expect(await w.session.execute("return document.querySelector('[data-rules-only]')?.textContent ?? null")).toContain(
      "Found without the model.",
    );

    // The signature the rules could not place is their guess: pending, on the guided card.
    const guess = rows.find((r) => r.startsWith("Xolisa Mbeki, "));
    expect(guess, `rows ${JSON.stringify(rows)}`).toMatch(/^Xolisa Mbeki, Person \d+, pending$/);
    const guessTag = guess!.split(", ")[1];
    expect(await w.session.execute("return document.querySelector('.rv-guided-text')?.textContent ?? null")).toContain("Xolisa Mbeki");
    expect(await w.session.execute("return document.querySelector('.rv-guided-reason')?.textContent ?? null")).toBe(
      "found by the fixed rules without the model, which are not sure what it is — confirm it or leave it readable",
    );
    await w.clickButton(`Confirm — redact as ${guessTag}`);
    await w.clickButton("✓ Confirm & finish review");

    await until("the export screen", () =>
      w.session.execute<boolean>("return !!document.querySelector('.xreceipt')").then((ok) => ok || undefined),
    );
    const chosen = join(current.home.files, "letter.receipt.txt");
    await w.clickButton("Export receipt");
    await saveDialogTo("Save", chosen);
    const receipt = await until("the saved receipt", async () => {
      try {
        return readFileSync(chosen, "utf8") || undefined;
      } catch {
        return undefined;
      }
    });
    const lines = receipt.split("\n");
    expect(lines).toContain(
      "model: did not run (no model installed) — spans were found by the fixed rules alone and checked in your review",
    );
    expect(lines).toContain(
      "passes: fixed rules only — pattern rules + rule finders + name rails without the model + structural battery; the model did not run (no model installed)",
    );
    expect(lines).toContain("verify-by-extraction: none of the listed spans appear in the export");
  });
});
