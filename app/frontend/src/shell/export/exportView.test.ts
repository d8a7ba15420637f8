import { describe, expect, it } from "vitest";
import { computeExportFacts, type ExportFacts, type ExportRecord } from "../../export";
import type { EntityRecord } from "../../strip/table/types";
import { makeSampleDocument } from "../../strip/table/sampleDocument";
import {
  checkRows,
  exportGate,
  messageOf,
  nextNote,
  queueLinkLabel,
  receiptCardRows,
  saveErrorText,
  saveRequest,
  summaryPieces,
  type Piece,
  type SaveKind,
  type ScreenRow,
} from "./exportView";

let keys = 0;
function row(text: string, tag: string, extra: Partial<EntityRecord> = {}): EntityRecord {
  return { key: `e${++keys}`, text, tag, cat: "person", prov: "one pass", occ: 1, status: "confirmed", ...extra };
}

const TEXT = "Mira Vos met Acme Widget Ltd in Delft. Mira signed for Vos; the Effective Date is in May.";

function doc(extra: Partial<ExportRecord> = {}): ExportRecord {
  return {
    id: "7",
    name: "Minutes.final.txt",
    badge: "TXT",
    state: "ready",
    statusLabel: "Read",
    text: TEXT,
    entities: [row("Mira Vos", "[Person1]"), row("Acme Widget Ltd", "[Company1]", { cat: "org" })],
    reviewed: true,
    ...extra,
  };
}

function factsOf(record: ExportRecord): ExportFacts {
  const facts = computeExportFacts(record);
  if (!facts) throw new Error("the record has no entity table");
  return facts;
}

const plain = (pieces: readonly Piece[]) => pieces.map((p) => (typeof p === "string" ? p : p.bold)).join("");
const bolds = (pieces: readonly Piece[]) => pieces.flatMap((p) => (typeof p === "string" ? [] : [p.bold]));
const rowsOf = (record: ExportRecord) => checkRows(record, factsOf(record), "en");
const find = (rows: ScreenRow[], id: string) => rows.find((r) => r.id === id);

describe("exportGate", () => {
  it.each<[string, ExportRecord | null | undefined, string]>([
    ["no record", undefined, "closed"],
    ["a held file without an entity table", doc({ entities: undefined, state: "held" }), "closed"],
    ["a document nobody reviewed", doc({ reviewed: false }), "unreviewed"],
    ["a reviewed document", doc(), "open"],
    ["a reviewed document with an empty table", doc({ entities: [] }), "open"],
    ["the sample without a review", { ...makeSampleDocument(), reviewed: undefined } as ExportRecord, "open"],
  ])("%s → %s", (_, record, gate) => {
    expect(exportGate(record)).toBe(gate);
  });
});

describe("summary line", () => {
  it.each<[string, ExportRecord, string, string]>([
    ["two kept, two places", doc(), "2 found. You redacted 2 of them, in 2 places.", ""],
    [
      "one place and one left readable",
      doc({ text: "Mira Vos came from Delft.", entities: [row("Mira Vos", "[Person1]"), row("Delft", "[Address1]", { dead: true, status: "ignored" })] }),
      "2 found. You redacted 1 of them, in 1 place.",
      " 1 left readable.",
    ],
    // Regression: a row the text does not hold was counted as found and as redacted.
    [
      "a row not in the text is neither found nor redacted",
      doc({ text: "Mira Vos came.", entities: [row("Mira Vos", "[Person1]"), row("Calder & Finch Co", "[Company1]", { cat: "org" })] }),
      "1 found. You redacted 1 of them, in 1 place.",
      "",
    ],
    ["an empty table, zero places", doc({ entities: [] }), "0 found. You redacted 0 of them, in 0 places.", ""],
  ])("%s", (_, record, lead, tail) => {
    expect(summaryPieces(factsOf(record), record.entities!.length, "en")).toEqual({ lead, tail });
  });

  it("groups digits the reader's way", () => {
    const facts = { ...factsOf(doc()), occ: 12345 };
    expect(summaryPieces(facts, 1200, "en").lead).toBe("1,200 found. You redacted 2 of them, in 12,345 places.");
  });
});

