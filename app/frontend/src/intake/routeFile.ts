/** Which reader takes a file, or why it is refused (`detail`: the technical cause, for a details line). */
export type Route =
  | { route: "text" }
  | { route: "docx-walker" }
  | { route: "pdf-walker" }
  | { route: "image" }
  | { route: "refuse"; reason: string; detail?: string };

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
const REFUSE_EMPTY =
  "This file is empty — there is nothing in it to redact. If it should hold a document, copy or save it again and drop the new copy.";

/** OpenDocument kinds, by the part of the package's media type after "opendocument.". */
const OPENDOCUMENT_REASONS: Readonly<Record<string, string>> = {
  text: "OpenDocument text isn’t supported yet — open it in LibreOffice Writer or Word, save it as Word (.docx) and drop that.",
  spreadsheet: "OpenDocument spreadsheets aren’t supported yet — save each sheet as CSV and drop that (structure and formulas are lost).",
  presentation: "OpenDocument presentations aren’t supported yet — export the outline as text and drop that (images and charts don’t survive).",
};
const OPENDOCUMENT_OTHER =
  "OpenDocument files aren’t supported yet — save it as Word (.docx), PDF or plain text and drop that.";
const OPENDOCUMENT_EXTENSIONS: Readonly<Record<string, string>> = {
  odt: "text",
  ott: "text",
  fodt: "text",
  ods: "spreadsheet",
  ots: "spreadsheet",
  odp: "presentation",
  otp: "presentation",
};
// An OpenDocument package stores its media type first, uncompressed, as the entry "mimetype".
const MIMETYPE_NAME_AT = 30;
const MIMETYPE_VALUE_AT = 38;
const OPENDOCUMENT_PREFIX = "application/vnd.oasis.opendocument.";

/** Office's owner ("lock") files are named "~$" and the document's name, as each program keeps them. */
const LOCK_PREFIX = "~$";
const LOCK_OWNERS: ReadonlyArray<[RegExp, string]> = [
  [/^xl/, "Excel"],
  [/^(pp|po)/, "PowerPoint"],
];

/** The run of ASCII letters and digits after the name's last dot, lower-cased; "" when there is none. */
export function fileExtension(name: string): string {
  return /\.([a-z0-9]+)$/.exec(name.toLowerCase())?.[1] ?? "";
}

/**
 * Whether the name is one of the owner files Word, Excel and PowerPoint keep beside a document while it
 * is open ("~$report.docx"): a few bytes naming who has it open, never the document itself.
 */
export function isOfficeLockFile(name: string): boolean {
  return name.startsWith(LOCK_PREFIX);
}

function lockFileReason(ext: string): string {
  const owner = LOCK_OWNERS.find(([pattern]) => pattern.test(ext))?.[1] ?? "Word";
  return `This is a lock file ${owner} keeps while the document is open — not the document. Drop the document itself (the same name without “~$”).`;
}

function startsWith(bytes: Uint8Array, magic: readonly number[]): boolean {
  if (bytes.length < magic.length) return false;
  return magic.every((b, i) => bytes[i] === b);
}

function ascii(bytes: Uint8Array, from: number, to: number): string {
  return String.fromCharCode(...bytes.subarray(from, Math.min(to, bytes.length)));
}

/** The OpenDocument kind of a ZIP container ("text", "spreadsheet", …), from its media type or its extension. */
function openDocumentKind(bytes: Uint8Array, ext: string): { kind: string; detail: string } | null {
  if (ascii(bytes, MIMETYPE_NAME_AT, MIMETYPE_VALUE_AT) === "mimetype") {
    // The entry's stored size (local header bytes 22–25) bounds the media type.
    const size = bytes.length >= 26 ? bytes[22] | (bytes[23] << 8) : 0;
    const type = ascii(bytes, MIMETYPE_VALUE_AT, MIMETYPE_VALUE_AT + Math.min(size, 100));
    if (type.startsWith(OPENDOCUMENT_PREFIX)) {
      return { kind: type.slice(OPENDOCUMENT_PREFIX.length).replace(/-template$/, ""), detail: `OpenDocument package (${type})` };
    }
  }
  const kind = OPENDOCUMENT_EXTENSIONS[ext];
  return kind ? { kind, detail: `OpenDocument package (.${ext})` } : null;
}

function refuse(reason: string, detail?: string): Route {
  return detail === undefined ? { route: "refuse", reason } : { route: "refuse", reason, detail };
}

/**
 * Routes a file by its leading bytes first and its extension second: the bytes decide the family,
 * the extension only chooses within it. Office lock files and empty files are refused before that.
 */
export function routeFile(bytes: Uint8Array, name: string): Route {
  const ext = fileExtension(name);

  if (isOfficeLockFile(name)) return refuse(lockFileReason(ext), `Office owner file “${name}”, ${bytes.length} bytes`);
  if (bytes.length === 0) return refuse(REFUSE_EMPTY, "0 bytes");

  // A ZIP container is told by "PK" alone, not by the full local-header signature.
  if (bytes.length >= 4 && bytes[0] === 0x50 && bytes[1] === 0x4b) {
    const odf = openDocumentKind(bytes, ext);
    if (odf) return refuse(OPENDOCUMENT_REASONS[odf.kind] ?? OPENDOCUMENT_OTHER, odf.detail);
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
