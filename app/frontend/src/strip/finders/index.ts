export { runModelFreeFinders } from "./runModelFreeFinders";
export { collectFinds, findEmails } from "./collect";
export { findPhones } from "./phones";
export { findCards, findCuedIdentifiers, findIbans, findNiNumbers, findSsns, findVatNumbers } from "./identifiers";
export { findPostcodes, findStreetLines } from "./places";
export { findCompanies, findNames, findPersons } from "./names";
export { ibanValid, luhnValid } from "./checksums";
export { isGivenName } from "./givenNames";
export type { Find } from "./types";
