/** Counts the pieces of a text between runs of ECMAScript white space; null or undefined count as empty. */
export function countWords(text: string | null | undefined): number {
  if (!text) return 0;
  const word = /\S+/g;
  let count = 0;
  while (word.exec(text) !== null) count += 1;
  return count;
}
