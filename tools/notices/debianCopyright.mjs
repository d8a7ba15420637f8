// The package's copyright file in Debian's machine-readable format: the project's own licence, a
// Files paragraph per npm package built into the interface, one per native component the package
// rests on (read from that component's own Debian copyright file), and the licence texts.
import { join } from "node:path";
import { copyrightHolders, debianComponent, loadedFiles } from "./debianPackages.mjs";
import { nativeComponents } from "./nativeComponents.mjs";
import { authorOf, npmNotices } from "./notices.mjs";

export const UPSTREAM = { name: "Velmora Redact", source: "https://github.com/velmora/velmora-redact", copyright: "2026 The Velmora Redact authors" };

// Licences whose full text Debian installs in /usr/share/common-licenses: referred to, not repeated.
const COMMON_LICENCES = { "Apache-2.0": "Apache-2.0", "GPL-2": "GPL-2", "GPL-3": "GPL-3", "LGPL-2.1": "LGPL-2.1", "MPL-2.0": "MPL-2.0" };

/** A field's value continued over lines as the format wants: each line indented, blank lines as " .". */
function body(text) {
  return text
    .split("\n")
    .map((line) => (line.trim() === "" ? " ." : ` ${line.replace(/\s+$/, "")}`))
    .join("\n");
}

function commonLicenceNote(name) {
  return `On Debian systems, the full text of the ${name} licence can be found in /usr/share/common-licenses/${COMMON_LICENCES[name]}.`;
}

function isApacheText(text) {
  return /Apache License\s+Version 2\.0/i.test(text) && /TERMS AND CONDITIONS FOR USE/.test(text);
}

/** Who holds an npm package's copyright: the lines its licence files state, else its package.json author. */
function npmHolders(root, notice) {
  // Each statement once: "Copyright 2017 IBM Corp", however many font files repeat it.
  const lines = notice.texts.flatMap((t) =>
    [...t.text.matchAll(/Copyright\s+(?:\(c\)|©|\d{4}).*/gi)].map((m) => m[0].split(/\.\s+(?=[A-Z])|:\s/)[0].replace(/\.$/, "").trim()),
  );
  if (lines.length > 0) return [...new Set(lines)].slice(0, 6);
  return [authorOf(join(root, "node_modules", notice.name)) ?? `the ${notice.name} authors`];
}

function paragraph(fields) {
  return fields
    .filter(([, value]) => value !== undefined && value !== "")
    .map(([name, value]) => `${name}: ${value}`)
    .join("\n");
}

/** The licence field of an npm package: its name, then its texts (a common licence by reference). */
function npmLicence(notice) {
  const texts = notice.texts.map((t, i) => {
    // The Apache licence's own text, wherever a package carries it, is Debian's common copy.
    const text = (i === 0 && COMMON_LICENCES[notice.license]) || isApacheText(t.text) ? commonLicenceNote("Apache-2.0") : t.text;
    return notice.texts.length > 1 ? `${t.file}:\n\n${text}` : text;
  });
  return `${notice.license}\n${body(texts.join("\n\n"))}`;
}

/**
 * The whole copyright file. `depends` are the Debian packages the .deb depends on; each is listed
 * with the files of it the program loads. Components compiled in (a header-only library) come from
 * the host's build files.
 */
export function debianCopyright(root, depends) {
  const out = [];
  out.push(
    paragraph([
      ["Format", "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"],
      ["Upstream-Name", UPSTREAM.name],
      ["Source", UPSTREAM.source],
      [
        "Comment",
        body(
          "The interface is built into usr/lib/velmora-redact/velmora-red together with the npm packages listed under node_modules/ below.\n" +
            "The native libraries and the OCR data the program uses come from the Debian packages this package depends on, which are not part of it; each is listed with the files it loads and where that package's full terms are installed.",
        ).slice(1),
      ],
    ]),
  );
  out.push(paragraph([["Files", "*"], ["Copyright", UPSTREAM.copyright], ["License", "Apache-2.0"]]));

  for (const notice of npmNotices(root)) {
    out.push(
      paragraph([
        ["Files", `node_modules/${notice.name}/*`],
        ["Copyright", body(npmHolders(root, notice).join("\n")).slice(1)],
        ["License", npmLicence(notice)],
        ["Comment", `npm package ${notice.name} ${notice.version}, built into usr/lib/velmora-redact/velmora-red.`],
      ]),
    );
  }

  const native = [];
  for (const component of nativeComponents(root)) if (component.use === "compiled in") native.push({ ...component, files: ["usr/include/nlohmann/*"] });
  for (const pkg of depends) {
    const component = debianComponent(pkg);
    if (!component) throw new Error(`copyright: the dependency ${pkg} is not installed on this machine`);
    const files = loadedFiles(pkg).map((path) => path.slice(1));
    native.push({ ...component, use: "depends", files: files.length > 0 ? files : [`usr/share/doc/${pkg}/*`] });
  }
  for (const c of native) {
    const how =
      c.use === "compiled in"
        ? `Compiled into usr/lib/velmora-redact/velmora-red from Debian's ${c.package} ${c.version}.`
        : `Not part of this package: Debian's ${c.package} ${c.version}, which it depends on, provides these files.`;
    const licence = c.license.startsWith("see ") ? "other" : c.license.replace(/, /g, " and ").replace(/ and others$/, " and other licences");
    out.push(
      paragraph([
        ["Files", c.files.join("\n ")],
        ["Copyright", body((c.holders.length > 0 ? c.holders : copyrightHolders(c.copyright.text)).join("\n") || `the ${c.package} authors`).slice(1)],
        ["License", `${licence}\n${body(`The full terms are in ${c.copyright.file}, installed with ${c.package}.`)}`],
        ["Comment", how],
      ]),
    );
  }
  out.push(paragraph([["License", `Apache-2.0\n${body(commonLicenceNote("Apache-2.0"))}`]]));
  return `${out.join("\n\n")}\n`;
}
