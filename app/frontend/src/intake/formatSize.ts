const KIB = 1024;
const MIB = 1024 * 1024;

/**
 * Size label for the queue: bytes below 1 KiB (a lock file's 162 bytes are not "1 KB"), whole KB
 * (half up) below 1 MiB, else MB with one decimal.
 */
export function formatSize(bytes: number): string {
  if (bytes < KIB) return `${bytes} ${bytes === 1 ? "byte" : "bytes"}`;
  if (bytes < MIB) return `${Math.round(bytes / KIB)} KB`;
  return `${(bytes / MIB).toFixed(1)} MB`;
}
