// Chunking a long text for the model sweeps and reading long model answers: the work must grow with
// the input. Prints figures for 4 MiB of text and 1 MiB answers of several shapes; asserts nothing.
import { it } from "vitest";
import { fmt, median, repeatTo } from "./timing";
import { chunkText, parseResidueLines, parseSpanLines, RESIDUE_CHUNK_CHARS, RESIDUE_OVERLAP } from "../src/strip/sweeps";

const MiB = 1 << 20;

it("chunking 4 MiB and parsing 1 MiB answers", () => {
  const texts: Record<string, string> = {
    "words, no line feeds": repeatTo("Mira Vos signed for Acme Widget Holdings ", 4 * MiB),
    "one word, no white space": repeatTo("x", 4 * MiB),
    "emoji, no white space": repeatTo("😀", 4 * MiB),
    "lines of 80": repeatTo("The supplier warrants that the goods conform to the agreed description.      \n", 4 * MiB),
  };
  const lines = ["chunkText, 4 MiB (target: well under 1 s)"];
  for (const [name, text] of Object.entries(texts)) {
    const wide = median(3, () => chunkText(text));
    const residue = median(3, () => chunkText(text, RESIDUE_CHUNK_CHARS, RESIDUE_OVERLAP));
    lines.push(`  ${name.padEnd(28)} wide ${fmt(wide)}   residue ${fmt(residue)}`);
  }

  const answers: Record<string, string> = {
    "spaces before a stray word": " ".repeat(MiB) + "x",
    "spaces inside a span": "PERSON: Mira" + " ".repeat(MiB) + "Vos",
    "many listed lines": repeatTo("PERSON: Mira Vos\nID: AB-1234\nPHONE: +65 6123 4567\n", MiB),
    "long padded lines": repeatTo(" ".repeat(8000) + "y\n", MiB),
  };
  lines.push("answer parsing, 1 MiB (target: well under 1 s)");
  for (const [name, answer] of Object.entries(answers)) {
    const span = median(3, () => parseSpanLines(answer));
    const residue = median(3, () => parseResidueLines(answer));
    lines.push(`  ${name.padEnd(28)} wide ${fmt(span)}   residue ${fmt(residue)}`);
  }
  console.log(lines.join("\n"));
});
