// Writes a build's version into its service worker: the version is a hash of
// every file the game needs, so that any change to any of them is a new
// build, with a cache of its own (sw.js).
//
//   node web/stamp.mjs FOLDER
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// What the page needs to start and play, beside the page itself ('./').
export const BUILD_FILES = [
  'index.html',
  'args.js',
  'boot.js',
  'page.css',
  'icon.svg',
  'manifest.webmanifest',
  'icon-192.png',
  'icon-512.png',
  'icon-maskable-512.png',
  'bopple.js',
  'bopple.wasm',
  'bopple.data',
];

// The version of the build in `folder`: a hash of its files' names and bytes.
export function buildVersion(folder) {
  const hash = createHash('sha256');
  for (const name of BUILD_FILES) {
    const file = path.join(folder, name);
    if (!existsSync(file)) continue;
    hash.update(name + '\0');
    hash.update(readFileSync(file));
  }
  return hash.digest('hex').slice(0, 16);
}

// Writes `folder`/sw.js from the worker in web/, with the build's version
// and its files; returns the version.
export function stampBuild(folder, template = path.join(path.dirname(fileURLToPath(import.meta.url)), 'sw.js')) {
  const version = buildVersion(folder);
  const files = ['./', ...BUILD_FILES.filter((name) => existsSync(path.join(folder, name)))];
  const worker = readFileSync(template, 'utf8')
    .replace("'@BUILD@'", JSON.stringify(version))
    .replace("['@FILES@']", JSON.stringify(files));
  writeFileSync(path.join(folder, 'sw.js'), worker);
  return version;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2];
  if (!folder) {
    console.error('usage: node web/stamp.mjs FOLDER');
    process.exit(2);
  }
  console.log(`web: build ${stampBuild(path.resolve(folder))}`);
}
