// Every generated Word and PDF fixture dropped through intake, with the record it must end in.
import { beforeAll, describe, expect, it } from "vitest";
import { forensicLetter } from "../../../../tests/fixtures/docx/packageDocuments";
import { tinyPng } from "../../../../tests/fixtures/docx/tinyPng";
import { CUSTOM_XML_PARTS, docxCases, MODERN_COMMENT_PARTS, p, r, repack, wordDocument } from "../../../../tests/fixtures/docx/wordParts";
import { nodePdfSetup } from "../../../../tests/fixtures/pdf/nodePdfSetup";
import { appendIncrementalUpdate, encryptedPdf, makePdf, ops, pdfFixtures, textPage } from "../../../../tests/fixtures/pdf/pdfFixtures";
import { setDefaultPdfSetup } from "./pdf/pdfSetup";
import { type IntakeFile, readDocument } from "./readDocument";
import type { DocxItem, PdfAnnotation, PdfMetaFind } from "./walkTypes";

beforeAll(() => setDefaultPdfSetup(nodePdfSetup()));

function asFile(name: string, bytes: Uint8Array): IntakeFile {
  return { name, size: bytes.length, arrayBuffer: async () => bytes.slice().buffer };
}

/** A walk item as review shows it; the layout separator is intake's business, checked through `text`. */
type Find = Pick<DocxItem, "part" | "kind" | "text"> & Partial<Pick<DocxItem, "author" | "hidden">>;

/** What a drop must end in: the record's own fields, and what its walk found beside the text. */
interface Expected {
  state: "ready" | "held" | "error";
  statusLabel: string;
  reason?: string;
  /** False when the walker could not start on the file, so the record carries no walk result. */
  walked?: false;
  text?: string;
  words?: number;
  meta?: string;
  warnings?: string[];
  /** Word: where the passages the author hid lie in the text. */
  hiddenPassages?: { s: number; e: number }[];
  /** Word: the walk items that are not plain body text, in walk order. */
  finds?: Find[];
  /** Word: the parts listed as invalid and unrecognized. */
  refusedParts?: { invalid: string[]; unrecognized: string[] };
  /** PDF: what the walk collected beside the pages. */
  pdf?: { summary: string; annotations: PdfAnnotation[]; metaFinds: PdfMetaFind[]; attachments: string[]; warnings: string[] };
}

const DOC = "word/document.xml";
const ISO_TIME = expect.stringMatching(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d/);

// The letter's forensic finds; the custom-XML variant adds to them.
const LETTER_FINDS: Find[] = [
  { part: DOC, kind: "deleted", author: "Ann Lee", text: "4,000" },
  { part: DOC, kind: "inserted", author: "Ben Cho", text: "5,000" },
  { part: DOC, kind: "body", hidden: true, text: " Call 0612345678." },
  { part: DOC, kind: "alt-text", text: "Signature — Signature of Priya Raman" },
  { part: "docProps/core.xml", kind: "properties", text: "Settlement with Harwood" },
  { part: "docProps/core.xml", kind: "properties", text: "Priya Raman" },
  { part: "docProps/core.xml", kind: "properties", text: "Draft for Margaret Okafor" },
  { part: "docProps/core.xml", kind: "properties", text: "Un-named" },
  { part: "docProps/core.xml", kind: "properties", text: "1" },
  // Created and modified: the time the fixture was packed.
  { part: "docProps/core.xml", kind: "properties", text: ISO_TIME },
  { part: "docProps/core.xml", kind: "properties", text: ISO_TIME },
  { part: "word/header1.xml", kind: "header", text: "Harwood & Lane LLP — Confidential" },
  { part: "word/footer1.xml", kind: "footer", text: "Ref " },
  { part: "word/footer1.xml", kind: "inserted", author: "Footer Editor", text: "HL-2291" },
  { part: "word/comments.xml", kind: "comment", author: "Tom Becker", text: "Check with Margaret" },
  { part: "word/comments.xml", kind: "comment", author: "unknown", text: "Nobody signed this" },
];
// Hidden body text and the footer's insertion count with the body; deletions, the header and the
// footer's own text do not. The picture's paragraph is an empty line before the table.
const LETTER_TEXT = "Dear Ms Okafor,\nThe fee is 5,000 dollars. Call 0612345678.\nSigned\n\nName\nAnn Lee\nHL-2291";
const BINARY_PICTURE = "Embedded binary present, not scanned: word/media/image1.png";
const LETTER_HIDDEN = " Call 0612345678.";
const LETTER_PASSAGES = [{ s: LETTER_TEXT.indexOf(LETTER_HIDDEN), e: LETTER_TEXT.indexOf(LETTER_HIDDEN) + LETTER_HIDDEN.length }];

