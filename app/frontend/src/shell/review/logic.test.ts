import { describe, expect, it } from "vitest";
import { changeCategory, confirmRow, foldRow, leaveVisible, restoreRow, type EntityRecord } from "../../strip/table";
import { renderRedacted } from "../../strip/text";
import type { DocxWalk, PdfWalk } from "../../intake/walkTypes";
import { firstView, plainCount, popupLabel, popupPosition, selectionText } from "./addPopup";
import { dotColour, paneLook, CATEGORY_LOOKS } from "./categories";
import { putDecision } from "./edits";
import { isTypingTarget, reviewCommand } from "./keyboard";
import { bodyLine, forensicFinds, pdfValues, propertyCount } from "./readSummary";
import { lineBlocks, maskSignature, redactedPieces, tagOwners } from "./redacted";
import { ScrollSync, scrollFraction, type FrameClock } from "./scrollSync";

const row = (key: string, tag: string, over: Partial<EntityRecord> = {}): EntityRecord => ({
  key,
  text: key,
  tag,
  cat: "person",
  prov: "one pass",
  occ: 1,
  status: "confirmed",
  ...over,
});

describe("add popup", () => {
  it.each([
    ["a", null],
    ["  a  ", null],
    ["ab", "ab"],
    ["  Mira Vos \n", "Mira Vos"],
    ["x".repeat(120), "x".repeat(120)],
    ["x".repeat(121), null],
    ["", null],
    [null, null],
  ])("selection %j offers %j", (raw, text) => {
    expect(selectionText(raw)).toBe(text);
  });

  it.each([
    ["Vos met vos and VOS", "Vos", 3],
    ["Vosberg", "vos", 1],
    ["nothing", "Mira", 1],
    ["aaaa", "aa", 2],
  ])("count in %j of %j is %i", (doc, text, n) => {
    expect(plainCount(doc, text)).toBe(n);
  });

  // The popup's height is what its chips wrap to; the old fixed rise put a two-row popup over the text.
  describe("popupPosition: never over the selection, inside the window", () => {
    const view = { width: 960, height: 600 };
    it.each<[string, { left: number; top: number; bottom: number; width: number }, { width: number; height: number }, "above" | "below"]>([
      ["a one-row popup with room above", { left: 300, top: 300, bottom: 318, width: 80 }, { width: 240, height: 60 }, "above"],
      ["a two-row popup with room above", { left: 300, top: 300, bottom: 318, width: 80 }, { width: 340, height: 108 }, "above"],
      ["a two-row popup just short of room above", { left: 300, top: 115, bottom: 133, width: 80 }, { width: 340, height: 108 }, "below"],
      ["exactly enough room above", { left: 300, top: 124, bottom: 142, width: 80 }, { width: 340, height: 108 }, "above"],
      ["a selection at the window's top", { left: 300, top: 20, bottom: 38, width: 80 }, { width: 340, height: 108 }, "below"],
      ["a selection of several lines", { left: 100, top: 60, bottom: 400, width: 500 }, { width: 340, height: 108 }, "below"],
    ])("%s goes %s", (_label, box, size, side) => {
      const place = popupPosition(box, size, view);
      const bottom = place.top + size.height;
      expect(bottom <= box.top || place.top >= box.bottom).toBe(true);
      expect(side === "above" ? bottom <= box.top : place.top >= box.bottom).toBe(true);
      expect(place.top).toBeGreaterThanOrEqual(8);
      expect(bottom).toBeLessThanOrEqual(view.height - 8);
      expect(place.left + size.width / 2).toBeCloseTo(Math.min(Math.max(box.left + box.width / 2, 8 + size.width / 2), view.width - 8 - size.width / 2));
    });

    it("keeps the popup inside the window sideways, at both edges", () => {
      expect(popupPosition({ left: 0, top: 300, bottom: 318, width: 10 }, { width: 340, height: 60 }, view).left).toBe(8);
      expect(popupPosition({ left: 950, top: 300, bottom: 318, width: 10 }, { width: 340, height: 60 }, view).left).toBe(960 - 340 - 8);
    });

    it("with no room on either side, takes the roomier side and stays inside the window", () => {
      const box = { left: 300, top: 80, bottom: 560, width: 200 };
      const place = popupPosition(box, { width: 340, height: 108 }, view);
      expect(place.top).toBe(8);
      const lower = popupPosition({ ...box, top: 30, bottom: 500 }, { width: 340, height: 108 }, view);
      expect(lower.top).toBe(600 - 108 - 8);
    });
  });

  it("label cut at 26", () => {
    expect(popupLabel("x".repeat(26))).toBe("x".repeat(26));
    expect(popupLabel("x".repeat(27))).toBe("x".repeat(26) + "…");
  });

  it.each([
    [1199, "original"],
    [1200, "split"],
    [800, "original"],
  ] as const)("a window %i wide opens on %s", (width, view) => {
    expect(firstView(width)).toBe(view);
  });
});

