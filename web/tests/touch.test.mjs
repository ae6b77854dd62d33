// Two people on one phone: a finger on each pad in the same frame is heard
// as a push from each player.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone, canvasToPage } from './harness.mjs';

// Player 1's pad buttons sit in a row 670 canvas units below the centre,
// 240 apart from x = -360; player 2's pad is the same turned to face the top.
const PAD_ROW_Y = 670;
const BUTTON_X = -120;

test('two fingers on the two pads in one frame push for both players', async () => {
  const phone = await openPhone();
  try {
    await phone.open({ trace: 1, seed: 5, lang: 'en' });
    await phone.log.waitForState('Title');
    await phone.tapToPlay();

    // A finger on 2 PLAYERS, then both faces confirmed from the keyboard.
    const two = canvasToPage(0, -130);
    await phone.touch([two]);
    await phone.log.waitForState('PlayerSelect', { timeout: 10000 });
    await phone.page.waitForTimeout(1500);
    await phone.page.keyboard.press('Enter');
    await phone.page.waitForTimeout(500);
    await phone.page.keyboard.press('Enter');
    const play = await phone.log.waitForState('Play', { timeout: 20000 });
    await phone.page.waitForTimeout(300);

    const since = phone.log.events.length;
    await phone.touch([canvasToPage(BUTTON_X, -PAD_ROW_Y), canvasToPage(-BUTTON_X, PAD_ROW_Y)]);
    const p1 = await phone.log.waitFor((e) => e.event === 'push' && e.player === 1, { since, what: "player 1's push" });
    const p2 = await phone.log.waitFor((e) => e.event === 'push' && e.player === 2, { since, what: "player 2's push" });
    assert.ok(p1.step >= play.step && p2.step >= play.step);
    assert.ok(Math.abs(p1.step - p2.step) <= 1, `both pushes in the same frame (steps ${p1.step} and ${p2.step})`);
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});
