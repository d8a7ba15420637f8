// The people, firms, places and numbers of one evaluation document, drawn from one half of the pools.
import { COMPANIES, CA_ADDRESSES, EU_ADDRESSES, PEOPLE, ROLES, UK_ADDRESSES, US_ADDRESSES, type PersonSeed } from "./pools";
import { doc, slot, type Rendered, type Slot } from "./render";
import {
  REFERENCE_SHAPES,
  birthDate,
  cardNumber,
  euPhone,
  iban,
  licenceNumber,
  niNumber,
  passportNumber,
  pick,
  plainDate,
  seeded,
  shuffled,
  sortCode,
  ssn,
  ukPhone,
  usPhone,
  vatNumber,
  type Rng,
} from "./values";

export interface Person {
  first: string;
  last: string;
  hon: string;
  full: Slot;
  firstOnly: Slot;
  lastOnly: Slot;
  /** "H. Olusegun" */
  initialled: Slot;
  email: (domain: string) => Slot;
  role: string;
}

export interface Company {
  full: Slot;
  short: Slot;
  domain: string;
}

export interface Cast {
  rng: Rng;
  people: Person[];
  companies: Company[];
  /** Street line, town and postcode of a UK address, as a letter's address block. */
  ukAddress(i?: number): { street: Slot; town: Slot; postcode: Slot; block: Rendered; inline: Rendered };
  usAddress(i?: number): { block: Rendered; inline: Rendered };
  euAddress(i?: number): { inline: Rendered };
  caAddress(): { inline: Rendered };
  ukPhone(): Slot;
  usPhone(): Slot;
  euPhone(): Slot;
  iban(): Slot;
  card(): Slot;
  ssn(): Slot;
  ni(): Slot;
  vat(): Slot;
  passport(): Slot;
  licence(p: Person): Slot;
  dob(): Slot;
  ref(kind: keyof typeof REFERENCE_SHAPES): Slot;
  sortCode(): Slot;
  date(): string;
  pick<T>(list: readonly T[]): T;
}

function person(seed: { first: string; last: string; hon: string }, role: string): Person {
  const mail = (seed.first + "." + seed.last)
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .replace(/[^A-Za-z.]/g, "")
    .toLowerCase();
  return {
    ...seed,
    role,
    full: slot("person", `${seed.first} ${seed.last}`),
    firstOnly: slot("person", seed.first),
    lastOnly: slot("person", seed.last),
    initialled: slot("person", `${seed.first[0]}. ${seed.last}`),
    email: (domain) => slot("email", `${mail}@${domain}`),
  };
}

/** The cast of one document: its half's pools, or the given people in the half's places. */
export function makeCast(half: 0 | 1, seed: number, pool: readonly PersonSeed[] = PEOPLE[half]): Cast {
  const rng = seeded(seed * 7919 + half * 104729 + 17);
  const roles = shuffled(rng, ROLES);
  const people = shuffled(rng, pool).map((p, i) => person(p, roles[i % roles.length]));
  const companies = shuffled(rng, COMPANIES[half]).map((c) => ({
    full: slot("company", c.name),
    short: slot("company", c.short),
    domain: c.domain,
  }));
  const uk = shuffled(rng, UK_ADDRESSES[half]);
  const us = shuffled(rng, US_ADDRESSES[half]);
  const eu = shuffled(rng, EU_ADDRESSES[half]);
  return {
    rng,
    people,
    companies,
    ukAddress(i = 0) {
      const a = uk[i % uk.length];
      const street = slot("address", a.street);
      const town = slot("ok", a.town);
      const postcode = slot("postcode", a.postcode);
      return {
        street,
        town,
        postcode,
        block: doc`${street}\n${town}\n${postcode}`,
        inline: doc`${street}, ${town} ${postcode}`,
      };
    },
    usAddress(i = 0) {
      const a = us[i % us.length];
      const line = slot("address", `${a.street}, ${a.unit}`);
      const city = doc`${slot("ok", a.city)}, ${slot("ok", a.state)} ${slot("postcode", a.zip)}`;
      return { block: doc`${line}\n${city}`, inline: doc`${line}, ${city}` };
    },
    euAddress(i = 0) {
      const a = eu[i % eu.length];
      return { inline: doc`${slot("address", a.street)}, ${slot("postcode", a.postcode)} ${slot("ok", a.city)}` };
    },
    caAddress() {
      const a = CA_ADDRESSES[half][0];
      return { inline: doc`${slot("address", a.street)}, ${slot("ok", a.city)} ${slot("postcode", a.postcode)}` };
    },
    ukPhone: () => slot("phone", ukPhone(rng)),
    usPhone: () => slot("phone", usPhone(rng)),
    euPhone: () => slot("phone", euPhone(rng)),
    iban: () => slot("iban", iban(rng)),
    card: () => slot("card", cardNumber(rng)),
    ssn: () => slot("ssn", ssn(rng)),
    ni: () => slot("ni", niNumber(rng)),
    vat: () => slot("vat", vatNumber(rng)),
    passport: () => slot("passport", passportNumber(rng)),
    licence: (p) => slot("licence", licenceNumber(rng, p.last)),
    dob: () => slot("dob", birthDate(rng)),
    ref: (kind) => slot("reference", REFERENCE_SHAPES[kind](rng)),
    sortCode: () => slot("reference", sortCode(rng)),
    date: () => plainDate(rng),
    pick: (list) => pick(rng, list),
  };
}
