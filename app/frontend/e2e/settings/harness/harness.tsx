// A shell around the history, settings and about screens and the network panel, wired the way the
// application shell mounts them: the real store, rail, top bar and engine check, with the queue and
// the route handed in by a browser test.
import { useCallback, useEffect, useRef, useState, useSyncExternalStore } from "react";
import { createRoot } from "react-dom/client";
import "../../../src/assets/fonts";
import { checkModel, engineWording, runEngineCheck, type EngineStatus } from "../../../src/shell/engine";
import { pageEngineDeps } from "../../../src/shell/engineDeps";
import { Rail } from "../../../src/shell/frame/Rail";
import { TopBar } from "../../../src/shell/frame/TopBar";
import type { ShellRecord } from "../../../src/shell/state/records";
import { INITIAL_STATE, type Route, type ShellState } from "../../../src/shell/state/shellState";
import { ShellStore } from "../../../src/shell/state/shellStore";
import { AboutNavIcon, HistoryNavIcon, RedactNavIcon, SettingsNavIcon } from "../../../src/shell/frame/NavIcons";
import { rememberModelCheck, useStartupModelCheck } from "../../../src/shell/engine/startupModelCheck";
import { AboutScreen } from "../../../src/shell/about/AboutScreen";
import { HistoryScreen } from "../../../src/shell/history/HistoryScreen";
import { NetworkPanel } from "../../../src/shell/network/NetworkPanel";
import { SettingsScreen } from "../../../src/shell/settings";
import { SetupScreen } from "../../../src/shell/setup/SetupScreen";
import "../../../src/shell/theme.css";
import "../../../src/shell/App.css";

interface HarnessWindow {
  __harness: {
    append(records: ShellRecord[]): void;
    patch(id: string, patch: Partial<ShellRecord>): void;
    remove(id: string): void;
    route(route: Route): void;
    state(): ShellState;
  };
}

const params = new URLSearchParams(location.search);
const store = new ShellStore({ ...INITIAL_STATE, route: (params.get("route") as Route | null) ?? "settings" });
const { dispatch } = store;

(window as unknown as HarnessWindow).__harness = {
  append: (records) => records.forEach((record) => dispatch({ type: "append", record })),
  patch: (id, patch) => dispatch({ type: "patch", id, patch }),
  remove: (id) => dispatch({ type: "remove", id }),
  route: (route) => dispatch({ type: "setRoute", route }),
  state: () => store.getState(),
};

function Shell() {
  const state = useSyncExternalStore(store.subscribe, store.getState);
  const [status, setStatus] = useState<EngineStatus>("checking");
  const modelCheck = useStartupModelCheck();
  const checkEngine = useCallback(
    (retry: boolean) => void runEngineCheck({ ...pageEngineDeps, checkModel, setStatus, setModelCheck: rememberModelCheck }, retry),
    [],
  );
  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    checkEngine(false);
  }, [checkEngine]);

  const wording = engineWording(status, pageEngineDeps.insideHost);
  let content;
  switch (state.route) {
    case "history":
      content = (
        <HistoryScreen
          queue={state.queue}
          onReopen={(id) => {
            dispatch({ type: "setRoute", route: "redact" });
            dispatch({ type: "openReview", id });
          }}
          onStart={() => dispatch({ type: "setRoute", route: "redact", step: 1 })}
        />
      );
      break;
    case "settings":
      content = (
        <SettingsScreen
          engineStatus={status}
          onRetryEngine={() => checkEngine(true)}
          onShowSetup={() => dispatch({ type: "setRoute", route: "setup" })}
        />
      );
      break;
    case "about":
      content = <AboutScreen />;
      break;
    case "setup":
      content = <SetupScreen onBack={() => dispatch({ type: "setRoute", route: "redact" })} onModelInPlace={() => checkEngine(true)} />;
      break;
    default:
      content = (
        <div className="screen">
          <h1 className="screen-title">{`Redact — step ${state.step}`}</h1>
        </div>
      );
  }

  return (
    <div className="app">
      <Rail
        route={state.route}
        queueCount={state.queue.length}
        queueCountText={String(state.queue.length)}
        wording={wording}
        canRetry={status === "offline" || status === "nomodel"}
        onHome={() => dispatch({ type: "setRoute", route: "redact", step: 1 })}
        onRoute={(route) => dispatch({ type: "setRoute", route, step: route === "redact" ? 1 : undefined })}
        onRetry={() => checkEngine(true)}
      />
      <div className="main">
        <TopBar
          showSteps={state.route === "redact"}
          step={state.step}
          unlocked={state.unlocked}
          networkOpen={state.networkOpen}
          onStep={(step) => dispatch({ type: "stepClick", step })}
          onToggleNetwork={() => dispatch({ type: "toggleNetwork" })}
        />
        {state.networkOpen && <NetworkPanel modelCheck={modelCheck} onClose={() => dispatch({ type: "closeNetwork" })} />}
        <main className="content">{content}</main>
      </div>
    </div>
  );
}

// The rail's navigation icons on their own, to look at them large.
function IconStrip() {
  return (
    <div className="icon-strip" style={{ display: "flex", gap: 12, padding: 12, color: "#1d2027" }}>
      <RedactNavIcon />
      <HistoryNavIcon />
      <SettingsNavIcon />
      <AboutNavIcon />
    </div>
  );
}

createRoot(document.getElementById("root")!).render(params.has("icons") ? <IconStrip /> : <Shell />);
