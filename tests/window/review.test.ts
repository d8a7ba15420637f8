// The review screen in the real window, driven from the keyboard as a reviewer does.
import { expect, it } from "vitest";
import { type AppWindow, perTestWindows, sleep, until } from "./harness.ts";

const current = perTestWindows();

/** Presses and releases one key, as the keyboard does, wherever the focus is. */
async function press(w: AppWindow, key: string): Promise<void> {
  await w.session.call("POST", "/actions", {
    actions: [{ type: "key", id: "keyboard", actions: [{ type: "keyDown", value: key }, { type: "keyUp", value: key }] }],
  });
}

/** Review status of every rail row, from the label each row announces ("text, TAG, status"). */
function statuses(w: AppWindow): Promise<Record<string, string>> {
  return w.session.execute(
    `return Object.fromEntries([...document.querySelectorAll(".rv-erow[data-key]")]
       .map((el) => [el.getAttribute("data-key"), el.getAttribute("aria-label").split(", ").at(-1)]));`,
  );
}

async function changedFrom(w: AppWindow, before: Record<string, string>): Promise<Record<string, string>> {
  return until("the rail to show the decision", async () => {
    const now = await statuses(w);
    return JSON.stringify(now) !== JSON.stringify(before) ? now : undefined;
  }, 10_000);
}

it("keeps the fifty most recent decisions: fifty-one decisions, then undo until nothing is left, and the first stays", async () => {
  const w = await current.open();
  await w.session.call("POST", "/url", { url: "velmora://app/index.html?sample=review" });
  await until("the review of the sample", async () => (await w.session.execute<boolean>("return !!document.querySelector('.rv-review')")) || undefined);
  // Select the first row (pressed again until the screen's keys are live); d then flips that row
  // between redacted and left readable.
  await until("j to select the first row", async () => {
    await press(w, "j");
    return (await w.session.execute<boolean>(`return !!document.querySelector('.rv-erow[aria-current="true"]')`)) || undefined;
  }, 10_000);
  const seen = [await statuses(w)];
  for (let i = 1; i <= 51; i++) {
    await press(w, "d");
    seen.push(await changedFrom(w, seen[i - 1]));
  }
  expect(seen[1]).not.toEqual(seen[0]);
  for (let i = 50; i >= 1; i--) {
    await press(w, "u");
    await until(`undo ${51 - i} to restore the state after decision ${i}`, async () =>
      JSON.stringify(await statuses(w)) === JSON.stringify(seen[i]) || undefined, 10_000);
  }
  await press(w, "u");
  await sleep(300);
  expect(await statuses(w)).toEqual(seen[1]);
});
