// The rank is the player's: won on the solo ladder, it is still there when
// the page is opened again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone } from './harness.mjs';

const classText = (log) => log.of('text', (e) => /Text_player_class$/.test(e.object)).at(-1)?.text;

test('the rank won in a solo stage survives a reload', async () => {
  // A whole match on the CPU's renderer: the phone's 390 x 844 at one device
  // pixel a CSS pixel, so that the picture keeps pace with the game's time.
  const phone = await openPhone({ scale: 1 });
  try {
    await phone.open({ trace: 1, seed: 3, lang: 'en', autoplay: 'solo' });
    await phone.log.waitForState('Title');
    const novice = classText(phone.log);
    assert.ok(novice, 'the rank is shown on the opponent popup');
    const stored = await phone.log.waitFor((e) => e.event === 'store' && e.key === 'CLASS' && e.value >= 1, {
      timeout: 180000,
      what: 'a stage won and the rank stored',
    });
    // The store reaches IndexedDB a moment after the write.
    await phone.page.waitForTimeout(1500);

    phone.log.events.length = 0;
    await phone.open({ trace: 1, lang: 'en' });
    await phone.log.waitForState('Title');
    const kept = classText(phone.log);
    assert.notEqual(kept, novice, `the rank after the reload (${kept}) is the won one, not the first (${novice})`);
    assert.ok(stored.value >= 1);
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});
