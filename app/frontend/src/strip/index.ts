export * from "./text";
export {
  BATTERY_FINDERS,
  INSTITUTION_WORDS,
  PLATFORM_NAMES,
  TAG_TAIL_FINDER,
  XBRL_STANDARD_PREFIXES,
  runStructuralBattery,
  type BatteryOptions,
} from "./battery";
export * from "./table";
export * from "./sweeps";
export * from "./rails";
export * from "./scorer";
export * from "./pipeline";
