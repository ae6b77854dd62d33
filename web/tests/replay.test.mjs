// A fresh seed at every launch, and a match sent as a link: played in the
// browser and replayed by the desktop program, played by the desktop program
// and watched in the browser.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, rmSync } from 'node:fs';
import path from 'node:path';
import { openPhone, tempDir, canvasToPage } from './harness.mjs';
import { findNative } from './native.mjs';

const native = findNative();

// A match as its player saw and heard it: from its countdown to the line that
// decides it, steps counted from the countdown, without game times; the
// lines of one step in order of their text (a push reported between steps
// and a sound started in the same frame may come either way round). A music
// loop starts when its intro has played, by the sound device's clock: that
// line is left out.
function matchOf(events, n = 0) {
  const kinds = new Set(['push', 'cpu_push', 'sound', 'music', 'state', 'match', 'store']);
  const loops = new Set(events.filter((e) => e.event === 'music').map((e) => e.loop));
  const starts = events.filter((e) => e.event === 'state' && e.state === 'PrePlay');
  if (starts.length <= n) return null;
  const base = starts[n].step;
  const out = [];
  for (const e of events.slice(events.indexOf(starts[n]))) {
    if (!kinds.has(e.event) || (e.event === 'sound' && loops.has(e.name))) continue;
    const { t, step, ...rest } = e;
    out.push([step - base, JSON.stringify(rest)]);
    if (e.event === 'match') break;
  }
  out.sort((a, b) => a[0] - b[0] || (a[1] < b[1] ? -1 : a[1] > b[1] ? 1 : 0));
  return out.map(([s, line]) => `${s} ${line}`);
}

