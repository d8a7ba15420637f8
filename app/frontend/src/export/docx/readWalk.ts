import type { DocxWalk } from "../../intake/walkTypes";

/** The Word walker, loaded when a Word document is first rebuilt: the page starts without it, as intake does. */
export async function readWalk(bytes: Uint8Array): Promise<DocxWalk> {
  return (await import("../../intake/docx/walkDocx")).walkDocx(bytes);
}
