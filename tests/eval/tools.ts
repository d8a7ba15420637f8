// The tools the evaluation compares, each turned into masked stretches of the original text.
import { OpenRedaction } from "@openredaction/openredaction";
import { SyncRedactor } from "redact-pii";
import { stripDocument } from "../../app/frontend/src/strip/pipeline/stripDocument";
import { applyProtectedTerms, toReviewRows } from "../../app/frontend/src/strip/table";
import { PATTERN_RULES, emailMatches, maskIntervals } from "../../app/frontend/src/strip/text";
import type { Masked } from "./score";

export interface Tool {
  name: string;
  mask(text: string): Promise<Masked[]>;
  /** The gold category a label of this tool stands for, for false positives. */
  category(label: string): string;
}

/** Where the fixed pattern rules hide text that no row covers, in the original text's offsets. */
function ruleStretches(text: string, taken: Uint8Array): Masked[] {
  // A copy of the text with every hidden stretch blanked keeps offsets while later rules run on it.
  const shadow = [...text].length === text.length ? text.split("") : Array.from({ length: text.length }, (_, i) => text[i]);
  for (let i = 0; i < text.length; i++) if (taken[i]) shadow[i] = "\u0001";
  const out: Masked[] = [];
  const hide = (s: number, e: number, label: string) => {
    out.push({ start: s, end: e, label });
    for (let i = s; i < e; i++) shadow[i] = "\u0001";
  };
  for (const m of emailMatches(shadow.join(""))) hide(m.start, m.end, "[email]");
  for (const rule of PATTERN_RULES.slice(1)) {
    for (const m of shadow.join("").matchAll(new RegExp(rule.pattern.source, rule.flags))) hide(m.index, m.index + m[0].length, rule.tag);
  }
  return out;
}

const APP_LABELS: Record<string, string> = {
  Person: "person",
  Company: "company",
  Brand: "company",
  Address: "address",
  Email: "email",
  Phone: "phone",
  "[email]": "email",
  "[phone]": "phone",
  "[card]": "card",
  "[nric]": "reference",
  "[number]": "reference",
};

/** The app as it runs with no engine: the model-free pipeline, then review's masking. */
export const appWithoutEngine: Tool = {
  name: "Velmora Redact, no engine",
  async mask(text) {
    const result = await stripDocument(text, null);
    const rows = toReviewRows({ doc: text, table: result.table, rejected: result.rejected, complete: true, completeBy: result.completeBy });
    const entities = applyProtectedTerms(rows.doc, rows.entities, []);
    const intervals = maskIntervals(rows.doc, entities);
    const taken = new Uint8Array(text.length);
    const out: Masked[] = intervals.map((iv) => {
      taken.fill(1, iv.s, iv.e);
      const label = entities.find((r) => r.tag === iv.tag)?.src ?? iv.tag;
      return { start: iv.s, end: iv.e, label: `${/^\[([A-Za-z]+)/.exec(iv.tag)?.[1] ?? iv.tag} ${label}` };
    });
    return [...out, ...ruleStretches(text, taken)];
  },
  category(label) {
    const head = label.split(" ")[0];
    return APP_LABELS[head] ?? (head === "Id" ? "reference" : "(other)");
  },
};

const MARK = "\u0001";

/** Where a redactor that returns only text replaced something: its literal pieces found in order. */
function alignReplacements(original: string, redacted: string, label: string): Masked[] {
  const pieces = redacted.split(MARK);
  const out: Masked[] = [];
  let at = pieces[0].length;
  for (let k = 1; k < pieces.length; k++) {
    const lit = pieces[k];
    const next = lit === "" ? (k === pieces.length - 1 ? original.length : at + 1) : original.indexOf(lit, at + 1);
    if (next < 0) {
      out.push({ start: at, end: original.length, label });
      break;
    }
    out.push({ start: at, end: next, label });
    at = next + lit.length;
  }
  return out;
}

const redactPii = new SyncRedactor({ globalReplaceWith: MARK });

export const redactPiiTool: Tool = {
  name: "redact-pii (npm)",
  async mask(text) {
    return alignReplacements(text, redactPii.redact(text), "redact-pii");
  },
  category: () => "(other)",
};

const OPEN_LABELS: [RegExp, string][] = [
  [/EMAIL/, "email"],
  [/PHONE|MOBILE|TEL/, "phone"],
  [/IBAN/, "iban"],
  [/CARD|CREDIT/, "card"],
  [/SSN/, "ssn"],
  [/NINO|NATIONAL_INSURANCE/, "ni"],
  [/VAT/, "vat"],
  [/PASSPORT/, "passport"],
  [/LICEN/, "licence"],
  [/BIRTH|DOB/, "dob"],
  [/POSTCODE|ZIP|POSTAL/, "postcode"],
  [/ADDRESS|STREET/, "address"],
  [/NAME/, "person"],
  [/COMPANY|ORG/, "company"],
];

const openRedaction = new OpenRedaction();

export const openRedactionTool: Tool = {
  name: "@openredaction/openredaction (npm)",
  async mask(text) {
    const result = await openRedaction.detect(text);
    return (result.detections ?? []).map((d: { type: string; position: [number, number] }) => ({
      start: d.position[0],
      end: d.position[1],
      label: d.type,
    }));
  },
  category(label) {
    return OPEN_LABELS.find(([re]) => re.test(label))?.[1] ?? "(other)";
  },
};

export const TOOLS: readonly Tool[] = [appWithoutEngine, redactPiiTool, openRedactionTool];
