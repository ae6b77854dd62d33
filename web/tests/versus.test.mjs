// The demo of two built-in players: a whole match in the browser, from the
// title through the face select, the play and the result, back to the title.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone, canvasToPage } from './harness.mjs';

// The house advertisement's CLOSE, in canvas units from the centre.
const CLOSE_AD = [400, 860];

test('?autoplay=versus plays a match and comes back to the title', async () => {
  // A whole match on the CPU's renderer: the phone's 390 x 844 at one device
  // pixel a CSS pixel, so that the picture keeps pace with the game's time.
  const phone = await openPhone({ scale: 1 });
  try {
    await phone.open({ trace: 1, seed: 3, autoplay: 'versus' });
    const first = await phone.log.waitForState('Title');
    await phone.tapToPlay();
    const match = await phone.log.waitFor((e) => e.event === 'match', { timeout: 180000, what: 'the end of a match' });
    assert.ok([1, 2].includes(match.winner), `a winner: ${JSON.stringify(match)}`);
    await phone.log.waitForState('GameOver', { timeout: 60000 });
    await phone.page.waitForTimeout(1500);
    await phone.screenshot('versus-result');
    // On the way to the title a full-screen advertisement may come; with a
    // person watching it waits for its CLOSE, which the watcher taps.
    const titleAgain = (e) => e.event === 'state' && e.state === 'Title' && e.step > match.step;
    const next = await phone.log.waitFor((e) => titleAgain(e) || (e.event === 'ad' && e.what === 'interstitial_show' && e.step > match.step), {
      timeout: 180000,
      what: 'the title or an advertisement after the match',
    });
    if (next.event === 'ad') {
      await phone.page.waitForTimeout(1000);
      await phone.screenshot('versus-advertisement');
      await phone.touch([canvasToPage(...CLOSE_AD)]);
      await phone.log.waitFor((e) => e.event === 'ad' && e.what === 'closed' && e.step >= next.step, { what: 'the advertisement closed' });
    }
    await phone.log.waitFor(titleAgain, { timeout: 60000, what: 'the title after the match' });
    const states = phone.log.of('state', (e) => e.step >= first.step).map((e) => e.state);
    for (const s of ['PlayerSelect', 'Play', 'GameOver'])
      assert.ok(states.includes(s), `went through ${s}: ${states.join(' → ')}`);
    assert.ok(phone.log.of('push', (e) => e.player === 1).length > 0 && phone.log.of('push', (e) => e.player === 2).length > 0, 'both players pushed');
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});
