// Reads one XML part as it is inflated: each piece of bytes is decoded, checked and scanned, and only
// the piece in hand (with a tag or comment that runs past its end) is held, never the whole part.
import { WellFormedCheck } from "./wellFormedCheck";
import { XmlParseError, XmlScanner, type XmlHandler } from "./xmlScan";

/**
 * Text decoded before the check and the scan go over it: enough that each round costs little, and
 * small enough that the strings of one round are young garbage the engine frees at once (a string of
 * more than about 128 KiB lives until the next full collection, so that a round of a megabyte each
 * would let a whole part's worth of spent text pile up).
 */
export const XML_WINDOW = 1 << 15;

/**
 * Decodes the bytes as UTF-8, whatever the part's declaration says (malformed bytes become U+FFFD, a
 * leading byte-order mark is dropped), checks the text for well-formedness and scans it, reporting to
 * `handler`. Resolves to whether the part is well-formed; the handler has then seen every tag and
 * text of a well-formed part, and of a malformed one whatever came before the fault was found. Fails
 * with the failure of the bytes' source, or `XmlParseError` for nesting deeper than the scan allows
 * (once the source has given all its bytes, so that a part too large to inflate is refused as such).
 * `window`, the text gathered before each round, is for tests that cut the text finely.
 */
export async function readXmlPart(chunks: AsyncIterable<Uint8Array>, handler?: XmlHandler, window = XML_WINDOW): Promise<boolean> {
  const decoder = new TextDecoder("utf-8");
  const check = new WellFormedCheck();
  const scanner = new XmlScanner(handler);
  // The text not yet both checked and scanned, from position `base` of the part, and what came after it.
  let held = "";
  let base = 0;
  let checked = 0;
  let scanned = 0;
  let pending: string[] = [];
  let pendingLength = 0;

  const round = (final: boolean) => {
    const text = pending.length === 0 ? held : held + pending.join("");
    pending = [];
    pendingLength = 0;
    checked = check.feed(text, base, checked - base, final);
    // A malformed part gives no items: the handler need not see the rest.
    if (check.failed) scanner.detach();
    scanned = scanner.feed(text, base, scanned - base, final);
    const keep = Math.min(checked, scanned);
    held = text.slice(keep - base);
    base = keep;
  };

  let deepError: XmlParseError | undefined;
  for await (const bytes of chunks) {
    if (deepError) continue;
    const piece = decoder.decode(bytes, { stream: true });
    pending.push(piece);
    pendingLength += piece.length;
    // A tag longer than the window waits for as much text again as it holds, so that it is scanned
    // anew only a few times, not once per piece.
    if (pendingLength < Math.max(window, held.length)) continue;
    try {
      round(false);
    } catch (err) {
      if (!(err instanceof XmlParseError)) throw err;
      deepError = err;
      pending = [];
      held = "";
    }
  }
  if (deepError) throw deepError;
  pending.push(decoder.decode());
  round(true);
  return check.wellFormed;
}
