import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { UNCATEGORISED_GROUP, foldTargets, groupEntities, sharesTag, type ChosenCategory, type EntityRecord, type SuspectRecord } from "../../strip/table";
import { SECTION_BREAK, keptParts, renderAndCheck, wherePlaced } from "../../export";
import type { ShellRecord } from "../state/records";
import { AddPopup, type PopupState } from "./AddPopup";
import { plainCount, selectionText, type SelectionBox } from "./addPopup";
import { CategoryChips } from "./CategoryChips";
import { DocumentPanes } from "./DocumentPanes";
import { EntityGroup } from "./EntityGroup";
import { EntityRow } from "./EntityRow";
import { GuidedCard } from "./GuidedCard";
import type { Reveal } from "./HighlightedOriginal";
import { reviewCommand } from "./keyboard";
import { COPY_WARNING, makeCountFormat, nextOneToast } from "./messages";
import { WINDOW_FROM } from "./railWindow";
import { ReadSummary } from "./ReadSummary";
import {
  filterRows,
  groupOrder,
  isLowerCaseOnly,
  modelCleared,
  pendingRows,
  rulesOnlyNote,
  sameCut,
  stepSelection,
  tableCounts,
  visiblePills,
  type Filter,
} from "./rowView";
import type { ScrollSync } from "./scrollSync";
import { useRailWindow } from "./useRailWindow";
import { useReviewActions } from "./useReviewActions";
import { useStable } from "./useStable";
import "./ReviewScreen.css";

export interface ReviewScreenProps {
  /** The selected document, or null when nothing is selected. */
  record: ShellRecord | null;
  /** The shell's update entities: applies `change` to the newest table of record `id`. */
  updateEntities(id: string, change: (rows: EntityRecord[]) => EntityRecord[]): void;
  /** The shell's finish review for record `id`. */
  finishReview(id: string): void;
  /** Back to the queue (current step 1). */
  back(): void;
  /** The shell's toast; an undo action goes on its undo stack. */
  toast(message: string, undo?: () => void): void;
  /** The shell's undo: the newest reversible edit. */
  undo(): void;
  /** Digit grouping of counts; the reader's locale when absent. */
  locale?: string;
}

/** Step 2: the document twice and the entity table beside it. Its state starts fresh for every document shown. */
export function ReviewScreen(props: ReviewScreenProps) {
  const { record } = props;
  if (!record) {
    return (
      <div className="rv-review-empty">
        <h1>Review</h1>
        <p>Nothing selected — pick a file from the queue.</p>
      </div>
    );
  }
  return <ReviewBody key={record.id} {...props} record={record} />;
}

const NO_ROWS: readonly EntityRecord[] = [];

/** A plain copy of a drawn box: the popup keeps it after the selection has gone. */
function boxOf(rect: DOMRect): SelectionBox {
  return { left: rect.left, top: rect.top, bottom: rect.bottom, width: rect.width };
}

type CatMenu = { kind: "guided" } | { kind: "cleared"; text: string } | null;

