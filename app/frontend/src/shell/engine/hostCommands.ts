import { completeDirect, probeEngineDirect, type CompletionOptions } from "./directEngine";
import type { ServerStatus } from "./engineTypes";
import { INSIDE_HOST, invokeHost } from "./hostBridge";

/** The model file check; null in developer preview, where there is no host to look. */
export function checkModel(verify = false): Promise<unknown> {
  return INSIDE_HOST ? invokeHost("model_check", { verify }) : Promise.resolve(null);
}

/** Where the host looks for the model and the engine program; null in developer preview. */
export function getEngineLocations(): Promise<unknown> {
  return INSIDE_HOST ? invokeHost("engine_locations") : Promise.resolve(null);
}

/** Starts (or adopts) the engine; in developer preview, probes the port. */
export function startEngine(): Promise<ServerStatus> {
  return INSIDE_HOST ? (invokeHost("server_start") as Promise<ServerStatus>) : probeEngineDirect();
}

/** The engine's current status; in developer preview, a probe of the port. */
export function getEngineStatus(): Promise<ServerStatus> {
  return INSIDE_HOST ? (invokeHost("server_status") as Promise<ServerStatus>) : probeEngineDirect();
}

/** One chat completion: through the host inside it, straight to the engine in developer preview. */
export async function completeLocal(system: string, user: string, opts: CompletionOptions = {}): Promise<string> {
  if (!INSIDE_HOST) return completeDirect(system, user, opts);
  try {
    return (await invokeHost("complete_local", {
      system,
      user,
      grammar: opts.grammar ?? null,
      maxTokens: opts.maxTokens ?? null,
    })) as string;
  } catch (failure) {
    // The host fails with one line of text; the pipeline wants an error carrying it unchanged.
    throw failure instanceof Error ? failure : new Error(String(failure));
  }
}

/** The native open dialog for the model file: the chosen path, or null when cancelled. */
export function chooseModelFile(): Promise<unknown> {
  return invokeHost("dialog_open_model");
}

/** Hashes a file chosen in that dialog and, only when it matches the pin, puts it in the models folder. */
export function importModel(path: string): Promise<unknown> {
  return invokeHost("model_import", { path });
}

/** How far the running import is; answered while the import itself still runs. */
export function modelImportProgress(): Promise<unknown> {
  return invokeHost("model_import_progress");
}
