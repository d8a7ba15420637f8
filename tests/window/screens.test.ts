// The review and queue screens at the smallest window the app allows, measured from the DOM of the
// real window: nothing covers the selection, the step bar or the add form, and held reasons and entity
// rows are reachable without a mouse.
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { type AppWindow, perTestWindows, repoRoot, sleep, until } from "./harness.ts";
import { settledRows } from "./queue.ts";

const current = perTestWindows();

type Box = { left: number; top: number; right: number; bottom: number };

const overlaps = (a: Box, b: Box) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const inside = (inner: Box, outer: Box) =>
  inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5 && inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;

/** Sizes the window as the user drags it, and waits until the page has been laid out at that size. */
async function resize(w: AppWindow, width: number, height: number): Promise<void> {
  await w.session.call("POST", "/window/rect", { width, height });
  await until(`the page to be ${width} × ${height}`, async () => {
    const size = await w.session.execute<number[]>("return [innerWidth, innerHeight]");
    return size[0] === width && size[1] === height ? true : undefined;
  }, 10_000);
}

function box(w: AppWindow, selector: string): Promise<Box | null> {
  return w.session.execute<Box | null>(
    `const el = document.querySelector(arguments[0]);
     if (!el) return null;
     const r = el.getBoundingClientRect();
     return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };`,
    [selector],
  );
}

async function pointerAction(w: AppWindow, x: number, y: number, clicks: number): Promise<void> {
  const press = Array.from({ length: clicks }, () => [
    { type: "pointerDown", button: 0 },
    { type: "pointerUp", button: 0 },
  ]).flat();
  await w.session.call("POST", "/actions", {
    actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" }, ...press] }],
  });
  await w.session.call("DELETE", "/actions");
}

async function pressKey(w: AppWindow, key: string): Promise<void> {
  await w.session.call("POST", "/actions", {
    actions: [{ type: "key", id: "keyboard", actions: [{ type: "keyDown", value: key }, { type: "keyUp", value: key }] }],
  });
}

/** Opens the sample's review at the minimum window size. */
async function sampleReviewAtMinimum(): Promise<AppWindow> {
  const w = await current.open();
  await resize(w, 960, 600);
  await w.session.call("POST", "/url", { url: "velmora://app/index.html?sample=review" });
  await until("the review of the sample", async () => (await w.session.execute<boolean>("return !!document.querySelector('.rv-review .rv-doc-text')")) || undefined);
  return w;
}

function saveScreenshot(name: string, base64: string): void {
  const out = join(repoRoot, "test-results");
  mkdirSync(out, { recursive: true });
  writeFileSync(join(out, name), Buffer.from(base64, "base64"));
}

