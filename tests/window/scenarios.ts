// Stand-in engine scenarios the window tests share.

/** The wide sweep lists `name`; the classification calls it a person; everything else is generic. */
export function personScenario(name: string) {
  return {
    default: "generic",
    replies: [
      { match: `Term: "${name}"`, reply: "person" },
      { match: "TEXT CHUNK:\n", reply: `PERSON: ${name}` },
      { match: "DOCUMENT (already partially masked):\n", reply: "NONE" },
    ],
  };
}
