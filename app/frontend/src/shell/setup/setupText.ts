import { MODEL_FILE, MODEL_PIN } from "../../export";

/** The first-run screen's fingerprint line: 12 leading and 9 trailing digits of the pin. */
export function setupFingerprint(pin: string = MODEL_PIN, file: string = MODEL_FILE): string {
  return `${file} · sha256 ${pin.slice(0, 12)}…${pin.slice(-9)}`;
}

/** The fingerprint line of a build whose pin is still the placeholder: no digits are shown as a pin. */
export const NO_PIN_FINGERPRINT = `${MODEL_FILE} · no pin set in this build`;

/**
 * How the model file gets here: the app never fetches it. With the chooser on the screen (inside the
 * host, with a real pin) the file is brought in from there; otherwise it is placed by hand.
 */
export function bringText(chooserShown: boolean): string {
  return chooserShown
    ? "The app never downloads the model: you fetch the file yourself, and “Choose the model file…” above brings it in."
    : "The app never downloads the model: you fetch the file yourself and place it in one of the folders Settings → Engine → Model file lists.";
}
