// Where a PDF walk's time goes, page by page, on the 200-page document of the window benchmark: each
// call the walker makes of the PDF library (the library parses in this thread under node, so a call's
// time is its work), the walker's own assembly and judgement, and what carrying a page's text items
// between threads costs (a structured clone, as a worker message makes). Figures only.
import { loadavg } from "node:os";
import { it } from "vitest";
import { nodePdfSetup } from "../../../tests/fixtures/pdf/nodePdfSetup";
import { benchPdf, BENCH_PAGES } from "../../../tests/fixtures/pdf/readTiming";
import { countWords } from "../src/intake/countWords";
import { assembleLines, type PdfTextItem } from "../src/intake/pdf/assembleLines";
import { pageStatus } from "../src/intake/pdf/pageStatus";
import { openingOptions, walkPdf } from "../src/intake/pdf/walkPdf";

const ROUNDS = 3;

type Step = "open" | "getPage" | "getTextContent" | "getAnnotations" | "getOperatorList (not asked of text pages)" | "clone of the text items" | "assembleLines" | "judge and count";

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

it(`splits the walk of a ${BENCH_PAGES}-page PDF`, async () => {
  const setup = nodePdfSetup();
  const library = await setup.load();
  const bytes = await benchPdf();
  await walkPdf(bytes, setup); // compiles the library's hot paths outside the timing

  const rounds: Map<Step, number>[] = [];
  const cpuRounds: Map<Step, number>[] = [];
  const walks: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    const spent = new Map<Step, number>();
    const cpuSpent = new Map<Step, number>();
    const timed = async <T>(step: Step, work: () => T | Promise<T>): Promise<T> => {
      const start = performance.now();
      const cpu = process.cpuUsage();
      const value = await work();
      const used = process.cpuUsage(cpu);
      spent.set(step, (spent.get(step) ?? 0) + performance.now() - start);
      cpuSpent.set(step, (cpuSpent.get(step) ?? 0) + (used.user + used.system) / 1000);
      return value;
    };
    // Opened as the walk opens it; the library parses in this thread.
    const task = library.getDocument(openingOptions(library, setup, bytes));
    const doc = await timed("open", () => task.promise);
    for (let number = 1; number <= doc.numPages; number += 1) {
      const page = await timed("getPage", () => doc.getPage(number));
      const { items } = await timed("getTextContent", () => page.getTextContent());
      await timed("getAnnotations", () => page.getAnnotations({ intent: "display" }));
      await timed("getOperatorList (not asked of text pages)", () => page.getOperatorList());
      await timed("clone of the text items", () => structuredClone(items));
      const text = await timed("assembleLines", () =>
        assembleLines((items as readonly object[]).filter((item): item is PdfTextItem => "str" in item && "transform" in item)),
      );
      await timed("judge and count", () => [pageStatus(text, false), countWords(text)]);
      page.cleanup();
    }
    await task.destroy();
    rounds.push(spent);
    cpuRounds.push(cpuSpent);

    const start = performance.now();
    await walkPdf(bytes, setup);
    walks.push(performance.now() - start);
  }

  const steps = [...rounds[0].keys()];
  const figure = (from: Map<Step, number>[], step: Step) => {
    const ms = median(from.map((r) => r.get(step) ?? 0));
    return (step === "open" ? ms : ms / BENCH_PAGES).toFixed(3);
  };
  console.log(
    `walkPdf of ${BENCH_PAGES} pages in node: median ${median(walks).toFixed(0)} ms (load average ${loadavg()[0].toFixed(2)}); ` +
      `per page (open: once), median of ${ROUNDS} rounds, wall / CPU:`,
  );
  for (const step of steps) console.log(`  ${step.padEnd(44)} ${figure(rounds, step)} / ${figure(cpuRounds, step)} ms`);
});
