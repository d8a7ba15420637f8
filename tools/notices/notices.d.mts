export interface LicenceText {
  file: string;
  text: string;
}
export interface Notice {
  name: string;
  version: string;
  license: string;
  texts: LicenceText[];
}
export function npmNotices(root: string): Notice[];
export function authorOf(dir: string): string | null;
export function packageOfModule(id: string): string | null;
export function packagesWithoutNotice(moduleIds: Iterable<string>, notices: readonly { name: string }[]): string[];
