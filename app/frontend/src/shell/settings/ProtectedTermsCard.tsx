import { useState } from "react";
import { CATEGORY_LOOKS } from "../review/categories";
import { addTerm, broadWarning, removeTerm, termChip } from "./termsView";

const PROTECTED = CATEGORY_LOOKS.protected;

export interface ProtectedTermsCardProps {
  /** The list as loaded when the screen opened. */
  initialTerms: string[];
}

export function ProtectedTermsCard({ initialTerms }: ProtectedTermsCardProps) {
  const [terms, setTerms] = useState<string[]>(initialTerms);
  const [field, setField] = useState("");
  const [error, setError] = useState<string | null>(null);
  const blank = field.trim() === "";
  const warning = error === null ? broadWarning(field) : null;

  const add = () => {
    const outcome = addTerm(terms, field);
    setTerms(outcome.terms);
    setField(outcome.field);
    setError(outcome.error);
  };

  return (
    <section className="scard terms-card" aria-labelledby="terms-title">
      <h2 className="scard-title" id="terms-title">
        Protected terms<span className="scard-remark">— marked on every document you drop, model or no model</span>
      </h2>
      <p className="scard-explain">
        Codenames, project names, internal account names — strings that are confidential because of what they mean
        inside your organisation, not because of what they look like. No detector can infer that, so you declare them
        once here and every document you drop marks them. They are matched as whole words, ignoring case, and they still
        apply when the engine is off. Stored on this machine only.
        <br />
        Terms you add now apply to the next document you drop — not to one already read, and not to the sample.
      </p>

      <div className="terms-add">
        <input
          type="text"
          className={`terms-input${error ? " is-invalid" : ""}`}
          placeholder="Project Lantern"
          aria-label="Add a protected term"
          aria-invalid={error ? true : undefined}
          aria-describedby={error ? "terms-error" : undefined}
          value={field}
          onChange={(event) => {
            setField(event.target.value);
            setError(null);
          }}
          onKeyDown={(event) => {
            if (event.key === "Enter") {
              event.preventDefault();
              add();
            }
          }}
        />
        <button type="button" className="btn" disabled={blank} onClick={add}>
          Add
        </button>
      </div>
      {error && (
        <p className="terms-error" id="terms-error" role="alert">
          ✗ {error}
        </p>
      )}
      {!error && !blank && warning && <p className="terms-warning">{warning}</p>}

      {terms.length === 0 ? (
        <p className="terms-empty">None yet — anything you add is stored on this machine only.</p>
      ) : (
        <ul className="terms-chips" aria-label="Protected terms">
          {terms.map(termChip).map((chip) => (
            <li
              key={chip.term}
              className="term-chip"
              title={chip.title}
              style={{ background: PROTECTED.wash, borderColor: PROTECTED.strong }}
            >
              <span className="term-text">{chip.term}</span>
              {chip.broad && <span className="term-broad">broad</span>}
              <button
                type="button"
                className="term-remove"
                title={chip.removeTitle}
                aria-label={chip.removeLabel}
                onClick={() => setTerms(removeTerm(terms, chip.term))}
              >
                ×
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
