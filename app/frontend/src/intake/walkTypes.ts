// Result shapes of the Word and PDF walkers, shared by the walkers and by intake.

import type { OcrAccess, OcrUnsureWord } from "./ocr/ocrTypes";

/** Kind of a Word walk item: the kind of its part, or the kind of its content (which wins). */
export type DocxItemKind =
  | "body"
  | "header"
  | "footer"
  | "footnote"
  | "endnote"
  | "glossary"
  | "properties"
  | "customXml"
  | "deleted"
  | "inserted"
  | "alt-text"
  | "comment";

/** One piece of text collected from a Word part. */
export interface DocxItem {
  /** Entry name of the part it came from, such as "word/document.xml". */
  part: string;
  kind: DocxItemKind;
  /** The text as captured, never blank, not trimmed. */
  text: string;
  /** On "deleted" and "inserted" items the nearest named change author; always on "comment" items. */
  author?: string;
  /** The text sits in a run formatted as hidden; the item keeps its kind. */
  hidden?: true;
  /**
   * Layout between the previous item of the same part and this one, so intake can keep words whole:
   * "" within one paragraph, "\n" per paragraph, table cell, `w:br` or `w:cr` boundary, "\t" per `w:tab`.
   * The separators of items dropped as blank are carried into the next item's `sep`.
   * Absent when the walker recorded no layout; intake then joins items with one space.
   */
  sep?: string;
}

/** Every part of the container, each in exactly one list, in central-directory order. */
export interface DocxInventory {
  scanned: string[];
  structural: string[];
  binaryFlagged: string[];
  unrecognized: string[];
  invalid: string[];
}

/** Result of walking a Word document. */
export interface DocxWalk {
  /** Items with at least one non-white-space character, in walk order. */
  items: DocxItem[];
  inventory: DocxInventory;
  /** True when `unrecognized` and `invalid` are both empty. */
  complete: boolean;
  /** One per invalid, binary-flagged and unrecognized part, in that order. */
  warnings: string[];
}

/** Refusal texts of a PDF page. */
export const PDF_REFUSED_IMAGE_ONLY = "refused: image-only (scan?) — no text layer";
export const PDF_REFUSED_NO_TEXT = "refused: no extractable text";
export const PDF_REFUSED_GARBLED = "refused: garbled extraction (broken font mapping)";

/** Status of a scanned page whose OCR text joined the document. */
export type PdfReadByOcr = `read by OCR (mean confidence ${number} %)`;
/** Status of a scanned page that OCR could not read well enough; the reason follows the dash. */
export type PdfRefusedAfterOcr = `refused: image-only (scan?) — ${string}`;

export function readByOcrStatus(meanConfidence: number): PdfReadByOcr {
  return `read by OCR (mean confidence ${meanConfidence} %)`;
}

/** Status of a PDF page: "ok", read by OCR, or one of the refusal texts. */
export type PdfPageStatus =
  | "ok"
  | PdfReadByOcr
  | typeof PDF_REFUSED_IMAGE_ONLY
  | typeof PDF_REFUSED_NO_TEXT
  | typeof PDF_REFUSED_GARBLED
  | PdfRefusedAfterOcr;

/** What OCR made of a scanned page, on every page it was tried on (read or still refused). */
export interface PdfPageOcr {
  /** Mean word confidence, a whole percent. */
  meanConfidence: number;
  /** Words read with low confidence, in reading order, each with its place in the page's text. */
  unsure: OcrUnsureWord[];
}

/** One PDF page as judged by the walker. */
export interface PdfPage {
  /** Page number, from 1. */
  page: number;
  status: PdfPageStatus;
  /** Word count of the assembled text, also for refused pages. */
  words: number;
  /** The assembled text on an accepted page; empty on a refused one. */
  text: string;
  /** Present when the page was a scan and OCR read it (whether its text was trusted or not). */
  ocr?: PdfPageOcr;
}

/** Whether the page's text joins the document: a text layer that passed, or a scan OCR read well. */
export function pageIsRead(page: Pick<PdfPage, "status">): boolean {
  return page.status === "ok" || page.status.startsWith("read by OCR");
}

/** Whether the page's text came from OCR. */
export function pageReadByOcr(page: Pick<PdfPage, "status">): boolean {
  return page.status.startsWith("read by OCR");
}

/** A document information field that is set. */
export interface PdfMetaFind {
  key: string;
  value: string;
}

/** One annotation of a PDF page. */
export interface PdfAnnotation {
  page: number;
  /** Subtype name as PDF spells it: "Widget", "Square", "Ink", "Highlight", "Text", … */
  subtype: string;
  /** The form field's name, when non-empty. */
  field?: string;
  /** The field value when non-empty (a list for list boxes), else the Contents text when non-empty. */
  value?: string | string[];
}

/** Result of walking a PDF. */
export interface PdfWalk {
  pages: PdfPage[];
  metaFinds: PdfMetaFind[];
  annotations: PdfAnnotation[];
  /** Names of the embedded files. */
  attachments: string[];
  warnings: string[];
  /** True when no page was refused. */
  complete: boolean;
  /** "<page count> pages · <accepted> extracted · <refused> refused" ("1 page" for one) */
  summary: string;
}

/** Either walker's result. */
export type WalkResult = DocxWalk | PdfWalk;

/** Signature of the Word walker: fails with the ZIP reader's or the XML parse's error. */
export type WalkDocx = (bytes: Uint8Array) => Promise<DocxWalk>;

/**
 * Signature of the PDF walker: fails when the PDF library cannot open or read the document.
 * Given page rendering and OCR, it reads scanned pages too.
 */
/** Told as a PDF walk reaches page `page` (from 1) of `pages`. */
export type PdfPageProgress = (page: number, pages: number) => void;

export type WalkPdf = (bytes: Uint8Array, ocr?: PdfOcr, onPage?: PdfPageProgress) => Promise<PdfWalk>;

/** A page of the PDF library's document, as the renderer receives it. */
export interface RenderablePage {
  getViewport(params: { scale: number }): { width: number; height: number };
}

/** OCR for scanned PDF pages: how a page is rendered to an encoded image, and how that is read. */
export interface PdfOcr extends OcrAccess {
  /** Renders one page (300 dpi, grayscale) to an encoded image; given the library's page object. */
  render: (page: RenderablePage, pageNumber: number) => Promise<Uint8Array>;
}
