import { XMLValidator } from "fast-xml-parser";
import { describe, expect, it } from "vitest";
import { readXmlPart } from "./readXmlPart";
import { commentsXml, documentXml, equation, p, picture, r, textBox } from "../../../../../tests/fixtures/docx/wordParts";
import { mulberry32 } from "../../../../../tests/fixtures/seededRandom";

const utf8 = (text: string) => new TextEncoder().encode(text);

/** The bytes in pieces of `size` bytes, as an inflating reader hands them over. */
async function* inPieces(bytes: Uint8Array, size: number): AsyncGenerator<Uint8Array> {
  for (let at = 0; at < bytes.byteLength; at += size) yield bytes.subarray(at, Math.min(at + size, bytes.byteLength));
}

/** The check's verdict on `text`, fed in pieces of `size` bytes with rounds of `size` characters. */
const checkInPieces = (text: string, size: number) => readXmlPart(inPieces(utf8(text), size), undefined, size);

/** What the validator of the XML library says of the same text, decoded as the walk decodes it. */
const validatorSays = (text: string) => XMLValidator.validate(new TextDecoder().decode(utf8(text))) === true;

const PIECE_SIZES = [1, 2, 3, 7, 64, 1 << 20];

// Fragments that make and break well-formedness: tags, quotes, references, comments, declarations,
// and characters that take two or more bytes.
const FRAGMENTS = [
  "<", ">", "</", "/>", "/", "a", "w:t", "b", " ", "\n", "\t", "=", '"', "'", "&", ";", "&amp;", "&#", "&#x", "x", "1", "F",
  "<!--", "-->", "-", "<![CDATA[", "]]>", "<?", "?>", "xml", "<?xml", "<!DOCTYPE", "[", "]", "!", "é", "’", "😀", "\uFEFF",
  "<a>", "</a>", "<b/>", "<a x=\"1\">", " y='2'", "text", "&lt;", "&#233;", "&#x2014;", "&abcdefghijklmnopqrstuvw;", "1a",
];

const SAMPLES = [
  documentXml(p(r("Harwood &amp; Lane"), r("shan’t")) + textBox(p(r("box"))) + equation("x", "=", "1")),
  commentsXml('<w:comment w:id="1" w:author="Ann">' + p(r("note")) + "</w:comment>"),
  documentXml(p(picture({ title: "A > B", descr: "it's" }))),
  '\uFEFF<?xml version="1.0"?>\n<!DOCTYPE a [<!ENTITY e "x">]><!-- c --><a><![CDATA[<raw>]]><?pi x?>t&#x41;</a>\n',
];

function randomText(random: () => number): string {
  const pick = <T,>(list: readonly T[]) => list[Math.floor(random() * list.length)];
  if (random() < 0.5) {
    // A sample with a few fragments inserted, removed or swapped, so that most faults are near misses.
    let text = pick(SAMPLES);
    for (let n = Math.floor(random() * 3); n >= 0; n--) {
      const at = Math.floor(random() * (text.length + 1));
      const cut = random() < 0.5 ? Math.floor(random() * 4) : 0;
      text = text.slice(0, at) + (random() < 0.7 ? pick(FRAGMENTS) : "") + text.slice(at + cut);
    }
    return text;
  }
  let text = "";
  for (let n = 1 + Math.floor(random() * 24); n > 0; n--) text += pick(FRAGMENTS);
  return text;
}

describe("WellFormedCheck: the same verdict as the XML library's validator", () => {
  it.each([
    ["a Word part", SAMPLES[0], true],
    ["a declaration, document type, comment, CDATA and a processing instruction", SAMPLES[3], true],
    ["a declaration after white space", '\n<?xml version="1.0"?><a/>', false],
    ["a declaration inside the root's text", '<a><?xml version="1.0"?></a>', true],
    ["two roots", "<a></a><b></b>", false],
    ["an element closed by another name", "<a><b></a></b>", false],
    ["text after the root", "<a></a>x", false],
    ["an unclosed root", "<a><b/>", false],
    ["a repeated attribute", '<a x="1" x="2"/>', false],
    ["an attribute without a value", "<a x/>", false],
    ["an attribute with an unquoted value", "<a x=1/>", false],
    ["attributes with no space between them", '<a x="1"y="2"/>', false],
    ["a quoted > inside an attribute", '<a x="1>2"/>', true],
    ["a malformed reference", "<a>&amp</a>", false],
    ["an empty reference", "<a>&;</a>", false],
    ["a hexadecimal reference with a bad digit", "<a>&#x4G;</a>", false],
    ["a reference cut off by the end", "<a/>&abc", true],
    ["nothing but white space", "  \n ", false],
    ["a second byte-order mark", "\uFEFF\uFEFF<a/>", true],
    ["an unclosed comment", "<a><!-- open</a>", false],
    ["a tag name that is not a name", "<1a/>", false],
  ])("%s", async (_, text, wellFormed) => {
    // The cases are checked against the validator first, so a case that misreads it fails here.
    expect(validatorSays(text)).toBe(wellFormed);
    for (const size of PIECE_SIZES) expect(await checkInPieces(text, size), `pieces of ${size}`).toBe(wellFormed);
  });

  it("agrees on generated near-misses and fragment soups, however the text is cut", async () => {
    const random = mulberry32(0x5eed);
    let agreedWellFormed = 0;
    for (let n = 0; n < 1500; n++) {
      const text = randomText(random);
      const expected = validatorSays(text);
      if (expected) agreedWellFormed += 1;
      for (const size of [1, 5, 1 << 20]) {
        expect(await checkInPieces(text, size), `${JSON.stringify(text)} in pieces of ${size}`).toBe(expected);
      }
    }
    // The generator must reach both verdicts, or the comparison says little.
    expect(agreedWellFormed).toBeGreaterThan(100);
  });
});
