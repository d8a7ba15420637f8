export { nextRecordId, recordBadge, type DocumentRecord, type IntakeRecord, type RecordState } from "./documentRecord";
export * from "./walkTypes";
export { fileExtension, routeFile, type Route } from "./routeFile";
export { decodeText } from "./decodeText";
export { countWords } from "./countWords";
export { formatSize } from "./formatSize";
export { docxBodyText } from "./docxBodyText";
export { readDocument, type IntakeFile, type ReadDocumentOptions } from "./readDocument";
export {
  collectDroppedFiles,
  type Drop,
  type DropDirectoryReader,
  type DropEntry,
  type DropItem,
  type DroppedFiles,
} from "./collectDroppedFiles";
export { openZip, type ZipArchive, type ZipOptions } from "./zip/openZip";
export { walkDocx } from "./docx/walkDocx";
export { collectComments, collectText, vanishHides } from "./docx/collectText";
export { walkPdf } from "./pdf/walkPdf";
export { assembleLines, type PdfTextItem } from "./pdf/assembleLines";
export { garbleRatio } from "./pdf/garbleRatio";
export { pagePdfSetup, setDefaultPdfSetup, type PdfSetup } from "./pdf/pdfSetup";
export { OcrCancelled, type OcrAccess, type OcrResult, type OcrWord, type RecognisePage } from "./ocr/ocrTypes";
export { judgeOcrPage, MIN_PAGE_CONFIDENCE, ocrText, readingPageLabel, UNSURE_WORD_CONFIDENCE } from "./ocr/ocrPage";
export { PAGE_SEPARATOR, ocrUnsureSpans } from "./ocr/ocrUnsure";