describe("category looks", () => {
  it("unknown categories draw like term in panes and amber as a dot", () => {
    expect(paneLook("weird")).toBe(CATEGORY_LOOKS.term);
    expect(paneLook("constructor")).toBe(CATEGORY_LOOKS.term);
    expect(dotColour("weird")).toBe("#8C6109");
    expect(dotColour("org")).toBe("#6C5DA8");
  });
});

describe("undo of a decision", () => {
  it("puts back status and dead only, on the newest table", () => {
    const rows = [row("a", "[Person1]", { status: "confirmed", dead: false }), row("b", "[Person2]")];
    const newest = rows.map((r) => (r.key === "a" ? { ...r, tag: "[Person2]" } : r));
    const undone = putDecision(newest, "a", "pending", undefined);
    expect(undone[0]).toEqual({ key: "a", text: "a", tag: "[Person2]", cat: "person", prov: "one pass", occ: 1, status: "pending" });
    expect("dead" in undone[0]).toBe(false);
    expect(undone[1]).toBe(newest[1]);
    expect(putDecision(rows, "a", "pending", true)[0]).toMatchObject({ status: "pending", dead: true });
  });
});

describe("keyboard", () => {
  const key = (k: string, mods: Partial<{ ctrlKey: boolean; altKey: boolean; metaKey: boolean }> = {}) => ({
    key: k,
    ctrlKey: false,
    altKey: false,
    metaKey: false,
    ...mods,
  });
  it.each([
    ["ArrowDown", "next"],
    ["j", "next"],
    ["ArrowUp", "previous"],
    ["k", "previous"],
    ["d", "toggle"],
    ["D", "toggle"],
    ["x", "toggle"],
    ["X", null],
    ["f", "fold"],
    ["F", "fold"],
    ["c", "confirm"],
    ["I", "ignore"],
    ["U", "undo"],
    ["Escape", "escape"],
    ["Enter", null],
    ["constructor", null],
  ])("%s → %s", (k, command) => {
    expect(reviewCommand(key(k), null)).toBe(command);
  });
  it.each([{ ctrlKey: true }, { altKey: true }, { metaKey: true }])("ignored with %o held", (mods) => {
    expect(reviewCommand(key("c", mods), null)).toBeNull();
  });
  it.each([
    [{ tagName: "INPUT", type: "text" }, true],
    [{ tagName: "INPUT", type: "search" }, true],
    [{ tagName: "input" }, true],
    [{ tagName: "INPUT", type: "checkbox" }, false],
    [{ tagName: "TEXTAREA" }, true],
    [{ tagName: "DIV", isContentEditable: true }, true],
    [{ tagName: "BUTTON" }, false],
  ])("typing target %o → %s", (target, typing) => {
    expect(isTypingTarget(target)).toBe(typing);
    expect(reviewCommand(key("c"), target)).toBe(typing ? null : "confirm");
  });
});