describe("check rows", () => {
  const ignored = (text: string, tag: string) => row(text, tag, { dead: true, status: "ignored" });

  it.each<[string, ExportRecord, string]>([
    ["nothing left readable", doc(), "✓ Double-checked: every name you chose to redact is gone from this copy"],
    [
      "one left readable",
      doc({ entities: [row("Mira Vos", "[Person1]"), ignored("Delft", "[Address1]")] }),
      "✓ Double-checked: every name you chose to redact is gone from this copy — the 1 you left readable is still in it, on purpose",
    ],
    [
      "two left readable",
      doc({ entities: [row("Mira Vos", "[Person1]"), ignored("Delft", "[Address1]"), ignored("May", "[Term1]")] }),
      "✓ Double-checked: every name you chose to redact is gone from this copy — the 2 you left readable are still in it, on purpose",
    ],
    [
      // A kept text that the tag itself spells out still stands in the copy.
      "a survivor",
      doc({ text: "Person1 called Mira Vos.", entities: [row("Person1", "[Person1]"), row("Mira Vos", "[Person2]")] }),
      "✗ Double-checked: 1 listed span(s) still present — export held",
    ],
  ])("%s", (_, record, text) => {
    const check = find(rowsOf(record), "check")!;
    expect(plain(check.pieces)).toBe(text);
    expect(check.tone).toBe(text.startsWith("✗") ? "held" : "plain");
  });

  it("lists the rows in screen order with their tones", () => {
    const record = doc({
      sample: true,
      reviewed: false,
      engineComplete: false,
      completeBy: { wide: true, rails: false, battery: false },
      entities: [row("Mira Vos", "[Person1]", { dead: true, status: "ignored" }), row("Delft", "[Address1]", { dead: true, status: "ignored" })],
    });
    // The sample is never incomplete, so take the same table off the sample for the held rows.
    expect(rowsOf(record).map((r) => [r.id, r.tone])).toEqual([
      ["check", "plain"],
      ["network", "plain"],
      ["visible", "amber"],
      ["sample", "amber"],
      ["nothing-kept", "held"],
    ]);
    expect(rowsOf({ ...record, sample: false }).map((r) => [r.id, r.tone])).toEqual([
      ["check", "plain"],
      ["network", "plain"],
      ["visible", "amber"],
      ["incomplete", "held"],
      ["nothing-kept", "held"],
    ]);
  });

  it.each<[string, ExportRecord, string, string, string[]]>([
    [
      "an incomplete run names its failed layers",
      doc({ engineComplete: false, completeBy: { wide: true, rails: false, battery: true, residue: false } }),
      "incomplete",
      "✗ The engine run did not finish (rails, residue) — the export is held. Re-drop the document to try again.",
      [],
    ],
    [
      "nothing kept",
      doc({ entities: [row("Mira Vos", "[Person1]", { dead: true, junk: true, status: "ignored" })] }),
      "nothing-kept",
      "✗ Nothing is kept — this export would leave every found name visible. Go back to the review and redact them again first.",
      [],
    ],
    [
      "an empty table",
      doc({ entities: [] }),
      "unmarked",
      "⚠ Nothing is marked yet — this export would be identical to the original document",
      [],
    ],
    [
      "a partial name still standing",
      doc({ entities: [row("Mira Vos", "[Person1]")] }),
      "fragments",
      "⚠ Partial names may survive: Mira — read the redacted copy once before sending. The check can only vouch for names on the list.",
      ["Mira"],
    ],
    [
      "names left visible by the user, not boilerplate",
      doc({
        entities: [
          row("Mira Vos", "[Person1]"),
          row("Delft", "[Address1]", { dead: true, status: "ignored" }),
          row("Acme Widget Ltd", "[Company1]", { dead: true, status: "ignored" }),
          row("Effective Date", "[Term1]", { dead: true, junk: true, status: "pending" }),
        ],
      }),
      "visible",
      "⚠ You chose to leave 2 names visible: Delft, Acme Widget Ltd",
      ["Delft", "Acme Widget Ltd"],
    ],
    [
      "one name left visible",
      doc({ entities: [row("Mira Vos", "[Person1]"), row("Delft", "[Address1]", { dead: true, status: "ignored" })] }),
      "visible",
      "⚠ You chose to leave 1 name visible: Delft",
      ["Delft"],
    ],
  ])("%s", (_, record, id, text, bold) => {
    const found = find(rowsOf(record), id);
    expect(found && plain(found.pieces)).toBe(text);
    expect(bolds(found!.pieces)).toEqual(bold);
  });

  it.each<[string, ExportRecord, string]>([
    ["boilerplate only is not a decision of the user", doc({ entities: [row("Mira Vos", "[Person1]"), row("Effective Date", "[Term1]", { dead: true, junk: true, status: "pending" })] }), "visible"],
    ["a reviewed document is no sample", doc(), "sample"],
    ["a complete run", doc({ engineComplete: true, completeBy: { wide: true } }), "incomplete"],
    ["a table with rows", doc(), "unmarked"],
    ["no fragments when the whole name is gone", doc({ text: "Mira Vos came.", entities: [row("Mira Vos", "[Person1]")] }), "fragments"],
  ])("%s shows no %s row", (_, record, id) => {
    expect(find(rowsOf(record), id)).toBeUndefined();
  });
});

