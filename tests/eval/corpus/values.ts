// Identifier values for the evaluation documents, made with valid check digits where the real ones
// have them. A seeded generator keeps every document the same from run to run.

export type Rng = () => number;

/** Mulberry32: a small, fast, seeded generator. */
export function seeded(seed: number): Rng {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export const pick = <T>(rng: Rng, list: readonly T[]): T => list[Math.floor(rng() * list.length)];
export const digits = (rng: Rng, n: number): string => Array.from({ length: n }, () => Math.floor(rng() * 10)).join("");
const int = (rng: Rng, lo: number, hi: number) => lo + Math.floor(rng() * (hi - lo + 1));
const letters = (rng: Rng, n: number, from = "ABCDEFGHJKLMNPRSTUVWXYZ") =>
  Array.from({ length: n }, () => pick(rng, [...from])).join("");

export function shuffled<T>(rng: Rng, list: readonly T[]): T[] {
  const out = [...list];
  for (let i = out.length - 1; i > 0; i--) {
    const j = Math.floor(rng() * (i + 1));
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}

function luhnDigit(body: string): number {
  let sum = 0;
  for (let i = 0; i < body.length; i++) {
    let d = Number(body[body.length - 1 - i]);
    if (i % 2 === 0) {
      d *= 2;
      if (d > 9) d -= 9;
    }
    sum += d;
  }
  return (10 - (sum % 10)) % 10;
}

/** A Luhn-valid card number in the grouping its network prints. */
export function cardNumber(rng: Rng): string {
  const kind = int(rng, 0, 2);
  if (kind === 2) {
    const body = pick(rng, ["34", "37"]) + digits(rng, 12);
    const n = body + luhnDigit(body);
    return `${n.slice(0, 4)} ${n.slice(4, 10)} ${n.slice(10)}`;
  }
  const body = (kind === 0 ? "4" + digits(rng, 14) : String(int(rng, 51, 55)) + digits(rng, 13)).slice(0, 15);
  const n = body + luhnDigit(body);
  const sep = pick(rng, [" ", "-", " "]);
  return [0, 4, 8, 12].map((i) => n.slice(i, i + 4)).join(sep);
}

function mod97(s: string): number {
  let r = 0;
  for (const ch of s) {
    const v = /[A-Z]/.test(ch) ? String(ch.charCodeAt(0) - 55) : ch;
    for (const d of v) r = (r * 10 + Number(d)) % 97;
  }
  return r;
}

/** An IBAN with correct check digits, printed in groups of four or unbroken. */
export function iban(rng: Rng): string {
  const country = pick(rng, ["GB", "DE", "NL", "FR", "IE"]);
  const bban =
    country === "GB" || country === "IE"
      ? letters(rng, 4, "ABCDEFGHIJKLMNOPQRSTUVWXYZ") + digits(rng, 14)
      : country === "DE"
        ? digits(rng, 18)
        : country === "NL"
          ? letters(rng, 4, "ABCDEFGHIJKLMNOPQRSTUVWXYZ") + digits(rng, 10)
          : digits(rng, 10) + letters(rng, 11, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") + digits(rng, 2);
  const check = String(98 - mod97(bban + country + "00")).padStart(2, "0");
  const raw = country + check + bban;
  return rng() < 0.7 ? raw.replace(/(.{4})/g, "$1 ").trim() : raw;
}

export function ssn(rng: Rng): string {
  return `${int(rng, 101, 665)}-${String(int(rng, 1, 99)).padStart(2, "0")}-${String(int(rng, 1, 9999)).padStart(4, "0")}`;
}

export function niNumber(rng: Rng): string {
  // Prefixes HMRC never issues (BG, GB, NK, KN, TN, NT, ZZ) are drawn again.
  let a = "";
  let b = "";
  do {
    a = pick(rng, [..."ABCEGHJKLMNOPRSTWXYZ"]);
    b = pick(rng, [..."ABCEGHJKLMNPRSTWXYZ"]);
  } while (["BG", "GB", "NK", "KN", "TN", "NT", "ZZ"].includes(a + b));
  const d = digits(rng, 6);
  const s = pick(rng, [..."ABCD"]);
  return rng() < 0.5 ? `${a}${b} ${d.slice(0, 2)} ${d.slice(2, 4)} ${d.slice(4)} ${s}` : `${a}${b}${d}${s}`;
}

export function vatNumber(rng: Rng): string {
  switch (int(rng, 0, 4)) {
    case 0:
      return `GB ${digits(rng, 3)} ${digits(rng, 4)} ${digits(rng, 2)}`;
    case 1:
      return `DE${digits(rng, 9)}`;
    case 2:
      return `NL${digits(rng, 9)}B0${int(rng, 1, 9)}`;
    case 3:
      return `FR${digits(rng, 11)}`;
    default:
      return `IE${digits(rng, 7)}${letters(rng, 1)}`;
  }
}

export function passportNumber(rng: Rng): string {
  return rng() < 0.6 ? digits(rng, 9) : `${letters(rng, 1)}${letters(rng, 1, "0123456789CFGHJKLMNPRTVWXYZ")}${digits(rng, 7)}`;
}

export function licenceNumber(rng: Rng, last: string): string {
  const stem = (last.replace(/[^A-Za-z]/g, "").toUpperCase() + "99999").slice(0, 5);
  return `${stem}${digits(rng, 6)}${letters(rng, 2)}${digits(rng, 1)}${letters(rng, 2)}`;
}

const MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"];

export function birthDate(rng: Rng): string {
  const d = int(rng, 1, 28);
  const m = int(rng, 0, 11);
  const y = int(rng, 1950, 2001);
  return pick(rng, [
    `${d} ${MONTHS[m]} ${y}`,
    `${String(d).padStart(2, "0")}/${String(m + 1).padStart(2, "0")}/${y}`,
    `${MONTHS[m]} ${d}, ${y}`,
  ]);
}

/** An ordinary date that identifies no one: a contract's, a meeting's, an invoice's. */
export function plainDate(rng: Rng): string {
  return `${int(rng, 1, 28)} ${MONTHS[int(rng, 0, 11)]} ${int(rng, 2021, 2026)}`;
}

export function ukPhone(rng: Rng): string {
  const tail = digits(rng, 3);
  return pick(rng, [
    `020 7946 0${tail}`,
    `+44 (0)20 7946 0${tail}`,
    `07700 900${tail}`,
    `+44 7700 900${tail}`,
    `0113 496 0${tail}`,
    `0161 496 0${tail}`,
    `+44 117 496 0${tail}`,
  ]);
}

export function usPhone(rng: Rng): string {
  const area = pick(rng, ["415", "614", "512", "212", "312", "617"]);
  const line = `01${digits(rng, 2)}`;
  return pick(rng, [`(${area}) 555-${line}`, `${area}.555.${line}`, `+1 ${area} 555 ${line}`, `${area}-555-${line}`]);
}

export function euPhone(rng: Rng): string {
  return pick(rng, [
    `0049 30 ${digits(rng, 8)}`,
    `+49 89 ${digits(rng, 7)}`,
    `+31 20 ${digits(rng, 3)} ${digits(rng, 4)}`,
    `+33 1 ${digits(rng, 2)} ${digits(rng, 2)} ${digits(rng, 2)} ${digits(rng, 2)}`,
    `+353 1 ${digits(rng, 3)} ${digits(rng, 4)}`,
    `+65 6${digits(rng, 3)} ${digits(rng, 4)}`,
  ]);
}

export function sortCode(rng: Rng): string {
  return `${digits(rng, 2)}-${digits(rng, 2)}-${digits(rng, 2)}`;
}

/** Account, customer, policy, invoice, employee and claim references, each with its own shape. */
export const REFERENCE_SHAPES = {
  account: (rng: Rng) => digits(rng, 8),
  customer: (rng: Rng) => `CUS-${digits(rng, 6)}`,
  policy: (rng: Rng) => pick(rng, [`PLY-${digits(rng, 5)}-${digits(rng, 2)}`, `${letters(rng, 3)}${digits(rng, 7)}`]),
  invoice: (rng: Rng) => `INV-${int(rng, 2021, 2026)}-${digits(rng, 4)}`,
  employee: (rng: Rng) => pick(rng, [`E${digits(rng, 6)}`, `EMP${digits(rng, 5)}`]),
  claim: (rng: Rng) => `CLM/${int(rng, 2021, 2026)}/${digits(rng, 5)}`,
  member: (rng: Rng) => `${letters(rng, 2)}${digits(rng, 6)}`,
} as const;

export { int };
