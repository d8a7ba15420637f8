/** The host's judgement of the model file. */
export type Verdict =
  | { state: "unchecked" }
  | { state: "verified" }
  | { state: "mismatch"; found: string }
  | { state: "unreadable"; error: string };

/** What `server_status` and `server_start` answer. */
export interface ServerStatus {
  running: boolean;
  healthy: boolean;
  port: number;
  adopted: boolean;
  model: Verdict;
}

/** Why no engine could be had: the host's start failures plus the interface's "unreachable". */
export type EngineFailure =
  | { kind: "nobinary"; [field: string]: unknown }
  | { kind: "nomodel"; [field: string]: unknown }
  | { kind: "refused"; [field: string]: unknown }
  | { kind: "spawn"; error: string; [field: string]: unknown }
  | { kind: "unreachable"; error: string };

/** What `ensureEngine` answers. */
export type EngineReady = { ok: true; adopted: boolean; model: Verdict } | { ok: false; error: EngineFailure };

export type EngineStatus = "checking" | "starting" | "ready" | "adopted" | "offline" | "nomodel" | "nobinary" | "refused";

export const ENGINE_HOST = "127.0.0.1";
export const ENGINE_PORT = 49331;
