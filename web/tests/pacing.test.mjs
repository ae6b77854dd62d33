// Sixty game frames a second whatever the display's rate: the page's
// animation frames are driven by a clock of the test's own (the page's
// requestAnimationFrame and performance.now replaced before its scripts
// run), at 60 and at 120 Hz, as fast as the machine draws. The game's frames
// a second in that clock, and how long a combo label lives in it (from its
// text to its `label_gone` in the trace), match.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone } from './harness.mjs';

// The page's side: each animation frame moves the clock on by one display
// interval; a frame in which WebGL drew is a game frame.
function displayAt(hertz) {
  return `(() => {
    const interval = 1000 / ${hertz};
    let now = performance.now();
    performance.now = () => now;
    let waiting = [];
    let drew = false;
    const pace = (window.__pace = { frames: 0, drawn: [], interval });
    for (const name of ['drawArrays', 'drawElements']) {
      const real = WebGL2RenderingContext.prototype[name];
      WebGL2RenderingContext.prototype[name] = function (...args) {
        drew = true;
        return real.apply(this, args);
      };
    }
    const tick = () => {
      now += interval;
      pace.frames++;
      const callbacks = waiting;
      waiting = [];
      drew = false;
      for (const callback of callbacks) callback(now);
      if (drew) pace.drawn.push(now);
    };
    window.requestAnimationFrame = (callback) => {
      waiting.push(callback);
      if (waiting.length === 1) setTimeout(tick, 0);
      return waiting.length;
    };
    window.cancelAnimationFrame = () => {};
  })();`;
}

// Game frames a second over `seconds` of the page's clock, from the title on,
// and the gaps between game frames.
async function measure(hertz) {
  const phone = await openPhone({ scale: 1, initScript: { content: displayAt(hertz) } });
  try {
    await phone.open({ trace: 1, seed: 3, autoplay: 'versus', lang: 'en' });
    await phone.log.waitForState('Title');
    await phone.tapToPlay();
    await phone.log.waitForState('Play', { timeout: 240000 });
    const from = await phone.page.evaluate(() => window.__pace.drawn.length);
    const combo = await phone.log.waitFor((e) => e.event === 'text' && /COMBO/.test(e.text ?? ''), { timeout: 120000, what: 'a combo' });
    // Its label's life: from its text to its going, in game time, which
    // follows the page's clock.
    const gone = await phone.log.waitFor((e) => e.event === 'label_gone' && e.text === combo.text && e.step >= combo.step, { timeout: 120000, what: 'the combo label gone' });
    const life = gone.t - combo.t;
    // Two seconds of the page's clock after the combo, as fast as the machine goes.
    const start = await phone.page.evaluate(() => performance.now());
    await phone.page.waitForFunction((t) => performance.now() > t + 2000, start, { timeout: 240000, polling: 200 });
    const pace = await phone.page.evaluate(() => ({ drawn: window.__pace.drawn, frames: window.__pace.frames }));
    const drawn = pace.drawn.slice(from);
    const seconds = (drawn.at(-1) - drawn[0]) / 1000;
    const fps = (drawn.length - 1) / seconds;
    const gaps = drawn.slice(1).map((t, i) => t - drawn[i]);
    assert.deepEqual(phone.log.errors, []);
    return { fps, gaps, seconds, life };
  } finally {
    await phone.close();
  }
}

test('game frames are 60 a second at 60 and 120 Hz, and a combo label lives as long', async () => {
  const at60 = await measure(60);
  const at120 = await measure(120);
  for (const [hertz, m] of [[60, at60], [120, at120]]) {
    assert.ok(Math.abs(m.fps - 60) <= 6, `${hertz} Hz: ${m.fps.toFixed(1)} game frames a second over ${m.seconds.toFixed(1)} s`);
    // Never two game frames in one display frame, nor a burst after a gap.
    assert.ok(Math.min(...m.gaps) >= 1000 / hertz - 0.01, `${hertz} Hz: the shortest gap is ${Math.min(...m.gaps)} ms`);
  }
  // A combo label's effects are counted in frames: at 120 game frames a
  // second it would live some 0.13 s instead of 0.22 s.
  assert.ok(at60.life > 0.15, `a combo label lives ${at60.life.toFixed(3)} s at 60 Hz`);
  assert.ok(Math.abs(at120.life - at60.life) <= 0.1 * at60.life, `a combo label lives ${at60.life.toFixed(3)} s at 60 Hz, ${at120.life.toFixed(3)} s at 120 Hz`);
  console.log(`60 Hz: ${at60.fps.toFixed(2)} game frames/s, a combo label ${at60.life.toFixed(3)} s; 120 Hz: ${at120.fps.toFixed(2)} game frames/s, a combo label ${at120.life.toFixed(3)} s`);
});