describe("redacted pieces", () => {
  it("chips go to the first live row of a tag; rule tags are chips of their own", () => {
    const rows = [row("a", "[Person1]", { dead: true }), row("b", "[Person1]"), row("c", "[Person1]"), row("d", "[Person2]", { dead: true })];
    const owners = tagOwners(rows);
    expect(owners.get("[Person1]")?.key).toBe("b");
    expect(owners.has("[Person2]")).toBe(false);
    expect(redactedPieces("[Person1] wrote to [email] about [Person2].", owners)).toEqual([
      { kind: "tag", tag: "[Person1]" },
      { kind: "text", text: " wrote to " },
      { kind: "rule", tag: "[email]" },
      { kind: "text", text: " about " },
      { kind: "text", text: "[Person2]" },
      { kind: "text", text: "." },
    ]);
  });
  // The redacted copy is worked out again only when this signature changes, so every edit that can
  // change the redacted text must change it, and a confirm must not.
  const table = (): EntityRecord[] => [
    row("e1", "[Person1]", { text: "Mira Vos", status: "pending", cls: "PERSON" }),
    row("e2", "[Person2]", { text: "Vos", status: "pending" }),
    row("e3", "[Company1]", { text: "Acme Widget Holdings", cat: "org", cls: "COMPANY" }),
    row("e4", "[Person3]", { text: "Tan", dead: true, status: "ignored" }),
  ];
  const DOC = "Mira Vos met Vos and Tan at Acme Widget Holdings; Acme Widget signed.";
  it.each<[string, (rows: EntityRecord[]) => EntityRecord[], boolean]>([
    ["a confirm", (rows) => confirmRow(rows, "e1"), false],
    ["a status alone", (rows) => rows.map((r) => (r.key === "e2" ? { ...r, status: "confirmed" } : r)), false],
    ["a dead row's own edits", (rows) => rows.map((r) => (r.key === "e4" ? { ...r, tag: "[Person9]", text: "Lee" } : r)), false],
    ["leaving a row visible", (rows) => leaveVisible(rows, "e2"), true],
    ["restoring a row", (rows) => restoreRow(rows, "e4"), true],
    ["a fold", (rows) => foldRow(rows, "e2", "e1"), true],
    ["a new category", (rows) => changeCategory(rows, "e3", "id"), true],
    ["a new text", (rows) => rows.map((r) => (r.key === "e2" ? { ...r, text: "Mira" } : r)), true],
    ["a new source", (rows) => rows.map((r) => (r.key === "e3" ? { ...r, src: "manual" } : r)), true],
    ["a new order", (rows) => [...rows].reverse(), true],
    // Regression: marking a row case-free left the pane's text as it was.
    ["a case-free mark", (rows) => rows.map((r) => (r.key === "e3" ? { ...r, caseFree: true as const } : r)), true],
  ])("mask signature after %s: changed %s", (_, edit, changes) => {
    const before = table();
    const after = edit(table());
    expect(maskSignature(after) !== maskSignature(before)).toBe(changes);
    // An unchanged signature always means an unchanged redacted text.
    if (!changes) expect(renderRedacted(DOC, after)).toBe(renderRedacted(DOC, before));
  });
  it("rows with equal signatures redact every text alike", () => {
    const texts = ["Mira Vos", "Vos", "Acme Widget Holdings", "mira", "Tan"];
    const tags = ["[Person1]", "[Person2]", "[Company1]"];
    let seed = 7;
    const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
    const pick = <T,>(list: readonly T[]): T => list[Math.floor(random() * list.length)];
    const make = (): EntityRecord[] =>
      Array.from({ length: 1 + Math.floor(random() * 3) }, (_, i) =>
        row(`e${i}`, pick(tags), { text: pick(texts), dead: random() < 0.3, cls: random() < 0.5 ? "PERSON" : "ID" }),
      );
    let equal = 0;
    for (let n = 0; n < 3000; n++) {
      const a = make();
      const b = make();
      if (maskSignature(a) !== maskSignature(b)) continue;
      equal++;
      expect(renderRedacted(DOC, b), JSON.stringify([a, b])).toBe(renderRedacted(DOC, a));
    }
    // The draw must have met equal signatures from different tables often enough to mean something.
    expect(equal).toBeGreaterThan(50);
  });
  it("line blocks rejoin to the text", () => {
    const text = "a\nb\nc\n\nd";
    const blocks = lineBlocks(text, 2);
    expect(blocks).toEqual(["a\nb\n", "c\n\n", "d"]);
    expect(blocks.join("")).toBe(text);
  });
});

