import type { ReactNode } from "react";
import { ENGINE_HOST, engineWording, type EngineStatus } from "../engine";
import type { EngineLocations, ModelCheck } from "../engine/hostAnswers";
import { engineProgramRow, fingerprintRow, modelFileRow, retryOffered, statusTone, type RowText } from "./engineRows";

export interface EngineCardProps {
  insideHost: boolean;
  engineStatus: EngineStatus;
  /** The verifying model check asked when the screen opened; null until (or unless) it answers. */
  modelCheck: ModelCheck | null;
  /** The engine locations asked when the screen opened; null until (or unless) they answer. */
  locations: EngineLocations | null;
  pin: string;
  onRetryEngine(): void;
  onShowSetup(): void;
}

function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="srow">
      <span className="srow-label">{label}</span>
      <span className="srow-value">{children}</span>
    </div>
  );
}

function Toned({ row }: { row: RowText }) {
  const main = row.text && <span className={`tone-text-${row.tone}${row.bold ? " is-bold" : ""}`}>{row.text}</span>;
  return (
    <>
      {main}
      {row.mono && <span className={`${row.text ? "mono-small" : "mono-path"}${row.faintMono ? " mono-faint" : ""}`}>{row.mono}</span>}
    </>
  );
}

export function EngineCard(props: EngineCardProps) {
  const { insideHost, engineStatus } = props;
  const wording = engineWording(engineStatus, insideHost);
  const program = engineProgramRow(insideHost, props.locations);
  return (
    <section className="scard engine-card" aria-labelledby="engine-title">
      <h2 className="scard-title" id="engine-title">
        Engine<span className="scard-remark">— the AI that finds the names</span>
      </h2>
      <Row label="AI model">
        Google Gemma 4, stock weights — the engine refuses to start on any file that does not match the pinned fingerprint
      </Row>
      <Row label="Fingerprint">
        <span data-row="fingerprint">
          <Toned row={fingerprintRow(insideHost, props.modelCheck, props.pin)} />
        </span>
      </Row>
      <Row label="Model file">
        <span data-row="model-file">
          <Toned row={modelFileRow(insideHost, props.modelCheck)} />
        </span>
      </Row>
      {program && (
        <Row label="Engine program">
          <span data-row="engine-program">
            {program.kind === "found" ? (
              <span className="mono-path">{program.path}</span>
            ) : (
              <span className="tone-text-red">
                <b>none installed.</b> v0.1 does not bundle one — install llama.cpp's <code>llama-server</code> and either
                place it at one of these paths or point <code>VELMO_LLAMA_SERVER</code> at it:
                <span className="engine-looked">
                  {program.looked.map((path) => (
                    <span key={path} className="mono-small engine-looked-path">
                      {path}
                    </span>
                  ))}
                </span>
                Already running one yourself? Have it listen on {ENGINE_HOST}:{program.port} and Velmora Redact will use it.
              </span>
            )}
          </span>
        </Row>
      )}
      {engineStatus === "adopted" && (
        <p className="scard-note engine-adopted">
          You started this model server yourself, so Velmora Redact did not choose the weights and cannot hash a file
          another process already holds open. Documents redacted this way say so on their receipt.
        </p>
      )}
      <Row label="Status">
        <span className="engine-status">
          <b className={`tone-text-${statusTone(wording.tone)}`} data-row="status">
            {wording.settings}
          </b>
          {retryOffered(engineStatus) && (
            <button type="button" className="btn btn-small" onClick={props.onRetryEngine}>
              Retry
            </button>
          )}
        </span>
      </Row>
      <div className="engine-box">
        <p>Reads your document in several passes, then double-checks its own work.</p>
        <p>It only talks to itself, inside this computer — your documents are never logged or sent anywhere.</p>
      </div>
      <button type="button" className="link-button engine-setup" onClick={props.onShowSetup}>
        View first-run setup
      </button>
    </section>
  );
}
