/** Which reader takes a file, or why it is refused. */
export type Route =
  | { route: "text" }
  | { route: "docx-walker" }
  | { route: "pdf-walker" }
  | { route: "image" }
  | { route: "refuse"; reason: string };

const TEXT_EXTENSIONS = new Set(["txt", "md", "csv", "log"]);
// PNG, JPEG, and TIFF in either byte order.
const IMAGE_MAGICS: ReadonlyArray<readonly number[]> = [
  [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a],
  [0xff, 0xd8, 0xff],
  [0x49, 0x49, 0x2a, 0x00],
  [0x4d, 0x4d, 0x00, 0x2a],
];
// Only the first KiB is looked at for a zero byte, so a large binary file is judged quickly.
const ZERO_BYTE_WINDOW = 1024;

const REFUSE_XLSX =
  "Spreadsheets aren’t supported yet — save each sheet as CSV (structure and formulas are lost).";
const REFUSE_PPTX =
  "Slide decks aren’t supported yet — File → Export → outline text (images and charts don’t survive).";
const REFUSE_ZIP = "Zip archive — drop the documents inside it instead.";
const REFUSE_MSG = "Outlook .msg isn’t supported yet — in Outlook: File → Save As → Text.";
const REFUSE_LEGACY_WORD =
  "Legacy Word format (1997–2003) — open it in Word and Save As → .docx, then drop that.";

/** The run of ASCII letters and digits after the name's last dot, lower-cased; "" when there is none. */
export function fileExtension(name: string): string {
  return /\.([a-z0-9]+)$/.exec(name.toLowerCase())?.[1] ?? "";
}

function startsWith(bytes: Uint8Array, magic: readonly number[]): boolean {
  if (bytes.length < magic.length) return false;
  return magic.every((b, i) => bytes[i] === b);
}

function refuse(reason: string): Route {
  return { route: "refuse", reason };
}

/**
 * Routes a file by its leading bytes first and its extension second: the bytes decide the family,
 * the extension only chooses within it.
 */
export function routeFile(bytes: Uint8Array, name: string): Route {
  const ext = fileExtension(name);

  // A ZIP container is told by "PK" alone, not by the full local-header signature.
  if (bytes.length >= 4 && bytes[0] === 0x50 && bytes[1] === 0x4b) {
    if (ext === "docx" || ext === "") return { route: "docx-walker" };
    if (ext === "xlsx") return refuse(REFUSE_XLSX);
    if (ext === "pptx") return refuse(REFUSE_PPTX);
    return refuse(REFUSE_ZIP);
  }
  if (startsWith(bytes, [0x25, 0x50, 0x44, 0x46, 0x2d])) return { route: "pdf-walker" };
  if (startsWith(bytes, [0xd0, 0xcf, 0x11, 0xe0])) {
    return refuse(ext === "msg" ? REFUSE_MSG : REFUSE_LEGACY_WORD);
  }
  // A picture of a page (a scan, a photo of a letter) is read by OCR, whatever its extension says.
  if (IMAGE_MAGICS.some((magic) => startsWith(bytes, magic))) return { route: "image" };
  if (TEXT_EXTENSIONS.has(ext)) return { route: "text" };
  if (bytes.subarray(0, ZERO_BYTE_WINDOW).includes(0)) {
    return refuse(`Can’t read this file type${ext === "" ? "" : ` (.${ext})`} yet.`);
  }
  return { route: "text" };
}
