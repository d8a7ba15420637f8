import { useEffect, useState } from "react";
import { MODEL_PIN } from "../../export";
import { loadProtectedTerms } from "../../strip/table";
import { INSIDE_HOST, checkModel, getEngineLocations, type EngineStatus } from "../engine";
import { EngineCard } from "./EngineCard";
import { askEngineFacts, type EngineLocations, type EngineQuestions, type ModelCheck } from "../engine/hostAnswers";
import { AppearanceCard, HistorySettingsCard, RedactionCard } from "./InertCards";
import { ProtectedTermsCard } from "./ProtectedTermsCard";
import "../frame/screens.css";
import "./SettingsScreen.css";

const HOST_QUESTIONS: EngineQuestions = { checkModel, getEngineLocations };

export interface SettingsScreenProps {
  /** The shell's current engine status. */
  engineStatus: EngineStatus;
  /** The shell's retry engine. */
  onRetryEngine(): void;
  /** Asks the shell for the first-run screen (route "setup"). */
  onShowSetup(): void;
  /** Whether the page runs inside the host; developer preview otherwise. */
  insideHost?: boolean;
  /** The host commands asked on opening; the real ones unless a test gives others. */
  questions?: EngineQuestions;
  /** The pinned model fingerprint. */
  pin?: string;
}

export function SettingsScreen({
  engineStatus,
  onRetryEngine,
  onShowSetup,
  insideHost = INSIDE_HOST,
  questions = HOST_QUESTIONS,
  pin = MODEL_PIN,
}: SettingsScreenProps) {
  // Every visit reloads the terms and asks the host again; nothing here outlives the screen.
  const [initialTerms] = useState(() => loadProtectedTerms());
  const [modelCheck, setModelCheck] = useState<ModelCheck | null>(null);
  const [locations, setLocations] = useState<EngineLocations | null>(null);
  // The questions given at opening are the ones asked; a new object on a later render asks nothing more.
  const [asked] = useState(() => questions);

  useEffect(() => {
    if (!insideHost) return;
    return askEngineFacts(asked, { model: setModelCheck, locations: setLocations });
  }, [insideHost, asked]);

  return (
    <div className="screen settings-screen">
      <h1 className="screen-title">Settings</h1>
      <p className="screen-sub">
        Everything here stays on this computer. No account, no sync — and no privacy switches to hunt for, because
        nothing phones home.
      </p>
      <div className="settings-grid">
        <ProtectedTermsCard initialTerms={initialTerms} />
        <RedactionCard />
        <EngineCard
          insideHost={insideHost}
          engineStatus={engineStatus}
          modelCheck={modelCheck}
          locations={locations}
          pin={pin}
          onRetryEngine={onRetryEngine}
          onShowSetup={onShowSetup}
        />
        <HistorySettingsCard />
        <AppearanceCard />
      </div>
    </div>
  );
}
