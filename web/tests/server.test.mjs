// The static server: each file with the type a browser needs, and nothing
// outside its folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import path from 'node:path';
import { startServer } from '../server.mjs';
import { tempDir } from './harness.mjs';

let dir;
let served;

before(async () => {
  dir = tempDir('server');
  const root = path.join(dir, 'site');
  mkdirSync(path.join(root, 'sub'), { recursive: true });
  for (const name of ['index.html', 'bopple.js', 'bopple.wasm', 'bopple.data', 'page.css', 'icon.svg', 'sub/index.html'])
    writeFileSync(path.join(root, name), `contents of ${name}`);
  writeFileSync(path.join(dir, 'secret.txt'), 'outside');
  served = await startServer({ root });
});

after(async () => {
  await new Promise((r) => served.server.close(r));
  rmSync(dir, { recursive: true, force: true });
});

// A raw request, so that paths reach the server exactly as written.
function get(urlPath, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port: served.port, path: urlPath, method }, (res) => {
      let body = '';
      res.on('data', (c) => (body += c));
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], length: res.headers['content-length'], body }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('files come with their content types', async () => {
  const cases = [
    ['/', 'text/html; charset=utf-8', 'index.html'],
    ['/index.html', 'text/html; charset=utf-8', 'index.html'],
    ['/bopple.js', 'text/javascript; charset=utf-8', 'bopple.js'],
    ['/bopple.wasm', 'application/wasm', 'bopple.wasm'],
    ['/bopple.data', 'application/octet-stream', 'bopple.data'],
    ['/page.css', 'text/css; charset=utf-8', 'page.css'],
    ['/icon.svg', 'image/svg+xml', 'icon.svg'],
    ['/sub/', 'text/html; charset=utf-8', 'sub/index.html'],
    ['/index.html?seed=3&trace=1', 'text/html; charset=utf-8', 'index.html'],
  ];
  for (const [urlPath, type, name] of cases) {
    const res = await get(urlPath);
    assert.equal(res.status, 200, urlPath);
    assert.equal(res.type, type, urlPath);
    assert.equal(res.body, `contents of ${name}`, urlPath);
    assert.equal(Number(res.length), res.body.length, urlPath);
  }
});

test('a HEAD has the headers and no body; other methods are refused', async () => {
  const head = await get('/bopple.wasm', 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.type, 'application/wasm');
  assert.equal(head.body, '');
  assert.equal((await get('/index.html', 'POST')).status, 405);
});

test('nothing outside the folder, nothing missing', async () => {
  const cases = ['/../secret.txt', '/sub/../../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/missing.js', '/bad%zz', '/a%00b'];
  for (const urlPath of cases) {
    const res = await get(urlPath);
    assert.ok(res.status === 404 || res.status === 400, `${urlPath}: ${res.status}`);
    assert.notEqual(res.body, 'outside', urlPath);
  }
});
