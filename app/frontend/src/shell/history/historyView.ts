// The history screen's rows: the queue itself, less the files still being read.
import { badgeTone, type BadgeTone } from "../processing/statusLabels";
import type { ShellRecord } from "../state/records";

export interface HistoryRow {
  id: string;
  badge: string;
  badgeTone: BadgeTone;
  name: string;
  detail: string;
  /** Ready rows reopen their review; every other row ignores clicks. */
  reopenable: boolean;
  /** Held and error rows get an amber wash. */
  washed: boolean;
}

type HistoryRecord = Pick<ShellRecord, "id" | "state" | "badge" | "name" | "meta" | "statusLabel" | "reason">;

/** One row per queued record that is not being read, in queue order. */
export function historyRows(queue: readonly HistoryRecord[]): HistoryRow[] {
  return queue
    .filter((record) => record.state !== "reading")
    .map((record) => {
      const ready = record.state === "ready";
      return {
        id: record.id,
        badge: record.badge,
        badgeTone: badgeTone(record.badge),
        name: record.name,
        detail: ready ? record.meta || record.statusLabel : `⚠ ${record.reason || record.statusLabel}`,
        reopenable: ready,
        washed: record.state === "held" || record.state === "error",
      };
    });
}
