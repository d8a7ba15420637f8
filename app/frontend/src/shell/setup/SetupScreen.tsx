import { INSIDE_HOST } from "../engine/hostBridge";
import { MODEL_FILE, PIN_SET, WINDOW_RUNTIME, type WindowRuntime } from "../../export";
import { ModelImportBox } from "./ModelImportBox";
import { bringText, NO_PIN_FINGERPRINT, setupFingerprint } from "./setupText";
import "./SetupScreen.css";

export interface SetupScreenProps {
  /** Back to route "redact" with the current step unchanged. */
  onBack(): void;
  /** A model was put in place from this screen: start the engine again. */
  onModelInPlace(): void;
  /** Build facts, given by tests; the build's own by default. */
  insideHost?: boolean;
  pinSet?: boolean;
  runtime?: WindowRuntime;
}

/** The first-run screen: what the model file is, how it is checked, and a way to bring it in. */
export function SetupScreen({ onBack, onModelInPlace, insideHost = INSIDE_HOST, pinSet = PIN_SET, runtime = WINDOW_RUNTIME }: SetupScreenProps) {
  return (
    <div className="screen setup-screen">
      <div className="setupcard">
        <img className="setup-icon" src="./favicon.svg" width={32} height={32} alt="" />
        <h1 className="setup-title">First-run setup</h1>
        <p>
          Velmora Redact runs on one model file — Google’s Gemma 4 E2B, about 3 GB. <b>At v0.1 you bring that file yourself</b>
          , and the app looks for it by name in the usual models folders. It downloads nothing, so this screen makes no
          network connection at all.
        </p>
        <div className="wzstat">
          Already have {MODEL_FILE} for LM Studio or Ollama? That copy works. Settings → Engine → Model file shows the
          folders searched and which file was picked.
        </div>
        {insideHost && pinSet && <ModelImportBox onModelInPlace={onModelInPlace} />}
        <div className="sha">{pinSet ? setupFingerprint() : NO_PIN_FINGERPRINT}</div>
        <div className="wzstat is-muted">
          {pinSet ? (
            <>
              That fingerprint is the pin this project publishes for the stock Google weights.<b> The app checks it for you</b>
              : before it starts the engine it hashes the file and refuses to load anything that does not match, byte for
              byte. Settings → Engine → Fingerprint shows the result for the copy on this machine.
            </>
          ) : (
            <span className="setup-nopin" role="note">
              <b>This build was made without the model’s pin.</b> Its fingerprint setting still holds the placeholder, not
              the digest published with the model file, so it cannot tell the right file from any other and loads none —
              whatever file you give it. Nothing is wrong with your model file. Whoever built this copy must set{" "}
              <code>VELMO_MODEL_PIN</code> to the published digest and build it again.
            </span>
          )}
          <br />
          <br />
          <b>One exception, and it is the normal case at v0.1.</b> If you start a model server yourself and leave it
          running, Velmora Redact uses it rather than starting its own — and then it did not choose the weights and
          cannot hash a file another process already holds open. It says so on screen and on the receipt of every
          document redacted that way, instead of claiming a check it did not perform.
          <br />
          <br />
          <span className="setup-bring">{bringText(insideHost && pinSet)}</span>
        </div>
        <button type="button" className="btn btn-primary setup-back" onClick={onBack}>
          Back to the app
        </button>
      </div>
      {runtime === "webview2" && (
        <p className="postnote">
          Saw a blue “Windows protected your PC” note at install? Normal for a new open-source app — and v0.1 is{" "}
          <b>not code-signed</b>, so there is no publisher certificate for Windows to recognise yet.
        </p>
      )}
    </div>
  );
}
