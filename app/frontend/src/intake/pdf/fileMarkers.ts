/** How many PDF headers and end-of-file markers the raw bytes hold. */
export interface FileMarkers {
  headers: number;
  eofMarkers: number;
}

const PERCENT = 0x25;
const DIGIT_0 = 0x30;
const DIGIT_9 = 0x39;
const HEADER = [PERCENT, 0x50, 0x44, 0x46, 0x2d]; // "%PDF-"
const EOF_MARKER = [PERCENT, PERCENT, 0x45, 0x4f, 0x46]; // "%%EOF"

/** Counts non-overlapping "%PDF-<digit>.<digit>" headers and "%%EOF" markers anywhere in the bytes. */
export function countFileMarkers(bytes: Uint8Array): FileMarkers {
  let headers = 0;
  let eofMarkers = 0;
  let i = 0;
  while (i < bytes.length) {
    if (bytes[i] !== PERCENT) {
      i += 1;
    } else if (matchesAt(bytes, i, HEADER) && isDigit(bytes[i + 5]) && bytes[i + 6] === 0x2e && isDigit(bytes[i + 7])) {
      headers += 1;
      i += 8;
    } else if (matchesAt(bytes, i, EOF_MARKER)) {
      eofMarkers += 1;
      i += EOF_MARKER.length;
    } else {
      i += 1;
    }
  }
  return { headers, eofMarkers };
}

function matchesAt(bytes: Uint8Array, at: number, pattern: readonly number[]): boolean {
  if (at + pattern.length > bytes.length) return false;
  return pattern.every((byte, k) => bytes[at + k] === byte);
}

function isDigit(byte: number | undefined): boolean {
  return byte !== undefined && byte >= DIGIT_0 && byte <= DIGIT_9;
}
