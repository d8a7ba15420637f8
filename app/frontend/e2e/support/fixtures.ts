import { Document, Packer, Paragraph, TextRun } from "docx";
import { PDFDocument, StandardFonts } from "pdf-lib";

const utf8 = (text: string) => new TextEncoder().encode(text);

export const TEXT_BODY =
  "Please send the signed copy to jane.miller@example.com or call +65 6123 4567 before Friday.\n" +
  "The account manager is Jane Miller of Harbourline Logistics Pte Ltd.\n";

export function textFile(name: string, text = TEXT_BODY) {
  return { name, bytes: utf8(text), type: "text/plain" };
}

export async function wordFile(name: string) {
  const doc = new Document({
    sections: [
      {
        children: [
          new Paragraph({ children: [new TextRun("Memorandum for Harbourline Logistics Pte Ltd.")] }),
          new Paragraph({ children: [new TextRun("Contact: ops@harbourline.example, telephone +65 6789 0123.")] }),
        ],
      },
    ],
  });
  return {
    name,
    bytes: new Uint8Array(await Packer.toBuffer(doc)),
    type: "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
  };
}

export async function pdfFile(name: string) {
  const pdf = await PDFDocument.create();
  const font = await pdf.embedFont(StandardFonts.Helvetica);
  const page = pdf.addPage([595, 842]);
  page.drawText("Invoice for Harbourline Logistics Pte Ltd", { x: 60, y: 760, size: 14, font });
  page.drawText("Billing contact: accounts@harbourline.example", { x: 60, y: 730, size: 12, font });
  return { name, bytes: await pdf.save({ useObjectStreams: false }), type: "application/pdf" };
}

/** Bytes of a ZIP container: enough for a spreadsheet name to be refused on sight. */
export function spreadsheetFile(name: string) {
  return { name, bytes: Uint8Array.from([0x50, 0x4b, 0x03, 0x04, 0x14, 0, 0, 0, 0, 0]), type: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet" };
}
