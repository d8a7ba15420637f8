import { PdfPasswordRequired } from "./passwordRequired";
import type { PdfWalk } from "../walkTypes";

/** Asks the walk worker to read one PDF; `walk` tells the answers of overlapping requests apart. */
export interface WalkRequest {
  walk: number;
  bytes: Uint8Array;
}

/** Why a walk failed, as it crosses between threads (an error object loses its class on the way). */
export interface WalkFailure {
  name: string;
  message: string;
}

/** The walk worker's answer to one request: the walk, or why it failed; before it, each page reached. */
export type WalkReply =
  | { walk: number; result: PdfWalk }
  | { walk: number; failure: WalkFailure }
  | { walk: number; page: number; pages: number };

/** Whether a message on the worker's port is one of ours (the PDF library talks on the same port). */
export function isWalkMessage<T extends WalkRequest | WalkReply>(data: unknown): data is T {
  return typeof data === "object" && data !== null && typeof (data as { walk?: unknown }).walk === "number";
}

/** A walk's failure in the form that crosses threads: its name and its words. */
export function walkFailure(error: unknown): WalkFailure {
  if (error instanceof Error) return { name: error.name, message: error.message };
  return { name: "Error", message: String(error) };
}

/** The failure as the page's callers know it: a password refusal is its own class again. */
export function failureError(failure: WalkFailure): Error {
  if (failure.name === "PdfPasswordRequired") return new PdfPasswordRequired();
  const error = new Error(failure.message);
  error.name = failure.name;
  return error;
}
