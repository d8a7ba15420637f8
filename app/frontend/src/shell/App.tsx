import { useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { flushSync } from "react-dom";
import { collectDroppedFiles, type Drop } from "../intake/collectDroppedFiles";
import { readDocument } from "../intake/readDocument";
import { loadProtectedTerms, makeSampleDocument } from "../strip/table";
import { ensureEngine } from "./engine/engineAttempt";
import { runEngineCheck } from "./engine/engineCheck";
import { engineWording } from "./engine/engineWording";
import type { EngineStatus } from "./engine/engineTypes";
import { INSIDE_HOST, invokeHost } from "./engine/hostBridge";
import { checkModel } from "./engine/hostCommands";
import { pageEngineDeps } from "./engineDeps";
import { rememberModelCheck, useStartupModelCheck } from "./engine/startupModelCheck";
import { AboutScreen } from "./about/AboutScreen";
import { HistoryScreen } from "./history/HistoryScreen";
import { NetworkPanel } from "./network/NetworkPanel";
import { SettingsScreen } from "./settings";
import { SetupScreen } from "./setup/SetupScreen";
import { takeDrop } from "./processing/drop";
import { pageHostDropDeps, takeHostDrop } from "./processing/hostDrop";
import { processBatch, type LoopDeps } from "./processing/processBatch";
import { REVIEW_FIRST_TOAST, formatCount } from "./processing/statusLabels";
import { runStrip } from "./processing/stripDriver";
import type { RecordPatch } from "./state/records";
import { exportAllowed, exportTargetId, needsLeaveGuard, nextToReview, type Step } from "./state/shellState";
import type { ShellStore } from "./state/shellStore";
import { ToastModel, type ToastView } from "./state/toastModel";
import { QueueScreen } from "./queue/QueueScreen";
import { Rail } from "./frame/Rail";
import { Toast } from "./frame/Toast";
import { TopBar } from "./frame/TopBar";
import { pageOcr } from "./ocr/pageOcr";
import { ReviewScreen, reviewShellProps } from "./review";
import { BulkExportBar, ExportScreen } from "./export";
import { forgetSourcesBut, holdingBytes, keepSource } from "./export/sourceBytes";
import { leavesInOwnFormat } from "./export/ownFormats";
import "./App.css";

/** Name of the performance measure taken around one progress report of one queue row. */
export const PROGRESS_MEASURE = "velmora:row-progress";

export interface AppProps {
  store: ShellStore;
  locale?: string;
}

export function App({ store, locale }: AppProps) {
  const state = useSyncExternalStore(store.subscribe, store.getState);
  const { dispatch } = store;
  const [status, setStatus] = useState<EngineStatus>("checking");
  const [toast, setToast] = useState<ToastView | null>(null);
  const toasts = useMemo(() => new ToastModel(setToast), []);
  const modelCheck = useStartupModelCheck();

  const checkEngine = useCallback(
    (retry: boolean) =>
      void runEngineCheck({ ...pageEngineDeps, checkModel, setStatus, setModelCheck: rememberModelCheck }, retry),
    [],
  );

  // The start-up check runs once per page load.
  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    checkEngine(false);
  }, [checkEngine]);

  const loop = useMemo<LoopDeps>(
    () => ({
      readDocument: async (file, watch) => {
        const held = holdingBytes(file);
        const record = await readDocument(held.file, { locale, ocr: pageOcr(watch), onPage: watch?.onPage });
        const bytes = held.bytes();
        if (bytes && leavesInOwnFormat(record)) keepSource(record.id, bytes);
        return record;
      },
      loadProtectedTerms: () => loadProtectedTerms(),
      ensureEngine: () => ensureEngine(pageEngineDeps),
      runStrip,
      append: (record) => dispatch({ type: "append", record }),
      replace: (id, record) => dispatch({ type: "replace", id, record }),
      patch: (id, patch) => dispatch({ type: "patch", id, patch }),
      progress: (id: string, patch: RecordPatch) => {
        // Rendered at once, so the measure holds the whole main-thread cost of the report.
        performance.mark(`${PROGRESS_MEASURE}:start`);
        flushSync(() => dispatch({ type: "patch", id, patch }));
        performance.measure(PROGRESS_MEASURE, `${PROGRESS_MEASURE}:start`);
      },
      isQueued: store.isQueued,
      toast: (message, action) => toasts.show(message, undefined, action),
      queued: () => store.getState().queue,
      locale,
    }),
    [dispatch, store, toasts, locale],
  );

  const onDrop = useCallback(
    (data: DataTransfer) => {
      // The drop's items must be walked before this event ends; takeDrop starts the walk synchronously.
      // Inside the host the web view withholds dropped files from the page: the host hands them over.
      void takeDrop(
        INSIDE_HOST
          ? () => takeHostDrop(pageHostDropDeps(invokeHost))
          : () => collectDroppedFiles(data as unknown as Drop<File>),
        (files) => processBatch(files, loop),
        (message) => toasts.show(message),
        locale,
      );
    },
    [loop, toasts, locale],
  );
  const onBrowse = useCallback((files: File[]) => void processBatch(files, loop), [loop]);
  const onReview = useCallback((id: string) => dispatch({ type: "openReview", id }), [dispatch]);
  const onRemove = useCallback((id: string) => dispatch({ type: "remove", id }), [dispatch]);
  const onExport = useCallback(
    (id?: string) => {
      const current = store.getState();
      const target = exportTargetId(current, id);
      if (exportAllowed(current, id)) {
        dispatch({ type: "exportAllowed", id: target });
      } else {
        dispatch({ type: "exportRefused", id: target });
        toasts.show(REVIEW_FIRST_TOAST);
      }
    },
    [dispatch, store, toasts],
  );
  const onAddSample = useCallback(() => {
    dispatch({ type: "addRecord", record: makeSampleDocument({ locale }), select: true });
  }, [dispatch, locale]);

  // Leave guard: found entities of a real document would be lost with the page.
  const guard = needsLeaveGuard(state.queue);
  // A document removed from the queue lets go of its kept original.
  useEffect(() => forgetSourcesBut(state.queue.map((r) => r.id)), [state.queue]);
  useEffect(() => {
    if (!guard) return;
    const onBeforeUnload = (event: BeforeUnloadEvent) => {
      event.preventDefault();
      event.returnValue = true;
    };
    window.addEventListener("beforeunload", onBeforeUnload);
    return () => window.removeEventListener("beforeunload", onBeforeUnload);
  }, [guard]);

  // A file dropped anywhere but a drop zone must not open in the view.
  useEffect(() => {
    const refuse = (event: DragEvent) => {
      event.preventDefault();
      if (event.dataTransfer) event.dataTransfer.dropEffect = "none";
    };
    window.addEventListener("dragover", refuse);
    window.addEventListener("drop", refuse);
    return () => {
      window.removeEventListener("dragover", refuse);
      window.removeEventListener("drop", refuse);
    };
  }, []);


  const reviewProps = useMemo(() => reviewShellProps(store, toasts), [store, toasts]);

  const wording = engineWording(status, INSIDE_HOST);
  const engineFailed = status === "offline" || status === "nomodel";
  // Where the model is missing or refused, the first-run screen (and its file chooser) is one click away.
  const showSetup =
    INSIDE_HOST && (status === "nomodel" || status === "refused")
      ? () => dispatch({ type: "setRoute", route: "setup" })
      : undefined;

  let content;
  if (state.route === "history") {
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
  } else if (state.route === "settings") {
    content = (
      <SettingsScreen
        engineStatus={status}
        onRetryEngine={() => checkEngine(true)}
        onShowSetup={() => dispatch({ type: "setRoute", route: "setup" })}
      />
    );
  } else if (state.route === "about") {
    content = <AboutScreen />;
  } else if (state.route === "setup") {
    content = (
      <SetupScreen onBack={() => dispatch({ type: "setRoute", route: "redact" })} onModelInPlace={() => checkEngine(true)} />
    );
  } else if (state.step === 1) {
    content = (
      <QueueScreen
        queue={state.queue}
        locale={locale}
        engineNote={wording.drop}
        engineFailed={engineFailed}
        onRetryEngine={() => checkEngine(true)}
        onSetupModel={showSetup}
        onDrop={onDrop}
        onBrowse={onBrowse}
        onAddSample={onAddSample}
        onShowNetwork={() => dispatch({ type: "toggleNetwork" })}
        onReview={onReview}
        onExport={onExport}
        onRemove={onRemove}
        bulkBar={<BulkExportBar queue={state.queue} locale={locale} />}
      />
    );
  } else if (state.step === 2) {
    content = (
      <ReviewScreen
        record={state.queue.find((r) => r.id === state.selected) ?? null}
        {...reviewProps}
        locale={locale}
      />
    );
  } else {
    const shown = state.queue.find((r) => r.id === state.selected) ?? null;
    const next = nextToReview(state.queue, state.selected);
    content = (
      <ExportScreen
        record={shown}
        locale={locale}
        onOpenReview={shown ? () => dispatch({ type: "openReview", id: shown.id }) : undefined}
        onBack={() => dispatch({ type: "setStep", step: 2 })}
        onHome={() => dispatch({ type: "setRoute", route: "redact", step: 1 })}
        onNext={next ? () => dispatch({ type: "openReview", id: next }) : undefined}
      />
    );
  }

  return (
    <div className="app">
      <Rail
        route={state.route}
        queueCount={state.queue.length}
        queueCountText={formatCount(state.queue.length, locale)}
        wording={wording}
        canRetry={engineFailed}
        onHome={() => dispatch({ type: "setRoute", route: "redact", step: 1 })}
        onRoute={(route) => dispatch({ type: "setRoute", route, step: route === "redact" ? 1 : undefined })}
        onRetry={() => checkEngine(true)}
        onSetupModel={showSetup}
      />
      <div className="main">
        <TopBar
          showSteps={state.route === "redact"}
          step={state.step}
          unlocked={state.unlocked}
          networkOpen={state.networkOpen}
          onStep={(step: Step) => dispatch({ type: "stepClick", step })}
          onToggleNetwork={() => dispatch({ type: "toggleNetwork" })}
        />
        {state.networkOpen && (
          <NetworkPanel modelCheck={modelCheck} onClose={() => dispatch({ type: "closeNetwork" })} />
        )}
        <main className="content">{content}</main>
      </div>
      <Toast
        toast={toast}
        onUndo={() => toasts.undo()}
        onAction={() => toasts.runAction()}
        onPointerEnter={() => toasts.pointerEnter()}
        onPointerLeave={() => toasts.pointerLeave()}
      />
    </div>
  );
}
