// Async iteration of ReadableStream (`for await (const chunk of stream)`, `stream.values()`), as the
// Streams standard defines it, for engines that lack it. WebKitGTK 2.50 has none, and the PDF library
// iterates its text-content and decompression streams that way.

type AnyStream = ReadableStream<unknown>;
type Reader = ReadableStreamDefaultReader<unknown>;

/** A stream class whose prototype may take the iteration methods. */
export type StreamConstructor = abstract new (...args: never[]) => object;

interface IteratorState {
  reader: Reader;
  preventCancel: boolean;
  /** The settling of the last `next()` still under way; later calls queue behind it. */
  ongoing: Promise<IteratorResult<unknown>> | null;
  finished: boolean;
}

const END = Symbol("end of iteration");
const states = new WeakMap<object, IteratorState>();

// The prototype every async iterator of the language inherits ([Symbol.asyncIterator]() returns itself).
const asyncIteratorPrototype = Object.getPrototypeOf(Object.getPrototypeOf(async function* () {}).prototype) as object;

function nextChunk(reader: Reader): Promise<unknown> {
  return reader.read().then(
    ({ value, done }) => {
      if (!done) return value;
      reader.releaseLock();
      return END;
    },
    (reason: unknown) => {
      reader.releaseLock();
      throw reason;
    },
  );
}

function stateOf(iterator: unknown, method: string): IteratorState {
  const state = typeof iterator === "object" && iterator !== null ? states.get(iterator) : undefined;
  if (!state) throw new TypeError(`ReadableStream AsyncIterator.${method} called on an object that is not one`);
  return state;
}

const iteratorPrototype = Object.create(asyncIteratorPrototype, {
  next: {
    enumerable: true,
    writable: true,
    configurable: true,
    value: function next(this: unknown): Promise<IteratorResult<unknown>> {
      let state: IteratorState;
      try {
        state = stateOf(this, "next");
      } catch (e) {
        return Promise.reject(e);
      }
      const nextSteps = (): Promise<IteratorResult<unknown>> => {
        if (state.finished) return Promise.resolve({ value: undefined, done: true });
        return nextChunk(state.reader).then(
          (chunk) => {
            state.ongoing = null;
            if (chunk === END) {
              state.finished = true;
              return { value: undefined, done: true };
            }
            return { value: chunk, done: false };
          },
          (reason: unknown) => {
            state.ongoing = null;
            state.finished = true;
            throw reason;
          },
        );
      };
      state.ongoing = state.ongoing ? state.ongoing.then(nextSteps, nextSteps) : nextSteps();
      return state.ongoing;
    },
  },
  return: {
    enumerable: true,
    writable: true,
    configurable: true,
    value: function return_(this: unknown, value?: unknown): Promise<IteratorResult<unknown>> {
      let state: IteratorState;
      try {
        state = stateOf(this, "return");
      } catch (e) {
        return Promise.reject(e);
      }
      const returnSteps = (): Promise<unknown> => {
        if (state.finished) return Promise.resolve();
        state.finished = true;
        const { reader } = state;
        if (state.preventCancel) {
          reader.releaseLock();
          return Promise.resolve();
        }
        const cancelled = reader.cancel(value);
        reader.releaseLock();
        return cancelled;
      };
      const after = state.ongoing ? state.ongoing.then(returnSteps, returnSteps) : returnSteps();
      return after.then(() => ({ value, done: true }));
    },
  },
  [Symbol.toStringTag]: { value: "ReadableStream AsyncIterator", configurable: true },
});

function values(this: AnyStream, options?: unknown): AsyncIterableIterator<unknown> {
  if (options !== undefined && options !== null && typeof options !== "object" && typeof options !== "function") {
    throw new TypeError("ReadableStream.values: options must be an object");
  }
  const preventCancel = Boolean((options as { preventCancel?: unknown } | null | undefined)?.preventCancel);
  // Throws a TypeError, as the standard asks, when the stream is already locked.
  const reader = this.getReader();
  const iterator = Object.create(iteratorPrototype) as AsyncIterableIterator<unknown>;
  states.set(iterator, { reader, preventCancel, ongoing: null, finished: false });
  return iterator;
}

/**
 * Gives `Stream.prototype` (by default the global ReadableStream's) `values()` and
 * `[Symbol.asyncIterator]` when it has no async iterator of its own; an engine's own is kept.
 * Answers whether it added them.
 */
export function installStreamAsyncIteration(Stream: StreamConstructor | undefined = globalThis.ReadableStream): boolean {
  if (typeof Stream !== "function") return false;
  const proto = Stream.prototype as Record<PropertyKey, unknown>;
  if (typeof proto[Symbol.asyncIterator] === "function") return false;
  const method = typeof proto.values === "function" ? proto.values : values;
  if (method === values) Object.defineProperty(proto, "values", { value: values, writable: true, enumerable: true, configurable: true });
  Object.defineProperty(proto, Symbol.asyncIterator, { value: method, writable: true, enumerable: false, configurable: true });
  return true;
}
