import type { DocumentRecord } from "../../intake/documentRecord";
import type { EntityRecord, SuspectRecord } from "../../strip/table";
import type { Verdict } from "../engine/engineTypes";

/** A queue record as the shell keeps it; placeholders also carry an (empty) size label. */
export type ShellRecord = DocumentRecord<EntityRecord, SuspectRecord, Verdict> & { sizeLabel?: string };

/** The fields of a record that an update may set. */
export type RecordPatch = Partial<Omit<ShellRecord, "id">>;