const LAYOUT_BODY =
  p(r("Dear Mar"), r("garet,")) +
  "<w:p><w:r><w:t>Name:</w:t><w:tab/><w:t>Ann Lee</w:t><w:br/><w:t>Director</w:t><w:cr/><w:t>Acme</w:t></w:r></w:p>" +
  `<w:tbl><w:tr><w:tc>${p(r("Cell A"))}</w:tc><w:tc>${p(r("Cell "), r("B"))}</w:tc></w:tr></w:tbl>`;

const GARBLED_RUN = ops.text([{ text: `${"a".repeat(56)}~~~`, y: 700, font: "F2" }]);

/** Five pages (text, blank, scan, garbled, text) with a form field, a note, a link, a box, OCR metadata, an attachment, and a later revision. */
async function casePdf(): Promise<Uint8Array> {
  const bytes = await makePdf({
    pages: [textPage(["Lease for Margaret Tan", "12 Orchard Road"]), "", ops.image(), GARBLED_RUN, textPage(["Signed by Ann Lee"])],
    annotations: { 1: [{ kind: "note", text: "Call Margaret before Friday" }, { kind: "link", uri: "https://example.com/" }], 5: [{ kind: "square" }] },
    info: { Producer: "ABBYY FineReader 15", Author: "Ann Lee" },
    attachments: [{ name: "id-scan.txt", text: "S1234567D" }],
    form: (doc, page) => {
      const field = doc.getForm().createTextField("tenant.name");
      field.setText("Margaret Tan");
      field.addToPage(page, { x: 72, y: 600, width: 200, height: 20 });
    },
  });
  return appendIncrementalUpdate(bytes, true);
}

const NO_PDF_FINDS = { annotations: [], metaFinds: [], attachments: [] };

