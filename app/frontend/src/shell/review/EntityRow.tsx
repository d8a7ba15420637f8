import { memo } from "react";
import type { EntityRecord } from "../../strip/table";
import { displayTag } from "../../strip/text";
import { dotColour } from "./categories";
import { rowShape, type RowPlace } from "./railWindow";
import { CASE_FREE_LABEL, caseFreeHint, isUnsure, noFoldText, occLabel, offersCaseFree, reviewStatus, toggleLabel, unsureNote } from "./rowView";

export interface EntityRowProps {
  row: EntityRecord;
  /** Where it stands outside the body ("in a header"), when it does. */
  where?: string;
  /** More than one live row carries this row's tag. */
  shared: boolean;
  selected: boolean;
  foldOpen: boolean;
  groupTitle: string | null;
  candidates: readonly EntityRecord[];
  canUnfold: boolean;
  /** Its place in the whole group when only part of the group is drawn. */
  place: RowPlace | null;
  /** Keeps the drawn row's height for when it is no longer drawn. */
  observe?(el: HTMLElement | null): (() => void) | undefined;
  format(n: number): string;
  onSelect(key: string): void;
  onFoldMenu(key: string): void;
  onConfirm(key: string): void;
  onToggle(key: string): void;
  /** The row hides nothing, but the text holds it in lower case. */
  lowerCaseOnly?: boolean;
  /** Marks the row case-free (hides its lower-case occurrences too) or takes the mark off. */
  onCaseFree?(key: string, on: boolean): void;
  onFold(key: string, targetKey: string): void;
  onUnfold(key: string): void;
}

/** One row of the entity table with its chip, count and actions, and its fold menu when open. */
export const EntityRow = memo(function EntityRow(props: EntityRowProps) {
  const { row, shared, selected, foldOpen, format } = props;
  const key = row.key;
  const status = reviewStatus(row);
  const classes = ["rv-erow", `is-${status}`];
  if (selected) classes.push("is-selected");
  const stop = (run: (key: string) => void) => (event: React.MouseEvent) => {
    event.stopPropagation();
    run(key);
  };
  return (
    <li
      className="rv-erow-item"
      ref={props.observe}
      data-row={key}
      data-shape={rowShape(status === "pending", selected, foldOpen)}
      aria-posinset={props.place?.pos}
      aria-setsize={props.place?.size}
    >
      <div
        className={classes.join(" ")}
        data-key={row.key}
        role="group"
        tabIndex={0}
        aria-current={selected ? "true" : undefined}
        aria-label={`${row.text}, ${displayTag(row.tag)}, ${status}`}
        onClick={() => props.onSelect(key)}
        onKeyDown={(event) => {
          if ((event.key === "Enter" || event.key === " ") && event.target === event.currentTarget) {
            event.preventDefault();
            props.onSelect(key);
          }
        }}
      >
        <span className="rv-dot" style={{ background: dotColour(row.cat) }} aria-hidden="true" />
        {isUnsure(row) && (
          <span className="rv-unsure-mark" role="img" title={unsureNote(row)} aria-label={unsureNote(row)}>
            ?
          </span>
        )}
        <span className="rv-erow-text" title={`${row.text} · ${row.prov}`}>
          {row.text}
        </span>
        {props.where !== undefined && <span className="rv-erow-where">{props.where}</span>}
        <span
          className={shared ? "rv-erow-tag is-shared" : "rv-erow-tag"}
          title={shared ? "Folded — shares this tag with another row" : row.prov}
        >
          {displayTag(row.tag)}
        </span>
        <span className={row.occ === 0 ? "rv-erow-occ is-absent" : "rv-erow-occ"}>{occLabel(row, format, props.lowerCaseOnly)}</span>
        <span className="rv-erow-actions">
          <button
            type="button"
            className="rv-mini rv-same-as"
            title="Tell the app this is the same person or thing as another entry — they share one tag — F"
            aria-expanded={foldOpen}
            onClick={(event) => {
              event.stopPropagation();
              props.onSelect(key);
              props.onFoldMenu(key);
            }}
          >
            Same as…
          </button>
          {status === "pending" && (
            <button type="button" className="rv-mini is-confirm" onClick={stop(props.onConfirm)}>
              Confirm
            </button>
          )}
          {props.onCaseFree && offersCaseFree(row) && (
            <button
              type="button"
              className="rv-mini rv-case-free"
              aria-pressed={row.caseFree === true}
              title={caseFreeHint(row)}
              onClick={(event) => {
                event.stopPropagation();
                props.onCaseFree?.(key, row.caseFree !== true);
              }}
            >
              {CASE_FREE_LABEL}
            </button>
          )}
          <button type="button" className="rv-mini" onClick={stop(props.onToggle)}>
            {toggleLabel(row)}
          </button>
        </span>
      </div>
      {foldOpen && (
        <div className="rv-fold-menu" role="group" aria-label={`“${row.text}” is the same as…`}>
          <p className="rv-fold-title">“{row.text}” is the same as…</p>
          {props.candidates.map((target) => (
            <button key={target.key} type="button" className="rv-fold-option" onClick={() => props.onFold(key, target.key)}>
              <span className="rv-dot" style={{ background: dotColour(target.cat) }} aria-hidden="true" />
              <span className="rv-fold-text">{target.text}</span>
              <span className="rv-erow-tag">{displayTag(target.tag)}</span>
            </button>
          ))}
          {props.canUnfold && (
            <button type="button" className="rv-fold-option is-unfold" onClick={() => props.onUnfold(key)}>
              ↩ Unfold — give “{row.text}” its own tag
            </button>
          )}
          {props.candidates.length === 0 && !props.canUnfold && <p className="rv-fold-empty">{noFoldText(props.groupTitle)}</p>}
        </div>
      )}
    </li>
  );
});
