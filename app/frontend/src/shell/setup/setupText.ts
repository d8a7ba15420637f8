import { MODEL_FILE, MODEL_PIN } from "../../export";

/** The first-run screen's fingerprint line: 12 leading and 9 trailing digits of the pin. */
export function setupFingerprint(pin: string = MODEL_PIN, file: string = MODEL_FILE): string {
  return `${file} · sha256 ${pin.slice(0, 12)}…${pin.slice(-9)}`;
}

/** The fingerprint line of a build whose pin is still the placeholder: no digits are shown as a pin. */
export const NO_PIN_FINGERPRINT = `${MODEL_FILE} · no pin set in this build`;