const CASES: [name: string, make: () => Uint8Array | Promise<Uint8Array>, expected: Expected][] = [
  [
    "letter.docx",
    forensicLetter,
    {
      state: "ready",
      statusLabel: "Read — holds hidden text",
      hiddenPassages: LETTER_PASSAGES,
      text: LETTER_TEXT,
      words: 15,
      meta: "15 words · 9 parts",
      warnings: [BINARY_PICTURE],
      finds: LETTER_FINDS,
      refusedParts: { invalid: [], unrecognized: [] },
    },
  ],
  [
    "letter-with-data.docx",
    async () => repack(await forensicLetter(), { add: [...MODERN_COMMENT_PARTS, ...CUSTOM_XML_PARTS] }),
    {
      state: "ready",
      // Parts left unread say more than the hidden text, which the summary still counts.
      statusLabel: "Read — with warnings",
      hiddenPassages: LETTER_PASSAGES,
      text: LETTER_TEXT,
      words: 15,
      meta: "15 words · 10 parts",
      warnings: [
        BINARY_PICTURE,
        "Unrecognized part not scanned: word/commentsExtended.xml",
        "Unrecognized part not scanned: word/commentsIds.xml",
        "Unrecognized part not scanned: word/people.xml",
      ],
      // The telephone number keeps its leading zero; the blank note gives no item.
      finds: [
        ...LETTER_FINDS,
        { part: "customXml/item1.xml", kind: "customXml", text: "Margaret Okafor" },
        { part: "customXml/item1.xml", kind: "customXml", text: "0612345678" },
      ],
      refusedParts: { invalid: [], unrecognized: ["word/commentsExtended.xml", "word/commentsIds.xml", "word/people.xml"] },
    },
  ],
  [
    "nested-changes.docx",
    docxCases.nestedChanges,
    {
      state: "ready",
      statusLabel: "Read",
      text: "kept ",
      words: 1,
      meta: "1 word · 1 part",
      warnings: [],
      finds: [
        { part: DOC, kind: "inserted", author: "Ben Cho", text: "kept " },
        { part: DOC, kind: "deleted", author: "Ann Lee", text: "cut by Ann" },
        { part: DOC, kind: "deleted", author: "Ben Cho", text: "cut unnamed" },
      ],
    },
  ],
  [
    "hidden-runs.docx",
    docxCases.hiddenRuns,
    {
      state: "ready",
      statusLabel: "Read — holds hidden text",
      // Five hidden paragraphs in a row are one passage.
      hiddenPassages: [{ s: 0, e: "vanish-none\nvanish-true\nvanish-1\nvanish-on\nvanish-off".length }],
      text: "vanish-none\nvanish-true\nvanish-1\nvanish-on\nvanish-off\nvanish-false\nvanish-0",
      words: 7,
      meta: "7 words · 1 part",
      warnings: [],
      finds: ["none", "true", "1", "on", "off"].map((val) => ({ part: DOC, kind: "body" as const, hidden: true as const, text: `vanish-${val}` })),
    },
  ],
  [
    "portrait.docx",
    () => docxCases.pictureOnly(tinyPng()),
    {
      state: "ready",
      statusLabel: "Read",
      text: "",
      words: 0,
      meta: "0 words · 1 part",
      warnings: [BINARY_PICTURE],
      finds: [
        { part: DOC, kind: "alt-text", text: "Portrait — Photo of Margaret Okafor" },
        { part: DOC, kind: "alt-text", text: "Photo of Margaret Okafor" },
      ],
    },
  ],
  [
    "layout.docx",
    () => wordDocument(LAYOUT_BODY),
    {
      state: "ready",
      statusLabel: "Read",
      text: "Dear Margaret,\nName:\tAnn Lee\nDirector\nAcme\nCell A\nCell B",
      words: 11,
      meta: "11 words · 1 part",
      warnings: [],
      finds: [],
    },
  ],
  [
    "malformed.docx",
    docxCases.malformedMain,
    {
      state: "held",
      statusLabel: "Held",
      reason: "Held — the main document part is malformed and could not be read.",
      finds: [{ part: "word/header1.xml", kind: "header", text: "Harwood & Lane" }],
      refusedParts: { invalid: [DOC], unrecognized: [] },
    },
  ],
  [
    "lease.pdf",
    casePdf,
    {
      state: "ready",
      statusLabel: "Read — with warnings",
      text: "Lease for Margaret Tan\n12 Orchard Road\n\nSigned by Ann Lee",
      words: 11,
      meta: "11 words · 5 pages · 3 refused",
      warnings: [
        "Page 2 refused: no extractable text",
        "Page 3 refused: image-only (scan?) — no text layer",
        "Page 4 refused: garbled extraction (broken font mapping)",
        "Text layer appears to be OCR output (ABBYY FineReader 15) — review against the page images.",
        "1 embedded attachment(s) present, not scanned.",
        "1 drawn-box annotation(s) — if meant as redactions, they are overlays, not deletions.",
        "File contains 2 PDF header(s) / 2 EOF marker(s) — possible prior revisions inside the file.",
      ],
      pdf: {
        summary: "5 pages · 2 extracted · 3 refused",
        annotations: [
          { page: 1, subtype: "Text", value: "Call Margaret before Friday" },
          { page: 1, subtype: "Link" },
          { page: 1, subtype: "Widget", field: "tenant.name", value: "Margaret Tan" },
          { page: 5, subtype: "Square" },
        ],
        metaFinds: [
          { key: "Author", value: "Ann Lee" },
          { key: "Producer", value: "ABBYY FineReader 15" },
        ],
        attachments: ["id-scan.txt"],
        warnings: [
          "Page 2 refused: no extractable text",
          "Page 3 refused: image-only (scan?) — no text layer",
          "Page 4 refused: garbled extraction (broken font mapping)",
          "Text layer appears to be OCR output (ABBYY FineReader 15) — review against the page images.",
          "1 embedded attachment(s) present, not scanned.",
          "1 drawn-box annotation(s) — if meant as redactions, they are overlays, not deletions.",
          "File contains 2 PDF header(s) / 2 EOF marker(s) — possible prior revisions inside the file.",
        ],
      },
    },
  ],
  [
    "scan-then-garbled.pdf",
    () => makePdf({ pages: [ops.image(), GARBLED_RUN] }),
    {
      state: "held",
      statusLabel: "Held",
      reason: "Held — scanned pages need OCR",
      pdf: {
        summary: "2 pages · 0 extracted · 2 refused",
        ...NO_PDF_FINDS,
        warnings: ["Page 1 refused: image-only (scan?) — no text layer", "Page 2 refused: garbled extraction (broken font mapping)"],
      },
    },
  ],
  [
    "garbled-then-scan.pdf",
    () => makePdf({ pages: [GARBLED_RUN, ops.image()] }),
    {
      state: "held",
      statusLabel: "Held",
      reason: "Held — no readable text",
      pdf: {
        summary: "2 pages · 0 extracted · 2 refused",
        ...NO_PDF_FINDS,
        warnings: ["Page 1 refused: garbled extraction (broken font mapping)", "Page 2 refused: image-only (scan?) — no text layer"],
      },
    },
  ],
  [
    "form.pdf",
    pdfFixtures.form,
    {
      state: "ready",
      statusLabel: "Read",
      text: "Application form",
      words: 2,
      meta: "2 words · 1 page",
      warnings: [],
      pdf: {
        summary: "1 page · 1 extracted · 0 refused",
        annotations: [
          { page: 1, subtype: "Widget", field: "applicant.name", value: "Margaret Tan" },
          { page: 1, subtype: "Widget", field: "applicant.notes" },
          { page: 1, subtype: "Widget", field: "branches", value: ["North", "West"] },
        ],
        metaFinds: [],
        attachments: [],
        warnings: [],
      },
    },
  ],
  [
    "saved-once-more.pdf",
    async () => appendIncrementalUpdate(await pdfFixtures.text()),
    {
      state: "ready",
      statusLabel: "Read",
      text: "Invoice for Margaret Tan\nPaid in full",
      words: 7,
      meta: "7 words · 1 page",
      warnings: [],
      pdf: { summary: "1 page · 1 extracted · 0 refused", ...NO_PDF_FINDS, warnings: [] },
    },
  ],
  [
    "procrustes.pdf",
    () => makePdf({ pages: [textPage(["Quarterly figures"])], info: { Creator: "  Procrustes Writer " } }),
    {
      state: "ready",
      statusLabel: "Read",
      text: "Quarterly figures",
      words: 2,
      meta: "2 words · 1 page",
      warnings: ["Text layer appears to be OCR output (Procrustes Writer) — review against the page images."],
      pdf: {
        summary: "1 page · 1 extracted · 0 refused",
        annotations: [],
        metaFinds: [{ key: "Creator", value: "  Procrustes Writer " }],
        attachments: [],
        warnings: ["Text layer appears to be OCR output (Procrustes Writer) — review against the page images."],
      },
    },
  ],
  [
    "owner-locked.pdf",
    () => encryptedPdf({ userPassword: "", ownerPassword: "owner-secret", text: "Owner locked text" }),
    {
      state: "ready",
      statusLabel: "Read",
      text: "Owner locked text",
      words: 3,
      meta: "3 words · 1 page",
      warnings: [],
      pdf: { summary: "1 page · 1 extracted · 0 refused", ...NO_PDF_FINDS, warnings: [] },
    },
  ],
  [
    "user-locked.pdf",
    () => encryptedPdf({ userPassword: "open-sesame", ownerPassword: "owner-secret", text: "Hidden" }),
    {
      state: "held",
      statusLabel: "Held",
      reason:
        "Held — the PDF is locked with a password. Open it with its password, remove the password (or print it to a new PDF), save it and drop it again.",
      walked: false,
    },
  ],
];

