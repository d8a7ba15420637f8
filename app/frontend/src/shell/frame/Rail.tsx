import type { ReactNode } from "react";
import type { Route } from "../state/shellState";
import type { EngineWording } from "../engine/engineWording";
import { AppMark, LockIcon } from "./icons";
import { AboutNavIcon, HistoryNavIcon, RedactNavIcon, SettingsNavIcon } from "./NavIcons";
import "./Rail.css";

export interface RailProps {
  route: Route;
  queueCount: number;
  queueCountText: string;
  wording: EngineWording;
  canRetry: boolean;
  onHome(): void;
  onRoute(route: Route): void;
  onRetry(): void;
  /** Opens the first-run screen; given while the model is missing or refused. */
  onSetupModel?: () => void;
}

function RailRow(props: { icon: ReactNode; label: string; active: boolean; onClick(): void; count?: string }) {
  return (
    <button
      type="button"
      className={`rail-row${props.active ? " is-active" : ""}`}
      aria-current={props.active ? "page" : undefined}
      onClick={props.onClick}
    >
      {props.icon}
      <span className="rail-row-label">{props.label}</span>
      {props.count !== undefined && (
        <span className="rail-count" aria-label={`${props.count} in the queue`}>
          {props.count}
        </span>
      )}
    </button>
  );
}

export function Rail(props: RailProps) {
  const { route, wording } = props;
  return (
    <nav className="rail" aria-label="Main">
      <button type="button" className="rail-brand" title="Home" aria-label="Velmora Redact" onClick={props.onHome}>
        <AppMark size={42} />
        <span className="rail-brand-name" aria-hidden="true">
          <span>Velmora</span>
          <span>Redact</span>
        </span>
      </button>
      <div className="rail-group">
        <div className="rail-label">Work</div>
        <RailRow
          icon={<RedactNavIcon />}
          label="Redact"
          active={route === "redact"}
          onClick={() => props.onRoute("redact")}
          count={props.queueCount > 0 ? props.queueCountText : undefined}
        />
        <RailRow icon={<HistoryNavIcon />} label="History" active={route === "history"} onClick={() => props.onRoute("history")} />
      </div>
      <div className="rail-group rail-system">
        <div className="rail-label">System</div>
        <RailRow icon={<SettingsNavIcon />} label="Settings" active={route === "settings"} onClick={() => props.onRoute("settings")} />
        <RailRow icon={<AboutNavIcon />} label="About" active={route === "about"} onClick={() => props.onRoute("about")} />
      </div>
      <div className="rail-foot">
        <div className="rail-engine">
          <span className={`status-dot tone-${wording.tone}`} aria-hidden="true" />
          <span className="rail-engine-text" role="status">
            {props.onSetupModel ? (
              // The message itself leads to the first-run screen, without moving anything around it.
              <button type="button" className="rail-setup link-button" title="Set up the model — opens the first-run screen" onClick={props.onSetupModel}>
                {wording.rail}
              </button>
            ) : (
              wording.rail
            )}
          </span>
          {props.canRetry && (
            <button type="button" className="rail-retry" onClick={props.onRetry}>
              Retry
            </button>
          )}
        </div>
        <div className="rail-local">
          <LockIcon />
          <span>Nothing leaves this machine</span>
        </div>
      </div>
    </nav>
  );
}
