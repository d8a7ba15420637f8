import type { DocumentRecord } from "../../intake/documentRecord";
import type { EntityRecord, SuspectRecord } from "../../strip/table";
import type { Verdict } from "../engine/engineTypes";

/** The file a record was read from, to tell the same file dropped again. */
export interface FileSource {
  name: string;
  size: number;
  /** SHA-256 of the bytes in hexadecimal; absent when it could not be computed. */
  sha256?: string;
}

/** Where a placeholder stands in the drop or pick it came with: the `n`th of `of` files. */
export interface BatchPlace {
  batch: string;
  n: number;
  of: number;
}

/** A queue record as the shell keeps it; placeholders also carry an (empty) size label. */
export type ShellRecord = DocumentRecord<EntityRecord, SuspectRecord, Verdict> & {
  sizeLabel?: string;
  /** On placeholders: their place in their batch. */
  batchPlace?: BatchPlace;
  /** On placeholders: how far the reading is, 0 to 100, once the reader tells (pages of a PDF). */
  readPct?: number;
  source?: FileSource;
};

/** The fields of a record that an update may set. */
export type RecordPatch = Partial<Omit<ShellRecord, "id">>;
