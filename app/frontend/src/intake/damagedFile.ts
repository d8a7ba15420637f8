// A file whose container cannot be opened was most often cut off (a download or copy that stopped) or
// mangled on the way; the user can act on that, not on the reader's own words, which stay as details.

const DAMAGED_WORD =
  "This Word document is damaged or incomplete — it may have been cut off while it was copied or downloaded. Copy it again from where it came from, or open it in Word (which can often repair it), save it, and drop the saved copy.";
const DAMAGED_PDF =
  "This PDF is damaged or incomplete — it may have been cut off while it was copied or downloaded. Copy it again from where it came from, or open it in a PDF reader, print it to a new PDF, and drop that.";

// The ZIP reader's and decompressor's words for a container that ends early or does not hold together.
const BROKEN_ZIP = /^(not a zip|bad central directory|zip .* lies past the end)|incorrect header|invalid (block|distance|code|stored)|unexpected end|premature|corrupt/i;
// The PDF library's names for a file it cannot make a document of.
const BROKEN_PDF_NAMES = new Set(["InvalidPDFException", "FormatError"]);

/** A held reason and its details line for a walker failure that means a damaged file; null for any other failure. */
export function damagedFileReason(route: "docx-walker" | "pdf-walker", error: unknown): { reason: string; detail: string } | null {
  if (!(error instanceof Error)) return null;
  const detail = error.message || error.name;
  if (route === "docx-walker") return BROKEN_ZIP.test(error.message) ? { reason: DAMAGED_WORD, detail } : null;
  return BROKEN_PDF_NAMES.has(error.name) ? { reason: DAMAGED_PDF, detail } : null;
}
