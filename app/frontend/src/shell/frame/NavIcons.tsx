// The rail's navigation icons: 16-pixel line drawings in the current text colour, round-ended strokes.
import type { ReactNode } from "react";

function NavIcon({ children, size = 16 }: { children: ReactNode; size?: number }) {
  return (
    <svg
      className="nav-icon"
      width={size}
      height={size}
      viewBox="0 0 16 16"
      fill="none"
      stroke="currentColor"
      strokeWidth="1.7"
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
    >
      {children}
    </svg>
  );
}

/** A page with a folded corner and two text lines. */
export const RedactNavIcon = () => (
  <NavIcon>
    <path d="M3.6 1.9h5.3l3.5 3.5v8.7H3.6z" />
    <path d="M8.9 1.9v3.5h3.5" />
    <path d="M6 8.6h4M6 11.3h4" />
  </NavIcon>
);

/** A clock face. */
export const HistoryNavIcon = ({ size }: { size?: number }) => (
  <NavIcon size={size}>
    <circle cx="8" cy="8" r="6.1" />
    <path d="M8 4.7V8l2.3 1.5" />
  </NavIcon>
);

// Eight teeth around a ring, drawn as one closed outline.
function gearOutline(teeth: number, outer: number, inner: number): string {
  const points: string[] = [];
  const step = (Math.PI * 2) / teeth;
  for (let i = 0; i < teeth; i += 1) {
    const mid = i * step - Math.PI / 2;
    for (const [angle, radius] of [
      [mid - step * 0.3, inner],
      [mid - step * 0.18, outer],
      [mid + step * 0.18, outer],
      [mid + step * 0.3, inner],
    ] as const) {
      points.push(`${(8 + radius * Math.cos(angle)).toFixed(2)} ${(8 + radius * Math.sin(angle)).toFixed(2)}`);
    }
  }
  return `M${points.join("L")}Z`;
}

const GEAR = gearOutline(8, 6.4, 5);

/** A gear. */
export const SettingsNavIcon = () => (
  <NavIcon>
    <path d={GEAR} />
    <circle cx="8" cy="8" r="2.1" />
  </NavIcon>
);

/** An "i" in a circle. */
export const AboutNavIcon = () => (
  <NavIcon>
    <circle cx="8" cy="8" r="6.1" />
    <path d="M8 7.3v3.9M8 4.9v.05" />
  </NavIcon>
);
