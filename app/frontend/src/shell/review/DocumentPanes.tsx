import { useDeferredValue, useEffect, useMemo, useRef, useState } from "react";
import type { EntityRecord, SuspectRecord } from "../../strip/table";
import { firstView, type PaneView } from "./addPopup";
import { CATEGORY_LOOKS } from "./categories";
import { HighlightedOriginal, type Reveal } from "./HighlightedOriginal";
import { RedactedPane } from "./RedactedPane";
import { ScrollSync } from "./scrollSync";
import "./DocumentPanes.css";

const TABS: ReadonlyArray<{ view: PaneView; label: string }> = [
  { view: "original", label: "Original" },
  { view: "split", label: "Side by side" },
  { view: "redacted", label: "Redacted" },
];

function TabIcon({ view }: { view: PaneView }) {
  return (
    <svg width="14" height="12" viewBox="0 0 14 12" aria-hidden="true" className="tab-icon">
      {view !== "redacted" && <rect x="0.5" y="0.5" width={view === "split" ? 6 : 13} height="11" rx="1.5" fill="none" stroke="currentColor" />}
      {view !== "original" && <rect x={view === "split" ? 7.5 : 0.5} y="0.5" width={view === "split" ? 6 : 13} height="11" rx="1.5" fill="currentColor" />}
    </svg>
  );
}

export interface DocumentPanesProps {
  text: string;
  /** Passages of `text` the author hid (a Word document's hidden text). */
  hidden?: readonly { s: number; e: number }[];
  rows: readonly EntityRecord[];
  cleared: readonly SuspectRecord[];
  selectedKey: string | null;
  reveal: Reveal | null;
  /** Suspends pane synchronisation while the screen scrolls to a selection. */
  syncRef: React.RefObject<ScrollSync | null>;
  onBack(): void;
  onPick(key: string): void;
  /** Mouse released on the paper side (outside the popup): the screen looks at the selection. */
  onRelease(): void;
  onGhost(entry: SuspectRecord, box: DOMRect): void;
  onCopyOriginal(): void;
}

/** The paper side: view bar, the highlighted original and the redacted copy, kept in step. */
export function DocumentPanes(props: DocumentPanesProps) {
  const { text, rows, cleared, selectedKey, reveal, syncRef } = props;
  const [view, setView] = useState<PaneView>(() => firstView(window.innerWidth));
  const originalRef = useRef<HTMLElement>(null);
  const redactedRef = useRef<HTMLElement>(null);
  const hasRows = rows.length > 0;
  const showOriginal = view !== "redacted" || !hasRows;
  const showRedacted = view !== "original" && hasRows;
  // The redacted copy follows a decision a moment later, so the decision itself never waits on it.
  const redactedRows = useDeferredValue(rows);
  const hasProtected = useMemo(() => rows.some((row) => row.cat === "protected"), [rows]);

  const sync = useMemo(() => new ScrollSync(window), []);
  useEffect(() => {
    syncRef.current = sync;
    return () => {
      sync.dispose();
      syncRef.current = null;
    };
  }, [sync, syncRef]);
  const onScroll = (from: React.RefObject<HTMLElement | null>, to: React.RefObject<HTMLElement | null>) => () => {
    if (view !== "split" || !from.current) return;
    sync.scrolled(from.current, to.current);
  };

  const tabRefs = useRef<Array<HTMLButtonElement | null>>([]);
  const onTabKey = (event: React.KeyboardEvent, at: number) => {
    const step = event.key === "ArrowRight" ? 1 : event.key === "ArrowLeft" ? -1 : 0;
    if (step === 0) return;
    event.preventDefault();
    const next = (at + step + TABS.length) % TABS.length;
    setView(TABS[next].view);
    tabRefs.current[next]?.focus();
  };

  return (
    <section className="rv-paper" aria-label="Document" onMouseUp={(event) => {
      if (event.target instanceof Element && event.target.closest("[data-popup]")) return;
      props.onRelease();
    }}>
      {hasRows && (
        <div className="rv-viewbar">
          <button type="button" className="rv-back-button" title="Back to the queue" onClick={props.onBack}>
            ← Drop
          </button>
          <div className="rv-view-tabs" role="tablist" aria-label="Document view">
            {TABS.map((tab, i) => (
              <button
                key={tab.view}
                ref={(el) => {
                  tabRefs.current[i] = el;
                }}
                type="button"
                role="tab"
                id={`view-tab-${tab.view}`}
                aria-selected={view === tab.view}
                tabIndex={view === tab.view ? 0 : -1}
                className={view === tab.view ? "rv-view-tab is-on" : "rv-view-tab"}
                onClick={() => setView(tab.view)}
                onKeyDown={(event) => onTabKey(event, i)}
              >
                <TabIcon view={tab.view} />
                {tab.label}
              </button>
            ))}
          </div>
          <ul className="rv-legend" aria-label="Legend">
            {hasProtected && <LegendItem cat="protected" />}
            <LegendItem cat="person" />
            <LegendItem cat="org" />
            <LegendItem cat="loc" />
            <LegendItem cat="id" />
            <li className="rv-legend-item">
              <span className="rv-legend-swatch is-review" aria-hidden="true" />
              needs review
            </li>
          </ul>
        </div>
      )}
      <div className={`rv-panes is-${showOriginal && showRedacted ? "split" : "single"}`}>
        {showOriginal && (
          <section
            ref={originalRef}
            className="rv-pane"
            aria-label="Original"
            tabIndex={0}
            onScroll={onScroll(originalRef, redactedRef)}
            onCopy={props.onCopyOriginal}
          >
            <h2 className="rv-pane-head">Original — click a highlight, select text to add</h2>
            <div className="rv-sheet">
              <HighlightedOriginal
                text={text}
                hidden={props.hidden}
                rows={rows}
                cleared={cleared}
                selectedKey={selectedKey}
                reveal={reveal}
                paneRef={originalRef}
                onPick={props.onPick}
                onGhost={props.onGhost}
              />
            </div>
          </section>
        )}
        {showRedacted && (
          <section
            ref={redactedRef}
            className="rv-pane"
            aria-label="Redacted"
            tabIndex={0}
            onScroll={onScroll(redactedRef, originalRef)}
          >
            <h2 className="rv-pane-head">Redacted — exactly what exports right now</h2>
            <div className="rv-sheet">
              <RedactedPane text={text} rows={redactedRows} selectedKey={selectedKey} reveal={reveal} paneRef={redactedRef} onPick={props.onPick} />
            </div>
          </section>
        )}
      </div>
    </section>
  );
}

function LegendItem({ cat }: { cat: string }) {
  const look = CATEGORY_LOOKS[cat];
  return (
    <li className="rv-legend-item">
      <span className="rv-legend-swatch" style={{ background: look.wash, borderBottomColor: look.strong }} aria-hidden="true" />
      {look.legend}
    </li>
  );
}
