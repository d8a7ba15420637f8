import { useState } from "react";
import { APP_VERSION } from "../../export";
import { LicencesView } from "./LicencesView";
import "../frame/screens.css";
import "./AboutScreen.css";

/** Where the project's source lives: the repository the README names. */
export const SOURCE_LOCATION = "github.com/velmora/velmora-redact";

/** The About card's Network row: the app fetches nothing, the model file included. */
export const ABOUT_NETWORK = "none — ever: the model file is one you fetched yourself and choose on the first-run screen";

export function AboutScreen() {
  const [licences, setLicences] = useState(false);
  if (licences) return <LicencesView onBack={() => setLicences(false)} />;
  return (
    <div className="screen about-screen">
      <h1 className="screen-title">About</h1>
      <p className="screen-sub">Velmora Redact v0.1 — local document redaction.</p>
      <div className="scard about-card">
        <div className="srow">
          <span className="srow-label">Version</span>
          <span className="srow-value">{APP_VERSION.replace(/^v/, "")} · reading pipeline live · two-engine strip live</span>
        </div>
        <div className="srow">
          <span className="srow-label">Network</span>
          <span className="srow-value">{ABOUT_NETWORK}</span>
        </div>
        <div className="srow">
          <span className="srow-label">Source</span>
          <span className="srow-value">
            <span className="about-source">{SOURCE_LOCATION}</span> · verify us: turn off Wi-Fi and redact a document
          </span>
        </div>
        <div className="srow">
          <span className="srow-label">Licence</span>
          <span className="srow-value">
            Apache License 2.0 ·{" "}
            <button type="button" className="link-button" onClick={() => setLicences(true)}>
              Open-source licences
            </button>
          </span>
        </div>
      </div>
      <p className="closing-note">
        The honest claim: two independently-tested passes, each catching everything on our published test set, guarded
        by tests that fail loudly on any future leak. Not “provably perfect on any document ever written” — that's why
        you review the table before anything leaves.
      </p>
    </div>
  );
}
