// Invented people, firms and places for the evaluation documents. Each pool is split in two halves:
// the tuning documents draw from the first, the held-out documents from the second, so a finder
// tuned on one half meets names it has never seen on the other.

export interface PersonSeed {
  first: string;
  last: string;
  hon: "Mr" | "Ms" | "Mrs" | "Dr";
}

export const PEOPLE: readonly [PersonSeed[], PersonSeed[]] = [
  [
    { first: "Harriet", last: "Olusegun", hon: "Ms" },
    { first: "Tobias", last: "Wrenfield", hon: "Mr" },
    { first: "Priyanka", last: "Sundaram", hon: "Dr" },
    { first: "Callum", last: "O'Neill", hon: "Mr" },
    { first: "Pieter", last: "van der Berg", hon: "Mr" },
    { first: "José", last: "Álvarez-García", hon: "Mr" },
    { first: "Eleanor", last: "Fitzwilliam", hon: "Mrs" },
    { first: "Kwame", last: "Asante", hon: "Mr" },
    { first: "Mei", last: "Takahashi", hon: "Ms" },
    { first: "Rhys", last: "Pritchard", hon: "Mr" },
    { first: "Siobhan", last: "McAllister", hon: "Ms" },
    { first: "Dmitri", last: "Volkonsky", hon: "Dr" },
    { first: "Aisha", last: "Rahman", hon: "Ms" },
    { first: "Grant", last: "Holloway", hon: "Mr" },
    { first: "Ingrid", last: "Lindqvist", hon: "Ms" },
    { first: "Marcus", last: "Delacroix", hon: "Mr" },
    { first: "Fiona", last: "Baird", hon: "Mrs" },
    { first: "Luis", last: "de la Fuente", hon: "Mr" },
    { first: "Hannah", last: "Kowalczyk", hon: "Ms" },
    { first: "Oliver", last: "Ashworth", hon: "Mr" },
  ],
  [
    { first: "Beatrice", last: "Okonkwo", hon: "Ms" },
    { first: "Stefan", last: "Brandauer", hon: "Mr" },
    { first: "Anjali", last: "Venkataraman", hon: "Dr" },
    { first: "Declan", last: "O'Sullivan", hon: "Mr" },
    { first: "Maarten", last: "de Vries", hon: "Mr" },
    { first: "Lucía", last: "Fernández-Ortega", hon: "Ms" },
    { first: "Rosalind", last: "Hargreaves", hon: "Mrs" },
    { first: "Emeka", last: "Nwosu", hon: "Mr" },
    { first: "Yuki", last: "Morimoto", hon: "Ms" },
    { first: "Gareth", last: "Llewellyn", hon: "Mr" },
    { first: "Niamh", last: "MacGregor", hon: "Ms" },
    { first: "Andrei", last: "Petrescu", hon: "Dr" },
    { first: "Fatima", last: "Qureshi", hon: "Ms" },
    { first: "Duncan", last: "Thornbury", hon: "Mr" },
    { first: "Astrid", last: "Johansson", hon: "Ms" },
    { first: "Julien", last: "Marchetti", hon: "Mr" },
    { first: "Morag", last: "Cunningham", hon: "Mrs" },
    { first: "Carlos", last: "von Hagen", hon: "Mr" },
    { first: "Zofia", last: "Wiśniewska", hon: "Ms" },
    { first: "Nathaniel", last: "Pembroke", hon: "Mr" },
  ],
];

/**
 * Tuning documents only: people whose names come from traditions the main pools hold few of
 * (South Asian, Irish and Scottish, Dutch and Flemish, West African, East Asian). None of them stands
 * in the held-out half, so widening the given-name knowledge on them is measured on other names.
 */
export const VARIED_PEOPLE: readonly PersonSeed[] = [
  { first: "Deepika", last: "Raghunathan", hon: "Dr" },
  { first: "Sandeep", last: "Chaudhary", hon: "Mr" },
  { first: "Aoife", last: "Ní Bhriain", hon: "Ms" },
  { first: "Ruairidh", last: "MacLeod", hon: "Mr" },
  { first: "Eilidh", last: "Urquhart", hon: "Ms" },
  { first: "Joost", last: "van Leeuwen", hon: "Mr" },
  { first: "Sanne", last: "Verbeke", hon: "Ms" },
  { first: "Chiamaka", last: "Eze", hon: "Ms" },
  { first: "Kofi", last: "Mensah", hon: "Mr" },
  { first: "Oluwaseun", last: "Adebayo-Cole", hon: "Mr" },
  { first: "Haruto", last: "Nakamura", hon: "Mr" },
  { first: "Jiayi", last: "Lim", hon: "Ms" },
];

export interface CompanySeed {
  /** The name as registered, suffix included. */
  name: string;
  /** The short form a document uses after the first mention. */
  short: string;
  domain: string;
}

