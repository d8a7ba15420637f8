// The settings screen. How the shell mounts it:
//   route "settings": <SettingsScreen engineStatus={status} onRetryEngine={() => checkEngine(true)} onShowSetup={() => setRoute("setup")} />
export { SettingsScreen, type SettingsScreenProps } from "./SettingsScreen";
