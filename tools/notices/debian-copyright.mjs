#!/usr/bin/env node
// Prints the package's copyright file. Usage: debian-copyright.mjs "<Depends field of the .deb>"
import { fileURLToPath } from "node:url";
import { dirname, resolve } from "node:path";
import { debianCopyright } from "./debianCopyright.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const depends = (process.argv[2] ?? "")
  .split(",")
  .map((clause) => clause.trim().split(/[\s(|]/)[0])
  .filter(Boolean);
process.stdout.write(debianCopyright(root, depends));
