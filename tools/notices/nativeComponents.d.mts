export interface NativeComponent {
  name: string;
  use: "linked" | "compiled in" | "data";
  package: string;
  version: string;
  license: string;
  holders: string[];
  copyright: { file: string; text: string };
}
export const RUNTIME_DATA: string[];
export function hostModules(root: string): string[];
export function nativeComponents(root: string): NativeComponent[];
