// Line icons drawn on a 16-unit grid in the current text colour.
import type { ReactNode } from "react";

function Icon({ size = 16, children }: { size?: number; children: ReactNode }) {
  return (
    <svg
      className="icon"
      width={size}
      height={size}
      viewBox="0 0 16 16"
      fill="none"
      stroke="currentColor"
      strokeWidth="1.4"
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
    >
      {children}
    </svg>
  );
}

export const LockIcon = ({ size = 12 }: { size?: number }) => (
  <Icon size={size}>
    <rect x="3" y="7" width="10" height="7.2" rx="1.4" />
    <path d="M5.2 7V5a2.8 2.8 0 0 1 5.6 0v2" />
  </Icon>
);

export const CheckIcon = ({ size = 10 }: { size?: number }) => (
  <Icon size={size}>
    <path d="M3.2 8.4l3 3 6.6-6.8" />
  </Icon>
);

/** The application mark: a sheet with two blacked-out lines and a red seal. */
export function AppMark({ size }: { size: number }) {
  return <img className="app-mark" src="./favicon.svg" width={size} height={size} alt="" />;
}