describe("read summary", () => {
  const docx = {
    items: [
      { part: "word/document.xml", kind: "body", text: "Body" },
      { part: "word/document.xml", kind: "deleted", text: "Old name Mira Vos was here in a long deleted passage", author: "Tom" },
      { part: "word/comments.xml", kind: "comment", text: "Check", author: "Ann" },
      { part: "word/document.xml", kind: "body", text: "secret", hidden: true },
      { part: "docProps/core.xml", kind: "properties", text: "Ann Lee" },
      { part: "docProps/app.xml", kind: "properties", text: "Acme" },
    ],
    inventory: { scanned: ["word/document.xml", "word/comments.xml", "docProps/core.xml"], structural: [], binaryFlagged: [], unrecognized: [], invalid: [] },
    complete: true,
    warnings: [],
  } as DocxWalk;
  it("forensic finds: changes, comments, hidden text, with authors", () => {
    expect(forensicFinds(docx)).toEqual([
      { shown: "Old name Mira Vos was here in a lo", full: "Old name Mira Vos was here in a long deleted passage", label: "deleted · Tom" },
      { shown: "Check", full: "Check", label: "comment · Ann" },
      { shown: "secret", full: "secret", label: "hidden text" },
    ]);
    expect(propertyCount(docx)).toBe(2);
    expect(bodyLine({ words: 12345, docx }, (n) => n.toLocaleString("en-GB"))).toBe("12,345 words of body text · 3 document parts scanned.");
    expect(bodyLine({ sample: true, words: 3 }, String)).toBeNull();
    // One of each is said in the singular.
    const onePart = { ...docx, inventory: { ...docx.inventory, scanned: ["word/document.xml"] } } as DocxWalk;
    expect(bodyLine({ words: 1, docx: onePart }, String)).toBe("1 word of body text · 1 document part scanned.");
    const hiddenOnce = [{ s: 0, e: 4 }];
    expect(bodyLine({ words: 10, docx, hiddenPassages: hiddenOnce }, String)).toBe("10 words of body text · 3 document parts scanned · 1 hidden passage read.");
    expect(bodyLine({ words: 10, docx, hiddenPassages: [...hiddenOnce, { s: 6, e: 8 }] }, String)).toBe(
      "10 words of body text · 3 document parts scanned · 2 hidden passages read.",
    );
  });
  it("PDF metadata and form values", () => {
    const pdf = {
      pages: [],
      metaFinds: [{ key: "Author", value: "Ann Lee" }],
      annotations: [
        { page: 1, subtype: "Widget", field: "name", value: "Mira" },
        { page: 1, subtype: "Widget", field: "empty" },
        { page: 1, subtype: "Text", value: "A note" },
        { page: 1, subtype: "Widget", field: "list", value: ["a", "b"] },
      ],
      attachments: [],
      warnings: [],
      complete: true,
      summary: "2 pages · 2 extracted · 0 refused",
    } as PdfWalk;
    expect(pdfValues(pdf).map((l) => [l.label, l.full])).toEqual([
      ["author", "Ann Lee"],
      ["form: name", "Mira"],
      ["text", "A note"],
      ["form: list", "a, b"],
    ]);
    expect(bodyLine({ words: 10, pdf }, String)).toBe("10 words of body text · 2 pages · 2 extracted · 0 refused.");
  });
});

describe("scroll synchronisation", () => {
  function fakeClock() {
    const frames = new Map<number, () => void>();
    const timers = new Map<number, () => void>();
    let next = 1;
    const clock: FrameClock = {
      requestAnimationFrame: (run) => (frames.set(next, run), next++),
      cancelAnimationFrame: (h) => void frames.delete(h),
      setTimeout: (run) => (timers.set(next, run), next++),
      clearTimeout: (h) => void timers.delete(h as number),
    };
    const frame = () => {
      const due = [...frames.values()];
      frames.clear();
      due.forEach((run) => run());
    };
    const fire = () => {
      const due = [...timers.values()];
      timers.clear();
      due.forEach((run) => run());
    };
    return { clock, frame, fire, frames };
  }
  const box = (scrollTop: number, scrollHeight: number, clientHeight: number) => ({ scrollTop, scrollHeight, clientHeight });

  it("copies the fraction once per frame and does not echo back", () => {
    const { clock, frame, frames } = fakeClock();
    const sync = new ScrollSync(clock);
    const a = box(250, 1100, 100);
    const b = box(0, 2100, 100);
    sync.scrolled(a, b);
    sync.scrolled(a, b);
    expect(frames.size).toBe(1);
    frame();
    expect(b.scrollTop).toBe(500);
    sync.scrolled(b, a);
    expect(frames.size).toBe(1); // only the release frame
    frame();
    sync.scrolled(b, a);
    frame();
    expect(a.scrollTop).toBe(250);
  });

  it("stays suspended until the timer runs; dispose cancels the frame", () => {
    const { clock, frame, fire, frames } = fakeClock();
    const sync = new ScrollSync(clock);
    const a = box(100, 200, 100);
    const b = box(0, 200, 100);
    sync.suspend();
    sync.scrolled(a, b);
    frame();
    expect(b.scrollTop).toBe(0);
    fire();
    sync.scrolled(a, b);
    sync.dispose();
    expect(frames.size).toBe(0);
    expect(scrollFraction(box(5, 50, 100))).toBe(5);
  });
});
