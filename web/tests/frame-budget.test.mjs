// What one frame of a versus match asks of a phone's GPU, counted on the
// real WebGL 2 calls of the real build: few calls, few draws, the canvas
// bound once and no other framebuffer in play, and no call that waits for
// the GPU's answer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone } from './harness.mjs';
import { countingScript, figures, summary } from './glcount.mjs';

const BUDGET = { medianCalls: 250, busiestCalls: 400, draws: 50 };
// The frames at a screen's start, where its pictures are first made (new
// texts rasterised, a program first used), are not the steady frame.
const SETTLING = 20;

test('a versus match: few WebGL calls a frame, one pass into the canvas, no queries', async () => {
  const phone = await openPhone({ scale: 1, initScript: countingScript });
  try {
    await phone.open({ trace: 1, seed: 3, autoplay: 'versus' });
    await phone.log.waitForState('Title');
    await phone.tapToPlay();
    await phone.log.waitFor((e) => e.event === 'match', { timeout: 180000, what: 'the end of a match' });
    await phone.log.waitForState('GameOver', { timeout: 60000 });
    await phone.page.waitForTimeout(3000);
    const frames = await phone.page.evaluate(() => window.__glFrames);

    // The match: from the face select to the result's close-up.
    const first = frames.findIndex((f) => f.state === 'PlayerSelect');
    assert.ok(first >= 0, 'frames of the face select were counted');
    const match = frames.slice(first).filter((f) => ['PlayerSelect', 'Play', 'GameOver'].includes(f.state));
    const play = match.filter((f) => f.state === 'Play');
    const steady = play.slice(SETTLING);
    assert.ok(steady.length > 30, `enough frames in play: ${play.length}`);
    const all = summary(match);
    const inPlay = summary(steady);
    console.log(`frame counts, the whole match: ${JSON.stringify(all)}`);
    console.log(`frame counts, steady play: ${JSON.stringify(inPlay)}`);
    console.log(`a steady frame of play: ${JSON.stringify(steady[Math.floor(steady.length / 2)].byName)}`);

    assert.ok(inPlay.calls.median <= BUDGET.medianCalls, `median WebGL calls in play ${inPlay.calls.median} ≤ ${BUDGET.medianCalls}`);
    const busiest = match.map(figures).reduce((a, b) => (b.calls > a.calls ? b : a));
    assert.ok(busiest.calls <= BUDGET.busiestCalls, `busiest frame ${JSON.stringify(busiest)}: ≤ ${BUDGET.busiestCalls} calls`);
    for (const f of match.map(figures)) {
      assert.ok(f.draws <= BUDGET.draws, `${f.draws} draws in a frame of ${f.state} ≤ ${BUDGET.draws}`);
      assert.equal(f.stalls, 0, `no getParameter, isEnabled or getError in a frame of ${f.state}: ${JSON.stringify(f)}`);
      // A shader made when first needed asks whether it compiled; no other frame asks anything.
      if (!f.builds) assert.equal(f.queries, 0, `no synchronous query in a frame of ${f.state}: ${JSON.stringify(f)}`);
    }
    const context = await phone.page.evaluate(() => Module.canvas.getContext('webgl2').getContextAttributes());
    assert.equal(context.antialias, true, 'the canvas is multisampled');
    for (const f of steady.map(figures)) {
      assert.equal(f.canvasBinds, 1, `the canvas bound once in a frame of play: ${JSON.stringify(f)}`);
      assert.equal(f.otherBinds, 0, `no other framebuffer in a frame of play: ${JSON.stringify(f)}`);
      assert.equal(f.blits, 0, `no copy in a frame of play: ${JSON.stringify(f)}`);
      // A new text is a new texture; nothing else is uploaded in play.
      if (!f.textures) assert.equal(f.uploads, 0, `no upload in a frame of play: ${JSON.stringify(f)}`);
    }
    assert.deepEqual(phone.log.errors, []);
  } finally {
    await phone.close();
  }
});
