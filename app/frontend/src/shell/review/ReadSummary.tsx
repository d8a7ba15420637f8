import type { ShellRecord } from "../state/records";
import { SUMMARY_ROWS, bodyLine, forensicFinds, pdfValues, propertyCount, type SummaryLine } from "./readSummary";

function FindList({ title, lines, note, format }: { title: string; lines: SummaryLine[]; note: string; format(n: number): string }) {
  return (
    <div className="summary-group">
      <h4 className="rv-summary-title">
        {title} <span className="rv-summary-count">{format(lines.length)}</span>
      </h4>
      <ul className="rv-summary-list">
        {lines.slice(0, SUMMARY_ROWS).map((line, i) => (
          <li key={i} className="rv-summary-row">
            <span className="rv-dot is-amber" aria-hidden="true" />
            <span className="rv-summary-value" title={line.full}>
              {line.shown}
            </span>
            <span className="rv-summary-label">{line.label}</span>
          </li>
        ))}
      </ul>
      <p className="rv-summary-note">{note}</p>
    </div>
  );
}

/** What was read beside the body text: forensic finds, properties, PDF values and warnings. */
export function ReadSummary({ record, format }: { record: ShellRecord; format(n: number): string }) {
  const line = bodyLine(record, format);
  const finds = forensicFinds(record.docx);
  const props = propertyCount(record.docx);
  const values = pdfValues(record.pdf);
  const warnings = record.warnings ?? [];
  if (!line && finds.length === 0 && props === 0 && values.length === 0 && warnings.length === 0) return null;
  return (
    <section className="rv-read-summary" aria-label="Read summary">
      {line && <p className="rv-summary-line">{line}</p>}
      {finds.length > 0 && (
        <FindList
          title="Forensic finds — no AI involved"
          lines={finds}
          format={format}
          note="Tracked deletions, comment authors and hidden text — the leaks conversion tools drop silently."
        />
      )}
      {props > 0 && (
        <p className="rv-summary-line">
          Document properties carry {format(props)} value(s) — including author/company names most people never see.
        </p>
      )}
      {values.length > 0 && (
        <FindList
          title="Metadata & form values — no AI involved"
          lines={values}
          format={format}
          note="Author fields and filled form values travel with the file — the leaks a copy-paste never shows."
        />
      )}
      {warnings.length > 0 && (
        <div className="summary-group">
          <h4 className="rv-summary-title">
            Warnings <span className="rv-summary-count">{format(warnings.length)}</span>
          </h4>
          <ul className="rv-summary-list">
            {warnings.map((warning, i) => (
              <li key={i} className="rv-summary-warning">
                ⚠ {warning}
              </li>
            ))}
          </ul>
        </div>
      )}
    </section>
  );
}
