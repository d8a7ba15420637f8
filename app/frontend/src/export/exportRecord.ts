import type { DocumentRecord } from "../intake/documentRecord";
import type { EntityRecord } from "../strip/table/types";

/** The model verdict as export reads it: only its state matters here. */
export interface VerdictLike {
  state: string;
}

/** A document record as export reads it. */
export type ExportRecord = DocumentRecord<EntityRecord, unknown, VerdictLike>;
