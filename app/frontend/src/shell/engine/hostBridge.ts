// The page side of the host's command bridge. The host registers a script message handler named
// "velmora" that answers each posted {cmd, args} with a JSON text: {"ok":true,"value":…} on success,
// {"ok":false,"error":…} on failure (a string, or a record for server_start).

interface ReplyingHandler {
  postMessage(message: unknown): Promise<unknown>;
}

function findHandler(): ReplyingHandler | undefined {
  const handler = (globalThis as { webkit?: { messageHandlers?: Record<string, ReplyingHandler | undefined> } }).webkit
    ?.messageHandlers?.velmora;
  return handler && typeof handler.postMessage === "function" ? handler : undefined;
}

const handler = findHandler();

/** True when the page runs inside the host (the bridge exists at load); false in developer preview. */
export const INSIDE_HOST: boolean = handler !== undefined;

/** Parses the host's reply text into the command's result, or throws its error value unchanged. */
export function settleReply(reply: unknown): unknown {
  type Reply = { ok?: boolean; value?: unknown; error?: unknown };
  const parsed = (typeof reply === "string" ? JSON.parse(reply) : reply) as Reply | null;
  if (parsed && typeof parsed === "object" && "ok" in parsed) {
    if (parsed.ok) return parsed.value ?? null;
    throw parsed.error;
  }
  throw `bridge: unexpected reply ${JSON.stringify(reply)}`;
}

/** Calls a host command; resolves with its result, rejects with its error value. */
export async function invokeHost(command: string, args: Record<string, unknown> = {}): Promise<unknown> {
  if (!handler) throw "bridge: not running inside the host";
  return settleReply(await handler.postMessage({ cmd: command, args }));
}
