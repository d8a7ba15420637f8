import { useMemo, useRef } from "react";
import {
  addByHand,
  changeCategory,
  confirmRow,
  foldRow,
  ignoreAllBoilerplate,
  leaveVisible,
  pendingBoilerplateKeys,
  removeRow,
  restoreRow,
  retagRow,
  setCaseFree,
  undoIgnoreAllBoilerplate,
  unfoldRow,
  type ChosenCategory,
  type EntityRecord,
} from "../../strip/table";
import { putDecision } from "./edits";
import {
  absentToast,
  addedToast,
  boilerplateToast,
  caseFreeToast,
  categoryToast,
  confirmToast,
  existingToast,
  foldToast,
  leaveVisibleToast,
  revivedToast,
  unfoldToast,
} from "./messages";

/** What the review screen needs of the shell to edit a document's table. */
export interface ReviewShell {
  /** Applies `change` to the newest entity table of record `id`. */
  updateEntities(id: string, change: (rows: EntityRecord[]) => EntityRecord[]): void;
  /** Shows a toast; an undo action goes on the shell's undo stack. */
  toast(message: string, undo?: () => void): void;
}

export type AddResultKind = "empty" | "revived" | "existing" | "absent" | "added";

/**
 * Every edit of the review, each one change to the newest table through the shell, with its toast
 * and, where it can be reversed, its undo.
 */
export function useReviewActions(id: string, rows: readonly EntityRecord[], docText: string, shell: ReviewShell, format: (n: number) => string) {
  const rowsRef = useRef(rows);
  rowsRef.current = rows;
  const shellRef = useRef(shell);
  shellRef.current = shell;

  return useMemo(() => {
    const find = (key: string) => rowsRef.current.find((row) => row.key === key);
    const update = (change: (rows: EntityRecord[]) => EntityRecord[]) => shellRef.current.updateEntities(id, change);
    const toast = (message: string, undo?: () => void) => shellRef.current.toast(message, undo);

    /** One decision on one row, undone by putting back its status and `dead`. */
    const decide = (key: string, op: (rows: readonly EntityRecord[], key: string) => EntityRecord[], message: (row: EntityRecord) => string) => {
      const row = find(key);
      if (!row) return;
      const { status, dead } = row;
      update((list) => op(list, key));
      toast(message(row), () => update((list) => putDecision(list, key, status, dead)));
    };

    const confirm = (key: string) => decide(key, confirmRow, confirmToast);
    const leave = (key: string) => decide(key, leaveVisible, leaveVisibleToast);
    const restore = (key: string) => decide(key, restoreRow, confirmToast);

    return {
      confirm,
      leave,
      restore,
      /** The row's toggle: restore a row left visible, otherwise leave it visible. */
      toggle(key: string) {
        const row = find(key);
        if (!row) return;
        if (row.dead === true) restore(key);
        else leave(key);
      },
      /** Toggle as the row's button reads it: by review status, so a pending boilerplate row is ignored. */
      toggleByStatus(key: string) {
        const row = find(key);
        if (!row) return;
        if (row.status !== "pending" && row.dead === true) restore(key);
        else leave(key);
      },
      /** Hides the row's lower-case occurrences too, or only its capitalised ones again. */
      caseFree(key: string, on: boolean) {
        const row = find(key);
        if (!row || (row.caseFree === true) === on) return;
        update((list) => setCaseFree(list, key, docText, on));
        toast(caseFreeToast(row, on), () => update((list) => setCaseFree(list, key, docText, !on)));
      },
      confirmAll(keys: readonly string[]) {
        for (const key of keys) confirm(key);
      },
      ignoreBoilerplate() {
        const keys = pendingBoilerplateKeys(rowsRef.current);
        if (keys.length === 0) return;
        update((list) => ignoreAllBoilerplate(list));
        toast(boilerplateToast(keys.length, format), () => update((list) => undoIgnoreAllBoilerplate(list, keys)));
      },
      changeCategory(key: string, cat: ChosenCategory) {
        const row = find(key);
        if (!row) return;
        update((list) => changeCategory(list, key, cat));
        toast(categoryToast(row, cat));
      },
      fold(key: string, targetKey: string) {
        const row = find(key);
        const target = find(targetKey);
        if (!row || !target || row.tag === target.tag) return;
        const former = row.tag;
        update((list) => foldRow(list, key, targetKey));
        toast(foldToast(row, target), () => update((list) => retagRow(list, key, former)));
      },
      unfold(key: string) {
        const row = find(key);
        if (!row) return;
        const former = row.tag;
        const next = unfoldRow(rowsRef.current, key).find((r) => r.key === key)?.tag ?? former;
        update((list) => retagRow(list, key, next));
        toast(unfoldToast(row, next), () => update((list) => retagRow(list, key, former)));
      },
      /** Adds a text by hand; answers what happened and the key to select, if any. */
      add(text: string, cat: ChosenCategory): { kind: AddResultKind; key?: string } {
        const result = addByHand(rowsRef.current, docText, text, cat);
        const outcome = result.outcome;
        switch (outcome.kind) {
          case "empty":
            return { kind: "empty" };
          case "absent":
            toast(absentToast(outcome.text));
            return { kind: "absent" };
          case "existing": {
            toast(existingToast(find(outcome.key)?.text ?? text.trim()));
            return { kind: "existing", key: outcome.key };
          }
          case "revived": {
            const key = outcome.key;
            update((list) => list.map((row) => (row.key === key ? { ...row, dead: false } : row)));
            toast(revivedToast(find(key)?.text ?? text.trim()));
            return { kind: "revived", key };
          }
          case "added": {
            const added = result.rows.find((row) => row.key === outcome.key);
            if (!added) return { kind: "empty" };
            // The row made here is the one stored, so its key and tag are exactly those announced.
            update((list) => (list.some((row) => row.key === added.key) ? list : [...list, added]));
            toast(addedToast(added.text, outcome.occ, format), () => update((list) => removeRow(list, added.key)));
            return { kind: "added", key: added.key };
          }
        }
      },
    };
  }, [id, docText, format]);
}
