export { ReviewScreen, type ReviewScreenProps } from "./ReviewScreen";
export { reviewShellProps } from "./shellAdapter";
