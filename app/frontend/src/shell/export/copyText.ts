/** The page facilities a copy uses; injected so the fallback can be exercised without a browser. */
export interface CopyDeps {
  /** The asynchronous clipboard, absent where the page has none. */
  clipboard?: { writeText(text: string): Promise<void> } | null;
  /** The web view's own copy command on a selected hidden field; throws when it cannot run. */
  fallback(text: string): void;
}

/** Copies through a hidden, fixed-position, transparent field that is selected and then removed. */
export function commandCopy(text: string): void {
  const field = document.createElement("textarea");
  field.value = text;
  field.setAttribute("readonly", "");
  field.setAttribute("aria-hidden", "true");
  Object.assign(field.style, { position: "fixed", top: "0", left: "0", width: "1px", height: "1px", opacity: "0", pointerEvents: "none" });
  document.body.append(field);
  try {
    field.select();
    // Its success flag is not looked at: some web views answer false even when the copy happened.
    document.execCommand("copy");
  } finally {
    field.remove();
  }
}

function liveDeps(): CopyDeps {
  return { clipboard: typeof navigator !== "undefined" ? navigator.clipboard : null, fallback: commandCopy };
}

/**
 * Puts the text on the clipboard: the asynchronous clipboard first; when that is missing or refused,
 * the copy command. Rejects only when the fallback itself fails.
 */
export async function copyText(text: string, deps: CopyDeps = liveDeps()): Promise<void> {
  if (deps.clipboard) {
    try {
      await deps.clipboard.writeText(text);
      return;
    } catch {
      // Refused (no permission, page not focused): the copy command below still can work.
    }
  }
  deps.fallback(text);
}