describe("receipt card", () => {
  it.each<[string, ExportRecord, [string, string][]]>([
    [
      "nothing discarded, verified",
      doc(),
      [
        ["2 kept", "entities redacted across 2 occurrences"],
        ["0 left visible", "everything found stays redacted"],
        ["Verified", "export re-checked by extraction; original file untouched"],
        ["Private", "nothing was uploaded · processed on this machine only"],
      ],
    ],
    [
      "boilerplate and an explicit decision",
      doc({
        entities: [
          row("Mira Vos", "[Person1]"),
          row("Delft", "[Address1]", { dead: true, status: "ignored" }),
          row("Effective Date", "[Term1]", { dead: true, junk: true, status: "pending" }),
        ],
      }),
      [
        ["1 kept", "entities redacted across 1 occurrences"],
        ["2 left visible", "1 boilerplate · 1 by your explicit decision"],
        ["Verified", "export re-checked by extraction; original file untouched"],
        ["Private", "nothing was uploaded · processed on this machine only"],
      ],
    ],
    [
      "boilerplate only, not verified",
      doc({
        text: "Person1 called. The Effective Date is May.",
        entities: [row("Person1", "[Person1]"), row("Effective Date", "[Term1]", { dead: true, junk: true, status: "pending" })],
      }),
      [
        ["1 kept", "entities redacted across 1 occurrences"],
        ["1 left visible", "1 boilerplate"],
        ["NOT verified", "export re-checked by extraction; original file untouched"],
        ["Private", "nothing was uploaded · processed on this machine only"],
      ],
    ],
  ])("%s", (_, record, expected) => {
    expect(receiptCardRows(factsOf(record), "en").map((r) => [r.label, r.text])).toEqual(expected);
  });
});

describe("notes and links", () => {
  it.each<[string, ExportRecord, string]>([
    ["the first kept row's tag", doc({ entities: [row("Delft", "[Address1]", { dead: true }), row("Acme Widget Ltd", "[Company4]")] }), "[Company4]"],
    ["[Person1] when nothing is kept", doc({ entities: [row("Delft", "[Address1]", { dead: true })] }), "[Person1]"],
    ["[Person1] on an empty table", doc({ entities: [] }), "[Person1]"],
  ])("the next note names %s", (_, record, tag) => {
    expect(nextNote(factsOf(record))).toBe(
      `Next: paste the redacted text into the AI you already use — ChatGPT, Claude, Copilot, Gemini. If the reply mentions ${tag}, keep the name key beside you; there's no auto-unmask, by design.`,
    );
  });

  it.each([
    [false, "← Back to the queue"],
    [true, "Done — start another document →"],
  ])("the queue link after a save = %s", (saved, label) => {
    expect(queueLinkLabel(saved)).toBe(label);
  });
});

describe("saveRequest", () => {
  const texts = { receipt: "RECEIPT", keyText: "KEY", keyJson: "{JSON}" };

  it.each<[string, SaveKind, string, string | undefined, string]>([
    ["Minutes.final.txt", "redacted", "Minutes.final.redacted.txt", "Save the redacted copy", "red"],
    ["Minutes.final.txt", "receipt", "Minutes.final.receipt.txt", undefined, "RECEIPT"],
    ["Minutes.final.txt", "keyText", "DO-NOT-SEND-Minutes.final.namekey.txt", "Save the name key (keep private)", "KEY"],
    ["Minutes.final.txt", "keyJson", "DO-NOT-SEND-Minutes.final.namekey.json", "Save the name key (keep private)", "{JSON}"],
    // Only the last extension goes, nothing is replaced: a name that is all extension proposes a bare suffix.
    [".env", "redacted", ".redacted.txt", "Save the redacted copy", "red"],
    [".env", "keyText", "DO-NOT-SEND-.namekey.txt", "Save the name key (keep private)", "KEY"],
  ])("%s, %s → %s", (name, kind, proposed, title, content) => {
    const facts = factsOf(doc({ name }));
    const request = saveRequest(kind, facts, texts);
    expect(request.name).toBe(proposed);
    expect(request.title).toBe(title);
    expect(request.text).toBe(content === "red" ? facts.red : content);
  });

  it("saves the redacted copy exactly as rendered", () => {
    expect(saveRequest("redacted", factsOf(doc()), texts).text).toBe(
      "[Person1] met [Company1] in Delft. Mira signed for Vos; the Effective Date is in May.",
    );
  });
});

describe("failure texts", () => {
  it.each<[string, unknown, string]>([
    ["an Error", new Error("write /home/a/x.txt: Permission denied"), "write /home/a/x.txt: Permission denied"],
    ["the host's string", "write /home/a/x.txt: No space left on device", "write /home/a/x.txt: No space left on device"],
    ["a tagged record", { kind: "spawn", error: "boom" }, '{"kind":"spawn","error":"boom"}'],
  ])("%s", (_, failure, message) => {
    expect(messageOf(failure)).toBe(message);
    expect(saveErrorText(failure)).toBe(`Couldn’t save the file: ${message}. Try a different folder.`);
  });
});
