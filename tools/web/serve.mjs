#!/usr/bin/env node
// Serves the browser build on this machine only:
//
//   node tools/web/serve.mjs [SITE_DIR] [PORT]     (defaults: build-web/site, 8080; --help: this)
//
// Static files from one folder, as a real host serves them: the types a browser needs to
// stream WebAssembly, the build's precompressed twin (NAME.br, NAME.gz) to a browser that
// takes Brotli or gzip, and an ETag and Last-Modified on every file, so that a reload is answered with
// 304s. Every request gets an answer and none can stop the server: a bad path is a 400,
// a file it may not read a 403, anything else it cannot serve a 404, and a file that
// fails while it is sent ends that response only. Only files whose real path lies inside
// the site folder are served (no symbolic link leads out of it). No client can hold the
// server up: one too slow with its request gets a 408, one that stops reading is cut off,
// and many that never finish their requests cannot take the descriptors the good ones need.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { pipeline } from 'node:stream';
import { fileURLToPath } from 'node:url';
import { compressed, encodings } from '../../web/compressed.mjs';

export const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webp': 'image/webp', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8',
};

const denied = new Set(['EACCES', 'EPERM']);

// Whether an Accept-Encoding header takes `coding` (named, or by "*", with a q above 0).
function accepts(header, coding) {
  let star = false;
  for (const part of (header ?? '').split(',')) {
    const [token, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)\s*$/.exec(p)).find(Boolean);
    const taken = !q || Number(q[1]) > 0;
    if (token.trim() === coding) return taken;
    if (token.trim() === '*') star = taken;
  }
  return star;
}

// The site-relative name a request asks for, or null when its path cannot be a file name.
function requestedName(url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (name.includes('\0')) return null;
  return name.endsWith('/') ? name + 'index.html' : name;
}

// Opens `file` if its real path lies inside `base` and it is a plain file: {fd, stat}, or
// {status} saying why not. Opened without blocking, so a named pipe cannot hang it.
async function openInside(base, file) {
  let real;
  try {
    real = await fs.promises.realpath(file);
  } catch (error) {
    return { status: denied.has(error.code) ? 403 : 404 };
  }
  if (!real.startsWith(base + path.sep)) return { status: 403 };
  let handle;
  try {
    handle = await fs.promises.open(real, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
  } catch (error) {
    return { status: denied.has(error.code) ? 403 : 404 };
  }
  try {
    const stat = await handle.stat();
    if (stat.isFile()) return { handle, stat };
  } catch {}
  await handle.close().catch(() => {});
  return { status: 404 };
}

function answer(response, status, headers = {}) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  response.writeHead(status, { 'Content-Length': 0, ...headers }).end();
}

