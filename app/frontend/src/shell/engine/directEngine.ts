import { ENGINE_HOST, ENGINE_PORT, type ServerStatus } from "./engineTypes";

const ENGINE_ORIGIN = `http://${ENGINE_HOST}:${ENGINE_PORT}`;

/** Developer preview: asks the engine port for its health directly. Never fails. */
export async function probeEngineDirect(fetchImpl: typeof fetch = fetch): Promise<ServerStatus> {
  let healthy = false;
  try {
    const answer = await fetchImpl(`${ENGINE_ORIGIN}/health`);
    healthy = answer.status >= 200 && answer.status <= 299;
  } catch {
    healthy = false;
  }
  return { running: false, healthy, port: ENGINE_PORT, adopted: healthy, model: { state: "unchecked" } };
}

export interface CompletionOptions {
  grammar?: string | null;
  maxTokens?: number | null;
}

/** Developer preview: one chat completion posted straight to the engine, with no time limit. */
export async function completeDirect(
  system: string,
  user: string,
  opts: CompletionOptions = {},
  fetchImpl: typeof fetch = fetch,
): Promise<string> {
  const body: Record<string, unknown> = {
    messages: [
      { role: "system", content: system },
      { role: "user", content: user },
    ],
    temperature: 0,
    max_tokens: opts.maxTokens ?? 400,
    stream: false,
  };
  if (typeof opts.grammar === "string" && opts.grammar !== "") body.grammar = opts.grammar;
  const answer = await fetchImpl(`${ENGINE_ORIGIN}/v1/chat/completions`, {
    method: "POST",
    headers: { "content-type": "application/json" },
    body: JSON.stringify(body),
  });
  if (answer.status < 200 || answer.status > 299) throw new Error(`local model http ${answer.status}`);
  const text = await answer.text();
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    // The parser's message quotes the answer, which may hold the document the model was shown.
    throw new Error(NOT_JSON_MESSAGE);
  }
  return replyOf(parsed);
}

/** The host's texts for an answer that is not a usable reply, so both forms fail alike. */
export const CUT_OFF_MESSAGE = "bad model response: the answer was cut off at the token limit";
export const NO_CHOICE_MESSAGE = "bad model response: the answer holds no choices";
export const NOT_JSON_MESSAGE = "bad model response: the answer is not JSON";

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * `choices[0].message.content` of an engine's answer. No choice at all is not "nothing found", and
 * an answer stopped by the token budget may end inside a name: both fail, so the pass is incomplete.
 */
function replyOf(parsed: unknown): string {
  const choices = isRecord(parsed) ? parsed.choices : undefined;
  if (!Array.isArray(choices) || choices.length === 0 || !isRecord(choices[0])) throw new Error(NO_CHOICE_MESSAGE);
  const first = choices[0];
  if (first.finish_reason === "length") throw new Error(CUT_OFF_MESSAGE);
  const content = isRecord(first.message) ? first.message.content : undefined;
  return (content ?? "") as string;
}
