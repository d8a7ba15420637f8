import type { EntityRecord, RowStatus } from "../../strip/table";

/** Puts back a row's decision (its `status` and `dead`), leaving every other field as the newest table has it. */
export function putDecision(rows: readonly EntityRecord[], key: string, status: RowStatus, dead: boolean | undefined): EntityRecord[] {
  return rows.map((row) => {
    if (row.key !== key) return row;
    const next: EntityRecord = { ...row, status };
    if (dead === undefined) delete next.dead;
    else next.dead = dead;
    return next;
  });
}
