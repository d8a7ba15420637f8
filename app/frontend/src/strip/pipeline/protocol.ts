import type { CompleteOptions } from "../sweeps";
import type { CompleteBy, RejectedTerm, TableEntry } from "../table";

/** The passes of a run that announce themselves. */
export type StripPhase = "span" | "rails" | "residue" | "suspicion";

export const STRIP_PHASES: readonly StripPhase[] = Object.freeze(["span", "rails", "residue", "suspicion"]);

/** Interface → worker. A strip with `withModel` false runs without asking the page anything. */
export type PageToWorker =
  | { type: "strip"; text: string; withModel?: boolean }
  | { type: "complete-res"; reqId: number; result?: string; error?: string };

/** Worker → interface. */
export type WorkerToPage =
  | { type: "plan"; estTotal: number }
  | { type: "phase"; phase: StripPhase; found?: number; calls: number }
  | { type: "progress"; calls: number }
  | { type: "complete-req"; reqId: number; system: string; user: string; opts: CompleteOptions }
  | {
      type: "done";
      doc: string;
      table: TableEntry[];
      rejected: RejectedTerm[];
      complete: boolean;
      completeBy: CompleteBy;
    }
  | { type: "error"; message: string };

/** The message of a thrown value: its `message` when it has one, else its text form. */
export function errorMessage(failure: unknown): string {
  if (failure instanceof Error) return failure.message;
  if (typeof failure === "object" && failure !== null && typeof (failure as { message?: unknown }).message === "string") {
    return (failure as { message: string }).message;
  }
  return String(failure);
}