describe("review at 960 × 600", () => {
  it("the step bar and the outbound-connections pill do not overlap, and every step is in view", async () => {
    const w = await sampleReviewAtMinimum();
    saveScreenshot("window-review-960x600.png", await w.session.screenshot());
    const steps = (await box(w, ".stepbar"))!;
    const pill = (await box(w, ".net-pill"))!;
    const bar = (await box(w, ".topbar"))!;
    expect(overlaps(steps, pill), JSON.stringify({ steps, pill })).toBe(false);
    expect(inside(pill, bar)).toBe(true);
    // Each step is drawn where it is: the point at its centre belongs to its own button.
    const hits = await w.session.execute<[string, boolean][]>(
      `return [...document.querySelectorAll(".stepbar button")].map((b) => {
         const r = b.getBoundingClientRect();
         const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
         return [b.textContent.trim(), !!hit && b.contains(hit) && r.right <= innerWidth];
       });`,
    );
    expect(hits).toEqual([
      ["Drop", true],
      ["Review", true],
      ["Export", true],
    ]);
  });

  it("the selection popup sits above or below the selected word by its drawn height, never over it", async () => {
    const w = await sampleReviewAtMinimum();
    // Words of the original: the first line's near the pane's top, and one further down.
    // Waited for: the text's runs are laid out a moment after the pane appears.
    const words = await until("the original's words to be laid out", async () => {
      const found = await w.session.execute<{ x: number; y: number; top: number }[]>(
      `const text = document.querySelector('section[aria-label="Original"] .rv-doc-text');
       const walker = document.createTreeWalker(text, NodeFilter.SHOW_TEXT);
       const found = [];
       for (let node = walker.nextNode(); node; node = walker.nextNode()) {
         if (node.parentElement.closest("[data-key], mark, .rv-hl")) continue;
         const m = /[A-Za-z]{4,}/.exec(node.textContent);
         if (!m) continue;
         const range = document.createRange();
         range.setStart(node, m.index);
         range.setEnd(node, m.index + m[0].length);
         const r = range.getBoundingClientRect();
         if (r.width > 0 && r.top > 0 && r.bottom < innerHeight) found.push({ x: r.left + r.width / 2, y: r.top + r.height / 2, top: r.top });
       }
       return found;`,
      );
      return found.length > 1 ? found : undefined;
    }, 15_000);
    expect(words.length).toBeGreaterThan(1);
    const highest = words[0];
    const lower = words.find((word) => word.top > highest.top + 160);
    expect(lower, "a word 160 px below the first").toBeDefined();
    // (Below the selection is where it goes with no room above: the review's panes start lower than
    // the popup is tall, so that side is covered by the placement's own tests.)
    const heights: number[] = [];
    for (const word of [highest, lower!]) {
      await pointerAction(w, word.x, word.y, 2);
      const seen = await until("the popup over a double-clicked word", async () =>
        w.session.execute<{ popup: Box; selection: Box; text: string } | null>(
          `const popup = document.querySelector(".rv-add-popup");
           const selection = getSelection();
           if (!popup || selection.rangeCount === 0 || selection.toString().trim() === "") return null;
           const p = popup.getBoundingClientRect();
           const s = selection.getRangeAt(0).getBoundingClientRect();
           return { popup: { left: p.left, top: p.top, right: p.right, bottom: p.bottom },
                    selection: { left: s.left, top: s.top, right: s.right, bottom: s.bottom }, text: selection.toString() };`,
        ).then((v) => v ?? undefined),
      );
      expect(overlaps(seen.popup, seen.selection), JSON.stringify(seen)).toBe(false);
      expect(inside(seen.popup, { left: 0, top: 0, right: 960, bottom: 600 })).toBe(true);
      // Beside the selection, not somewhere off it: the gap is the popup's own margin.
      const gap = seen.popup.bottom <= seen.selection.top ? seen.selection.top - seen.popup.bottom : seen.popup.top - seen.selection.bottom;
      expect(gap).toBeGreaterThanOrEqual(0);
      expect(gap).toBeLessThanOrEqual(9);
      // The chips wrap at this width: the popup is taller than the fixed rise it once had.
      expect(seen.popup.bottom - seen.popup.top).toBeGreaterThan(60);
      heights.push(seen.popup.bottom - seen.popup.top);
      saveScreenshot(`window-review-popup-${heights.length}.png`, await w.session.screenshot());
      await pressKey(w, "\uE00C"); // Escape
      await pointerAction(w, 5, 300, 1);
      await until("the popup to close", async () => ((await box(w, ".rv-add-popup")) === null ? true : undefined), 10_000);
    }
    expect(heights).toHaveLength(2);
  });

  it("“Add something it missed…” opens with its input and category chips in the rail's view", async () => {
    const w = await sampleReviewAtMinimum();
    await w.clickButton("Add something it missed…");
    await until("the add form", async () => ((await box(w, ".rv-add-form")) ? true : undefined), 10_000);
    await sleep(200);
    const seen = await w.session.execute<{ rail: Box; parts: [string, Box][]; focused: boolean; hint: { needs: number; has: number } }>(
      `const r = (el) => { const b = el.getBoundingClientRect(); return { left: b.left, top: b.top, right: b.right, bottom: b.bottom }; };
       const form = document.querySelector(".rv-add-form");
       const field = form.querySelector(".rv-add-input");
       // The hint laid out as the field lays out its text: the same width, font and wrapping.
       const style = getComputedStyle(field);
       const probe = document.createElement("div");
       probe.textContent = field.placeholder;
       Object.assign(probe.style, { position: "absolute", visibility: "hidden", boxSizing: "border-box", width: field.clientWidth + "px",
         font: style.font, lineHeight: style.lineHeight, padding: style.padding, whiteSpace: "pre-wrap", overflowWrap: "break-word" });
       document.body.append(probe);
       const hint = { needs: probe.offsetHeight, has: field.clientHeight };
       probe.remove();
       return {
         rail: r(document.querySelector(".rv-rail-scroll")),
         parts: [field, ...form.querySelectorAll("button")].map((el) => [el.textContent || el.getAttribute("aria-label"), r(el)]),
         focused: document.activeElement === field,
         hint,
       };`,
    );
    expect(seen.parts.length).toBeGreaterThan(2);
    expect(seen.parts.filter(([, part]) => !inside(part, seen.rail)).map(([name]) => name)).toEqual([]);
    expect(seen.focused).toBe(true);
    // The whole hint shows: none of it is cut off at the rail's narrowest.
    expect(seen.hint.needs, JSON.stringify(seen.hint)).toBeLessThanOrEqual(seen.hint.has);
    saveScreenshot("window-review-add-form.png", await w.session.screenshot());
  });
});