function runNative(args) {
  const dir = tempDir('native-replay');
  try {
    const trace = path.join(dir, 'trace.jsonl');
    let status = 0;
    try {
      execFileSync(native, ['--headless', '--data-dir', dir, '--trace', trace, ...args], {
        env: { ...process.env, ALSOFT_DRIVERS: 'null' },
        stdio: ['ignore', 'ignore', 'pipe'],
      });
    } catch (e) {
      status = e.status;
    }
    const events = readFileSync(trace, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
    return { status, events };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

test('without ?seed= every launch deals afresh, and the seed it names plays it again', async () => {
  const phone = await openPhone({ scale: 1 });
  try {
    const launches = [];
    for (let i = 0; i < 2; ++i) {
      const since = phone.log.events.length;
      await phone.open({ trace: 1 });
      const run = await phone.log.waitFor((e) => e.event === 'run', { since, what: 'the run line' });
      const sequence = await phone.log.waitFor((e) => e.event === 'log' && /^[1-4 ]+ $/.test(e.text ?? ''), { since, what: 'the pattern sequence' });
      launches.push({ seed: run.seed, sequence: sequence.text });
    }
    assert.notEqual(launches[0].seed, launches[1].seed);
    assert.notEqual(launches[0].sequence, launches[1].sequence);
    const since = phone.log.events.length;
    await phone.open({ trace: 1, seed: launches[0].seed });
    const again = await phone.log.waitFor((e) => e.event === 'log' && /^[1-4 ]+ $/.test(e.text ?? ''), { since, what: 'the pattern sequence' });
    assert.equal(again.text, launches[0].sequence);
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});

test('a match played in the browser replays in the desktop program, step for step', { skip: !native && 'no native build' }, async () => {
  const phone = await openPhone({ scale: 1 });
  try {
    await phone.open({ trace: 1, seed: 3, autoplay: 'versus' });
    await phone.log.waitForState('Title');
    await phone.tapToPlay();
    const recorded = await phone.log.waitFor((e) => e.event === 'replay' && e.what === 'recorded', { timeout: 180000, what: 'a match decided' });
    const played = matchOf(phone.log.events);
    const desktop = runNative(['--replay', recorded.code]);
    assert.equal(desktop.status, 0, 'the desktop plays it as recorded');
    assert.deepEqual(matchOf(desktop.events), played);
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});

test('a match sent from the desktop is watched in the browser, and the viewer keeps their rank', { skip: !native && 'no native build' }, async () => {
  // A solo stage the desktop's built-in player wins.
  const desktop = runNative(['--seed', '4', '--autoplay', 'solo', '--steps', '1400']);
  const recorded = desktop.events.find((e) => e.event === 'replay' && e.what === 'recorded');
  assert.ok(recorded, 'the desktop decided a match');
  assert.ok(desktop.events.some((e) => e.event === 'store'), 'the desktop player\'s win is stored');
  const phone = await openPhone({ scale: 1 });
  try {
    await phone.page.goto(`${phone.url}?trace=1&lang=en#replay=${recorded.code}`, { waitUntil: 'load' });
    await phone.log.waitFor((e) => e.event === 'replay' && e.what === 'load', { what: 'the replay taken' });
    // The match waits for the viewer's first tap, so that it is seen from its countdown.
    await phone.log.waitForState('Title');
    await phone.page.waitForTimeout(1500);
    assert.deepEqual(phone.log.of('replay', (e) => e.what === 'start'), [], 'the match waits behind the cover');
    await phone.tapToPlay();
    await phone.log.waitFor((e) => e.event === 'state' && e.state === 'Play', { timeout: 60000, what: 'the match' });
    await phone.page.waitForTimeout(2500);
    await phone.screenshot('replay-watched-play');
    // A tap offers to skip or leave; the match goes on meanwhile. Skipping
    // runs the rest of the match as fast as it goes, to the burst.
    await phone.touch([canvasToPage(0, -300)]);
    await phone.page.waitForTimeout(500);
    await phone.screenshot('replay-watched-offer');
    const skippedAt = Date.now();
    await phone.touch([canvasToPage(0, 95)]);
    const matched = await phone.log.waitFor((e) => e.event === 'replay' && e.what === 'matched', { timeout: 120000, what: 'the match checked' });
    const play = phone.log.of('state', (e) => e.state === 'Play')[0];
    const secondsSkipped = (matched.step - play.step) * 0.02 - (Date.now() - skippedAt) / 1000;
    assert.ok(secondsSkipped > 0, `skipping ran the match faster than its time (${secondsSkipped.toFixed(1)} s)`);
    await phone.page.waitForTimeout(2500);
    await phone.screenshot('replay-watched-burst');
    await phone.log.waitFor((e) => e.event === 'replay' && e.what === 'result', { timeout: 60000, what: 'the result' });
    await phone.page.waitForTimeout(1000);
    await phone.screenshot('replay-watched-result');
    // PLAY: the title, and the game is the viewer's.
    const since = phone.log.events.length;
    await phone.touch([canvasToPage(0, -600)]);
    await phone.log.waitFor((e) => (e.event === 'state' && e.state === 'Title') || (e.event === 'ad' && e.what === 'interstitial_show'), { since, what: 'the title after PLAY' });
    assert.deepEqual(matchOf(phone.log.events), matchOf(desktop.events));
    assert.deepEqual(phone.log.of('store'), [], 'nothing of the viewer\'s is stored');
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});

test('a cut replay link says so in one line and leaves for the title', async () => {
  const phone = await openPhone({ scale: 1 });
  try {
    await phone.page.goto(`${phone.url}?trace=1&lang=en#replay=AQcut`, { waitUntil: 'load' });
    await phone.log.waitFor((e) => e.event === 'replay' && e.what === 'damaged', { what: 'the code refused' });
    await phone.log.waitFor((e) => e.event === 'text' && /cut short or changed/.test(e.text), { what: 'the line shown' });
    await phone.log.waitForState('Title');
    // Another link opened on the open page: the game starts again with it.
    const since = phone.log.events.length;
    await phone.page.evaluate(() => { location.hash = '#replay=' + 'A'.repeat(5000); });
    await phone.log.waitFor((e) => e.event === 'replay' && e.what === 'damaged', { since, what: 'the new link taken' });
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});
