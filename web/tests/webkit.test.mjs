// The main paths in WebKit (every iPhone browser's engine), where the
// machine has Debian's WebKitGTK WebDriver: the title with no errors, a
// versus autoplay to its result with a hide and a return in its match, the
// rank kept over a reload. WebKit has no
// Vibration API, and the page plays on without it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openWebKit, webkitMissing } from './webkit.mjs';

const skip = webkitMissing() ?? false;

test('WebKit: the title comes with no errors, a match holds while hidden, and a versus autoplay plays to its result', { skip }, async () => {
  const webkit = await openWebKit();
  try {
    await webkit.call('POST', '/window/rect', { width: 390, height: 844 });
    await webkit.open({ trace: 1, seed: 3, lang: 'en', autoplay: 'versus' });
    await webkit.waitFor((e) => e.event === 'state' && e.state === 'Title', { what: 'the title' });
    assert.equal(await webkit.run('return typeof navigator.vibrate;'), 'undefined', 'WebKit has no vibration (the page does without)');
    await webkit.tapToPlay();
    // Hidden (WebDriver minimises the window, and WebKit hides the page),
    // the match holds; shown again it goes on from the same step.
    const play = await webkit.waitFor((e) => e.event === 'state' && e.state === 'Play', { timeout: 120000, what: 'the match' });
    await webkit.waitFor((e) => e.event === 'push' && e.step > play.step, { timeout: 60000, what: 'a push' });
    await webkit.call('POST', '/window/minimize', {});
    const paused = await webkit.waitFor((e) => e.event === 'pause' && e.paused, { timeout: 10000, what: 'the pause' });
    assert.equal(paused.why, 'hidden');
    const lastStep = async () => Math.max(...(await webkit.events()).map((e) => e.step ?? 0));
    const heldAt = await lastStep();
    await new Promise((r) => setTimeout(r, 3000));
    assert.equal(await lastStep(), heldAt, 'no step while hidden');
    await webkit.call('POST', '/window/rect', { width: 390, height: 844 });
    const back = await webkit.waitFor((e) => e.event === 'pause' && !e.paused, { timeout: 10000, what: 'the way back' });
    assert.equal(back.step, heldAt);
    const match = await webkit.waitFor((e) => e.event === 'match', { timeout: 240000, what: 'the end of a match' });
    assert.ok([1, 2].includes(match.winner));
    await webkit.waitFor((e) => e.event === 'state' && e.state === 'GameOver' && e.step > match.step, { timeout: 60000, what: 'the result' });
    assert.deepEqual(await webkit.errors(), []);
  } finally {
    await webkit.close();
  }
});

test('WebKit: the rank won in a solo stage survives a reload', { skip }, async () => {
  const webkit = await openWebKit();
  try {
    await webkit.call('POST', '/window/rect', { width: 390, height: 844 });
    await webkit.open({ trace: 1, seed: 3, lang: 'en', autoplay: 'solo' });
    await webkit.waitFor((e) => e.event === 'state' && e.state === 'Title', { what: 'the title' });
    const classText = (events) => events.filter((e) => e.event === 'text' && /Text_player_class$/.test(e.object)).at(-1)?.text;
    const novice = classText(await webkit.events());
    assert.ok(novice, 'the rank is shown');
    await webkit.tapToPlay();
    await webkit.waitFor((e) => e.event === 'store' && e.key === 'CLASS' && e.value >= 1, { timeout: 300000, what: 'a stage won and the rank stored' });
    await new Promise((r) => setTimeout(r, 1500));
    await webkit.open({ trace: 1, lang: 'en' });
    await webkit.waitFor((e) => e.event === 'state' && e.state === 'Title', { what: 'the title again' });
    await new Promise((r) => setTimeout(r, 500));
    const kept = classText(await webkit.events());
    assert.ok(kept && kept !== novice, `the rank after the reload (${kept}) is the won one, not the first (${novice})`);
    assert.deepEqual(await webkit.errors(), []);
  } finally {
    await webkit.close();
  }
});
