/** Platform brand names, found as whole words, case-sensitive. */
export const PLATFORM_NAMES: readonly string[] = Object.freeze([
  "LinkedIn",
  "YouTube",
  "Facebook",
  "Instagram",
  "TikTok",
  "WhatsApp",
  "Telegram",
  "WeChat",
]);

/** XBRL namespace prefixes of the standard taxonomies; any other prefix names a company. */
export const XBRL_STANDARD_PREFIXES: ReadonlySet<string> = new Set(
  "us-gaap dei srt xbrli iso4217 country stpr naics sic currency exch fasb xbrl link xlink".split(" "),
);

/** The pattern group of words that end or begin an institution's name. */
export const INSTITUTION_WORDS =
  "(?:University|College|Institute|Institutes|School|Academy|Association|Society|Foundation|Conservatory|Seminary|Polytechnic)";
