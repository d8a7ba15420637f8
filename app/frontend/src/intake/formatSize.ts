const KIB = 1024;
const MIB = 1024 * 1024;

/** Size label for the queue: whole KB (half up, at least 1) below 1 MiB, else MB with one decimal. */
export function formatSize(bytes: number): string {
  if (bytes < MIB) return `${Math.max(1, Math.round(bytes / KIB))} KB`;
  return `${(bytes / MIB).toFixed(1)} MB`;
}
