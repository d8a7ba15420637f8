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
  const parsed = (await answer.json()) as { choices?: { message?: { content?: unknown } }[] } | null;
  const content = parsed?.choices?.[0]?.message?.content;
  return (content ?? "") as string;
}
