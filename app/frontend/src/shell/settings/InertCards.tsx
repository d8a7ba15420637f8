// Controls shown for what arrives later: drawn with today's values, not wired to anything.
import type { ReactNode } from "react";

const INERT_TITLE = "Arrives at v0.2 — not wired yet";

function InertChoice({ label, choices, chosen }: { label: string; choices: string[]; chosen: string }) {
  return (
    <div className="segmented" role="group" aria-label={label} title={INERT_TITLE}>
      {choices.map((choice) => (
        <button
          key={choice}
          type="button"
          disabled
          className={choice === chosen ? "seg is-chosen" : "seg"}
          aria-pressed={choice === chosen}
        >
          {choice}
        </button>
      ))}
    </div>
  );
}

function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="srow">
      <span className="srow-label">{label}</span>
      <span className="srow-value">{children}</span>
    </div>
  );
}

export function RedactionCard() {
  return (
    <section className="scard redaction-card" aria-labelledby="redaction-title">
      <h2 className="scard-title" id="redaction-title">
        Redaction<span className="scard-remark">— these become adjustable in v0.2; today's defaults shown</span>
      </h2>
      <Row label="Save to">
        <InertChoice label="Save to" choices={["Next to original", "A fixed folder…"]} chosen="Next to original" />
      </Row>
      <Row label="Read-throughs">
        <InertChoice label="Read-throughs" choices={["1", "2", "3"]} chosen="2" />
      </Row>
      <p className="scard-note">How many times the document is re-read for anything missed — more is slower and safer.</p>
    </section>
  );
}

export function HistorySettingsCard() {
  return (
    <section className="scard history-card" aria-labelledby="history-settings-title">
      <h2 className="scard-title" id="history-settings-title">
        History<span className="scard-remark">— controls arrive at v0.2</span>
      </h2>
      <Row label="Keep history">
        <InertChoice label="Keep history" choices={["On", "Off"]} chosen="On" />
      </Row>
      <Row label="Stored">on this machine only · this session</Row>
    </section>
  );
}

export function AppearanceCard() {
  return (
    <section className="scard appearance-card" aria-labelledby="appearance-title">
      <h2 className="scard-title" id="appearance-title">
        Appearance<span className="scard-remark">— controls arrive at v0.2</span>
      </h2>
      <Row label="Theme">
        <InertChoice label="Theme" choices={["Light", "Dark", "System"]} chosen="Light" />
      </Row>
      <p className="scard-note">
        Light is what ships today. Dark arrives at v0.2 and will darken the app around your document — the document
        itself always stays white paper.
      </p>
    </section>
  );
}
