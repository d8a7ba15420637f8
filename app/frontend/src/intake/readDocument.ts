import { countWords } from "./countWords";
import { decodeText } from "./decodeText";
import { docxBodyText, hiddenRanges, shareBodyText, type TextRange } from "./docxBodyText";
import { type IntakeRecord, nextRecordId, recordBadge } from "./documentRecord";
import { formatSize } from "./formatSize";
import { PdfPasswordRequired } from "./pdf/passwordRequired";
import { PAGE_SEPARATOR } from "./ocr/ocrUnsure";
import { readImage } from "./ocr/readImage";
import { damagedFileReason } from "./damagedFile";
import { routeFile } from "./routeFile";
import { foldLigatures } from "../strip/text/oneForm";
import { toNfc } from "./toNfc";
import { pageIsRead, pageReadByOcr, PDF_REFUSED_IMAGE_ONLY, type DocxWalk, type PdfOcr, type PdfWalk, type PdfPageProgress, type WalkDocx, type WalkPdf } from "./walkTypes";

/** What intake needs of a picked or dropped file. */
export interface IntakeFile {
  name: string;
  /** Size in bytes. */
  size: number;
  arrayBuffer(): Promise<ArrayBuffer>;
}

/** Replaceable parts of intake: the walkers and the locale of the digit grouping. */
export interface ReadDocumentOptions {
  walkDocx?: WalkDocx;
  walkPdf?: WalkPdf;
  /** BCP 47 locale for word counts in `meta`; the reader's own locale when absent. */
  locale?: string;
  /** Page rendering and OCR: scanned pages are read instead of refused. */
  ocr?: PdfOcr;
  /** Told as the PDF walk reaches each page (1-based) of how many. */
  onPage?: PdfPageProgress;
}

type Identity = Pick<IntakeRecord, "id" | "name" | "badge">;

const HELD = "Held";
const READ = "Read";
const READ_WITH_WARNINGS = "Read — with warnings";
/** The status of a Word document whose author hid text in it (formatted as hidden). */
export const READ_WITH_HIDDEN_TEXT = "Read — holds hidden text";

const UNREADABLE_ENCODING =
  "Held — text is not valid UTF-8/UTF-16 (unreadable encoding); re-save it as UTF-8 and drop it again.";
const NO_READABLE_TEXT = "Held — the file has no readable text; there is nothing to redact.";
const NO_WORD_PARTS = "Held — no readable document parts inside (not a Word document?)";
const MAIN_PART_MALFORMED = "Held — the main document part is malformed and could not be read.";
const PDF_NEEDS_OCR = "Held — scanned pages need OCR";
const PDF_OCR_UNTRUSTED = "Held — OCR could not read the scanned pages well enough to trust";
const PDF_NO_TEXT = "Held — no readable text";
const IMAGE_NEEDS_OCR = "Held — images are read by OCR, which runs only in the desktop app";
const PDF_PASSWORD =
  "Held — the PDF is locked with a password. Open it with its password, remove the password (or print it to a new PDF), save it and drop it again.";
const MAIN_PART = "word/document.xml";
const REPLACEMENT = "\uFFFD";

// Loaded on first use so plain text never waits on the Word or PDF code.
const defaultWalkDocx: WalkDocx = async (bytes) => (await import("./docx/walkDocx")).walkDocx(bytes);
// Kept as a promise, so PDFs read together while it loads still share one worker.
let walkInWorker: Promise<(bytes: Uint8Array, onPage?: PdfPageProgress) => Promise<PdfWalk>> | null = null;
const defaultWalkPdf: WalkPdf = async (bytes, ocr, onPage) => {
  if (typeof Worker !== "undefined") {
    walkInWorker ??= import("./pdf/walkPdfInWorker").then(({ pdfWalker }) => pdfWalker());
    const walk = await (await walkInWorker)(bytes, onPage);
    // Scanned pages are rendered for OCR in the page, so a document with any is walked again there.
    if (!ocr || !walk.pages.some((page) => page.status === PDF_REFUSED_IMAGE_ONLY)) return walk;
  }
  return (await import("./pdf/walkPdf")).walkPdf(bytes, undefined, ocr, { onPage });
};

