// What reading a page image gives, and the functions intake is handed to render and read pages.

/** One recognised word; the box is in the image's pixels [left, top, right, bottom]. */
export interface OcrWord {
  text: string;
  /** 0 to 100. */
  conf: number;
  box: [number, number, number, number];
  /** Line and paragraph numbers from 0, in reading order. */
  line: number;
  para: number;
}

/** The host's answer for one page image. */
export interface OcrResult {
  width: number;
  height: number;
  /** Mean of the words' confidences; 0 without words. */
  meanConfidence: number;
  words: OcrWord[];
}

/** Reads one encoded page image (PNG, JPEG or TIFF; `page` picks a TIFF's page, from 0); rejects with the reader's message. */
export type RecognisePage = (image: Uint8Array, page?: number) => Promise<OcrResult>;

/** Where intake gets page images read, and how it reports and stops. */
export interface OcrAccess {
  recognise: RecognisePage;
  /** Called before each page is read: "Reading scanned page 3 of 12". */
  onProgress?: (label: string) => void;
  /** Checked before each page; true stops the reading (the document was removed). */
  cancelled?: () => boolean;
}

/** A word read with low confidence, and where it stands in its page's text (UTF-16 offsets, end exclusive). */
export interface OcrUnsureWord {
  text: string;
  start: number;
  end: number;
}

/** What OCR made of one page: the text that joins the document, or why the page stays refused. */
export interface OcrPageReading {
  /** The page's words joined into lines; empty when refused. */
  text: string;
  words: number;
  /** Mean word confidence, rounded to a whole percent. */
  meanConfidence: number;
  /** The page's words read with low confidence, every one of them, in reading order. */
  unsure: OcrUnsureWord[];
  /** Why the page stays refused; absent when its text is trusted. */
  refusal?: string;
}

/** Thrown when reading stops because the document was removed. */
export class OcrCancelled extends Error {
  constructor() {
    super("reading was cancelled");
    this.name = "OcrCancelled";
  }
}
