/** Below this code point every character is its own composed form, and none joins the one before it. */
const FIRST_COMBINING = 0x300;
/** Text is normalised in pieces of about this many characters. */
const PIECE = 1 << 20;

/**
 * `text` in Unicode's composed form (NFC), the same as `text.normalize("NFC")`, worked out piece by
 * piece: normalising a long text at once makes a UTF-16 copy of the whole of it, and a document's
 * text can run to tens of millions of characters. A piece ends just before a character below U+0300:
 * such a character never combines with what comes before it, so the pieces normalise apart. A piece
 * without any character from U+0300 up is already composed and is left as it is; when no piece
 * changes, `text` itself is returned.
 */
export function toNfc(text: string): string {
  if (text.length <= PIECE) return text.normalize("NFC");
  const pieces: string[] = [];
  let changed = false;
  for (let start = 0; start < text.length; ) {
    const end = pieceEnd(text, start);
    const piece = text.slice(start, end);
    const normal = mayNeedComposing(text, start, end) ? piece.normalize("NFC") : piece;
    if (normal !== piece) changed = true;
    pieces.push(normal);
    start = end;
  }
  return changed ? pieces.join("") : text;
}

// The end of the piece from `start`: at least PIECE characters on, before a character below U+0300.
function pieceEnd(text: string, start: number): number {
  let end = Math.min(start + PIECE, text.length);
  while (end < text.length && text.charCodeAt(end) >= FIRST_COMBINING) end += 1;
  return end;
}

function mayNeedComposing(text: string, start: number, end: number): boolean {
  for (let i = start; i < end; i++) if (text.charCodeAt(i) >= FIRST_COMBINING) return true;
  return false;
}
