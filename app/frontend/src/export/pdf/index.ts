export { boundsOf, mergeBoxes, padToCells, type PageBox, type ToPage } from "./geometry";
export { readingItems } from "./readingItems";
export { joinItems, textBoxes, type MeasureText, type PlacedText } from "./textBoxes";
export { ocrBoxes } from "./ocrBoxes";
export { annotationBoxes, annotationText, type AnnotationLike } from "./annotationBoxes";
export { boxLabel, paintBoxes, type PaintSurface } from "./paintBoxes";
export {
  DEFAULT_PDF_DPI,
  PDF_OCR_DPI,
  RedactCancelled,
  pageBoxes,
  redactPdf,
  survivorsIn,
  type PageRaster,
  type PdfDocumentLike,
  type PdfPageLike,
  type RedactPdfDeps,
  type RedactPdfOptions,
  type RedactProgress,
  type RedactedPdf,
} from "./redactPdf";
export { notCarriedOver, pdfReceiptLines, type PdfReceiptFacts } from "./pdfReceipt";
