import { useEffect, useState } from "react";
import type { LicenceEntry } from "virtual:licences";
import "./LicencesView.css";

type Licences = { project: LicenceEntry; components: LicenceEntry[] };

/** Loaded on first view: the texts are long, and only this screen needs them. */
function loadLicences(): Promise<Licences> {
  return import("virtual:licences").then((module) => module.default);
}

function Entry({ entry }: { entry: LicenceEntry }) {
  return (
    <li className="lic-entry">
      <div className="lic-head">
        <span className="lic-name">{entry.name}</span>
        <span className="lic-version">{entry.version}</span>
        <span className="lic-licence">{entry.license}</span>
      </div>
      {entry.about && <p className="lic-about">{entry.about}</p>}
      <details className="lic-texts">
        <summary>Licence text{entry.texts.length > 1 ? `s (${entry.texts.length})` : ""}</summary>
        {entry.texts.map((text) => (
          <section key={text.file} className="lic-text" aria-label={`${entry.name}: ${text.file}`}>
            {entry.texts.length > 1 && <h3 className="lic-file">{text.file}</h3>}
            <pre>{text.text}</pre>
          </section>
        ))}
      </details>
    </li>
  );
}

/** Every component the app ships or rests on, with its version, its licence and the licence's text. */
export function LicencesView({ onBack }: { onBack(): void }) {
  const [licences, setLicences] = useState<Licences | null>(null);
  const [failed, setFailed] = useState<string | null>(null);
  useEffect(() => {
    let live = true;
    loadLicences().then(
      (found) => live && setLicences(found),
      (error: unknown) => live && setFailed(error instanceof Error ? error.message : String(error)),
    );
    return () => {
      live = false;
    };
  }, []);
  return (
    <div className="screen about-screen">
      <h1 className="screen-title">Open-source licences</h1>
      <p className="screen-sub">
        Velmora Redact is free software under the Apache License 2.0. It is built with the components below, each under its own
        licence; every text is part of the app, so this list reads the same offline.
      </p>
      <button type="button" className="link-button lic-back" onClick={onBack}>
        ← Back to About
      </button>
      {failed && <p className="lic-failed">The licences could not be loaded: {failed}</p>}
      {licences && (
        <>
          <ul className="lic-list" aria-label="This app">
            <Entry entry={licences.project} />
          </ul>
          <h2 className="lic-heading">Components ({licences.components.length})</h2>
          <ul className="lic-list" aria-label="Components">
            {licences.components.map((entry) => (
              <Entry key={`${entry.name} ${entry.version}`} entry={entry} />
            ))}
          </ul>
        </>
      )}
    </div>
  );
}
