import { describe, expect, it } from "vitest";
import { findAddressLines } from "./addresses";
import { findWebAddresses } from "./contact";
import { findXbrlMembers } from "./identifiers";
import { findAmpersandNames, findInstitutions } from "./names";

// Some finder patterns bound a repeated word (64 characters, 16 domain labels) so that long runs
// cannot make them rescan the text; on ordinary text they must find exactly what the unbounded
// patterns find. Their words before the ampersand, and the two words of a city, stay on one line
// (H), as the finders' do. This sample holds every kind of find that those patterns look for.
const SAMPLE = [
  "This Services Agreement is made between Acme Widget Holdings Pte Ltd of 1200 MAIN STREET, SUITE 400,",
  "Springfield, OH 45501-1234 and Baker, Vos & Lee LLP of Washington, D.C. 20549 (see www.baker-vos.com and",
  "investor.acme-widget.com.sg; write to legal@acme-widget.co.uk or mira.vos@mail.acme.io). The Springfield",
  "University of Technology and the Acme Widget Foundation, with the Springfield Chamber of Commerce and the",
  "Northern Lights Research Complex, reviewed acme:WidgetSegmentMember, acme-w:RegionAxis and",
  "us-gaap:SegmentsAxis. Johnson &amp; Johnson Inc. and Smith & Sons Limited attended. Visit",
  "https://portal.example.org/path?q=1, ftp.example.net, or Example.Biz. Contact Tan, Lim & Co. in Austin, TX",
  "78701 or Boston. MA 02110. University of Springfield Law School, St. Mary’s College of Arts and the",
  "O’Brien-Lee Institute of Finance signed.",
].join("\n");

const H = "[^\\S\\n\\r\\v\\f\\u2028\\u2029]";
const EMAIL = /[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}/g;
const W = "[A-Z][A-Za-z&.'’-]+";
const I =
  "(?:University|College|Institute|Institutes|School|Academy|Association|Society|Foundation|Conservatory|Seminary|Polytechnic)";

const distinct = (list: string[]): string[] => [...new Set(list.filter((s) => s.length > 0))];
const all = (text: string, pattern: RegExp, trim = true): string[] =>
  distinct([...text.matchAll(pattern)].map((m) => (trim ? m[0].trim() : m[0])));

function quotedWeb(text: string): string[] {
  const emails = [...text.matchAll(EMAIL)].map((m) => [m.index, m.index + m[0].length]);
  const web =
    /(?:https?:\/\/|www\.)[^\s"'<>()]+|\b(?:[a-z0-9][a-z0-9-]*\.)+(?:com(?:\.sg|\.au)?|co\.uk|com|net|org|io|sg|biz)\b/gi;
  return distinct(
    [...text.matchAll(web)]
      .filter((m) => !emails.some(([s, e]) => m.index >= s && m.index < e))
      .map((m) => m[0].replace(/[.,;:]+$/, "")),
  );
}

function quotedInstitutions(text: string): string[] {
  const out: string[] = [];
  for (const p of [
    new RegExp(`\\b(?:${W}\\s+){1,4}${I}(?:\\s+of\\s+${W}(?:\\s+${W}){0,3})?`, "g"),
    new RegExp(`\\b${I}\\s+of\\s+${W}(?:\\s+${W}){0,3}`, "g"),
    new RegExp(`\\b(?:${W}\\s+){1,4}(?:Chamber\\s+of\\s+Commerce|Research\\s+Complex)`, "g"),
  ]) {
    for (const m of text.matchAll(p)) {
      const whole = m[0].trim();
      out.push(whole);
      const stem = whole.replace(new RegExp(`\\s+${I}.*$`), "").replace(/\s+(?:Chamber\s+of\s+Commerce|Research\s+Complex)$/, "");
      if (stem !== whole && stem.trim().split(/\s+/).length >= 2) out.push(stem.trim());
    }
  }
  return distinct(out);
}

const quotedAmpersand = (text: string): string[] =>
  all(
    text,
    new RegExp(`\\b(?:[A-Z][A-Za-z.'’-]+,?${H}+){1,4}(?:&|&amp;)\\s+[A-Z][A-Za-z.'’-]+(?:\\s+(?:LLP|LLC|L\\.L\\.P\\.|Inc\\.?|Co\\.?|Ltd\\.?|Company|Sons(?:\\s+Limited)?))?`, "g"),
  );

const quotedCityLine = (text: string): string[] =>
  all(text, new RegExp(`\\b[A-Z][A-Za-z.]+(?:${H}[A-Z][A-Za-z.]+)?[,.]\\s*(?:[A-Z]{2}|D\\.C\\.|[A-Z][a-z]+)\\s+\\d{5}(?:-\\d{4})?\\b`, "g"));

const quotedXbrl = (text: string): string[] =>
  distinct(
    [...text.matchAll(/\b([A-Za-z][A-Za-z0-9-]*):([A-Za-z0-9.]+(?:Member|Axis|Domain))\b/g)]
      .filter((m) => !["us-gaap", "dei"].includes(m[1].toLowerCase()))
      .map((m) => m[0]),
  );

describe("bounded finder patterns on ordinary text", () => {
  it.each<[string, (t: string) => string[], (t: string) => string[]]>([
    ["web addresses", (t) => findWebAddresses(t), quotedWeb],
    ["institutions", findInstitutions, quotedInstitutions],
    ["ampersand names", findAmpersandNames, quotedAmpersand],
    ["XBRL members", findXbrlMembers, quotedXbrl],
  ])("%s find what the unbounded patterns find", (_name, finder, quoted) => {
    const expected = quoted(SAMPLE);
    expect(expected.length).toBeGreaterThan(1);
    expect(finder(SAMPLE)).toEqual(expected);
  });

  it("city lines find what the unbounded pattern finds", () => {
    const expected = quotedCityLine(SAMPLE);
    expect(expected.length).toBeGreaterThan(1);
    for (const line of expected) expect(findAddressLines(SAMPLE)).toContain(line);
  });
});