describe("screen readers and the keyboard", () => {
  it("entity rows are labelled groups whose buttons Tab reaches", async () => {
    const w = await sampleReviewAtMinimum();
    const first = await w.session.execute<{ role: string | null; label: string | null; buttons: number }>(
      `const row = document.querySelector(".rv-erow[data-key]");
       return { role: row.getAttribute("role"), label: row.getAttribute("aria-label"), buttons: row.querySelectorAll("button").length };`,
    );
    expect(first.role).toBe("group");
    expect(first.label).toMatch(/^.+, .+, \w+$/);
    expect(first.buttons).toBeGreaterThan(0);
    // Focus the row, then Tab: the focus goes to the row's first button, inside the row.
    await w.session.execute(`document.querySelector(".rv-erow[data-key]").focus()`);
    await pressKey(w, "\uE004"); // Tab
    const after = await w.session.execute<{ inRow: boolean; tag: string }>(
      `const row = document.querySelector(".rv-erow[data-key]");
       return { inRow: row.contains(document.activeElement) && document.activeElement !== row, tag: document.activeElement.tagName };`,
    );
    expect(after).toEqual({ inRow: true, tag: "BUTTON" });
  });

  it("a held row's long reason is in its accessible text and shown by a button the keyboard reaches", async () => {
    rmSync(current.home.modelPath);
    const w = await current.open();
    await w.waitForRail("Model not found");
    const deck = join(current.home.files, "deck.pptx");
    // A zip container named as a slide deck is refused by its leading bytes, with a long reason.
    writeFileSync(deck, Buffer.from("PK\x03\x04 not a real deck"));
    await w.chooseFiles([deck]);
    const [row] = await settledRows(w, 1);
    expect(row.state).toBe("held");
    const reason = row.reason!;
    expect(reason.length).toBeGreaterThan(46);
    expect(row.label).toBe("Held");

    // Accessible text: the row's text, less what is hidden from assistive technology, holds the reason.
    const spoken = await w.session.execute<string>(
      `const clone = document.querySelector("li.qrow").cloneNode(true);
       clone.querySelectorAll("[aria-hidden=true], [hidden]").forEach((el) => el.remove());
       return clone.textContent;`,
    );
    expect(spoken).toContain(reason);

    // Tab from the top of the page until the button that shows the reason has the focus, then Enter.
    await w.session.execute("document.activeElement?.blur(); window.focus();");
    await until("Tab to reach the reason's button", async () => {
      await pressKey(w, "\uE004");
      return (await w.session.execute<boolean>(`return document.activeElement?.classList.contains("qreason-toggle") ?? false`)) || undefined;
    }, 20_000);
    expect(await w.session.execute("return document.activeElement.getAttribute('aria-expanded')")).toBe("false");
    await pressKey(w, "\uE007"); // Enter
    const shown = await until("the reason below the row", async () =>
      w.session.execute<{ text: string; visible: boolean } | null>(
        `const p = document.querySelector("li.qrow .qreason");
         if (!p || p.hidden) return null;
         const r = p.getBoundingClientRect();
         return { text: p.textContent, visible: r.width > 0 && r.height > 0 };`,
      ).then((v) => v ?? undefined),
    10_000);
    expect(shown).toEqual({ text: reason, visible: true });
    expect(await w.session.execute("return document.activeElement.getAttribute('aria-expanded')")).toBe("true");
  });
});

/**
 * The animations running in the page that never end, as "<class of the animated element> <name>",
 * while the queue shows `state` ("any" for whatever it shows); undefined while it does not.
 */
function loopingAnimations(w: AppWindow, state: "any" | "stripping"): Promise<string[] | undefined> {
  return w.session
    .execute<string[] | null>(
      `if (arguments[0] !== "any" && !document.querySelector('li.qrow[data-state="' + arguments[0] + '"]')) return null;
       return document.getAnimations()
         .filter((a) => a.playState === "running" && a.effect && a.effect.getComputedTiming().iterations === Infinity)
         .map((a) => (a.effect.target ? a.effect.target.getAttribute("class") : "") + " " + (a.animationName || ""));`,
      [state],
    )
    .then((found) => found ?? undefined);
}

describe("an idle window", () => {
  it("runs no endless animation on the empty or settled queue, and loops the sheets only while a document is redacted", async () => {
    // Slow answers keep the document being redacted long enough to look at the screen meanwhile.
    const w = await current.open({ ...current.home.scenario({ default: "NONE" }), VELMO_FAKE_FAULT: "slow:400" });
    await w.waitForRail("Engine ready · 127.0.0.1");
    expect(await w.session.execute<number>("return document.querySelectorAll('.dropcard .sheet-bar').length")).toBeGreaterThan(0);
    expect(await loopingAnimations(w, "any")).toEqual([]);

    const letter = join(current.home.files, "letter.txt");
    writeFileSync(letter, "Dear Margaret Tan,\n\nthe lease for 12 Orchard Road is signed.\n".repeat(20));
    await w.chooseFiles([letter]);
    // WebKit reports the sheets' loop while the redaction runs, so the checks around this one can see it.
    const redacting = await until("the letter to be redacted", () => loopingAnimations(w, "stripping"), 60_000);
    expect(redacting.length).toBeGreaterThan(0);
    expect(redacting.every((a) => a.startsWith("sheet-bar "))).toBe(true);

    const [row] = await settledRows(w, 1);
    expect(row.state).toBe("ready");
    expect(await loopingAnimations(w, "any")).toEqual([]);
  });
});
