// Words of the export screen's redacted-PDF panel.
import type { RedactProgress } from "../../export/pdf";
import type { MaskRow } from "../../strip/text";

export const SAVE_PDF_LABEL = "Save redacted PDF";
export const SAVE_PDF_TITLE = "Save the redacted PDF";
export const PDF_DPI_CHOICES = [150, 200, 300] as const;
export const SEARCHABLE_LABEL = "Searchable — an invisible text layer read by OCR from the redacted pages";
export const PDF_NOTE =
  "Every page is rebuilt as a picture with black boxes where the names were; nothing else of the original file goes into it.";
export const NO_SOURCE_NOTE = "The original PDF is no longer held in memory — drop it again to save a redacted PDF.";
export const CHOOSING_NOTE = "Checked — choose where to save the redacted PDF.";
export const CANCELLED_NOTE = "Cancelled — no PDF was saved.";

export function progressLabel(p: RedactProgress): string {
  switch (p.stage) {
    case "drawing":
      return `Redacting page ${p.page} of ${p.pages}…`;
    case "writing":
      return `Writing the new PDF (${p.pages} ${p.pages === 1 ? "page" : "pages"})…`;
    case "checking":
      return `Reading back page ${p.page} of ${p.pages}…`;
  }
}

export function heldText(survivors: readonly MaskRow[]): string {
  const names = [...new Set(survivors.map((r) => r.text))].join(", ");
  return `The written PDF still gives back ${survivors.length} hidden ${survivors.length === 1 ? "name" : "names"}: ${names} — it was not saved.`;
}

/** The proposed name: "contract.pdf" becomes "contract.redacted.pdf". */
export function redactedPdfName(name: string): string {
  return `${name.replace(/\.[^.]+$/, "")}.redacted.pdf`;
}