function held(identity: Identity, reason: string, detail?: string): IntakeRecord {
  const record: IntakeRecord = { ...identity, state: "held", statusLabel: HELD, reason };
  if (detail !== undefined) record.reasonDetail = detail;
  return record;
}

/** "1 word", "2 words": the count in the locale's digit grouping and the noun in its number. */
function counted(n: number, noun: string, group: Intl.NumberFormat): string {
  return `${group.format(n)} ${n === 1 ? noun : `${noun}s`}`;
}

function failureMessage(error: unknown): string {
  if (error instanceof Error) return error.message || error.name;
  return String(error);
}

function countReplacements(text: string): number {
  let n = 0;
  for (let i = text.indexOf(REPLACEMENT); i >= 0; i = text.indexOf(REPLACEMENT, i + 1)) n += 1;
  return n;
}

function readText(identity: Identity, bytes: Uint8Array, sizeLabel: string, group: Intl.NumberFormat): IntakeRecord {
  const text = decodeText(bytes);
  const n = countReplacements(text);
  // More than 5 % replacement characters: the encoding is wrong, not a few stray bytes.
  if (text.length > 0 && n * 20 > text.length) return held(identity, UNREADABLE_ENCODING);
  const warnings =
    n > 0
      ? [`${group.format(n)} character(s) could not be decoded (�) — if names carry accents, re-save the file as UTF-8.`]
      : [];
  const words = countWords(text);
  if (words === 0) return held(identity, NO_READABLE_TEXT);
  return {
    ...identity,
    state: "ready",
    statusLabel: warnings.length > 0 ? READ_WITH_WARNINGS : READ,
    words,
    text,
    entities: [],
    warnings,
    meta: `${counted(words, "word", group)} · ${sizeLabel}`,
  };
}

function readDocxWalk(identity: Identity, docx: DocxWalk, group: Intl.NumberFormat): IntakeRecord {
  if (docx.inventory.invalid.includes(MAIN_PART)) return { ...held(identity, MAIN_PART_MALFORMED), docx };
  // Without its main part a container is no Word document (a spreadsheet or slide deck without its
  // extension, say): its properties alone would read as an empty document.
  if (!docx.inventory.scanned.includes(MAIN_PART)) return { ...held(identity, NO_WORD_PARTS), docx };
  const text = docxBodyText(docx.items);
  const words = countWords(text);
  const hiddenPassages = hiddenRanges(docx.items);
  // A Word document without body text (a lone picture) stays ready: its inventory is still worth review.
  return {
    ...identity,
    state: "ready",
    // Parts left unread weigh more than hidden text, which is read and shown like the rest.
    statusLabel: !docx.complete ? READ_WITH_WARNINGS : hiddenPassages.length > 0 ? READ_WITH_HIDDEN_TEXT : READ,
    ...(hiddenPassages.length > 0 ? { hiddenPassages } : {}),
    words,
    text,
    entities: [],
    warnings: [...docx.warnings],
    meta: `${counted(words, "word", group)} · ${counted(docx.inventory.scanned.length, "part", group)}`,
    docx,
  };
}

function readPdfWalk(identity: Identity, pdf: PdfWalk, group: Intl.NumberFormat): IntakeRecord {
  const read = pdf.pages.filter(pageIsRead);
  if (read.length === 0) {
    // Only the first page decides between a scan and a file without text.
    const first = pdf.pages[0];
    const scanned = first?.status.includes("image-only") ?? false;
    // A scan that OCR tried keeps a refusal of its own after the dash.
    const reason = !scanned ? PDF_NO_TEXT : first?.status === PDF_REFUSED_IMAGE_ONLY ? PDF_NEEDS_OCR : PDF_OCR_UNTRUSTED;
    return { ...held(identity, reason), pdf };
  }
  const words = read.reduce((sum, page) => sum + page.words, 0);
  const refused = pdf.pages.length - read.length;
  const refusedNote = refused > 0 ? ` · ${group.format(refused)} refused` : "";
  return {
    ...identity,
    state: "ready",
    // A page read by OCR always carries its warning to check it against the page image.
    statusLabel: pdf.complete && !read.some(pageReadByOcr) ? READ : READ_WITH_WARNINGS,
    words,
    text: read.map((page) => page.text).join(PAGE_SEPARATOR),
    entities: [],
    warnings: [...pdf.warnings],
    meta: `${counted(words, "word", group)} · ${counted(pdf.pages.length, "page", group)}${refusedNote}`,
    pdf,
  };
}