async function handle(base, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    answer(response, 405, { Allow: 'GET, HEAD' });
    return;
  }
  const name = requestedName(request.url);
  if (name === null) {
    answer(response, 400);
    return;
  }
  // The name is absolute, so no ".." takes it above the site folder; a link that leads out
  // of it is refused when the file is opened.
  const file = path.join(base, path.normalize(name));
  const extension = path.extname(file);
  const headers = {
    'Content-Type': types[extension] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  };
  const original = await openInside(base, file);
  if (original.status) {
    answer(response, original.status);
    return;
  }
  let { handle: served, stat } = original;
  if (compressed.has(extension)) {
    headers.Vary = 'Accept-Encoding';
    for (const [coding, suffix] of encodings) {
      if (!accepts(request.headers['accept-encoding'], coding)) continue;
      const twin = await openInside(base, file + suffix);
      if (twin.handle && twin.stat.mtimeMs >= stat.mtimeMs) {
        await served.close().catch(() => {});
        ({ handle: served, stat } = twin);
        headers['Content-Encoding'] = coding;
        break;
      }
      if (twin.handle) await twin.handle.close().catch(() => {});
    }
  }
  const coding = headers['Content-Encoding'] ? '-' + headers['Content-Encoding'] : '';
  const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${coding}"`;
  headers.ETag = tag;
  headers['Last-Modified'] = stat.mtime.toUTCString();
  const match = request.headers['if-none-match'];
  const since = Date.parse(request.headers['if-modified-since'] ?? '');
  if (match ? match.split(',').some((t) => t.trim().replace(/^W\//, '') === tag || t.trim() === '*')
            : since >= Math.floor(stat.mtimeMs / 1000) * 1000) {
    await served.close().catch(() => {});
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = stat.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    await served.close().catch(() => {});
    response.end();
    return;
  }
  if (stat.size === 0) {
    await served.close().catch(() => {});
    response.end();
    return;
  }
  const stream = served.createReadStream({ start: 0, end: stat.size - 1 });
  // A read that fails halfway, or a file that shrinks while it is sent, ends this
  // response; the browser sees a cut transfer. A client that went away, even before the
  // answer began, ends the read and closes the file at once.
  stream.on('end', () => {
    if (stream.bytesRead !== stat.size) response.destroy();
  });
  pipeline(stream, response, () => {});
}

// How long a connection may take: to send its request's headers, to send the whole
// request, and to go without a byte either way (a client that stops reading). A browser
// takes milliseconds; the limits are there for clients that never finish.
export const timeouts = { headersMs: 10000, requestMs: 30000, idleMs: 30000 };

// Connections that have not sent a whole request yet (new ones, and idle ones kept alive
// between requests) are kept to this many: a new one past it closes the oldest. A page
// opens a handful; without a bound, clients that never finish their headers would take
// every file descriptor the process may open, and every good request would be reset.
const waitingLimit = 128;

// Starts serving `root` on 127.0.0.1:`port` (0: any free port); resolves to the server.
// `server.bytesSent()` is every byte written to every connection so far, headers too.
// `limits` may shorten the timeouts (tests).
export async function serve(root, port, limits = {}) {
  const { headersMs, requestMs, idleMs } = { ...timeouts, ...limits };
  const base = await fs.promises.realpath(root);
  const waiting = new Set();  // in the order they began to wait
  const server = http.createServer({
    headersTimeout: headersMs, requestTimeout: requestMs,
    connectionsCheckingInterval: Math.min(1000, headersMs / 2),
  }, (request, response) => {
    const socket = request.socket;
    waiting.delete(socket);
    response.on('finish', () => {
      if (!socket.destroyed) waiting.add(socket);
    });
    handle(base, request, response).catch(() => answer(response, 500));
  });
  server.setTimeout(idleMs);
  // A request Node cannot even parse, or one too slow to come, gets its answer on the socket.
  server.on('clientError', (error, socket) => {
    if (!socket.writable || socket.bytesWritten > 0) {
      socket.destroy();
      return;
    }
    const status = error.code === 'HPE_HEADER_OVERFLOW' ? '431 Request Header Fields Too Large'
                 : error.code === 'ERR_HTTP_REQUEST_TIMEOUT' ? '408 Request Timeout' : '400 Bad Request';
    socket.end(`HTTP/1.1 ${status}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
  });
  let closedBytes = 0;
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    waiting.add(socket);
    if (waiting.size > waitingLimit) {
      const oldest = waiting.values().next().value;
      waiting.delete(oldest);
      oldest.destroy();
    }
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
      waiting.delete(socket);
    });
  });
  server.bytesSent = () => closedBytes + [...sockets].reduce((sum, s) => sum + s.bytesWritten, 0);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

// Run as a program, also through a symbolic link to this file (Node runs the file the
// link points at, and names the link in argv[1]).
const realPath = (file) => {
  try {
    return fs.realpathSync(file);
  } catch {
    return null;
  }
};
const usage = 'usage: node tools/web/serve.mjs [SITE_DIR] [PORT]   (defaults: build-web/site, 8080; port 0: any free port)';
const self = realPath(fileURLToPath(import.meta.url));
if (self && realPath(process.argv[1] ?? '') === self) {
  if (['--help', '-h'].includes(process.argv[2])) {
    console.log(usage);
    process.exit(0);
  }
  const root = process.argv[2] ?? 'build-web/site';
  const portText = process.argv[3] ?? '8080';
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`no page in ${root}: build the browser version first (README)`);
    process.exit(2);
  }
  const port = /^\d{1,5}$/.test(portText) ? Number(portText) : NaN;
  if (!(port <= 65535)) {
    console.error(`"${portText}" is not a port: give a number from 0 to 65535 (0: any free port)`);
    process.exit(1);
  }
  let server;
  try {
    server = await serve(root, port);
  } catch (error) {
    const why = { EADDRINUSE: 'is in use by another program', EACCES: 'may not be opened by this user' }[error.code];
    console.error(`port ${port} ${why ?? `cannot be opened (${error.message})`}: give another port`);
    process.exit(1);
  }
  console.log(`serving ${root} on http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
