// Fingers on the game are the game's: the page does not scroll, zoom, reload
// on a pull, select text or open a long-press menu under them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone, PHONE } from './harness.mjs';

test('the page keeps still under the players\' fingers', async () => {
  const phone = await openPhone();
  try {
    await phone.open({ trace: 1, lang: 'en' });
    await phone.log.waitForState('Title');
    await phone.tapToPlay();
    const page = phone.page;
    const loads = await page.evaluate(() => performance.getEntriesByType('navigation').length);
    await page.evaluate(() => {
      window.__loadedAt = performance.timeOrigin;
    });

    // A pull down from the top (pull to refresh), a swipe up (scroll), and a
    // two-finger spread (pinch zoom).
    const drag = async (from, to) => {
      const start = from.map((p, i) => ({ x: p.x, y: p.y, id: i + 1 }));
      await phone.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: start });
      for (let k = 1; k <= 8; k++) {
        const points = from.map((p, i) => ({
          x: p.x + ((to[i].x - p.x) * k) / 8,
          y: p.y + ((to[i].y - p.y) * k) / 8,
          id: i + 1,
        }));
        await phone.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points });
        await page.waitForTimeout(16);
      }
      await phone.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };
    const mid = PHONE.width / 2;
    await drag([{ x: mid, y: 60 }], [{ x: mid, y: 600 }]);
    await drag([{ x: mid, y: 700 }], [{ x: mid, y: 100 }]);
    await drag([{ x: mid - 20, y: 400 }, { x: mid + 20, y: 440 }], [{ x: mid - 150, y: 250 }, { x: mid + 150, y: 600 }]);
    await page.waitForTimeout(500);

    const after = await page.evaluate(() => ({
      sameLoad: window.__loadedAt === performance.timeOrigin,
      scrollX: window.scrollX,
      scrollY: window.scrollY,
      zoom: window.visualViewport ? window.visualViewport.scale : 1,
      selected: String(window.getSelection()),
    }));
    assert.deepEqual(after, { sameLoad: true, scrollX: 0, scrollY: 0, zoom: 1, selected: '' });
    assert.equal(await page.evaluate(() => performance.getEntriesByType('navigation').length), loads);

    // A long press asks for the context menu; the page says no.
    const menu = await page.evaluate(() => {
      const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      return !document.getElementById('canvas').dispatchEvent(e);
    });
    assert.equal(menu, true, 'the long-press menu is refused');

    const style = await page.evaluate(() => {
      const c = getComputedStyle(document.getElementById('canvas'));
      const h = getComputedStyle(document.documentElement);
      return { touch: c.touchAction, select: c.userSelect, overscroll: h.overscrollBehaviorY, overflow: h.overflow };
    });
    assert.deepEqual(style, { touch: 'none', select: 'none', overscroll: 'none', overflow: 'hidden' });
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});
