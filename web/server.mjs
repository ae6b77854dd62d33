// A small static file server for the web build: GET and HEAD of the files
// under one folder, with the content types browsers insist on (a .wasm file
// must be application/wasm to be compiled while it downloads). Where a file
// has a precompressed copy beside it (FILE.br, FILE.gz, made by `make web`)
// that the browser accepts, the copy is sent with its Content-Encoding;
// every answer has an ETag, and a request that has it already gets a 304.
//
//   node web/server.mjs [--root build/web] [--host 127.0.0.1] [--port 0]
//
// Port 0 lets the system pick a free one; the address is printed either way.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const MIME_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

function contentType(file) {
  return MIME_TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
}

// The file a request path names inside `root`, or null when it would leave it.
export function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  const inside = path.relative(root, file);
  if (inside.startsWith('..') || path.isAbsolute(inside)) return null;
  return file;
}

// The encodings a request's Accept-Encoding allows, best first, of those
// the build keeps copies in.
export function acceptedEncodings(header) {
  const allowed = new Map();
  for (const part of String(header ?? '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    let q = 1;
    for (const p of params) {
      const m = /^\s*q=([0-9.]+)\s*$/.exec(p);
      if (m) q = Number(m[1]);
    }
    allowed.set(name, q);
  }
  const wildcard = allowed.get('*') ?? 0;
  return ['br', 'gzip'].filter((e) => (allowed.has(e) ? allowed.get(e) : wildcard) > 0);
}

const COPY_SUFFIX = { br: '.br', gzip: '.gz' };

// The precompressed copy to send for `file`, if one is accepted and is not
// older than the file itself.
async function compressedCopy(file, stat, acceptEncoding) {
  for (const encoding of acceptedEncodings(acceptEncoding)) {
    try {
      const copy = file + COPY_SUFFIX[encoding];
      const copyStat = await fs.stat(copy);
      if (copyStat.isFile() && copyStat.mtimeMs >= stat.mtimeMs) return { encoding, file: copy, stat: copyStat };
    } catch {
      // no copy in this encoding
    }
  }
  return null;
}

function hasCopies(file) {
  return Promise.all(Object.values(COPY_SUFFIX).map((suffix) => fs.access(file + suffix).then(() => true, () => false))).then((found) => found.some(Boolean));
}

function refuse(res, status, words) {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': Buffer.byteLength(words) });
  res.end(words);
}

async function answer(root, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.setHeader('Allow', 'GET, HEAD');
    return refuse(res, 405, 'only GET and HEAD\n');
  }
  let file = resolveInside(root, req.url ?? '/');
  if (!file) return refuse(res, 400, 'bad path\n');
  let stat;
  try {
    stat = await fs.stat(file);
    if (stat.isDirectory()) {
      file = path.join(file, 'index.html');
      stat = await fs.stat(file);
    }
  } catch {
    return refuse(res, 404, 'not found\n');
  }
  if (!stat.isFile()) return refuse(res, 404, 'not found\n');
  const copy = await compressedCopy(file, stat, req.headers['accept-encoding']);
  const sent = copy ?? { file, stat };
  const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${copy ? '-' + copy.encoding : ''}"`;
  const headers = {
    'Content-Type': contentType(file),
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
    ETag: etag,
  };
  if (copy) headers['Content-Encoding'] = copy.encoding;
  if (copy || (await hasCopies(file))) headers['Vary'] = 'Accept-Encoding';
  const known = String(req.headers['if-none-match'] ?? '').split(',').map((t) => t.trim());
  if (known.includes(etag)) {
    res.writeHead(304, headers);
    return res.end();
  }
  headers['Content-Length'] = sent.stat.size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') return res.end();
  const stream = createReadStream(sent.file);
  stream.on('error', () => res.destroy());
  stream.pipe(res);
}

// Starts serving `root`; resolves to { server, url, port } once listening.
export function startServer({ root, host = '127.0.0.1', port = 0 } = {}) {
  const base = path.resolve(root);
  const server = createServer((req, res) => {
    answer(base, req, res).catch(() => refuse(res, 500, 'server error\n'));
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const actual = server.address().port;
      const shown = host.includes(':') ? `[${host}]` : host;
      resolve({ server, port: actual, url: `http://${shown}:${actual}/` });
    });
  });
}

function option(argv, name, fallback) {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const argv = process.argv.slice(2);
  const here = path.dirname(fileURLToPath(import.meta.url));
  const root = path.resolve(option(argv, '--root', path.join(here, '..', 'build', 'web')));
  const host = option(argv, '--host', '127.0.0.1');
  const port = Number(option(argv, '--port', '0'));
  try {
    await fs.access(path.join(root, 'index.html'));
  } catch {
    console.error(`serve: ${path.join(root, 'index.html')} is missing; run "make web" first`);
    process.exit(1);
  }
  try {
    const { url } = await startServer({ root, host, port });
    console.log(`Bopple is served from ${root} at ${url} (Ctrl+C stops it)`);
    if (host === '0.0.0.0' || host === '::')
      console.log('Other machines on this network open http://<this machine\'s address>:' + port + '/');
  } catch (e) {
    console.error(`serve: cannot listen on ${host}:${port}: ${e.message}`);
    process.exit(1);
  }
}
