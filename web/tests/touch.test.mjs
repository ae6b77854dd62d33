// Two people on one phone: a finger on each pad in the same frame is heard
// as a push from each player.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone, canvasToPage } from './harness.mjs';

// In canvas units from the centre (+y up): the title's 2 PLAYERS button; each
// face select's OK, player 2's turned to face the top; a button of each pad
// (player 1's row 670 below the centre, player 2's mirrored).
const TWO_PLAYERS = [0, -130];
const OK = [216, -720];
const PAD_BUTTON = [-120, -670];
const mirrored = ([x, y]) => [-x, -y];

test('two fingers on the two pads in one frame push for both players', async () => {
  const phone = await openPhone();
  try {
    await phone.open({ trace: 1, seed: 5, lang: 'en' });
    await phone.log.waitForState('Title');
    await phone.tapToPlay();

    // One finger on 2 PLAYERS; then both players' OK at once, once the face
    // selects have come in.
    await phone.touch([canvasToPage(...TWO_PLAYERS)]);
    await phone.log.waitForState('PlayerSelect', { timeout: 30000 });
    // The popups take a moment of game time to come in, longer in wall time
    // on a slow renderer: the two fingers go again until the countdown starts.
    let countdown = null;
    for (let attempt = 0; attempt < 15 && !countdown; attempt++) {
      await phone.page.waitForTimeout(1000);
      await phone.touch([canvasToPage(...OK), canvasToPage(...mirrored(OK))]);
      countdown = await phone.log.waitForState('PrePlay', { timeout: 1500 }).catch(() => null);
    }
    assert.ok(countdown, 'both OKs were taken');
    const play = await phone.log.waitForState('Play', { timeout: 60000 });
    await phone.page.waitForTimeout(300);
    await phone.screenshot('touch-play');

    const since = phone.log.events.length;
    await phone.touch([canvasToPage(...PAD_BUTTON), canvasToPage(...mirrored(PAD_BUTTON))]);
    const p1 = await phone.log.waitFor((e) => e.event === 'push' && e.player === 1, { since, what: "player 1's push" });
    const p2 = await phone.log.waitFor((e) => e.event === 'push' && e.player === 2, { since, what: "player 2's push" });
    assert.ok(p1.step >= play.step && p2.step >= play.step);
    assert.ok(Math.abs(p1.step - p2.step) <= 1, `both pushes in the same frame (steps ${p1.step} and ${p2.step})`);
    await phone.page.waitForTimeout(1500);
    await phone.screenshot('touch-after-pushes');
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});
