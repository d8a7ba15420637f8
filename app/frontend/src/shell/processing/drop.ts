import type { DroppedFiles } from "../../intake/collectDroppedFiles";
import { dropFailuresToast, dropWalkFailedToast, failureMessage } from "./statusLabels";

/**
 * Expands a drop and hands its files on as one batch; entries that could not be read are reported in
 * one toast, and a walk that fails altogether in another, adding nothing.
 */
export async function takeDrop<F>(
  walk: () => Promise<DroppedFiles<F>>,
  processFiles: (files: F[]) => Promise<void>,
  toast: (message: string) => void,
  locale?: string,
): Promise<void> {
  let found: DroppedFiles<F>;
  try {
    found = await walk();
  } catch (error) {
    toast(dropWalkFailedToast(failureMessage(error)));
    return;
  }
  if (found.failures.length > 0) toast(dropFailuresToast(found.failures, locale));
  if (found.files.length > 0) await processFiles(found.files);
}
