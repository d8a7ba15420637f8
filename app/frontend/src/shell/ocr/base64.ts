// Bytes as base64 text: how a page image travels through the bridge's text messages.

type WithToBase64 = Uint8Array & { toBase64?: () => string };

/** Standard base64 with padding; the engine's own encoder when it has one. */
export function toBase64(bytes: Uint8Array): string {
  const native = (bytes as WithToBase64).toBase64;
  if (typeof native === "function") return native.call(bytes);
  let binary = "";
  // In slices, so no call gets more arguments than the engine allows.
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary);
}
