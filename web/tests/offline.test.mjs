// The game as an app on the phone: its manifest names icons that are there,
// one visit keeps the game for playing with no network, and a new build
// replaces the kept one (and its cache) the next time the page is opened.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';
import { openPhone, tempDir, webRoot } from './harness.mjs';
import { decodePng } from './png.mjs';
import { BUILD_FILES, buildVersion, stampBuild } from '../stamp.mjs';

test('the manifest parses and names the icons of the build', () => {
  const manifest = JSON.parse(readFileSync(path.join(webRoot, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'Bopple');
  assert.equal(manifest.short_name, 'Bopple');
  assert.ok(['fullscreen', 'standalone'].includes(manifest.display), manifest.display);
  assert.equal(manifest.orientation, 'portrait');
  for (const colour of [manifest.theme_color, manifest.background_color]) assert.match(colour, /^#[0-9a-f]{6}$/i);
  const wanted = [
    ['192x192', 'any'],
    ['512x512', 'any'],
    ['512x512', 'maskable'],
  ];
  for (const [sizes, purpose] of wanted) {
    const icon = manifest.icons.find((i) => i.sizes === sizes && (i.purpose ?? 'any').split(' ').includes(purpose));
    assert.ok(icon, `an icon of ${sizes} for ${purpose}`);
    const picture = decodePng(readFileSync(path.join(webRoot, icon.src)));
    assert.equal(`${picture.width}x${picture.height}`, sizes, icon.src);
    // A maskable icon fills its square; the others are the head on nothing.
    const corner = picture.rgba[3];
    assert.equal(corner, purpose === 'maskable' ? 255 : 0, `${icon.src}: the corner's alpha`);
  }
  const page = readFileSync(path.join(webRoot, 'index.html'), 'utf8');
  assert.match(page, /<link rel="manifest" href="manifest.webmanifest">/);
  // The worker keeps every file the game needs, under this build's version.
  const worker = readFileSync(path.join(webRoot, 'sw.js'), 'utf8');
  assert.ok(worker.includes(JSON.stringify(buildVersion(webRoot))), 'the worker has the build version');
  for (const name of BUILD_FILES) assert.ok(worker.includes(`"${name}"`), `the worker keeps ${name}`);
});

// Waits until the page's worker controls it and keeps a full cache; returns
// the caches' names.
async function keptForOffline(page) {
  await page.waitForFunction(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    if (names.length !== 1) return false;
    const kept = await (await caches.open(names[0])).keys();
    return kept.some((r) => r.url.endsWith('/bopple.data'));
  }, null, { timeout: 60000, polling: 250 });
  return page.evaluate(() => caches.keys());
}

test('after one visit the game starts with no network', async () => {
  const phone = await openPhone({ scale: 1 });
  try {
    await phone.open({ trace: 1, lang: 'en' });
    await phone.log.waitForState('Title');
    await keptForOffline(phone.page);
    await phone.page.context().setOffline(true);
    phone.log.events.length = 0;
    await phone.open({ trace: 1, lang: 'en', autoplay: 'versus' });
    await phone.log.waitForState('Title');
    await phone.tapToPlay();
    await phone.log.waitFor((e) => e.event === 'push', { timeout: 180000, what: 'a push offline' });
    assert.deepEqual(phone.log.errors, []);
    // The network is really off: a file that is not kept cannot be had.
    const reached = await phone.page.evaluate(() => fetch('not-kept.txt').then(() => true, () => false));
    assert.equal(reached, false, 'the network is off');
  } finally {
    await phone.close();
  }
});

test('a new build takes over from the kept one, whose cache goes', async () => {
  const site = tempDir('site');
  try {
    cpSync(webRoot, site, { recursive: true });
    const phone = await openPhone({ scale: 1, root: site });
    try {
      await phone.open({ trace: 1, lang: 'en' });
      await phone.log.waitForState('Title');
      const before = await keptForOffline(phone.page);
      assert.deepEqual(before, [`bopple-${buildVersion(site)}`]);

      // Another build: a page script changed (its compressed copies are
      // older now, so the server sends the file itself), a new version.
      appendFileSync(path.join(site, 'boot.js'), '\nwindow.__anotherBuild = true;\n');
      const version = stampBuild(site);
      assert.notEqual(`bopple-${version}`, before[0]);

      phone.log.events.length = 0;
      await phone.open({ trace: 1, lang: 'en' });
      // The new worker is found and, the game not being started, takes
      // over: the page opens again with the new build.
      await phone.page.waitForFunction(() => window.__anotherBuild === true, null, { timeout: 120000, polling: 250 });
      assert.deepEqual(await keptForOffline(phone.page), [`bopple-${version}`], 'only the new cache is left');
      await phone.log.waitForState('Title');
      assert.deepEqual(phone.log.errors, []);
    } finally {
      await phone.close();
    }
  } finally {
    rmSync(site, { recursive: true, force: true });
  }
});
