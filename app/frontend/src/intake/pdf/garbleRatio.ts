/** Share of suspicious characters in a text: U+FFFD, private-use and control characters other than tab, LF and CR, per UTF-16 code unit. */
export function garbleRatio(text: string): number {
  if (text.length === 0) return 0;
  let suspicious = 0;
  for (const char of text) {
    const code = char.codePointAt(0) ?? 0;
    if (isSuspicious(code)) suspicious += 1;
  }
  return suspicious / text.length;
}

function isSuspicious(code: number): boolean {
  if (code === 0xfffd) return true;
  if (code >= 0xe000 && code <= 0xf8ff) return true;
  return code < 0x20 && code !== 0x09 && code !== 0x0a && code !== 0x0d;
}
