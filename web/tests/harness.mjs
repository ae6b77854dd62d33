// What every browser test needs: the built game served on a port of its own,
// Debian's Chromium driven by playwright-core as a phone (portrait 390 x 844,
// touch, three device pixels a CSS pixel) in a fresh profile, and the game's
// trace read from the console.
import { chromium } from 'playwright-core';
import { existsSync, mkdirSync, mkdtempSync, rmSync, accessSync, constants } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '..', '..');
export const webRoot = path.resolve(process.env.BOPPLE_WEB_ROOT ?? path.join(repoRoot, 'build', 'web'));

export const PHONE = { width: 390, height: 844, scale: 3 };
export const DESIGN = { width: 1080, height: 1920 };

// The browser: $CHROMIUM when set, else chromium on the PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no Chromium: install Debian\'s chromium package (scripts/setup) or set CHROMIUM');
}

export function tempDir(what) {
  return mkdtempSync(path.join(os.tmpdir(), `bopple-web-${what}-`));
}

// The one-line trace events the game printed, and everything else it said.
class Console {
  constructor() {
    this.events = [];
    this.errors = [];
    this.warnings = [];
    this.waiters = [];
  }

  take(msg) {
    const line = msg.text();
    if (msg.type() === 'error') this.errors.push(msg.location()?.url ? `${line} (${msg.location().url})` : line);
    else if (msg.type() === 'warning') this.warnings.push(line);
    else if (line.startsWith('{')) {
      try {
        const event = JSON.parse(line);
        if (typeof event.event === 'string') {
          this.events.push(event);
          this.waiters = this.waiters.filter((w) => !w.check());
        }
      } catch {
        // not a trace line
      }
    }
  }

  of(kind, where = () => true) {
    return this.events.filter((e) => e.event === kind && where(e));
  }

  // Resolves with the first event (from `since` on) that `match` accepts.
  waitFor(match, { timeout = 30000, since = 0, what = 'a trace event' } = {}) {
    return new Promise((resolve, reject) => {
      const waiter = {
        check: () => {
          const found = this.events.slice(since).find(match);
          if (!found) return false;
          clearTimeout(waiter.timer);
          resolve(found);
          return true;
        },
      };
      if (waiter.check()) return;
      waiter.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        const states = this.of('state').map((e) => e.state).join(' → ');
        reject(new Error(`${what} did not come within ${timeout} ms (states so far: ${states || 'none'}; errors: ${this.errors.join(' | ') || 'none'})`));
      }, timeout);
      this.waiters.push(waiter);
    });
  }

  waitForState(state, options = {}) {
    return this.waitFor((e) => e.event === 'state' && e.state === state, { what: `state ${state}`, ...options });
  }
}

// A phone browser with the game's server. Close it with `close()`.
// `root` serves another copy of the build (a test's own).
export async function openPhone({ args = [], initScript = null, scale = PHONE.scale, root = webRoot } = {}) {
  if (!existsSync(path.join(root, 'bopple.js')))
    throw new Error(`${root}/bopple.js is missing: run "make web" first`);
  const { server, url } = await startServer({ root });
  const profile = tempDir('profile');
  const shots = process.env.BOPPLE_WEB_SHOTS ? path.resolve(process.env.BOPPLE_WEB_SHOTS) : tempDir('shots');
  const asRoot = process.getuid?.() === 0;
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: findChromium(),
      headless: false,
      // Playwright passes --no-sandbox itself unless the sandbox is asked for;
      // only root goes without it.
      chromiumSandbox: !asRoot,
      args: [
        '--headless=new',
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        '--disable-background-networking',
        '--disable-component-update',
        '--no-first-run',
        '--disable-sync',
        // Sound waits for the first touch, as in a phone's browser.
        '--autoplay-policy=document-user-activation-required',
        ...args,
      ],
      viewport: { width: PHONE.width, height: PHONE.height },
      screen: { width: PHONE.width, height: PHONE.height },
      deviceScaleFactor: scale,
      isMobile: true,
      hasTouch: true,
    });
  } catch (e) {
    server.close();
    rmSync(profile, { recursive: true, force: true });
    rmSync(shots, { recursive: true, force: true });
    throw e;
  }
  const page = context.pages()[0] ?? (await context.newPage());
  if (initScript) await page.addInitScript(initScript);
  const log = new Console();
  page.on('console', (msg) => log.take(msg));
  page.on('pageerror', (err) => log.errors.push(`page error: ${err.message}`));
  const requests = [];
  page.on('request', (req) => requests.push(new URL(req.url()).pathname));
  const cdp = await context.newCDPSession(page);

  return {
    page,
    log,
    requests,
    url,
    cdp,
    // Opens the game with these query values (e.g. { trace: 1, seed: 3 }).
    async open(query = {}) {
      const search = new URLSearchParams(Object.entries(query).map(([k, v]) => [k, String(v)]));
      await page.goto(`${url}?${search}`, { waitUntil: 'load' });
    },
    // The first tap on the "tap to play" cover.
    async tapToPlay() {
      await page.locator('#cover.ready').waitFor({ timeout: 30000 });
      await page.locator('#cover').tap();
      await page.locator('#cover').waitFor({ state: 'hidden' });
    },
    // Fingers down together in one touch event, then lifted together.
    // Points are in CSS pixels of the page.
    async touch(points, holdMs = 80) {
      const touchPoints = points.map((p, i) => ({ x: p.x, y: p.y, id: i + 1, radiusX: 6, radiusY: 6, force: 1 }));
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
      await page.waitForTimeout(holdMs);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    },
    // The page as a phone hides it (another app in front, the screen
    // locked) and shows it again. Headless Chromium keeps every page
    // visible, so the page is told as a browser tells it: its visibility
    // state and the events.
    async hide() {
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
        window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }));
      });
    },
    async show() {
      await page.evaluate(() => {
        delete document.visibilityState;
        delete document.hidden;
        window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true }));
        document.dispatchEvent(new Event('visibilitychange'));
      });
    },
    // The page's picture as PNG bytes; kept as NAME.png in $BOPPLE_WEB_SHOTS
    // when that is set, for a person to look at.
    async screenshot(name) {
      mkdirSync(shots, { recursive: true });
      return page.screenshot({ path: path.join(shots, `${name}.png`) });
    },
    async close() {
      await context.close().catch(() => {});
      await new Promise((r) => server.close(r));
      rmSync(profile, { recursive: true, force: true });
      if (!process.env.BOPPLE_WEB_SHOTS) rmSync(shots, { recursive: true, force: true });
    },
  };
}

// Where a point of the game's 1080 x 1920 canvas (from its centre, +y up)
// lands on the phone's page: the game letterboxes the design in the screen.
export function canvasToPage(x, y) {
  const scale = Math.min(PHONE.width / DESIGN.width, PHONE.height / DESIGN.height);
  return { x: PHONE.width / 2 + x * scale, y: PHONE.height / 2 - y * scale };
}
