// The demo of two built-in players: a whole match in the browser, from the
// title through the face select, the play and the result, back to the title.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone } from './harness.mjs';

test('?autoplay=versus plays a match and comes back to the title', async () => {
  const phone = await openPhone();
  try {
    await phone.open({ trace: 1, seed: 3, autoplay: 'versus' });
    const first = await phone.log.waitForState('Title');
    await phone.tapToPlay();
    const match = await phone.log.waitFor((e) => e.event === 'match', { timeout: 60000, what: 'the end of a match' });
    assert.ok([1, 2].includes(match.winner), `a winner: ${JSON.stringify(match)}`);
    await phone.log.waitForState('GameOver', { timeout: 20000 });
    await phone.page.waitForTimeout(1500);
    await phone.screenshot('versus-result');
    await phone.log.waitFor((e) => e.event === 'state' && e.state === 'Title' && e.step > match.step, {
      timeout: 60000,
      what: 'the title after the match',
    });
    const states = phone.log.of('state', (e) => e.step >= first.step).map((e) => e.state);
    for (const s of ['PlayerSelect', 'Play', 'GameOver'])
      assert.ok(states.includes(s), `went through ${s}: ${states.join(' → ')}`);
    assert.ok(phone.log.of('push', (e) => e.player === 1).length > 0 && phone.log.of('push', (e) => e.player === 2).length > 0, 'both players pushed');
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});
