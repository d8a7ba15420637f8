// A small W3C WebDriver client over fetch, enough to drive the app's window through WebKitWebDriver.

export class WebDriverError extends Error {
  constructor(readonly error: string, message: string) {
    super(`${error}: ${message}`);
  }
}

export class WebDriverSession {
  private constructor(
    readonly base: string,
    readonly id: string,
  ) {}

  /** Opens a session that starts `binary` with `args` (the driver adds nothing but its own environment). */
  static async open(driverUrl: string, binary: string, args: string[]): Promise<WebDriverSession> {
    const value = await command(driverUrl, "POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args } } },
    });
    const session = new WebDriverSession(driverUrl, value.sessionId);
    await session.call("POST", "/timeouts", { script: 170_000, pageLoad: 60_000 });
    return session;
  }

  call(method: "GET" | "POST" | "DELETE", path: string, body?: unknown): Promise<any> {
    return command(this.base, method, `/session/${this.id}${path}`, body);
  }

  execute<T = unknown>(script: string, args: unknown[] = []): Promise<T> {
    return this.call("POST", "/execute/sync", { script, args });
  }

  executeAsync<T = unknown>(script: string, args: unknown[] = []): Promise<T> {
    return this.call("POST", "/execute/async", { script, args });
  }

  windowRect(): Promise<{ x: number; y: number; width: number; height: number }> {
    return this.call("GET", "/window/rect");
  }

  /** A PNG of the page, base64. */
  screenshot(): Promise<string> {
    return this.call("GET", "/screenshot");
  }

  title(): Promise<string> {
    return this.call("GET", "/title");
  }

  closeWindow(): Promise<unknown> {
    return this.call("DELETE", "/window");
  }

  async delete(): Promise<void> {
    await command(this.base, "DELETE", `/session/${this.id}`).catch(() => undefined);
  }
}

async function command(base: string, method: string, path: string, body?: unknown): Promise<any> {
  const response = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : { "content-type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  const parsed = text ? JSON.parse(text) : {};
  if (!response.ok || (parsed.value && typeof parsed.value === "object" && "error" in parsed.value)) {
    throw new WebDriverError(parsed.value?.error ?? String(response.status), parsed.value?.message ?? text);
  }
  return parsed.value;
}
