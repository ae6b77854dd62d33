// On a slow line the player sees the download counting up to the tap.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone } from './harness.mjs';

// Every percent the page shows, in order.
function recordPercents() {
  window.__percents = [];
  addEventListener('DOMContentLoaded', () => {
    const shown = document.getElementById('percent');
    new MutationObserver(() => window.__percents.push(shown.textContent)).observe(shown, { childList: true, characterData: true, subtree: true });
  });
}

test('the loading bar counts up while the game downloads, then asks for a tap', async () => {
  const phone = await openPhone({ initScript: recordPercents });
  try {
    const cdp = await phone.page.context().newCDPSession(phone.page);
    await cdp.send('Network.enable');
    // About a slow mobile line: the data takes seconds, not milliseconds.
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 3 * 1024 * 1024, uploadThroughput: 256 * 1024 });
    await phone.open({ lang: 'en' });
    await phone.page.locator('#cover.ready').waitFor({ timeout: 60000 });
    assert.equal(await phone.page.locator('#cover-text').textContent(), 'Tap to play');
    const percents = (await phone.page.evaluate(() => window.__percents)).map((p) => parseInt(p, 10));
    assert.ok(percents.some((p) => p > 0 && p < 100), `a part of the download was shown: ${percents.join(' ')}`);
    for (let i = 1; i < percents.length; i++) assert.ok(percents[i] >= percents[i - 1], `never counts down: ${percents.join(' ')}`);
    assert.equal(percents.at(-1), 100);
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});
