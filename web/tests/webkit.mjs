// WebKit, the engine of every iPhone browser, driven through the standard
// WebDriver protocol: Debian's WebKitGTK (WebKitWebDriver and its
// MiniBrowser) under a virtual X display (xvfb-run), and a WebDriver client
// of a few HTTP calls.
import { spawn } from 'node:child_process';
import { accessSync, constants, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import path from 'node:path';
import { startServer } from '../server.mjs';
import { tempDir, webRoot } from './harness.mjs';

const MINIBROWSER = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser'];

function onPath(name) {
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    try {
      accessSync(path.join(dir, name), constants.X_OK);
      return path.join(dir, name);
    } catch {
      // not here
    }
  }
  return null;
}

function minibrowser() {
  for (const file of MINIBROWSER) {
    try {
      accessSync(file, constants.X_OK);
      return file;
    } catch {
      // not here
    }
  }
  return null;
}

// Why WebKit cannot run here, or null when it can.
export function webkitMissing() {
  if (!onPath('WebKitWebDriver')) return 'no WebKitWebDriver (Debian package webkit2gtk-driver)';
  if (!onPath('xvfb-run')) return 'no xvfb-run (Debian package xvfb)';
  if (!minibrowser()) return 'no WebKitGTK MiniBrowser';
  return null;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A WebKit page with the game's server. Close it with `close()`.
export async function openWebKit() {
  const { server, url } = await startServer({ root: webRoot });
  const port = await freePort();
  const home = tempDir('webkit');
  const driver = spawn('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', 'WebKitWebDriver', `--port=${port}`, '--host=127.0.0.1'], {
    stdio: ['ignore', 'pipe', 'pipe'],
    detached: true,
    // A home of its own: WebKit keeps its storage there.
    env: { ...process.env, HOME: home, XDG_DATA_HOME: path.join(home, 'data'), XDG_CACHE_HOME: path.join(home, 'cache'), LIBGL_ALWAYS_SOFTWARE: '1' },
  });
  let said = '';
  driver.stdout.on('data', (d) => (said += d));
  driver.stderr.on('data', (d) => (said += d));
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, where, body) => {
    const res = await fetch(base + where, { method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body) });
    const answer = await res.json();
    if (!res.ok || (answer.value && answer.value.error)) throw new Error(`WebDriver ${method} ${where}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  };
  const stop = async () => {
    try {
      process.kill(-driver.pid, 'SIGTERM');
    } catch {
      // already gone
    }
    await new Promise((r) => server.close(r));
    rmSync(home, { recursive: true, force: true });
  };
  let session;
  try {
    for (let i = 0; ; i++) {
      try {
        await call('GET', '/status');
        break;
      } catch (e) {
        if (i > 100) throw new Error(`WebKitWebDriver did not start: ${said || e.message}`);
        await sleep(100);
      }
    }
    const created = await call('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          'webkitgtk:browserOptions': { binary: minibrowser(), args: ['--automation', '--enable-webgl=true'] },
        },
      },
    });
    session = `/session/${created.sessionId}`;
  } catch (e) {
    await stop();
    throw e;
  }
  const run = (script, ...args) => call('POST', `${session}/execute/sync`, { script, args });
  return {
    call: (method, where, body) => call(method, session + where, body),
    run,
    // Opens the game with these query values.
    async open(query = {}) {
      const search = new URLSearchParams(Object.entries(query).map(([k, v]) => [k, String(v)]));
      await call('POST', `${session}/url`, { url: `${url}?${search}` });
    },
    // The trace lines the page kept (?trace=1), parsed.
    async events() {
      const lines = (await run('return window.bopple ? window.bopple.seen.trace : [];')) ?? [];
      return lines.map((l) => JSON.parse(l));
    },
    async errors() {
      return (await run('return window.bopple ? window.bopple.seen.errors : [];')) ?? [];
    },
    // Waits for a trace event that `match` accepts.
    async waitFor(match, { timeout = 60000, what = 'a trace event' } = {}) {
      const end = Date.now() + timeout;
      for (;;) {
        const events = await this.events();
        const found = events.find(match);
        if (found) return found;
        if (Date.now() > end) {
          const states = events.filter((e) => e.event === 'state').map((e) => e.state).join(' → ');
          throw new Error(`${what} did not come in WebKit within ${timeout} ms (states: ${states || 'none'}; errors: ${(await this.errors()).join(' | ') || 'none'})`);
        }
        await sleep(250);
      }
    },
    async tapToPlay() {
      for (let i = 0; i < 600; i++) {
        if (await run("return document.getElementById('cover').classList.contains('ready');")) break;
        await sleep(100);
      }
      const cover = await call('POST', `${session}/element`, { using: 'css selector', value: '#cover' });
      await call('POST', `${session}/element/${Object.values(cover)[0]}/click`, {});
    },
    async close() {
      try {
        await call('DELETE', session);
      } catch {
        // the browser is gone already
      }
      await stop();
    },
  };
}