export const COMPANIES: readonly [CompanySeed[], CompanySeed[]] = [
  [
    { name: "Harrowgate Logistics Ltd", short: "Harrowgate", domain: "harrowgate-logistics.co.uk" },
    { name: "Pemberton & Vale LLP", short: "Pemberton & Vale", domain: "pembertonvale.com" },
    { name: "Norland Kraft GmbH", short: "Norland Kraft", domain: "norlandkraft.de" },
    { name: "Castellan Insurance plc", short: "Castellan", domain: "castellan-insurance.co.uk" },
    { name: "Brightwater Analytics, Inc.", short: "Brightwater", domain: "brightwater.io" },
    { name: "Quillon Foods Limited", short: "Quillon", domain: "quillonfoods.com" },
    { name: "Tessaro Systems B.V.", short: "Tessaro", domain: "tessaro.nl" },
    { name: "Marlowe Street Capital LLC", short: "Marlowe Street", domain: "marlowestreet.com" },
    { name: "Ardent Fleet Services Ltd", short: "Ardent Fleet", domain: "ardentfleet.co.uk" },
    { name: "Kilbride Property Group plc", short: "Kilbride", domain: "kilbride-property.com" },
  ],
  [
    { name: "Ferncastle Haulage Ltd", short: "Ferncastle", domain: "ferncastle.co.uk" },
    { name: "Whitcombe & Hale LLP", short: "Whitcombe & Hale", domain: "whitcombehale.com" },
    { name: "Oberland Werkzeug GmbH", short: "Oberland", domain: "oberland-werkzeug.de" },
    { name: "Sentinel Mutual Assurance plc", short: "Sentinel Mutual", domain: "sentinelmutual.co.uk" },
    { name: "Copperleaf Data, Inc.", short: "Copperleaf", domain: "copperleafdata.com" },
    { name: "Ravensworth Dairies Limited", short: "Ravensworth", domain: "ravensworth.co.uk" },
    { name: "Lumeris Technologies B.V.", short: "Lumeris", domain: "lumeris.nl" },
    { name: "Granger Point Partners LLC", short: "Granger Point", domain: "grangerpoint.com" },
    { name: "Halcyon Cleaning Services Ltd", short: "Halcyon", domain: "halcyon-cleaning.co.uk" },
    { name: "Ashdown Estates Group plc", short: "Ashdown", domain: "ashdownestates.com" },
  ],
];

export interface UkAddressSeed {
  street: string;
  town: string;
  postcode: string;
}

export const UK_ADDRESSES: readonly [UkAddressSeed[], UkAddressSeed[]] = [
  [
    { street: "14 Larkspur Close", town: "Harrow", postcode: "HA2 7QT" },
    { street: "3 Cobden Mews", town: "Leeds", postcode: "LS6 2HX" },
    { street: "27 Anchor Wharf", town: "Bristol", postcode: "BS1 6QR" },
    { street: "81 Beechwood Crescent", town: "Glasgow", postcode: "G12 8RT" },
    { street: "Flat 4, 19 Tanner Hill", town: "Sheffield", postcode: "S10 3LA" },
    { street: "220 Kingsland Road", town: "London", postcode: "E8 4DG" },
    { street: "6 Orchard Gardens", town: "Norwich", postcode: "NR2 3PJ" },
  ],
  [
    { street: "9 Juniper Close", town: "Reading", postcode: "RG4 8NB" },
    { street: "12 Foundry Mews", town: "Manchester", postcode: "M4 6JU" },
    { street: "45 Salt Quay Wharf", town: "Cardiff", postcode: "CF10 4PA" },
    { street: "58 Rowan Crescent", town: "Edinburgh", postcode: "EH4 2DW" },
    { street: "Flat 2, 7 Windmill Hill", town: "Bath", postcode: "BA1 5LT" },
    { street: "133 Holloway Road", town: "London", postcode: "N7 8DB" },
    { street: "22 Vicarage Terrace", town: "Exeter", postcode: "EX4 6PQ" },
  ],
];

export interface UsAddressSeed {
  street: string;
  unit: string;
  city: string;
  state: string;
  zip: string;
}

export const US_ADDRESSES: readonly [UsAddressSeed[], UsAddressSeed[]] = [
  [
    { street: "2200 Mission Street", unit: "Suite 400", city: "San Francisco", state: "CA", zip: "94110" },
    { street: "781 Larchmont Avenue", unit: "Apt 3B", city: "Columbus", state: "OH", zip: "43215" },
    { street: "15 Cedar Ridge Drive", unit: "Unit 12", city: "Austin", state: "TX", zip: "78731" },
  ],
  [
    { street: "4410 Harbor View Boulevard", unit: "Suite 210", city: "San Diego", state: "CA", zip: "92101" },
    { street: "96 Maple Hollow Lane", unit: "Apt 7", city: "Madison", state: "WI", zip: "53703" },
    { street: "1207 Stonebridge Road", unit: "Floor 2", city: "Charlotte", state: "NC", zip: "28202-1144" },
  ],
];

export interface EuAddressSeed {
  street: string;
  postcode: string;
  city: string;
}

export const EU_ADDRESSES: readonly [EuAddressSeed[], EuAddressSeed[]] = [
  [
    { street: "Keizersgracht 412", postcode: "1016 GC", city: "Amsterdam" },
    { street: "Lindenstraße 18", postcode: "10969", city: "Berlin" },
    { street: "12 rue des Tanneurs", postcode: "75011", city: "Paris" },
  ],
  [
    { street: "Prinsengracht 87", postcode: "1015 DK", city: "Amsterdam" },
    { street: "Schillerstraße 44", postcode: "80336", city: "München" },
    { street: "7 avenue Jean Jaurès", postcode: "69007", city: "Lyon" },
  ],
];

export const CA_ADDRESSES: readonly [EuAddressSeed[], EuAddressSeed[]] = [
  [{ street: "350 Bloor Street West", postcode: "M5S 1W9", city: "Toronto, ON" }],
  [{ street: "1188 Granville Street", postcode: "V6Z 1L6", city: "Vancouver, BC" }],
];

/** Job titles: capitalised words next to names that are not names. */
export const ROLES = [
  "Head of Claims",
  "Finance Director",
  "HR Business Partner",
  "Senior Associate",
  "Operations Manager",
  "Chief Executive Officer",
  "Account Manager",
  "Company Secretary",
  "Payroll Administrator",
  "Procurement Lead",
];
