// The first screen a player sees: the page opens without an error, the title
// is drawn as the desktop window draws it, in the player's language, and the
// first tap turns the sound on.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone, PHONE } from './harness.mjs';
import { decodePng } from './png.mjs';
import { colourCount, contentBox, grid, gridDistance } from './picture.mjs';
import { findNative, nativeScreenshot } from './native.mjs';

const JAPANESE = /[\u3040-\u30ff\u4e00-\u9fff]/;
const SEED = 3;

async function titlePicture(phone, name) {
  await phone.log.waitForState('Title');
  await phone.tapToPlay();
  // A few frames on, so that the picture is the title's and not the first clear.
  await phone.page.waitForTimeout(1000);
  return decodePng(await phone.screenshot(name));
}

test('the title: no console error, drawn as in the window, sound on after the tap', async (t) => {
  const phone = await openPhone();
  try {
    await phone.open({ trace: 1, seed: SEED, lang: 'en' });
    await phone.log.waitForState('Title');
    await phone.page.locator('#cover.ready').waitFor();
    assert.equal(await phone.page.evaluate(() => bopple.audioRunning()), 0, 'no sound before the first tap');

    const picture = await titlePicture(phone, 'title-en');
    await phone.page.waitForFunction(() => bopple.audioRunning() === 1, null, { timeout: 5000 });
    assert.equal(await phone.page.evaluate(() => document.fullscreenElement?.tagName), 'HTML', 'the tap asked for the full screen');

    assert.deepEqual(phone.log.errors, [], 'console errors');
    const size = await phone.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(size, [PHONE.width * PHONE.scale, PHONE.height * PHONE.scale], 'the canvas has a pixel for each device pixel');
    assert.ok(colourCount(picture) > 20, 'the title is not a uniform picture');

    const box = contentBox(picture);
    const expectedHeight = (PHONE.width * PHONE.scale * 1920) / 1080;
    assert.ok(Math.abs(box.width - PHONE.width * PHONE.scale) <= 3, `picture as wide as the screen (${box.width})`);
    assert.ok(Math.abs(box.height - expectedHeight) <= 6, `letterboxed to the design's shape (${box.height} against ${expectedHeight})`);

    const native = findNative();
    if (!native) {
      t.skip('no native build to compare the picture with (make debug, or set BOPPLE_NATIVE)');
      return;
    }
    const window = nativeScreenshot(native, { step: 100, args: ['--seed', String(SEED), '--lang', 'en'] });
    const distance = gridDistance(grid(picture, box, 9, 16), grid(window, contentBox(window), 9, 16));
    assert.ok(distance < 30, `the page's title looks like the window's (grid distance ${distance.toFixed(1)})`);
  } finally {
    await phone.close();
  }
});

test('lang=ja: the title in Japanese', async () => {
  const phone = await openPhone();
  try {
    await phone.open({ trace: 1, seed: SEED, lang: 'ja' });
    const picture = await titlePicture(phone, 'title-ja');
    const buttons = phone.log.of('text', (e) => /StartButton\/Text$/.test(e.object));
    assert.ok(buttons.length >= 2, 'the title buttons have their texts');
    for (const b of buttons) assert.match(b.text, JAPANESE, `${b.object} in Japanese`);
    assert.match(await phone.page.locator('html').getAttribute('lang'), /^ja/);
    assert.ok(colourCount(picture) > 20);
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});
