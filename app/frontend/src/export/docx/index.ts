export { rebuildDocx, type RebuildOptions, type RebuildResult } from "./rebuildDocx";
export { auditDocx, LEFT_OUT_ELEMENTS, LEFT_OUT_PARTS, type AuditFinding } from "./auditDocx";
export { IMAGE_REMOVED, type RemovedImage } from "./removedImage";
export { pictureParts, pictureReceiptLine } from "./pictureLine";
export { KEPT_BEYOND_BODY, SECTION_BREAK, keptParts, keptPartsText, wherePlaced, type KeptPart } from "./keptParts";
export { uncoveredKeptFinds } from "./keptPartFinds";
