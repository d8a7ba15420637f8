// The secondary screens and the network statement. How the shell mounts them:
//   route "history":  <HistoryScreen queue={state.queue} onReopen={(id) => { setRoute("redact"); openReview(id) }} onStart={() => setRoute("redact", 1)} />
//   route "settings": <SettingsScreen engineStatus={status} onRetryEngine={() => checkEngine(true)} onShowSetup={() => setRoute("setup")} />
//   route "about":    <AboutScreen />
//   route "setup":    <SetupScreen onBack={() => setRoute("redact")} />   (current step unchanged)
//   while open:       <NetworkPanel modelCheck={useStartupModelCheck()} onClose={() => closeNetwork()} />
// with `rememberModelCheck` given to the start-up check as its model-check setter.
export { HistoryScreen, type HistoryScreenProps } from "./HistoryScreen";
export { SettingsScreen, type SettingsScreenProps } from "./SettingsScreen";
export { AboutScreen, SOURCE_LOCATION } from "./AboutScreen";
export { NetworkPanel, type NetworkPanelProps } from "./NetworkPanel";
export { SetupScreen, type SetupScreenProps } from "./SetupScreen";
export { AboutNavIcon, HistoryNavIcon, RedactNavIcon, SettingsNavIcon } from "./NavIcons";
export { readEngineLocations, readModelCheck, type EngineLocations, type ModelCheck } from "./hostAnswers";
export { rememberModelCheck, startupModelCheck, useStartupModelCheck } from "./startupModelCheck";