function ReviewBody({ record, updateEntities, finishReview, back, toast, undo, locale }: ReviewScreenProps & { record: ShellRecord }) {
  const rows = useMemo(() => record.entities ?? [], [record.entities]);
  const docText = record.text ?? "";
  const format = useMemo(() => makeCountFormat(locale), [locale]);
  // A Word document's kept headers, footers and notes were detected with its body: a row can stand
  // there, and a row added by hand may be found there.
  const beyond = useMemo(() => (record.keptPartsDetected && record.docx ? keptParts(record.docx.items) : []), [record.keptPartsDetected, record.docx]);
  const searchText = useMemo(() => [docText, ...beyond.map((p) => p.text)].join(SECTION_BREAK), [docText, beyond]);
  const placeOf = useMemo(() => {
    const known = new Map<string, string | undefined>();
    return (text: string) => {
      if (beyond.length === 0) return undefined;
      if (!known.has(text)) known.set(text, wherePlaced(text, docText, beyond));
      return known.get(text);
    };
  }, [docText, beyond]);
  const actions = useReviewActions(record.id, rows, searchText, { updateEntities, toast }, format);

  const [selected, setSelected] = useState<string | null>(null);
  const [filter, setFilter] = useState<Filter>("all");
  const [search, setSearch] = useState("");
  const [addOpen, setAddOpen] = useState(false);
  const addFormRef = useRef<HTMLDivElement>(null);
  // The form opens near the rail's foot: bring all of it, the chips too, into the rail's view.
  useLayoutEffect(() => {
    if (addOpen) addFormRef.current?.scrollIntoView({ block: "nearest" });
  }, [addOpen]);
  const [addText, setAddText] = useState("");
  const [foldKey, setFoldKey] = useState<string | null>(null);
  const [catMenu, setCatMenu] = useState<CatMenu>(null);
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(() => new Set());
  const [popup, setPopup] = useState<PopupState | null>(null);
  const [reveal, setReveal] = useState<Reveal | null>(null);
  const syncRef = useRef<ScrollSync | null>(null);
  const railRef = useRef<HTMLDivElement>(null);
  const guidedRef = useRef<HTMLElement>(null);

  const counts = useMemo(() => tableCounts(rows), [rows]);
  const pending = useMemo(() => pendingRows(rows), [rows]);
  const guided = pending[0] ?? null;
  // Model-cleared entries depend on the row texts alone, which a decision leaves as they are.
  const cutRows = useStable(rows, sameCut);
  const cleared = useMemo(() => modelCleared(record.suspects, cutRows), [record.suspects, cutRows]);
  const shown = useMemo(() => filterRows(rows, filter, search), [rows, filter, search]);
  const grouping = useMemo(() => groupEntities(shown), [shown]);
  // Unfiltered, the rows shown are all the rows, already grouped.
  const unknownCats = useMemo(() => (shown.length === rows.length ? grouping : groupEntities(rows)).unknownCats, [shown, grouping, rows]);
  const order = useMemo(() => groupOrder(grouping.groups), [grouping]);
  const boilerplate = useMemo(() => rows.filter((row) => row.junk === true && row.status === "pending").length, [rows]);
  const liveTags = useMemo(() => {
    const counts = new Map<string, number>();
    for (const row of rows) if (row.dead !== true) counts.set(row.tag, (counts.get(row.tag) ?? 0) + 1);
    return counts;
  }, [rows]);
  // A long table draws the rows near the rail's visible part; the selected, focused and menu rows always.
  const windowed = shown.length >= WINDOW_FROM;
  const railWindow = useRailWindow(railRef, windowed);
  const [focusKey, setFocusKey] = useState<string | null>(null);
  const pinned = useMemo(() => new Set([selected, foldKey, focusKey].filter((key): key is string => key !== null)), [selected, foldKey, focusKey]);
  const foldGroupTitle = (row: EntityRecord): string | null => {
    const [[title]] = groupEntities([row]).groups;
    return title === UNCATEGORISED_GROUP ? null : title;
  };

  const select = useCallback((key: string) => {
    setSelected(key);
    setReveal((prev) => ({ key, tick: (prev?.tick ?? 0) + 1 }));
    syncRef.current?.suspend();
  }, []);

  // The selected rail row scrolls just into view.
  useEffect(() => {
    if (!reveal || !railRef.current) return;
    const el = railRef.current.querySelector(`.rv-erow[data-key="${CSS.escape(reveal.key)}"]`);
    if (el) railWindow.reveal(el);
  }, [reveal, railWindow.reveal]);

  const toggleFold = useCallback((key: string) => setFoldKey((open) => (open === key ? null : key)), []);
  const foldInto = useCallback(
    (key: string, target: string) => {
      actions.fold(key, target);
      setFoldKey(null);
    },
    [actions],
  );
  const unfold = useCallback(
    (key: string) => {
      actions.unfold(key);
      setFoldKey(null);
    },
    [actions],
  );

  const closeAdding = useCallback(() => {
    setPopup(null);
    setAddOpen(false);
    setAddText("");
  }, []);

  const addText_ = useCallback(
    (text: string, cat: ChosenCategory) => {
      const result = actions.add(text, cat);
      if (result.kind === "empty") return;
      // A row left visible is revived, not selected; an existing live row or a new one is.
      if (result.key && result.kind !== "revived") select(result.key);
      closeAdding();
      if (result.kind !== "absent") window.getSelection()?.removeAllRanges();
    },
    [actions, closeAdding, select],
  );

  const onRelease = useCallback(() => {
    const selection = window.getSelection();
    const text = selectionText(selection?.toString());
    if (!selection || !text || selection.rangeCount === 0) {
      setPopup(null);
      return;
    }
    setPopup({ text, box: boxOf(selection.getRangeAt(0).getBoundingClientRect()), count: plainCount(docText, text) });
  }, [docText]);

  const onGhost = useCallback((entry: SuspectRecord, box: DOMRect) => {
    setPopup({ text: entry.text, box: boxOf(box), count: entry.occ });
  }, []);

  // Keys: one listener, reading the newest state through a ref.
  const keyState = useRef({ order, selected, guided, rows });
  keyState.current = { order, selected, guided, rows };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const command = reviewCommand(event, event.target as HTMLElement | null);
      if (command === null) return;
      const { order: nav, selected: sel, guided: next } = keyState.current;
      const inOrder = sel !== null && nav.includes(sel);
      let acted = true;
      switch (command) {
        case "next":
        case "previous": {
          const key = stepSelection(nav, sel, command === "next" ? 1 : -1);
          if (key === null) setSelected(null);
          else select(key);
          break;
        }
        case "toggle":
          if (inOrder) actions.toggle(sel);
          else acted = false;
          break;
        case "fold":
          if (inOrder) setFoldKey((open) => (open === sel ? null : sel));
          else acted = false;
          break;
        case "confirm":
          if (next) actions.confirm(next.key);
          else acted = false;
          break;
        case "ignore":
          if (next) actions.leave(next.key);
          else acted = false;
          break;
        case "undo":
          undo();
          break;
        case "escape":
          setPopup(null);
          setAddOpen(false);
          setFoldKey(null);
          return;
      }
      if (acted) event.preventDefault();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [actions, select, undo]);

  const toggleCollapse = useCallback(
    (title: string) =>
      setCollapsed((prev) => {
        const next = new Set(prev);
        if (next.has(title)) next.delete(title);
        else next.add(title);
        return next;
      }),
    [],
  );

  const goToNext = () => {
    guidedRef.current?.scrollIntoView({ block: "start", behavior: "smooth" });
    guidedRef.current?.focus({ preventScroll: true });
    toast(nextOneToast(pending.length, format));
  };

  const pills = visiblePills(counts);
  const reviewed = counts.all - counts.pending;

  return (
    <div className="rv-review">
      <DocumentPanes
        text={docText}
        hidden={record.hiddenPassages}
        rows={rows}
        cleared={cleared}
        selectedKey={selected}
        reveal={reveal}
        syncRef={syncRef}
        onBack={back}
        onPick={select}
        onRelease={onRelease}
        onGhost={onGhost}
        onCopyOriginal={() => toast(COPY_WARNING)}
      />
      {popup && (
        <AddPopup popup={popup} format={format} onChoose={(cat) => addText_(popup.text, cat)} />
      )}
      <aside className="rv-rail" aria-label="Entity table">
        <div
          className="rv-rail-scroll"
          ref={railRef}
          onFocus={(event) => setFocusKey((event.target as Element).closest("li[data-row]")?.getAttribute("data-row") ?? null)}
        >
          {record.docx && (
            <div className="rv-coverage">
              <span className="coverage-label">Coverage</span>
              <span className="rv-coverage-bar" aria-hidden="true">
                {record.docx.inventory.scanned.map((part) => (
                  <span key={part} className="rv-coverage-seg" title={part} />
                ))}
              </span>
              <span className="coverage-text">
                {format(record.docx.inventory.scanned.length)} parts
                {record.docx.inventory.binaryFlagged.length > 0 && ` · ${format(record.docx.inventory.binaryFlagged.length)} not scanned`}
              </span>
            </div>
          )}
          {record.rulesOnly !== undefined && (
            <p className="rv-sample-note rv-rules-note" data-rules-only="true">
              <b>Found without the model.</b> {rulesOnlyNote(record.rulesOnly)}
            </p>
          )}
          {record.sample && (
            <p className="rv-sample-note">
              <b>Sample document.</b> These findings are a fixed demo list, not an engine run — the flow is real, the results are canned.
            </p>
          )}
          <div className="rv-rail-head">
            <h2 className="rv-rail-title">{format(counts.all)} entities</h2>
            <span className="rv-rail-counts">
              {format(counts.confirmed)} confirmed · {format(counts.pending)} pending
              {counts.ignored > 0 && ` · ${format(counts.ignored)} ignored`}
            </span>
          </div>
          <div className="rv-pills" role="group" aria-label="Filter">
            {pills.map((pill) => (
              <button
                key={pill.filter}
                type="button"
                className={filter === pill.filter ? "rv-pill is-on" : "rv-pill"}
                aria-pressed={filter === pill.filter}
                onClick={() => setFilter(pill.filter)}
              >
                {pill.label} <span className="rv-pill-count">{format(counts[pill.filter])}</span>
              </button>
            ))}
          </div>
          {guided && (
            <GuidedCard
              rows={rows}
              row={guided}
              pending={pending.length}
              docText={docText}
              chipsOpen={catMenu?.kind === "guided"}
              format={format}
              cardRef={guidedRef}
              onConfirm={() => actions.confirm(guided.key)}
              onLeave={() => actions.leave(guided.key)}
              onToggleChips={() => setCatMenu((menu) => (menu?.kind === "guided" ? null : { kind: "guided" }))}
              onCategory={(cat) => {
                actions.changeCategory(guided.key, cat);
                setCatMenu(null);
              }}
            />
          )}
          <input
            type="search"
            className="rv-search"
            placeholder="Search entities…"
            aria-label="Search entities"
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
          {unknownCats.length > 0 && (
            <div className="rv-alert-box" role="alert">
              <b>⚠ Unrecognised categor{unknownCats.length === 1 ? "y" : "ies"}: {unknownCats.join(", ")}</b> — those rows are listed under “
              {UNCATEGORISED_GROUP}” below. They are still masked in the export; nothing has been hidden from you. This is a bug in this build,
              not in your document — please report it.
            </div>
          )}
          {grouping.groups.map(([title, list]) => (
            <EntityGroup
              key={title}
              title={title}
              list={list}
              open={!collapsed.has(title)}
              format={format}
              windowed={windowed}
              win={railWindow}
              selectedKey={selected}
              foldKey={foldKey}
              pinned={pinned}
              onToggle={toggleCollapse}
              onConfirmAll={actions.confirmAll}
              renderRow={(row, place) => (
                <EntityRow
                  key={row.key}
                  row={row}
                  where={placeOf(row.text)}
                  shared={(liveTags.get(row.tag) ?? 0) > 1}
                  selected={row.key === selected}
                  foldOpen={foldKey === row.key}
                  groupTitle={foldKey === row.key ? foldGroupTitle(row) : null}
                  candidates={foldKey === row.key ? foldTargets(rows, row.key) : NO_ROWS}
                  canUnfold={foldKey === row.key && sharesTag(rows, row.key)}
                  place={place}
                  observe={windowed ? railWindow.observe : undefined}
                  format={format}
                  onSelect={select}
                  onFoldMenu={toggleFold}
                  onConfirm={actions.confirm}
                  onToggle={actions.toggleByStatus}
                  onCaseFree={actions.caseFree}
                  lowerCaseOnly={isLowerCaseOnly(row, docText)}
                  onFold={foldInto}
                  onUnfold={unfold}
                />
              )}
            />
          ))}
          {cleared.length > 0 && (
            <section className="rv-egroup cleared" aria-label="Model cleared — you confirm">
              <div className="rv-egroup-head">
                <h3 className="rv-egroup-title">
                  Model cleared — you confirm <span className="rv-egroup-count">{format(cleared.length)}</span>
                </h3>
              </div>
              <p className="rv-cleared-note">
                The engine looked at these and judged them not identifying. It isn’t 100% — you get the final word. They carry gray dashes in the
                document.
              </p>
              <ul className="rv-erows">
                {cleared.map((entry) => {
                  const open = catMenu?.kind === "cleared" && catMenu.text === entry.text;
                  return (
                    <li key={entry.text} className="rv-erow-item">
                      <div className="rv-erow is-cleared">
                        <span className="rv-dot" style={{ background: "#9B968E" }} aria-hidden="true" />
                        <span className="rv-erow-text" title={entry.text}>
                          {entry.text}
                        </span>
                        <span className="rv-erow-tag is-model">model: {entry.verdict}</span>
                        <span className="rv-erow-occ">×{format(entry.occ)}</span>
                        <button
                          type="button"
                          className="rv-mini"
                          title={`Redact “${entry.text}” as…`}
                          aria-expanded={open}
                          onClick={() => setCatMenu(open ? null : { kind: "cleared", text: entry.text })}
                        >
                          Redact…
                        </button>
                      </div>
                      {open && (
                        <CategoryChips
                          label={`Redact “${entry.text}” as`}
                          onChoose={(cat) => {
                            setCatMenu(null);
                            addText_(entry.text, cat);
                          }}
                        />
                      )}
                    </li>
                  );
                })}
              </ul>
            </section>
          )}
          <div className="rv-rail-buttons">
            {boilerplate > 0 && (
              <button type="button" className="rv-btn" onClick={actions.ignoreBoilerplate}>
                Ignore all boilerplate ({format(boilerplate)})
              </button>
            )}
            <button type="button" className={addOpen ? "rv-btn is-dark" : "rv-btn"} aria-expanded={addOpen} onClick={() => setAddOpen((open) => !open)}>
              Add something it missed…
            </button>
          </div>
          {addOpen && (
            <div className="rv-add-form" ref={addFormRef}>
              {/* Two rows, so that the whole hint shows in the narrow rail; what is typed stays one line. */}
              <textarea
                autoFocus
                rows={2}
                className="rv-add-input"
                aria-label="Exact text to redact"
                placeholder="Exact text to redact — or just select it in the document"
                value={addText}
                onChange={(event) => setAddText(event.target.value.replace(/[\r\n]+/g, " "))}
                onKeyDown={(event) => {
                  if (event.key === "Escape") closeAdding();
                  if (event.key === "Enter") event.preventDefault();
                }}
              />
              <CategoryChips label="Redact as" disabled={addText.trim() === ""} onChoose={(cat) => addText_(addText, cat)} />
            </div>
          )}
          <p className="rv-key-hint">
            <kbd>C</kbd> confirm · <kbd>I</kbd> leave readable · <kbd>↑</kbd>
            <kbd>↓</kbd> move · <kbd>D</kbd> ignore / restore · <kbd>F</kbd> same-as · <kbd>U</kbd> undo
          </p>
          {!record.sample && rows.length === 0 && (
            <div className="rv-empty-box">
              <b>Nothing is marked on this document.</b> If the engine was offline when it was read, select text in the document to redact manually
              — or drop the file again to run the engine on it.
            </div>
          )}
          <ReadSummary record={record} format={format} />
        </div>
        <div className="rv-rail-foot">
          <span className="rv-foot-progress">
            {format(reviewed)} of {format(counts.all)} reviewed
          </span>
          {counts.pending > 0 ? (
            <span className="rv-foot-next">
              <b>{format(counts.pending)}</b> still need{counts.pending === 1 ? "s" : ""} your decision
              <button type="button" className="rv-btn rv-btn-red" title="Jump back to the guided card" onClick={goToNext}>
                Go to the next one →
              </button>
            </span>
          ) : (
            // The hint is drawn in the page, above the button and inside the rail: a native tooltip is
            // placed by the window system, which without a window manager puts it off the window.
            <span className="rv-finish">
              <span className="rv-finish-tip" role="tooltip" id="rv-finish-tip">
                Everything reviewed — good to go
              </span>
              <button
                type="button"
                className="rv-btn rv-btn-green"
                aria-describedby="rv-finish-tip"
                onClick={() => {
                  // The redacted text and its checks, made once now: the export screen and the bulk
                  // archive reuse them for as long as this table and text stay as they are.
                  renderAndCheck(record.text ?? "", rows);
                  finishReview(record.id);
                }}
              >
                ✓ Confirm &amp; finish review
              </button>
            </span>
          )}
        </div>
      </aside>
    </div>
  );
}
