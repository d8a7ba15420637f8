// The npm packages the interface ships, read from package-lock.json: the project's runtime
// dependencies and everything they depend on, each resolved where npm installed it.

/**
 * @typedef {{ name: string, version: string, license: string, path: string }} LockPackage
 *   `path` is where npm put it, relative to the project ("node_modules/react").
 */

/** The folder a dependency `name` of the package at `from` resolves to, as Node resolves it; null when absent. */
function resolveIn(packages, from, name) {
  for (let base = from; ; ) {
    const candidate = base === "" ? `node_modules/${name}` : `${base}/node_modules/${name}`;
    if (packages[candidate]) return candidate;
    if (base === "") return null;
    const up = base.lastIndexOf("/node_modules/");
    base = up < 0 ? "" : base.slice(0, up);
  }
}

/** The package name of a lock path: the part after its last "node_modules/". */
export function nameOfPath(path) {
  return path.slice(path.lastIndexOf("node_modules/") + "node_modules/".length);
}

/**
 * Every package reached from the root's `dependencies` through the `dependencies` of each, in name
 * order. Optional and peer dependencies are not followed: an optional one the bundle does use, or a
 * peer missing from the root, is caught by the bundle check, which names it.
 * Throws, naming them, when a dependency is not in the lock or a package has no licence field.
 * @returns {LockPackage[]}
 */
export function runtimePackages(lock) {
  const packages = lock.packages ?? {};
  const root = packages[""] ?? {};
  const found = new Map();
  const problems = [];
  const visit = (from, name) => {
    const path = resolveIn(packages, from, name);
    if (path === null) {
      problems.push(`${name} (wanted by ${from === "" ? "the project" : nameOfPath(from)}) is not in package-lock.json`);
      return;
    }
    if (found.has(path)) return;
    const entry = packages[path];
    found.set(path, { name: nameOfPath(path), version: entry.version ?? "", license: entry.license ?? "", path });
    for (const dep of Object.keys(entry.dependencies ?? {})) visit(path, dep);
  };
  for (const dep of Object.keys(root.dependencies ?? {})) visit("", dep);
  for (const pkg of found.values()) if (!pkg.license) problems.push(`${pkg.name} ${pkg.version} names no licence in package-lock.json`);
  if (problems.length > 0) throw new Error(`third-party notices: ${problems.join("; ")}`);
  return [...found.values()].sort((a, b) => a.name.localeCompare(b.name) || a.path.localeCompare(b.path));
}
