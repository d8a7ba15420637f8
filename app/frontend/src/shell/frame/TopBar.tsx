import type { Step } from "../state/shellState";
import { CheckIcon } from "./icons";
import "./TopBar.css";

const STEPS: { step: Step; label: string }[] = [
  { step: 1, label: "Drop" },
  { step: 2, label: "Review" },
  { step: 3, label: "Export" },
];

export interface TopBarProps {
  showSteps: boolean;
  step: Step;
  unlocked: Step;
  networkOpen: boolean;
  onStep(step: Step): void;
  onToggleNetwork(): void;
}

export function TopBar(props: TopBarProps) {
  return (
    <header className="topbar">
      <ol className={`stepbar${props.showSteps ? "" : " is-hidden"}`} aria-label="Steps" aria-hidden={!props.showSteps || undefined}>
        {STEPS.map(({ step, label }) => {
          const look = step < props.step ? "done" : step === props.step ? "active" : step > props.unlocked ? "locked" : "open";
          return (
            <li key={step} className={`step is-${look}`}>
              <button
                type="button"
                disabled={look === "locked"}
                aria-current={look === "active" ? "step" : undefined}
                tabIndex={props.showSteps ? undefined : -1}
                onClick={() => props.onStep(step)}
              >
                <span className="step-ring" aria-hidden="true">
                  {look === "done" ? <CheckIcon /> : look === "active" ? <span className="step-dot" /> : null}
                </span>
                {label}
              </button>
            </li>
          );
        })}
      </ol>
      <button
        type="button"
        className="net-pill"
        aria-expanded={props.networkOpen}
        aria-controls="network-panel"
        onClick={(event) => {
          // The window-wide outside-click close must not see this click as outside the panel.
          event.nativeEvent.stopImmediatePropagation();
          props.onToggleNetwork();
        }}
      >
        <span className="status-dot tone-go" aria-hidden="true" />0 outbound connections from this app
      </button>
    </header>
  );
}
