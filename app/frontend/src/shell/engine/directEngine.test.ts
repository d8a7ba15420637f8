import { describe, expect, it } from "vitest";
import { CUT_OFF_MESSAGE, NOT_JSON_MESSAGE, NO_CHOICE_MESSAGE, completeDirect, probeEngineDirect } from "./directEngine";
import { settleReply } from "./hostBridge";
import { engineWording } from "./engineWording";

/** A fetch that records what it was asked and answers with the given response (or throws it). */
function recordingFetch(answer: Response | Error) {
  const seen: { url: string; init?: RequestInit }[] = [];
  const impl = (async (url: string, init?: RequestInit) => {
    seen.push({ url, init });
    if (answer instanceof Error) throw answer;
    return answer;
  }) as unknown as typeof fetch;
  return { impl, seen };
}

const json = (body: unknown, status = 200) => new Response(JSON.stringify(body), { status });

describe("completeDirect", () => {
  it.each<[string, Parameters<typeof completeDirect>[2], Record<string, unknown>]>([
    ["no options", {}, { max_tokens: 400 }],
    ["a budget of 1 and a grammar", { maxTokens: 1, grammar: "root ::= \"A\"" }, { max_tokens: 1, grammar: "root ::= \"A\"" }],
    ["an empty grammar is left out", { grammar: "" }, { max_tokens: 400 }],
    ["null options mean not given", { grammar: null, maxTokens: null }, { max_tokens: 400 }],
  ])("%s: posts the chat body", async (_label, opts, expected) => {
    const { impl, seen } = recordingFetch(json({ choices: [{ message: { content: "reply" } }] }));
    expect(await completeDirect("sys", "usr", opts, impl)).toBe("reply");
    expect(seen[0].url).toBe("http://127.0.0.1:49331/v1/chat/completions");
    expect(seen[0].init?.method).toBe("POST");
    expect(new Headers(seen[0].init?.headers).get("content-type")).toBe("application/json");
    expect(JSON.parse(String(seen[0].init?.body))).toEqual({
      messages: [
        { role: "system", content: "sys" },
        { role: "user", content: "usr" },
      ],
      temperature: 0,
      stream: false,
      ...expected,
    });
  });

  it.each([
    [{ choices: [{ message: { content: null } }] }, ""],
    [{ choices: [{ finish_reason: "stop", message: {} }] }, ""],
    [{ choices: [{ finish_reason: "stop", message: { content: "[\"Ada\"]" } }] }, "[\"Ada\"]"],
  ])("a choice's content, or the empty string without one: %j", async (body, reply) => {
    expect(await completeDirect("s", "u", {}, recordingFetch(json(body)).impl)).toBe(reply);
  });

  it.each<[unknown, string]>([
    [{ choices: [{ finish_reason: "length", message: { content: "[\"Alexandra" } }] }, CUT_OFF_MESSAGE],
    [{ choices: [{ finish_reason: "length", message: { content: "" } }] }, CUT_OFF_MESSAGE],
    [{ choices: [] }, NO_CHOICE_MESSAGE],
    [{}, NO_CHOICE_MESSAGE],
    [{ choices: ["x"] }, NO_CHOICE_MESSAGE],
    [null, NO_CHOICE_MESSAGE],
  ])("an answer cut off or without a choice fails like the host's: %j", async (body, message) => {
    await expect(completeDirect("s", "u", {}, recordingFetch(json(body)).impl)).rejects.toThrow(message);
  });

  it("fails with the numeric status alone", async () => {
    await expect(completeDirect("s", "u", {}, recordingFetch(new Response("x", { status: 500 })).impl)).rejects.toThrow(
      /^local model http 500$/,
    );
  });

  it.each(['"Jane Doe, SSN 078-05-1120"…', "Jane Doe, SSN 078-05-1120", '{"choices":[{"message":{"content":"Jane Doe'])(
    "an answer that is not JSON fails without a word of it: %s",
    async (body) => {
      const failure = await completeDirect("s", "u", {}, recordingFetch(new Response(body)).impl).catch((e: Error) => e);
      expect(failure).toBeInstanceOf(Error);
      expect((failure as Error).message).toBe(NOT_JSON_MESSAGE);
    },
  );
});

describe("probeEngineDirect", () => {
  it.each<[Response | Error, boolean]>([
    [new Response("{}", { status: 200 }), true],
    [new Response("loading", { status: 503 }), false],
    [new TypeError("Failed to fetch"), false],
  ])("answer %#: healthy %s, never fails", async (answer, healthy) => {
    const { impl, seen } = recordingFetch(answer);
    expect(await probeEngineDirect(impl)).toEqual({ running: false, healthy, port: 49331, adopted: healthy, model: { state: "unchecked" } });
    expect(seen[0].url).toBe("http://127.0.0.1:49331/health");
  });
});

describe("settleReply", () => {
  it("resolves the value, null for a command that returns nothing", () => {
    expect(settleReply('{"ok":true,"value":{"found":true}}')).toEqual({ found: true });
    expect(settleReply('{"ok":true,"value":null}')).toBeNull();
  });

  it.each([['{"ok":false,"error":"write /x: refused"}', "write /x: refused"], ['{"ok":false,"error":{"kind":"nomodel"}}', { kind: "nomodel" }]])(
    "rejects with the error value unchanged: %s",
    (reply, error) => {
      expect(() => settleReply(reply)).toThrow();
      try {
        settleReply(reply);
      } catch (thrown) {
        expect(thrown).toEqual(error);
      }
    },
  );
});

describe("engineWording", () => {
  it.each([
    ["checking", true, "Checking engine…", "amber"],
    ["starting", true, "Engine starting…", "amber"],
    ["starting", false, "Looking for the engine…", "amber"],
    ["ready", true, "Engine ready · 127.0.0.1", "go"],
    ["adopted", false, "Engine ready · 127.0.0.1 (yours)", "go"],
    ["offline", true, "Engine offline", "amber"],
    ["nomodel", true, "Model not found", "red"],
    ["nobinary", true, "No engine installed", "red"],
    ["refused", true, "Model refused — hash mismatch", "red"],
  ] as const)("%s (inside host %s) reads %j", (status, insideHost, rail, tone) => {
    expect(engineWording(status, insideHost, true)).toMatchObject({ rail, tone });
  });

  it("blames the build, not the user's file, when the build's pin was never set", () => {
    const refused = engineWording("refused", true, false);
    expect(refused.rail).toBe("Model refused — no pin in this build");
    for (const text of [refused.rail, refused.drop, refused.settings]) expect(text).not.toMatch(/not the pinned one|does not match/);
    // Only the refusal depends on the pin.
    expect(engineWording("nomodel", true, false)).toEqual(engineWording("nomodel", true, true));
  });

  it("words offline differently in developer preview", () => {
    expect(engineWording("offline", true).drop).toBe(
      "The local engine didn’t come up — only the fixed rules run. Documents open for review with what they find.",
    );
    expect(engineWording("offline", false)).toEqual({
      rail: "Engine offline",
      drop: "The local engine isn’t running — only the fixed rules run. Documents open for review with what they find.",
      settings: "Not running (developer preview — start the local model server, then Retry)",
      tone: "amber",
    });
  });
});
