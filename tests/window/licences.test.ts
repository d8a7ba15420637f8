// About → "Open-source licences" in the real window: every component with its version and licence,
// each licence text opened from the app's own files, with no connection to make.
import { describe, expect, it } from "vitest";
import { perTestWindows, until } from "./harness.ts";

const current = perTestWindows();

type Entry = { name: string; version: string; licence: string; about: string; texts: string[] };

describe("About → Open-source licences", () => {
  it("lists pdf.js, React and the IBM Plex fonts with their licence texts, and the app's own and native components", async () => {
    const w = await current.open();
    await w.clickButton("About");
    await w.clickButton("Open-source licences");
    await until("the licences to load", async () =>
      (await w.session.execute<number>("return document.querySelectorAll('.lic-entry').length")) > 5 ? true : undefined,
    );
    // Each text is shown as the user opens it: every entry's "Licence text" is opened, then read as drawn.
    await w.session.execute(`document.querySelectorAll(".lic-texts summary").forEach((s) => s.click());`);
    const entries = await w.session.execute<Entry[]>(
      `return [...document.querySelectorAll(".lic-entry")].map((li) => ({
         name: li.querySelector(".lic-name").textContent,
         version: li.querySelector(".lic-version").textContent,
         licence: li.querySelector(".lic-licence").textContent,
         about: li.querySelector(".lic-about")?.textContent ?? "",
         texts: [...li.querySelectorAll(".lic-text pre")].filter((pre) => pre.getBoundingClientRect().height > 0).map((pre) => pre.textContent),
       }));`,
    );
    const entry = (name: string) => {
      const found = entries.find((e) => e.name === name);
      expect(found, `${name} among ${entries.map((e) => e.name).join(", ")}`).toBeDefined();
      return found!;
    };

    expect(entry("Velmora Redact")).toMatchObject({ version: "0.1.0", licence: "Apache-2.0" });
    expect(entry("Velmora Redact").texts[0]).toMatch(/^Apache License\s+Version 2\.0, January 2004/);

    const pdfjs = entry("pdfjs-dist");
    expect(pdfjs).toMatchObject({ licence: "Apache-2.0" });
    expect(pdfjs.about).toContain("PDF.js");
    expect(pdfjs.version).toMatch(/^\d+\.\d+\.\d+$/);
    expect(pdfjs.texts[0]).toContain("Apache License");
    // The standard fonts pdf.js ships carry their own terms beside its own.
    expect(pdfjs.texts.length).toBeGreaterThan(2);

    for (const name of ["react", "react-dom"]) {
      expect(entry(name)).toMatchObject({ licence: "MIT" });
      expect(entry(name).texts[0]).toMatch(/Copyright \(c\) Meta Platforms[\s\S]*Permission is hereby granted, free of charge/);
    }
    for (const name of ["@fontsource/ibm-plex-sans", "@fontsource/ibm-plex-serif", "@fontsource/ibm-plex-mono"]) {
      expect(entry(name)).toMatchObject({ licence: "OFL-1.1" });
      expect(entry(name).about).toContain("IBM Plex");
      expect(entry(name).texts[0]).toMatch(/Copyright \d{4} IBM Corp[\s\S]*SIL OPEN FONT LICENSE Version 1\.1/);
    }

    // The native side, from the Debian packages it rests on, each with that package's terms.
    for (const [name, pkg] of [
      ["WebKitGTK", "libwebkit2gtk-4.1-0"],
      ["tesseract", "libtesseract5"],
      ["Tesseract English language data", "tesseract-ocr-eng"],
      ["nlohmann_json", "nlohmann-json3-dev"],
    ]) {
      expect(entry(name).about, name).toContain(`Debian's ${pkg}`);
      expect(entry(name).texts[0].length, name).toBeGreaterThan(200);
    }
    expect(entries.every((e) => e.version !== "" && e.licence !== "" && e.texts.length > 0)).toBe(true);
  });
});
