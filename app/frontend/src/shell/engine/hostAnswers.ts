// The host's answers about the model file and the engine program, read defensively: anything that
// does not have the expected shape counts as no answer.
import type { Verdict } from "./engineTypes";

/** What `model_check` answers. */
export interface ModelCheck {
  found: boolean;
  path: string | null;
  verdict: Verdict | { state: string };
  searched: string[];
}

/** What `engine_locations` answers. */
export interface EngineLocations {
  port: number;
  /** Path of the engine program, or null when none was found. */
  found: string | null;
  looked: string[];
}

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;

const strings = (value: unknown): string[] => (Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : []);

function readVerdict(value: unknown): ModelCheck["verdict"] {
  if (!isObject(value) || typeof value.state !== "string") return { state: "unchecked" };
  switch (value.state) {
    case "mismatch":
      return typeof value.found === "string" ? { state: "mismatch", found: value.found } : { state: "unchecked" };
    case "unreadable":
      return { state: "unreadable", error: typeof value.error === "string" ? value.error : "" };
    default:
      return { state: value.state };
  }
}

/** A `model_check` answer, or null for anything that is not one. */
export function readModelCheck(answer: unknown): ModelCheck | null {
  if (!isObject(answer) || typeof answer.found !== "boolean") return null;
  return {
    found: answer.found,
    path: typeof answer.path === "string" && answer.path !== "" ? answer.path : null,
    verdict: readVerdict(answer.verdict),
    searched: strings(answer.searched),
  };
}

/** An `engine_locations` answer, or null for anything that is not one. */
export function readEngineLocations(answer: unknown): EngineLocations | null {
  if (!isObject(answer) || !Array.isArray(answer.looked)) return null;
  return {
    port: typeof answer.port === "number" ? answer.port : 0,
    found: typeof answer.found === "string" && answer.found !== "" ? answer.found : null,
    looked: strings(answer.looked),
  };
}

/** The two questions the settings screen asks the host when it opens. */
export interface EngineQuestions {
  checkModel(verify: boolean): Promise<unknown>;
  getEngineLocations(): Promise<unknown>;
}

export interface EngineAnswers {
  model(answer: ModelCheck | null): void;
  locations(answer: EngineLocations | null): void;
}

function ask(question: () => Promise<unknown>): Promise<unknown> {
  try {
    return question();
  } catch (failure) {
    return Promise.reject(failure);
  }
}

/**
 * Asks both questions at once; each answer fills its own rows as it comes. A failed call counts as
 * no answer. Returns the close function: answers arriving after it are dropped.
 */
export function askEngineFacts(questions: EngineQuestions, answers: EngineAnswers): () => void {
  let open = true;
  const model = ask(() => questions.checkModel(true));
  const locations = ask(() => questions.getEngineLocations());
  void model.then(readModelCheck, () => null).then((answer) => open && answers.model(answer));
  void locations.then(readEngineLocations, () => null).then((answer) => open && answers.locations(answer));
  return () => {
    open = false;
  };
}
