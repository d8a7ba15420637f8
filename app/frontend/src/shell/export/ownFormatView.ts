// Words of the bulk bar for documents that go in their own format.

export function ownFormatProgress(done: number, total: number): string {
  return `Rebuilding document ${done + 1} of ${total}…`;
}

/** Appended to the saved line when some documents could not go in their own format. */
export function keptOutText(names: readonly string[]): string {
  if (names.length === 0) return "";
  return ` ${names.length === 1 ? "One document" : `${names.length} documents`} went as text only, since the rebuilt file did not pass its read-back (a hidden name came back, or it could not be rebuilt): ${names.join(", ")}.`;
}
