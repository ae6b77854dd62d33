// A phone game out of sight holds still: hidden (another app, the screen
// locked) or held landscape, the game makes no step and its sound stops;
// back, the match goes on from the same step.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone, PHONE } from './harness.mjs';

const lastStep = (log) => Math.max(...log.events.map((e) => e.step ?? 0));

// Plays a versus autoplay into its match, on the CPU's renderer at one
// device pixel a CSS pixel so that the game keeps pace with its time.
async function intoAMatch(phone, query = {}) {
  await phone.open({ trace: 1, seed: 3, autoplay: 'versus', lang: 'en', ...query });
  await phone.log.waitForState('Title');
  await phone.tapToPlay();
  const play = await phone.log.waitForState('Play', { timeout: 120000 });
  await phone.log.waitFor((e) => e.event === 'push' && e.step > play.step, { timeout: 60000, what: 'a push in the match' });
  return play;
}

test('hidden, the match holds with its sound off; shown, it goes on from the same step', async () => {
  const phone = await openPhone({ scale: 1 });
  try {
    await intoAMatch(phone);
    assert.equal(await phone.page.evaluate(() => window.bopple.audioRunning()), 1, 'the sound plays in the match');

    await phone.hide();
    const paused = await phone.log.waitFor((e) => e.event === 'pause' && e.paused, { what: 'the pause' });
    assert.equal(paused.why, 'hidden');
    const heldAt = lastStep(phone.log);
    const eventsHeld = phone.log.events.length;
    await phone.page.waitForTimeout(4000);
    assert.equal(lastStep(phone.log), heldAt, 'no step while hidden');
    assert.equal(phone.log.events.length, eventsHeld, 'nothing happens while hidden');
    const contexts = await phone.page.evaluate(() => Object.values(AL.contexts).map((c) => c.audioCtx.state));
    assert.ok(contexts.length > 0 && contexts.every((s) => s === 'suspended'), `every audio context suspended: ${contexts}`);

    await phone.show();
    const back = await phone.log.waitFor((e) => e.event === 'pause' && !e.paused, { what: 'the way back' });
    assert.equal(back.step, heldAt, 'back at the step it held at');
    const next = await phone.log.waitFor((e) => e.event === 'push' && e.step > heldAt, { timeout: 30000, what: 'a push after the way back' });
    // Game time went on from where it stood, not four seconds on.
    assert.ok(next.t - paused.t < 3, `the next push at ${next.t} s, held at ${paused.t} s`);
    assert.equal(await phone.page.evaluate(() => window.bopple.audioRunning()), 1, 'the sound plays again');
    assert.ok(phone.log.of('state', (e) => e.step > heldAt && e.state === 'Title').length === 0, 'the match was not restarted');
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});

test('held landscape, the page asks for the phone upright and the game waits', async () => {
  for (const lang of ['en', 'ja']) {
    const phone = await openPhone({ scale: 1 });
    try {
      await intoAMatch(phone, { lang });
      await phone.page.setViewportSize({ width: PHONE.height, height: PHONE.width });
      const paused = await phone.log.waitFor((e) => e.event === 'pause' && e.paused, { what: 'the pause' });
      assert.equal(paused.why, 'landscape');
      const upright = phone.page.locator('#upright');
      await upright.waitFor({ state: 'visible' });
      assert.equal(await upright.textContent(), lang === 'ja' ? 'スマホを縦にしてください' : 'Turn your phone upright to play');
      await phone.screenshot(`landscape-${lang}`);
      const heldAt = lastStep(phone.log);
      await phone.page.waitForTimeout(1500);
      assert.equal(lastStep(phone.log), heldAt, 'no step in landscape');

      await phone.page.setViewportSize({ width: PHONE.width, height: PHONE.height });
      await phone.log.waitFor((e) => e.event === 'pause' && !e.paused, { what: 'the way back' });
      await upright.waitFor({ state: 'hidden' });
      await phone.log.waitFor((e) => e.step > heldAt, { timeout: 30000, what: 'a step upright again' });
      assert.deepEqual(phone.log.errors, []);
    } finally {
      await phone.close();
    }
  }
});
