/** What synchronisation needs of a pane. */
export interface ScrollBox {
  scrollTop: number;
  scrollHeight: number;
  clientHeight: number;
}

export interface FrameClock {
  requestAnimationFrame(run: () => void): number;
  cancelAnimationFrame(handle: number): void;
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

export const SUSPEND_MS = 600;

/** How far a pane is scrolled, as a fraction of its scroll range. */
export function scrollFraction(box: ScrollBox): number {
  return box.scrollTop / Math.max(1, box.scrollHeight - box.clientHeight);
}

/**
 * Keeps two panes at the same scroll fraction, at most once per display frame. While suspended
 * (the screen scrolling to a selection, or its own echo) a pane's scroll is not copied.
 */
export class ScrollSync {
  private frame: number | null = null;
  private release: number | null = null;
  private suspendTimer: unknown = null;
  private suspendedUntilTimer = false;
  private echo = false;

  constructor(private readonly clock: FrameClock) {}

  get suspended(): boolean {
    return this.echo || this.suspendedUntilTimer;
  }

  /** A pane scrolled: copy its fraction onto the other pane in the next frame. */
  scrolled(from: ScrollBox, to: ScrollBox | null): void {
    if (!to || this.suspended || this.frame !== null) return;
    this.frame = this.clock.requestAnimationFrame(() => {
      this.frame = null;
      this.echo = true;
      to.scrollTop = scrollFraction(from) * Math.max(0, to.scrollHeight - to.clientHeight);
      // The copied scroll fires its own event; it must not bounce back.
      this.release = this.clock.requestAnimationFrame(() => {
        this.release = null;
        this.echo = false;
      });
    });
  }

  /** Stops copying for a while: the screen is scrolling both panes itself. */
  suspend(ms = SUSPEND_MS): void {
    if (this.suspendTimer !== null) this.clock.clearTimeout(this.suspendTimer);
    this.suspendedUntilTimer = true;
    this.suspendTimer = this.clock.setTimeout(() => {
      this.suspendTimer = null;
      this.suspendedUntilTimer = false;
    }, ms);
  }

  /** The screen closes: nothing scheduled may run. */
  dispose(): void {
    if (this.frame !== null) this.clock.cancelAnimationFrame(this.frame);
    if (this.release !== null) this.clock.cancelAnimationFrame(this.release);
    if (this.suspendTimer !== null) this.clock.clearTimeout(this.suspendTimer);
    this.frame = this.release = this.suspendTimer = null;
  }
}
