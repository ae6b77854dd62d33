// The web build measured: what a phone downloads (gzip'd, as a server would
// send it), the time from opening the page to the title's first frame in
// headless Chromium as a phone (beside the desktop program's start to its
// title), and frames a second while two built-in players play.
//
//   node web/bench/bench.mjs            (RUNS=5 page loads, FPS_SECONDS=15)
//
// Not a test: the figures go in the README by hand.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';
import { gzipSync, constants } from 'node:zlib';
import { openPhone, repoRoot, tempDir, webRoot } from '../tests/harness.mjs';
import { decodePng } from '../tests/png.mjs';
import { colourCount } from '../tests/picture.mjs';

const RUNS = Number(process.env.RUNS ?? 5);
// ONLY=size,start,native,fps picks parts.
const FPS_SECONDS = Number(process.env.FPS_SECONDS ?? 15);
const MB = 1e6; // as the README gives sizes

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

function sizes() {
  let raw = 0;
  let packed = 0;
  for (const name of ['index.html', 'page.css', 'args.js', 'boot.js', 'bopple.js', 'bopple.wasm', 'bopple.data']) {
    const file = path.join(webRoot, name);
    if (!existsSync(file)) continue;
    const bytes = readFileSync(file);
    const gz = gzipSync(bytes, { level: constants.Z_BEST_COMPRESSION }).length;
    raw += bytes.length;
    packed += gz;
    console.log(`  ${name.padEnd(12)} ${(bytes.length / MB).toFixed(2).padStart(6)} MB, gzip'd ${(gz / MB).toFixed(2).padStart(6)} MB`);
  }
  console.log(`  ${'all'.padEnd(12)} ${(raw / MB).toFixed(2).padStart(6)} MB, gzip'd ${(packed / MB).toFixed(2).padStart(6)} MB (target 8 MB)`);
}

// In the page, before the game: the moment the first Title line is printed
// and the frame that follows it, and a count of the game's frames.
function watchTheGame() {
  window.__bench = { title: null, titleFrame: null, frames: 0 };
  const log = console.log.bind(console);
  console.log = (...args) => {
    if (window.__bench.title === null && typeof args[0] === 'string' && args[0].includes('"state":"Title"')) {
      window.__bench.title = performance.now();
      requestAnimationFrame.call(window, () => {
        window.__bench.titleFrame = performance.now();
      });
    }
    log(...args);
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    raf((t) => {
      window.__bench.frames++;
      callback(t);
    });
}

async function firstTitleFrame() {
  const titles = [];
  const frames = [];
  const colours = [];
  for (let i = 0; i < RUNS; i++) {
    const phone = await openPhone({ initScript: watchTheGame });
    try {
      await phone.open({ trace: 1, seed: 3 });
      await phone.page.waitForFunction(() => window.__bench.titleFrame !== null, null, { timeout: 30000 });
      const { title, titleFrame } = await phone.page.evaluate(() => window.__bench);
      titles.push(title);
      frames.push(titleFrame);
      colours.push(colourCount(decodePng(await phone.screenshot(`bench-title-${i}`))));
    } finally {
      await phone.close();
    }
  }
  console.log(`  the Title state ${(median(titles) / 1000).toFixed(2)} s, its first frame ${(median(frames) / 1000).toFixed(2)} s after navigation (median of ${RUNS}, each a fresh profile; target 3 s)`);
  console.log(`  runs: ${frames.map((t) => (t / 1000).toFixed(2)).join(' ')} s; colours in the picture just after: ${colours.join(' ')} (1 would be a blank canvas)`);
}

function nativeStart() {
  const program = ['release', 'debug'].map((k) => path.join(repoRoot, 'build', k, 'bopple')).find(existsSync);
  if (!program) {
    console.log('  no native build (make release) to compare with');
    return;
  }
  const times = [];
  for (let i = 0; i < RUNS + 1; i++) {
    const dir = tempDir('bench-native');
    try {
      const start = process.hrtime.bigint();
      execFileSync(program, ['--steps', '3', '--data-dir', dir], {
        env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', ALSOFT_DRIVERS: 'null' },
        stdio: 'ignore',
      });
      if (i > 0) times.push(Number(process.hrtime.bigint() - start) / 1e9);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }
  console.log(`  ${path.relative(repoRoot, program)} --steps 3 (start to the title's first frame, offscreen window): median ${median(times).toFixed(2)} s of ${RUNS}`);
}

async function versusFrameRate(scale) {
  const phone = await openPhone({ initScript: watchTheGame, scale });
  try {
    await phone.open({ trace: 1, seed: 3, autoplay: 'versus' });
    await phone.log.waitForState('Play', { timeout: 60000 });
    const before = await phone.page.evaluate(() => [window.__bench.frames, performance.now()]);
    await phone.page.waitForTimeout(FPS_SECONDS * 1000);
    const after = await phone.page.evaluate(() => [window.__bench.frames, performance.now()]);
    const fps = ((after[0] - before[0]) * 1000) / (after[1] - before[1]);
    const states = phone.log.of('state').map((e) => e.state);
    console.log(`  ${scale}x: ${fps.toFixed(1)} frames a second over ${FPS_SECONDS} s from the first Play (${states.slice(-3).join(' → ')} at the end)`);
  } finally {
    await phone.close();
  }
}

const only = process.env.ONLY ?? 'size,start,native,fps';
console.log(`web build in ${webRoot}`);
if (only.includes('size')) {
  console.log('download:');
  sizes();
}
if (only.includes('start')) {
  console.log('first title frame, headless Chromium as a phone (390 x 844, 3x):');
  await firstTitleFrame();
}
if (only.includes('native')) {
  console.log('native start-up:');
  nativeStart();
}
if (only.includes('fps')) {
console.log('versus autoplay, at three and at one device pixel a CSS pixel:');
  await versusFrameRate(3);
  await versusFrameRate(1);
}
