export { ExportScreen, type ExportScreenProps } from "./ExportScreen";
export { BulkExportBar, type BulkExportBarProps } from "./BulkExportBar";
export { saveBinaryFile, saveTextFile } from "./saveFile";
export { copyText } from "./copyText";