/**
 * Reads one file into a document record: routed by its bytes and name, then decoded as text or walked
 * as a Word or PDF document. Never rejects: a refusal or an empty document gives a "held" record, any
 * failure while reading an "error" record whose reason carries the failure's message.
 */
export async function readDocument(file: IntakeFile, options: ReadDocumentOptions = {}): Promise<IntakeRecord> {
  return inOneForm(await readRouted(file, options));
}

/**
 * The record with its text in one form: ligatures spelt out ("Griﬃths" reads "Griffiths", as a PDF or
 * text copied from one often has it) and composed (NFC), so a name stored decomposed ("Rene\u0301e") is
 * the same text as one typed composed, for every search, mask and check that follows.
 */
function inOneForm(record: IntakeRecord): IntakeRecord {
  if (typeof record.text !== "string") return record;
  const text = toNfc(foldLigatures(record.text));
  // A Word document's body items hold the pieces of its text: when the text is unchanged by the one
  // form they take them from it, and the document's text is held once.
  if (record.docx !== undefined && text === record.text) shareBodyText(record.docx.items, text);
  const hiddenPassages = record.hiddenPassages && text !== record.text ? inFormOf(record.text, record.hiddenPassages) : record.hiddenPassages;
  return { ...record, text, ...(hiddenPassages ? { hiddenPassages } : {}) };
}

/** Ranges of `text` moved to where they lie once it is in one form, the text between them put in form piece by piece. */
function inFormOf(text: string, ranges: readonly TextRange[]): TextRange[] {
  let from = 0;
  let to = 0;
  const moved = (at: number) => {
    to += toNfc(foldLigatures(text.slice(from, at))).length;
    from = at;
    return to;
  };
  return ranges.map(({ s, e }) => ({ s: moved(s), e: moved(e) }));
}

/** A walker's failure that means the file is damaged: its held reason and the failure's words as details. */
class DamagedFile extends Error {
  constructor(
    readonly reason: string,
    readonly detail: string,
  ) {
    super(detail);
  }
}

async function walked<T>(route: "docx-walker" | "pdf-walker", walk: Promise<T>): Promise<T> {
  try {
    return await walk;
  } catch (error) {
    const damaged = damagedFileReason(route, error);
    throw damaged ? new DamagedFile(damaged.reason, damaged.detail) : error;
  }
}

async function readRouted(file: IntakeFile, options: ReadDocumentOptions): Promise<IntakeRecord> {
  // The id is taken first, so every file consumes one whatever happens to it.
  const id = nextRecordId();
  const identity: Identity = { id, name: file.name, badge: recordBadge(file.name) };
  try {
    const sizeLabel = formatSize(file.size);
    const group = new Intl.NumberFormat(options.locale);
    const bytes = new Uint8Array(await file.arrayBuffer());
    const route = routeFile(bytes, file.name);
    switch (route.route) {
      case "refuse":
        return held(identity, route.reason, route.detail);
      case "text":
        return readText(identity, bytes, sizeLabel, group);
      case "docx-walker":
        return readDocxWalk(identity, await walked(route.route, (options.walkDocx ?? defaultWalkDocx)(bytes)), group);
      case "pdf-walker":
        return readPdfWalk(identity, await walked(route.route, (options.walkPdf ?? defaultWalkPdf)(bytes, options.ocr, options.onPage)), group);
      case "image":
        if (!options.ocr) return held(identity, IMAGE_NEEDS_OCR);
        // An image is a document of one scanned page, judged and reported as a PDF's scanned page is.
        return readPdfWalk(identity, await readImage(bytes, options.ocr), group);
    }
  } catch (error) {
    if (error instanceof PdfPasswordRequired) return held(identity, PDF_PASSWORD);
    if (error instanceof DamagedFile) return { ...identity, state: "error", statusLabel: HELD, reason: error.reason, reasonDetail: error.detail };
    return { ...identity, state: "error", statusLabel: HELD, reason: `Couldn’t read this file: ${failureMessage(error)}` };
  }
}
