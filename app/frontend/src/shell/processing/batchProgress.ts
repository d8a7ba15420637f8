import type { ShellRecord } from "../state/records";
import { batchLine, QUEUED_LABEL } from "./statusLabels";

/**
 * One line per batch still being read, in queue order: how many files it brought and which is being
 * read ("16 files — reading 3 of 16"). A batch of one file says nothing its row does not.
 */
export function batchLines(queue: readonly ShellRecord[], locale?: string): string[] {
  const reading = new Map<string, { n: number; of: number }>();
  for (const record of queue) {
    const place = record.batchPlace;
    if (record.state !== "reading" || !place || place.of < 2) continue;
    const known = reading.get(place.batch);
    // The file being read is the one no longer waiting; before the first starts, the first waiting one.
    if (record.statusLabel !== QUEUED_LABEL) reading.set(place.batch, { n: place.n, of: place.of });
    else if (!known) reading.set(place.batch, { n: place.n, of: place.of });
  }
  return [...reading.values()].map(({ n, of }) => batchLine(n, of, locale));
}
