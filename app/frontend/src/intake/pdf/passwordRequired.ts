/** The PDF asks for a password to open; nothing of it can be read without one. */
export class PdfPasswordRequired extends Error {
  override name = "PdfPasswordRequired";
  constructor() {
    super("the PDF needs a password to open");
  }
}

/** Whether a failure of the PDF library is its refusal to open without a password. */
export function isPasswordFailure(error: unknown): boolean {
  // The library rebuilds its worker's errors on this side under their own names.
  return error instanceof Error && error.name === "PasswordException";
}
