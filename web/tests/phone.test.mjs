// What a phone does for the game beside the picture and the sound: a buzz
// on a scoring push and a longer one on the burst, the screen kept awake
// through a match, and a line on the screen when a share only saves the
// picture. The browser's APIs are stood in for (headless Chromium has no
// vibration motor, and asks for no wake lock), recording what is asked.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone, canvasToPage } from './harness.mjs';

// The title's SHARE button, in canvas units from the centre.
const SHARE = [-390, 845];

function standIns() {
  window.__asked = { vibrate: [], wakeLocks: 0, released: 0, held: 0 };
  const asked = window.__asked;
  Navigator.prototype.vibrate = function (pattern) {
    asked.vibrate.push(pattern);
    return true;
  };
  const wakeLock = {
    request: async (type) => {
      if (type !== 'screen') throw new TypeError('screen only');
      asked.wakeLocks++;
      asked.held++;
      const listeners = [];
      return {
        released: false,
        addEventListener: (name, f) => name === 'release' && listeners.push(f),
        release: async function () {
          if (this.released) return;
          this.released = true;
          asked.held--;
          asked.released++;
          listeners.forEach((f) => f());
        },
      };
    },
  };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { configurable: true, get: () => wakeLock });
  // A browser without a share sheet.
  delete Navigator.prototype.share;
  delete Navigator.prototype.canShare;
}

test('pushes and the burst buzz, and the screen stays awake through the match', async () => {
  const phone = await openPhone({ scale: 1, initScript: standIns });
  try {
    await phone.open({ trace: 1, seed: 3, autoplay: 'versus', lang: 'en' });
    await phone.log.waitForState('Title');
    await phone.tapToPlay();
    await phone.log.waitForState('Play', { timeout: 120000 });
    const asked = () => phone.page.evaluate(() => window.__asked);
    await phone.page.waitForFunction(() => window.__asked.held === 1, null, { timeout: 30000 });
    await phone.log.waitFor((e) => e.event === 'haptic', { timeout: 60000, what: 'a buzz' });
    await phone.page.waitForTimeout(500);
    const pushes = (await asked()).vibrate;
    assert.ok(pushes.length > 0 && pushes.every((ms) => ms >= 10 && ms <= 20), `short buzzes on pushes: ${pushes}`);

    // Hidden, the lock goes; back, it is taken again.
    await phone.hide();
    await phone.page.waitForFunction(() => window.__asked.held === 0, null, { timeout: 10000 });
    await phone.show();
    await phone.page.waitForFunction(() => window.__asked.held === 1 && window.__asked.wakeLocks === 2, null, { timeout: 10000 });

    await phone.log.waitFor((e) => e.event === 'burst', { timeout: 180000, what: 'the burst' });
    await phone.page.waitForTimeout(300);
    const all = (await asked()).vibrate;
    assert.ok(all.some((ms) => ms > 20), `a longer buzz on the burst: ${all}`);
    // The result is no match: the screen may sleep again.
    await phone.log.waitForState('GameOver', { timeout: 60000 });
    await phone.page.waitForFunction(() => window.__asked.held === 0, null, { timeout: 30000 });
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});

test('a share without a share sheet saves the picture and says so', async () => {
  for (const [lang, words] of [['en', 'Picture saved'], ['ja', '画像を保存しました']]) {
    const phone = await openPhone({ scale: 1, initScript: standIns });
    try {
      await phone.open({ trace: 1, seed: 3, lang });
      await phone.log.waitForState('Title');
      await phone.tapToPlay();
      await phone.page.waitForTimeout(1500);
      const download = phone.page.waitForEvent('download', { timeout: 30000 });
      await phone.touch([canvasToPage(...SHARE)]);
      assert.match((await download).suggestedFilename(), /\.png$/);
      const notice = phone.page.locator('#notice');
      await notice.waitFor({ state: 'visible', timeout: 10000 });
      assert.equal(await notice.textContent(), words);
      await phone.screenshot(`picture-saved-${lang}`);
      await notice.waitFor({ state: 'hidden', timeout: 10000 });
      assert.deepEqual(phone.log.errors, []);
    } finally {
      await phone.close();
    }
  }
});
