import { useRef } from "react";

/**
 * `value`, or the value given before when `same` holds between the two. A memo that reads only what
 * `same` compares then keeps its result across renders that changed something else.
 */
export function useStable<T>(value: T, same: (before: T, now: T) => boolean): T {
  const kept = useRef(value);
  if (kept.current !== value && !same(kept.current, value)) kept.current = value;
  return kept.current;
}
