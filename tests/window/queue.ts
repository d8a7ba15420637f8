// The queue screen as the window tests read it: its rows, and waiting for them to settle.
import type { AppWindow } from "./harness.ts";
import { until } from "./harness.ts";

/** One queue row as the user sees it: name, state, the status well's text, its held reason and the meta line. */
export type Row = { name: string; state: string | null; label: string | null; reason: string | null; meta: string | null };

export function queueRows(w: AppWindow): Promise<Row[]> {
  return w.session.execute<Row[]>(
    `return [...document.querySelectorAll("li.qrow")].map((li) => ({
       name: li.querySelector(".qname-text")?.textContent ?? "",
       state: li.getAttribute("data-state"),
       label: li.querySelector(".well-label")?.textContent ?? null,
       reason: li.querySelector(".well-held")?.getAttribute("title") ?? null,
       meta: li.querySelector(".qmeta")?.textContent ?? null,
     }));`,
  );
}

/** Waits until the queue has `count` rows, none of them "reading" or "stripping"; answers the rows. */
export async function settledRows(w: AppWindow, count: number, limitMs = 120_000): Promise<Row[]> {
  let seen: Row[] = [];
  try {
    return await until(
      `${count} queue rows to reach their final state`,
      async () => {
        seen = await queueRows(w);
        return seen.length === count && seen.every((r) => r.state !== "reading" && r.state !== "stripping") ? seen : undefined;
      },
      limitMs,
    );
  } catch (e) {
    throw new Error(`${(e as Error).message}; last rows seen: ${JSON.stringify(seen)}`);
  }
}

/** Opens the review of the queue row named `name` and waits for its entity rows; answers their texts. */
export async function reviewedEntityTexts(w: AppWindow, name: string): Promise<string[]> {
  await w.session.execute(`document.querySelector(arguments[0]).click()`, [`button[aria-label="Review ${name}"]`]);
  return until(`the review's entity rows of ${name}`, async () => {
    const texts = await w.session.execute<string[]>(
      "return [...document.querySelectorAll('.rv-erow:not(.is-cleared) .rv-erow-text')].map((e) => e.textContent)",
    );
    return texts.length > 0 ? texts : undefined;
  });
}
