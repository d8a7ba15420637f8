/** Version texts and names that the receipt, the manifest and the model line print. */
export const PRODUCT_NAME = "Velmora Redact";
export const APP_VERSION = "v0.1.0";
export const ENGINE_LABEL = "v1.0 (cb3627c)";
export const MODEL_FILE = "gemma-4-E2B_q4_0-it.gguf";
/** The pinned model fingerprint: the same build setting the host's model gate checks. */
export const MODEL_PIN: string = __MODEL_PIN__;
/** What config/model.pin holds until a release sets the digest published with the model file. */
export const PLACEHOLDER_PIN = "0".repeat(64);
/** Whether this build's pin is a real digest; a build with the placeholder can verify no file. */
export const PIN_SET: boolean = MODEL_PIN !== PLACEHOLDER_PIN;
export const ARCHIVE_FOLDER = "redacted";
export const MANIFEST_NAME = "MANIFEST.txt";
