// A browser without WebGL 2 is told so in words, and the game is not
// downloaded for nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone } from './harness.mjs';

const cases = [
  { lang: 'en', words: /needs WebGL 2/ },
  { lang: 'ja', words: /WebGL 2 が必要/ },
];

test('without WebGL 2 the page says so and loads no game', async () => {
  const phone = await openPhone({ args: ['--disable-webgl2'] });
  try {
    for (const { lang, words } of cases) {
      await phone.open({ lang });
      const message = phone.page.locator('#message');
      await message.waitFor();
      assert.match(await message.textContent(), words, lang);
      assert.equal(await phone.page.locator('#canvas').isVisible(), false, 'no blank canvas');
      await phone.screenshot(`no-webgl2-${lang}`);
    }
    const game = phone.requests.filter((p) => /bopple\.(js|wasm|data)$/.test(p));
    assert.deepEqual(game, [], 'nothing of the game was fetched');
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});
