import { memo, useLayoutEffect, useMemo, useRef } from "react";
import type { EntityRecord } from "../../strip/table";
import { displayTag, renderRedacted } from "../../strip/text";
import { paneCategory } from "./categories";
import { centreIn, type Reveal } from "./HighlightedOriginal";
import { PaneMarks } from "./paneMarks";
import { lineBlocks, maskSignature, redactedPieces, ruleLabel, tagOwners } from "./redacted";

// A decision changes the text of a few blocks; only those are redrawn.
const BLOCK_LINES = 40;

const Block = memo(function Block({ text, owned }: { text: string; owned: ReadonlySet<string> }) {
  return (
    <span className="rv-run" style={{ "--rv-chars": text.length } as React.CSSProperties}>
      {redactedPieces(text, owned).map((piece, i) => {
        if (piece.kind === "text") return piece.text;
        if (piece.kind === "rule") {
          return (
            <span key={i} className="rv-chip rv-rule-chip">
              {ruleLabel(piece.tag)}
            </span>
          );
        }
        return (
          <span key={i} className="rv-chip rv-tag-chip" data-t={piece.tag}>
            {displayTag(piece.tag)}
          </span>
        );
      })}
    </span>
  );
});

export interface RedactedPaneProps {
  text: string;
  rows: readonly EntityRecord[];
  selectedKey: string | null;
  reveal: Reveal | null;
  paneRef: React.RefObject<HTMLElement | null>;
  onPick(key: string): void;
}

/**
 * The redacted text exactly as it would export now, tags drawn as chips of their owner's category.
 * It is given the table a moment after a decision, so until then it has nothing to redraw.
 */
export const RedactedPane = memo(function RedactedPane({ text, rows, selectedKey, reveal, paneRef, onPick }: RedactedPaneProps) {
  const sheetRef = useRef<HTMLDivElement>(null);
  // Worked out again only when what it is made of changes: a confirm, which changes a status alone, leaves it as it is.
  const signature = maskSignature(rows);
  const redacted = useMemo(() => renderRedacted(text, rows), [text, signature]); // eslint-disable-line react-hooks/exhaustive-deps
  const owners = useMemo(() => tagOwners(rows), [rows]);
  const ownersRef = useRef(owners);
  ownersRef.current = owners;
  const ownedKey = [...owners.keys()].join("\u0000");
  // The set only changes when a tag gains or loses its last live row, so blocks keep their identity.
  const owned = useMemo(() => new Set(owners.keys()), [ownedKey]); // eslint-disable-line react-hooks/exhaustive-deps
  const blocks = useMemo(() => lineBlocks(redacted, BLOCK_LINES), [redacted]);

  const marks = useMemo(() => new PaneMarks("data-t"), []);
  const codes = useMemo(() => {
    const map = new Map<string, string>();
    for (const [tag, row] of owners) map.set(tag, paneCategory(row.cat) + (row.key === selectedKey ? " sel" : ""));
    return map;
  }, [owners, selectedKey]);
  useLayoutEffect(() => {
    marks.invalidate();
  }, [marks, blocks, owned]);
  useLayoutEffect(() => {
    marks.apply(sheetRef.current, codes);
  });

  useLayoutEffect(() => {
    if (!reveal || !paneRef.current || !sheetRef.current) return;
    const row = rows.find((r) => r.key === reveal.key);
    if (!row || owners.get(row.tag)?.key !== row.key) return;
    const chip = sheetRef.current.querySelector(`[data-t="${CSS.escape(row.tag)}"]`);
    if (chip) centreIn(paneRef.current, chip);
    // Only a new request scrolls; edits of the table alone do not.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [reveal]);

  const chipOf = (target: EventTarget | null): HTMLElement | null =>
    target instanceof Element ? (target.closest("[data-t]") as HTMLElement | null) : null;

  return (
    <div
      ref={sheetRef}
      className="rv-doc-text"
      onClick={(event) => {
        const tag = chipOf(event.target)?.getAttribute("data-t");
        const owner = tag == null ? undefined : ownersRef.current.get(tag);
        if (owner) onPick(owner.key);
      }}
      onMouseOver={(event) => {
        const chip = chipOf(event.target);
        const owner = chip ? ownersRef.current.get(chip.getAttribute("data-t") ?? "") : undefined;
        if (chip && owner) chip.title = owner.text;
      }}
    >
      {blocks.map((block, i) => (
        <Block key={i} text={block} owned={owned} />
      ))}
    </div>
  );
});
