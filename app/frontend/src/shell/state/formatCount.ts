const formats = new Map<string, Intl.NumberFormat>();

/** Counts in the reader's digit grouping. One formatter per locale: making one costs more than a whole screen's counts. */
export function formatCount(n: number, locale?: string): string {
  const id = locale ?? "";
  let format = formats.get(id);
  if (!format) {
    format = new Intl.NumberFormat(locale);
    formats.set(id, format);
  }
  return format.format(n);
}
