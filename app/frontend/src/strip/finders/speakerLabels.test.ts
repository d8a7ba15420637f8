import { describe, expect, it } from "vitest";
import { findSpeakerLabels } from "./speakerLabels";
import { foundTexts } from "./testing";

const speakers = (text: string) => foundTexts(findSpeakerLabels, text);

describe("findSpeakerLabels", () => {
  it.each([
    ["a role word before the name", "Agent Tomasz: Hello, how can I help?", ["Tomasz"]],
    ["a name in brackets after the role", "[09:41] Agent (Priyanka): Good morning", ["Priyanka"]],
    ["a message time before the name", "[12/08/2025, 08:14] Gerrit Jacobs: Morning all", ["Gerrit Jacobs"]],
    ["a label opening two lines", "Thandiwe: I can\nThandiwe: Delivered", ["Thandiwe", "Thandiwe"]],
  ])("finds %s", (_, text, expected) => {
    expect(speakers(text)).toEqual(expected);
  });

  it.each([
    ["a role alone", "Customer: hi my router\nCustomer: yes\nAgent: thanks"],
    ["a form's labels, even repeated", "Subject: Re\nDate: today\nSubject: again"],
    ["a once-used label without a sign", "Johan: the forklift leaks"],
    ["a time of day", "Meeting at 10:30: agenda"],
    ["minutes' action labels", "Action: send it\nAction: book it"],
  ])("leaves %s", (_, text) => {
    expect(speakers(text)).toEqual([]);
  });
});
