// Imported for its effect: the realm that loads this module can iterate ReadableStreams with `for await`.
import { installStreamAsyncIteration } from "./streamAsyncIteration";

installStreamAsyncIteration();
