import { memo, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import type { EntityRecord, SuspectRecord } from "../../strip/table";
import { paneCategory } from "./categories";
import { GHOST, HIGHLIGHT, chunkOfRow, chunkPieces, highlightNeedles, splitHighlights } from "./highlight";
import { markHidden, type MarkedPiece } from "./hiddenMarks";
import { ghostTitle, highlightTitle } from "./messages";
import { PaneMarks } from "./paneMarks";
import { isUnsure, sameCut } from "./rowView";
import { useStable } from "./useStable";

// About a page and a half of text per drawn run; the first runs are drawn at once, the rest a few per frame.
const CHUNK_CHARS = 6000;
const FIRST_CHUNKS = 24;
const CHUNKS_PER_FRAME = 8;

interface ChunkProps {
  text: string;
  pieces: readonly MarkedPiece[];
  keys: readonly string[];
  cleared: readonly SuspectRecord[];
}

const Chunk = memo(function Chunk({ text, pieces, keys, cleared }: ChunkProps) {
  const chars = pieces.length > 0 ? pieces[pieces.length - 1].e - pieces[0].s : 0;
  return (
    <span className="rv-run" style={{ "--rv-chars": chars } as React.CSSProperties}>
      {pieces.map((piece) => {
        const drawn = drawPiece(text, piece, keys, cleared);
        return piece.hidden ? (
          <span key={piece.s} className="rv-hidden-text" data-hidden="" title={HIDDEN_TITLE}>
            {drawn}
          </span>
        ) : (
          drawn
        );
      })}
    </span>
  );
});

const HIDDEN_TITLE = "Hidden text — the author formatted this as hidden in Word; it is read and redacted like the rest";

function drawPiece(text: string, piece: MarkedPiece, keys: readonly string[], cleared: readonly SuspectRecord[]) {
  const part = text.slice(piece.s, piece.e);
  if (piece.kind === HIGHLIGHT) {
    return (
      <mark key={piece.s} className="rv-hl" data-r={keys[piece.ref]}>
        {part}
      </mark>
    );
  }
  if (piece.kind === GHOST) {
    return (
      <mark key={piece.s} className="rv-ghost" data-g={piece.ref} title={ghostTitle(cleared[piece.ref].verdict)}>
        {part}
      </mark>
    );
  }
  return part;
}

/** The look of a row's highlights: category, then the state words the stylesheet reads. */
export function markCode(row: EntityRecord, selected: boolean): string {
  let code = paneCategory(row.cat);
  if (selected) code += " sel";
  if (row.dead === true) code += " dead";
  if (isUnsure(row)) code += " unsure";
  return code;
}

export interface Reveal {
  key: string;
  tick: number;
}

export interface HighlightedOriginalProps {
  text: string;
  /** Passages of `text` the author hid, marked as such. */
  hidden?: readonly { s: number; e: number }[];
  rows: readonly EntityRecord[];
  cleared: readonly SuspectRecord[];
  selectedKey: string | null;
  reveal: Reveal | null;
  /** The scrolling pane that holds this sheet. */
  paneRef: React.RefObject<HTMLElement | null>;
  onPick(key: string): void;
  onGhost(entry: SuspectRecord, box: DOMRect): void;
}

/** Scrolls a pane so the element sits in its middle, smoothly. */
export function centreIn(pane: HTMLElement, el: Element): void {
  const paneBox = pane.getBoundingClientRect();
  const box = el.getBoundingClientRect();
  const top = pane.scrollTop + (box.top - paneBox.top) - pane.clientHeight / 2 + box.height / 2;
  pane.scrollTo({ top: Math.max(0, top), behavior: "smooth" });
}

/** The original text with every row highlighted and every model-cleared entry drawn as a ghost. */
export function HighlightedOriginal({ text, hidden, rows, cleared, selectedKey, reveal, paneRef, onPick, onGhost }: HighlightedOriginalProps) {
  const sheetRef = useRef<HTMLDivElement>(null);
  const rowsRef = useRef(rows);
  rowsRef.current = rows;

  // The cut depends only on the texts, so decisions never re-cut the document.
  const cutRows = useStable(rows, sameCut);
  const clearedKey = cleared.map((c) => c.text + "\u0001" + c.verdict).join("\u0000");
  const { chunks, keys, ghosts } = useMemo(() => {
    const { needles, refs } = highlightNeedles(
      text,
      cutRows.map((row) => row.text),
    );
    const pieces = markHidden(
      splitHighlights(
        text,
        needles,
        cleared.map((c) => c.text),
      ),
      hidden ?? [],
    );
    return { chunks: chunkPieces(text, pieces, CHUNK_CHARS) as MarkedPiece[][], keys: refs.map((ref) => cutRows[ref].key), ghosts: cleared };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [text, hidden, cutRows, clearedKey]);

  const [shown, setShown] = useState(FIRST_CHUNKS);
  const visible = Math.min(shown, chunks.length);
  useEffect(() => {
    if (visible >= chunks.length) return;
    const frame = requestAnimationFrame(() => setShown((n) => n + CHUNKS_PER_FRAME));
    return () => cancelAnimationFrame(frame);
  }, [visible, chunks.length]);

  const marks = useMemo(() => new PaneMarks("data-r"), []);
  const codes = useMemo(() => new Map(rows.map((row) => [row.key, markCode(row, row.key === selectedKey)])), [rows, selectedKey]);
  useLayoutEffect(() => {
    marks.invalidate();
  }, [marks, chunks, visible]);
  useLayoutEffect(() => {
    marks.apply(sheetRef.current, codes);
  });

  // A selection far down a long document draws the runs up to it first.
  const pendingReveal = useRef<Reveal | null>(null);
  useLayoutEffect(() => {
    if (!reveal) return;
    pendingReveal.current = reveal;
    // The row's text and every other form of it the document writes are the row's.
    const ats = keys.flatMap((key, ref) => (key === reveal.key ? [chunkOfRow(chunks, ref)] : [])).filter((at) => at >= 0);
    const at = ats.length === 0 ? -1 : Math.min(...ats);
    // A row with no occurrence has nothing to scroll to, now or later.
    if (at < 0) pendingReveal.current = null;
    else if (at >= visible) setShown(at + 1);
  }, [reveal, keys, chunks, visible]);
  useLayoutEffect(() => {
    const want = pendingReveal.current;
    if (!want || !paneRef.current || !sheetRef.current) return;
    const el = sheetRef.current.querySelector(`mark[data-r="${CSS.escape(want.key)}"]`);
    if (!el) return;
    pendingReveal.current = null;
    centreIn(paneRef.current, el);
  });

  const markOf = (target: EventTarget | null): HTMLElement | null =>
    target instanceof Element ? (target.closest("mark[data-r], mark[data-g]") as HTMLElement | null) : null;

  return (
    <div
      ref={sheetRef}
      className="rv-doc-text"
      onClick={(event) => {
        const mark = markOf(event.target);
        if (!mark) return;
        const key = mark.getAttribute("data-r");
        if (key !== null) onPick(key);
        const ghost = mark.getAttribute("data-g");
        if (ghost !== null && ghosts[Number(ghost)]) onGhost(ghosts[Number(ghost)], mark.getBoundingClientRect());
      }}
      onMouseOver={(event) => {
        // Titles follow the row's current state, so they are written as the pointer arrives.
        const mark = markOf(event.target);
        const key = mark?.getAttribute("data-r");
        if (!mark || key == null) return;
        const row = rowsRef.current.find((r) => r.key === key);
        if (row) mark.title = highlightTitle(row);
      }}
    >
      {chunks.slice(0, visible).map((chunk, i) => (
        <Chunk key={i} text={text} pieces={chunk} keys={keys} cleared={ghosts} />
      ))}
    </div>
  );
}
