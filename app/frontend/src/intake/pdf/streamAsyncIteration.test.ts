import { describe, expect, it } from "vitest";
import { installStreamAsyncIteration } from "./streamAsyncIteration";

// A ReadableStream class without async iteration, as in an engine that lacks it: the inherited
// methods are hidden, so installing gives it the polyfill's own.
function bareStreamClass(): typeof ReadableStream {
  class Bare<R> extends ReadableStream<R> {}
  for (const key of ["values", Symbol.asyncIterator]) {
    Object.defineProperty(Bare.prototype, key, { value: undefined, writable: true, configurable: true });
  }
  return Bare as typeof ReadableStream;
}

const Polyfilled = bareStreamClass();
const installed = installStreamAsyncIteration(Polyfilled);

type Iterable = ReadableStream<number> & { values(options?: { preventCancel?: boolean }): AsyncIterableIterator<number> } & AsyncIterable<number>;

/** A stream of `chunks` that records how it was cancelled, and can be told to fail after them. */
function source(Stream: typeof ReadableStream, chunks: number[], failWith?: Error) {
  const cancelled: unknown[] = [];
  let i = 0;
  const stream = new Stream<number>({
    pull(controller) {
      if (i < chunks.length) controller.enqueue(chunks[i++]);
      else if (failWith) controller.error(failWith);
      else controller.close();
    },
    cancel(reason) {
      cancelled.push(reason);
    },
  }) as Iterable;
  return { stream, cancelled };
}

async function rest(stream: ReadableStream<number>): Promise<number[]> {
  const reader = stream.getReader();
  const out: number[] = [];
  for (let r = await reader.read(); !r.done; r = await reader.read()) out.push(r.value);
  return out;
}

it("installs on a stream class without async iteration, and keeps an engine's own", () => {
  expect(installed).toBe(true);
  const proto = Polyfilled.prototype as unknown as Record<PropertyKey, unknown>;
  expect(typeof proto.values).toBe("function");
  expect(proto[Symbol.asyncIterator]).toBe(proto.values);
  expect(proto.values).not.toBe((ReadableStream.prototype as unknown as Record<string, unknown>).values);
  expect(Object.getOwnPropertyDescriptor(proto, Symbol.asyncIterator)?.enumerable).toBe(false);

  const native = (ReadableStream.prototype as unknown as Record<PropertyKey, unknown>)[Symbol.asyncIterator];
  expect(installStreamAsyncIteration(ReadableStream)).toBe(false);
  expect((ReadableStream.prototype as unknown as Record<PropertyKey, unknown>)[Symbol.asyncIterator]).toBe(native);
  expect(installStreamAsyncIteration(Polyfilled)).toBe(false);
});

// Every behaviour is checked on the engine's own iteration (node's) and on the polyfill, which must agree.
describe.each([
  ["the engine's own iteration", ReadableStream],
  ["the polyfill", Polyfilled],
])("%s", (_, Stream) => {
  it("yields every chunk in order, then ends and releases the stream", async () => {
    const { stream, cancelled } = source(Stream, [1, 2, 3]);
    const seen: number[] = [];
    for await (const chunk of stream) seen.push(chunk);
    expect(seen).toEqual([1, 2, 3]);
    expect(stream.locked).toBe(false);
    expect(cancelled).toEqual([]);
  });

  it("cancels the stream when the loop is left early, unless told not to", async () => {
    const left = source(Stream, [1, 2, 3]);
    for await (const chunk of left.stream) if (chunk === 1) break;
    expect(left.cancelled).toEqual([undefined]);
    expect(left.stream.locked).toBe(false);

    const kept = source(Stream, [1, 2, 3]);
    for await (const chunk of kept.stream.values({ preventCancel: true })) if (chunk === 1) break;
    expect(kept.cancelled).toEqual([]);
    expect(kept.stream.locked).toBe(false);
    expect(await rest(kept.stream)).toEqual([2, 3]);
  });

  it("passes the reason given to return() on to the stream's cancel", async () => {
    const { stream, cancelled } = source(Stream, [1, 2]);
    const iterator = stream.values();
    expect(await iterator.next()).toEqual({ value: 1, done: false });
    expect(await iterator.return!("stop")).toEqual({ value: "stop", done: true });
    expect(cancelled).toEqual(["stop"]);
    expect(await iterator.next()).toEqual({ value: undefined, done: true });
  });

  it("rejects with the stream's error and releases it", async () => {
    const failure = new Error("broken stream");
    const { stream } = source(Stream, [1], failure);
    const seen: number[] = [];
    await expect(
      (async () => {
        for await (const chunk of stream) seen.push(chunk);
      })(),
    ).rejects.toBe(failure);
    expect(seen).toEqual([1]);
    expect(stream.locked).toBe(false);
  });

  it("answers calls made before the previous one settled in order, and stays ended", async () => {
    const { stream, cancelled } = source(Stream, [1, 2]);
    const iterator = stream.values();
    const results = await Promise.all([iterator.next(), iterator.next(), iterator.next(), iterator.return!("late")]);
    expect(results).toEqual([
      { value: 1, done: false },
      { value: 2, done: false },
      { value: undefined, done: true },
      { value: "late", done: true },
    ]);
    // Ended by the stream itself, so return() had nothing left to cancel.
    expect(cancelled).toEqual([]);
  });

  it("refuses a stream that is already locked", () => {
    const { stream } = source(Stream, [1]);
    stream.getReader();
    expect(() => stream.values()).toThrow(TypeError);
  });
});
