// Word knowledge of the model-free finders. Every set is compared in lower case.

const words = (list: string) => new Set(list.split(/\s+/).filter(Boolean));

/** Honorifics and titles that put a person's name right after them. */
export const HONORIFICS = words(`
mr mrs ms miss mx dr prof professor sir dame lord lady mdm madam messrs rev revd
cllr councillor judge sgt sergeant insp inspector supt superintendent constable
frau herr mme mlle monsieur madame sr sra srta fr father engr capt captain col maj lt cpl hon rabbi imam pastor
`);

/** Police ranks written in capitals ("PC Dawson", "DI Hargreaves"); in other cases they are other words. */
export const RANKS = new Set(["PC", "DC", "DS", "DI", "DCI", "DSI", "PCSO", "WPC"]);

/**
 * Capitalised words that are never a person's name in business text: greetings, headings, roles,
 * document words, months and days. A run of capitals that starts with one drops it; a run made only
 * of them is no name.
 */
export const NON_NAME_WORDS = words(`
dear hi hello hey thanks thank regards best kind warm yours sincerely faithfully cheers morning afternoon evening
from to cc bcc subject sent re fw fwd attn attention date dated signed witnessed present apologies in attendance by
for and of the a an on at with as per via our your their his her my its this that these those there here what when
where who how why if then but or nor not no yes all any each every some such other another both either neither
please note notes item items re minutes agenda memorandum memo notice invoice receipt statement policy claim claims
schedule exhibit annex appendix clause section part article paragraph agreement contract deed terms conditions
definitions services goods charges price payment delivery term notices governing law limitation liability
confidentiality compensation taxes total subtotal amount description qty quantity unit vat tax reference ref
account number no name address email e-mail phone tel telephone mobile fax website web
company companies group holdings partners partnership limited ltd plc llp llc inc corp corporation gmbh bv
board directors director manager managers officer officers head chief executive finance financial operations
chair chairman chairwoman chairperson secretary president vice treasurer partner associate senior junior lead
analyst administrator assistant adviser advisor consultant contractor engineer officer representative team
department division office branch unit business human resources hr payroll procurement sales marketing legal
customer customers client clients supplier suppliers buyer buyers seller sellers vendor landlord tenant tenants
employer employee employees borrower lender guarantor policyholder holder member members party parties
bank banking insurance mutual assurance capital fund trust estate estates property properties services
united kingdom states america england wales scotland ireland northern europe european union
january february march april may june july august september october november december
monday tuesday wednesday thursday friday saturday sunday
street road avenue lane close mews hill wharf crescent gardens terrace place square court drive way row walk
grove park rise view quay parade green yard boulevard suite floor flat apartment building house
online mobile app platform portal system systems standard first class fixed rate easy access saver
health safety peak season fleet replacement programme phase iso customer service metrics welcome
private confidential offer employment invitation hearing outcome grievance reference letter verification
loan rent increase update weekly project risks budget travel expenses meals hotels rail approval purpose
general sale definitions delivery risk order confirmation consumer credit act direct debit debits standing orders
card payments atm withdrawals telephone interest rates bonds what need do nothing
north south east west central greater new old upper lower great little saint st
mission independent beneficiary trading legal primary category approved payment bank details
mount long port fort castle market royal kings queens bishops national social federal public electric
management supply chain support help desk care one two three four five six seven eight nine ten eleven twelve
accountant technician planner coordinator clerk agent caller operator driver guest host reviewer patient
consultant surgeon nurse doctor registrar principal captain treasurer chairperson witness claimant defendant
`);

/** Company suffixes, as they are written after a name (compared without their final period). */
export const COMPANY_SUFFIXES = words(
  "ltd limited llp llc plc inc incorporated corp corporation gmbh ag bv b.v n.v nv sa s.a sas sarl srl spa s.p.a pte oy ab as aps kg co",
);

/** Street types of UK, US and Canadian addresses. */
export const STREET_TYPES =
  "Street|St|Road|Rd|Avenue|Ave|Lane|Ln|Close|Mews|Hill|Wharf|Crescent|Gardens|Terrace|Place|Pl|Square|Sq|Court|Ct|Drive|Dr|Way|Row|Walk|Grove|Park|Rise|View|Quay|Parade|Green|Yard|Boulevard|Blvd|Highway|Hwy|Parkway|Pkwy|Circle|Cir|Trail|Embankment|Broadway|Hollow";

/** Words that follow a street name: directions. */
export const STREET_DIRECTIONS = "North|South|East|West|NE|NW|SE|SW|N|S|E|W";

/** US state and Canadian province abbreviations, for the place-and-code line of an address. */
export const REGION_CODES = words(`
al ak az ar ca co ct de dc fl ga hi id il in ia ks ky la me md ma mi mn ms mo mt ne nv nh nj nm ny nc nd oh ok or pa
ri sc sd tn tx ut vt va wa wv wi wy ab bc mb nb nl ns nt nu on pe qc sk yt
`);

export function isNonNameWord(word: string): boolean {
  const last = word.charCodeAt(word.length - 1);
  const bare = last === 0x2e || last === 0x2019 || last === 0x27 ? word.replace(/[.’']+$/, "") : word;
  return NON_NAME_WORDS.has(bare.toLowerCase());
}
