const words = (list: string): ReadonlySet<string> => new Set(list.split(" "));

/** Capitalised words that begin sentences or name document parts and roles (compared as written). */
export const SENTENCE_WORDS = words(
  "The This That These Those There Any Each Every All No Not If In On At By To For Of And Or A An As It Its He She They We Upon Such Section Sections Paragraph Paragraphs Exhibit Exhibits Article Schedule Form Act Rules State President Managers Manager Member Members Party Parties Agreement Company Interest Interests Date Dollars Attention Facsimile Supplier Buyer",
);

/** Lower-case words that an all-capitals word must not be to count as a name on its own. */
export const KNOWN_ACRONYMS = words(
  "sec irs fasb gaap xbrl ifrs edgar pcaob coso sox fda epa doj ftc gst cpf iras acra mom moh ica ura hdb usa us uk eu un who oecd nato asean ceo cfo cto coo cio evp svp avp vp gm hr pr ir esq esg ipo llc llp inc ltd corp co plc pte sdn bhd mba phd md jd ba bs bss ma ms msc bsc cpa cfa nyse amex otc otcbb sgx lse asx usd sgd eur gbp jpy cny rmb the and for not all any but new was are can may per via off out non due item part note none",
);

/** Lower-case words whose final period does not end a sentence. */
export const ABBREVIATIONS = words("inc ltd corp co llc llp jr sr st ave rd dr no mr mrs ms esq pte sdn bhd");

/** Lower-case words that join two capitalised words into one name. */
export const NAME_CONNECTORS = words("of and for the van der bin binte al de da");
