import { useCallback, useEffect, useRef, type Ref } from "react";
import { ENGINE_HOST, ENGINE_PORT, INSIDE_HOST } from "../engine";
import type { ModelCheck } from "../engine/hostAnswers";
import { networkModelText, windowRuntimeText } from "./networkView";
import "./NetworkPanel.css";

const HEADING = "Network activity — the complete record";

export interface NetworkPanelProps {
  /** The shell's model-check result from the start-up check (read it with `readModelCheck`). */
  modelCheck: ModelCheck | null;
  insideHost?: boolean;
  /**
   * The shell's close. When given, Escape and a click anywhere outside the panel call it; the
   * pill that toggles the panel (it controls "network-panel") is left to do its own toggling.
   */
  onClose?: () => void;
  ref?: Ref<HTMLDivElement>;
}

function assignRef<T>(ref: Ref<T> | undefined, node: T | null): void {
  if (typeof ref === "function") ref(node);
  else if (ref) ref.current = node;
}

/** The network statement: fixed text, nothing counted or measured. Opening and closing are the shell's. */
export function NetworkPanel({ modelCheck, insideHost = INSIDE_HOST, onClose, ref }: NetworkPanelProps) {
  const runtime = windowRuntimeText();
  const box = useRef<HTMLDivElement | null>(null);
  const close = useRef(onClose);
  close.current = onClose;
  const dismissible = onClose !== undefined;
  const attach = useCallback(
    (node: HTMLDivElement | null) => {
      box.current = node;
      assignRef(ref, node);
    },
    [ref],
  );

  useEffect(() => {
    if (!dismissible) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") close.current?.();
    };
    const onClick = (event: MouseEvent) => {
      const target = event.target instanceof Element ? event.target : null;
      if (target && (box.current?.contains(target) || target.closest('[aria-controls="network-panel"]'))) return;
      close.current?.();
    };
    window.addEventListener("keydown", onKey);
    // Listen only once the click that opened the panel has finished travelling.
    const later = setTimeout(() => window.addEventListener("click", onClick), 0);
    return () => {
      clearTimeout(later);
      window.removeEventListener("keydown", onKey);
      window.removeEventListener("click", onClick);
    };
  }, [dismissible]);

  return (
    <div id="network-panel" ref={attach} className="netpanel" role="dialog" aria-label={HEADING} tabIndex={-1}>
      <h2 className="netpanel-heading">{HEADING}</h2>
      <dl className="netpanel-rows">
        <div className="netrow">
          <dt>This session</dt>
          <dd className="netrow-zero">0 outbound connections from Velmora Redact</dd>
        </div>
        <div className="netrow">
          <dt>Model</dt>
          <dd data-row="model">{networkModelText(modelCheck, insideHost)}</dd>
        </div>
        <div className="netrow">
          <dt>Model traffic</dt>
          <dd>
            {ENGINE_HOST}:{ENGINE_PORT} only — an address that cannot leave this machine, by definition
          </dd>
        </div>
        <div className="netrow">
          <dt>Window runtime</dt>
          <dd data-row="runtime">
            {runtime.before}
            {runtime.code && <code>{runtime.code}</code>}
            {runtime.after}
          </dd>
        </div>
      </dl>
      <p className="netpanel-note">
        Reading and redacting never touch the network. This panel is a statement rather than a live capture, so do not
        take its word: airplane mode, or any network monitor, settles it in a minute.
      </p>
    </div>
  );
}
