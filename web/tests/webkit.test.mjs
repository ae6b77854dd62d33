// The main paths in WebKit (every iPhone browser's engine), where the
// machine has Debian's WebKitGTK WebDriver: the title with no errors, a
// versus autoplay to its result, the rank kept over a reload. WebKit has no
// Vibration API, and the page plays on without it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openWebKit, webkitMissing } from './webkit.mjs';

const skip = webkitMissing() ?? false;

test('WebKit: the title comes with no errors and a versus autoplay plays to its result', { skip }, async () => {
  const webkit = await openWebKit();
  try {
    await webkit.call('POST', '/window/rect', { width: 390, height: 844 });
    await webkit.open({ trace: 1, seed: 3, lang: 'en', autoplay: 'versus' });
    await webkit.waitFor((e) => e.event === 'state' && e.state === 'Title', { what: 'the title' });
    assert.equal(await webkit.run('return typeof navigator.vibrate;'), 'undefined', 'WebKit has no vibration (the page does without)');
    await webkit.tapToPlay();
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
