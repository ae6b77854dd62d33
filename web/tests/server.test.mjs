// The static server: each file with the type a browser needs, and nothing
// outside its folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import path from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { startServer } from '../server.mjs';
import { tempDir, webRoot } from './harness.mjs';

let dir;
let served;

before(async () => {
  dir = tempDir('server');
  const root = path.join(dir, 'site');
  mkdirSync(path.join(root, 'sub'), { recursive: true });
  for (const name of ['index.html', 'bopple.js', 'bopple.wasm', 'bopple.data', 'page.css', 'icon.svg', 'sub/index.html'])
    writeFileSync(path.join(root, name), `contents of ${name}`);
  writeFileSync(path.join(dir, 'secret.txt'), 'outside');
  // Compressed copies: both for the wasm, gzip alone for the data, and a
  // copy older than its file (left over from an earlier build) for the page.
  const wasm = 'contents of bopple.wasm';
  writeFileSync(path.join(root, 'bopple.wasm.gz'), gzipSync(wasm));
  writeFileSync(path.join(root, 'bopple.wasm.br'), brotliCompressSync(wasm));
  writeFileSync(path.join(root, 'bopple.data.gz'), gzipSync('contents of bopple.data'));
  writeFileSync(path.join(root, 'page.css.gz'), gzipSync('an old page.css'));
  const old = new Date(Date.now() - 3600 * 1000);
  utimesSync(path.join(root, 'page.css.gz'), old, old);
  served = await startServer({ root });
});

after(async () => {
  await new Promise((r) => served.server.close(r));
  rmSync(dir, { recursive: true, force: true });
});

// A raw request, so that paths reach the server exactly as written.
function get(urlPath, method = 'GET', headers = {}, port = served.port) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path: urlPath, method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        const bytes = Buffer.concat(chunks);
        resolve({ status: res.statusCode, type: res.headers['content-type'], length: res.headers['content-length'], headers: res.headers, bytes, body: bytes.toString() });
      });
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

test('a compressed copy is sent where the browser accepts it, with its encoding', async () => {
  const decode = { gzip: gunzipSync, br: brotliDecompressSync };
  const cases = [
    // path, Accept-Encoding, the encoding sent (or none), whether Vary is said
    ['/bopple.wasm', 'gzip, deflate, br', 'br', true],
    ['/bopple.wasm', 'gzip, deflate', 'gzip', true],
    ['/bopple.wasm', 'br;q=0, gzip', 'gzip', true],
    ['/bopple.wasm', 'identity', undefined, true],
    ['/bopple.wasm', undefined, undefined, true],
    ['/bopple.data', 'gzip, br', 'gzip', true],
    ['/page.css', 'gzip', undefined, true], // its copy is older than it
    ['/bopple.js', 'gzip, br', undefined, false], // it has none
  ];
  for (const [urlPath, accept, encoding, vary] of cases) {
    const what = `${urlPath} with ${accept}`;
    const res = await get(urlPath, 'GET', accept ? { 'Accept-Encoding': accept } : {});
    assert.equal(res.status, 200, what);
    assert.equal(res.headers['content-encoding'], encoding, what);
    assert.equal(res.headers.vary, vary ? 'Accept-Encoding' : undefined, what);
    assert.equal(Number(res.length), res.bytes.length, what);
    const body = encoding ? decode[encoding](res.bytes).toString() : res.body;
    assert.equal(body, `contents of ${urlPath.slice(1)}`, what);
  }
  assert.equal((await get('/bopple.wasm', 'GET', { 'Accept-Encoding': 'gzip' })).type, 'application/wasm');
});

test('a file the browser has already is answered with 304', async () => {
  for (const accept of ['gzip', 'identity']) {
    const first = await get('/bopple.wasm', 'GET', { 'Accept-Encoding': accept });
    assert.ok(first.headers.etag, accept);
    const again = await get('/bopple.wasm', 'GET', { 'Accept-Encoding': accept, 'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304, accept);
    assert.equal(again.bytes.length, 0, accept);
    const other = await get('/bopple.wasm', 'GET', { 'Accept-Encoding': accept, 'If-None-Match': '"something else"' });
    assert.equal(other.status, 200, accept);
  }
  const plain = await get('/bopple.wasm', 'GET', {});
  const zipped = await get('/bopple.wasm', 'GET', { 'Accept-Encoding': 'gzip' });
  assert.notEqual(plain.headers.etag, zipped.headers.etag, 'each encoding has its own tag');
});

// What a phone downloads of the real build: the game's files as the server
// sends them to a browser that accepts gzip (and brotli).
test('the built game comes compressed from the server', { skip: !existsSync(path.join(webRoot, 'bopple.wasm')) && 'no web build' }, async () => {
  const real = await startServer({ root: webRoot });
  try {
    let plain = 0;
    const over = { gzip: 0, 'gzip, br': 0 };
    for (const name of ['index.html', 'args.js', 'boot.js', 'page.css', 'bopple.js', 'bopple.wasm', 'bopple.data']) {
      const original = readFileSync(path.join(webRoot, name));
      plain += original.length;
      for (const accept of Object.keys(over)) {
        const res = await get(`/${name}`, 'GET', { 'Accept-Encoding': accept }, real.port);
        assert.equal(res.status, 200, name);
        const encoding = res.headers['content-encoding'];
        assert.ok(encoding === 'gzip' || encoding === 'br', `${name} with ${accept} comes ${encoding}`);
        if (accept === 'gzip') assert.equal(encoding, 'gzip', name);
        const decoded = encoding === 'gzip' ? gunzipSync(res.bytes) : brotliDecompressSync(res.bytes);
        assert.ok(decoded.equals(original), `${name} decodes to the built file`);
        over[accept] += res.bytes.length;
      }
    }
    const mb = (n) => (n / 1e6).toFixed(2);
    console.log(`download: ${mb(plain)} MB as built, ${mb(over.gzip)} MB with gzip, ${mb(over['gzip, br'])} MB with brotli`);
    assert.ok(over.gzip < plain * 0.7, `gzip sends ${over.gzip} of ${plain} bytes`);
  } finally {
    await new Promise((r) => real.server.close(r));
  }
});
