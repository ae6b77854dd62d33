// The desktop program's own picture of a screen, for the web's to be
// compared with: SDL's offscreen driver, simulated time, a PNG.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';
import { repoRoot, tempDir } from './harness.mjs';
import { decodePng } from './png.mjs';

// $BOPPLE_NATIVE, else the debug or release build of this checkout; null
// when there is none.
export function findNative() {
  if (process.env.BOPPLE_NATIVE) return process.env.BOPPLE_NATIVE;
  for (const kind of ['debug', 'release']) {
    const candidate = path.join(repoRoot, 'build', kind, 'bopple');
    if (existsSync(candidate)) return candidate;
  }
  return null;
}

// The window's picture after `step` physics steps, decoded.
export function nativeScreenshot(program, { step, args = [] }) {
  const dir = tempDir('native');
  try {
    const file = path.join(dir, 'shot.png');
    execFileSync(
      program,
      ['--steps', String(step), '--data-dir', dir, '--screenshot', `${step}:${file}`, ...args],
      { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', ALSOFT_DRIVERS: 'null' }, stdio: ['ignore', 'ignore', 'pipe'] },
    );
    return decodePng(readFileSync(file));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