const RECORD_FIELDS = ["text", "words", "meta", "warnings", "hiddenPassages"] as const;

describe("readDocument on every generated fixture", () => {
  it.each(CASES)("%s", async (name, make, expected) => {
    const rec = await readDocument(asFile(name, await make()), { locale: "en" });
    const isWord = name.endsWith(".docx");
    const walked = expected.state !== "error" && expected.walked !== false;

    // The record holds exactly these fields: no text on a held one, no reason on a ready one.
    expect(rec).toEqual({
      id: expect.stringMatching(/^\d+$/),
      name,
      badge: isWord ? "DOCX" : "PDF",
      state: expected.state,
      statusLabel: expected.statusLabel,
      ...(expected.reason !== undefined ? { reason: expected.reason } : {}),
      ...Object.fromEntries(RECORD_FIELDS.filter((field) => expected[field] !== undefined).map((field) => [field, expected[field]])),
      ...(expected.state === "ready" ? { entities: [] } : {}),
      ...(walked ? (isWord ? { docx: expect.any(Object) } : { pdf: expect.any(Object) }) : {}),
    });

    if (expected.finds) {
      const finds = rec.docx!.items.filter((item) => item.kind !== "body" || item.hidden).map(({ sep: _sep, ...find }) => find);
      expect(finds).toEqual(expected.finds);
    }
    if (expected.refusedParts) {
      const { invalid, unrecognized } = rec.docx!.inventory;
      expect({ invalid, unrecognized }).toEqual(expected.refusedParts);
      expect(rec.docx!.complete).toBe(invalid.length === 0 && unrecognized.length === 0);
    }
    if (expected.pdf) {
      const { summary, annotations, metaFinds, attachments, warnings } = rec.pdf!;
      expect({ summary, annotations, metaFinds, attachments, warnings }).toEqual(expected.pdf);
    }
  });
});
