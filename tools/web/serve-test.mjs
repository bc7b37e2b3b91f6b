#!/usr/bin/env node
// The page server against hostile requests:
//
//   node tools/web/serve-test.mjs
//
// Serves a small site in a scratch folder (with links out of it, a named pipe, an
// unreadable file and precompressed twins), sends each request of the table below as raw
// bytes, checks the answer's status, and then checks that a good request still succeeds:
// nothing a client sends may stop the server. Then: no file stays open for a client that
// went away, a crowd that never finishes its headers cannot lock good requests out under
// a 1,024-file limit, a bad or busy port is one sentence, --help prints the usage, and a
// start through a symbolic link serves. Exit status 1 on a failure.
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { serve } from './serve.mjs';

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'giraffe-serve-'));
const site = path.join(scratch, 'site');
const outside = path.join(scratch, 'outside');
fs.mkdirSync(path.join(site, 'sub'), { recursive: true });
fs.mkdirSync(outside);
const page = '<!doctype html><title>page</title>';
fs.writeFileSync(path.join(site, 'index.html'), page);
fs.writeFileSync(path.join(site, 'app.js'), 'console.log(1);\n'.repeat(500));
fs.writeFileSync(path.join(site, 'app.js.gz'), zlib.gzipSync(fs.readFileSync(path.join(site, 'app.js'))));
fs.writeFileSync(path.join(site, 'app.js.br'), zlib.brotliCompressSync(fs.readFileSync(path.join(site, 'app.js'))));
fs.writeFileSync(path.join(site, 'big.data'), Buffer.alloc(8 << 20, 7));
fs.writeFileSync(path.join(site, 'empty.json'), '');
// Far more than a connection's buffers hold, and sparse: it costs no disk.
fs.writeFileSync(path.join(site, 'huge.data'), '');
fs.truncateSync(path.join(site, 'huge.data'), 256 << 20);
fs.writeFileSync(path.join(outside, 'secret.txt'), 'secret');
fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(site, 'secret.txt'));
fs.symlinkSync(outside, path.join(site, 'away'));
fs.symlinkSync('index.html', path.join(site, 'inside.html'));
fs.symlinkSync(path.join(site, 'nowhere'), path.join(site, 'dangling.html'));
fs.symlinkSync('loop-b', path.join(site, 'loop-a'));
fs.symlinkSync('loop-a', path.join(site, 'loop-b'));
execFileSync('mkfifo', [path.join(site, 'pipe.js')]);
fs.writeFileSync(path.join(site, 'locked.js'), 'locked');
fs.chmodSync(path.join(site, 'locked.js'), 0);
// Root reads every file whatever its mode: the unreadable case holds only for other users.
const unreadable = (() => { try { fs.readFileSync(path.join(site, 'locked.js')); return false; } catch { return true; } })();

// One request as raw bytes; resolves to the status and the body (null when cut off).
// `hangUpMs`: the client goes away that long after sending; `stopsReading`: it reads
// nothing of the answer for two seconds.
function raw(port, bytes, { hangUpMs, stopsReading = false } = {}) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    const chunks = [];
    const timer = setTimeout(() => { socket.destroy(); reject(new Error('no answer in 5 s')); }, 5000);
    socket.on('connect', () => {
      socket.write(bytes);
      if (hangUpMs === 0) socket.destroy();
      else if (hangUpMs) setTimeout(() => socket.destroy(), hangUpMs);
      if (stopsReading) {
        socket.pause();
        setTimeout(() => socket.resume(), 2000);
      }
    });
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', () => {});
    socket.on('close', () => {
      clearTimeout(timer);
      const text = Buffer.concat(chunks);
      const end = text.indexOf('\r\n\r\n');
      const status = Number(/^HTTP\/1\.1 (\d+)/.exec(text.toString('latin1'))?.[1] ?? 0);
      resolve({ status, head: text.subarray(0, end).toString('latin1'), body: end < 0 ? null : text.subarray(end + 4) });
    });
  });
}
const get = (target, headers = '') => `GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n${headers}\r\n`;

// [what, request bytes, expected status (0: the client hung up), options]
const hostile = [
  ['NUL byte, percent-encoded', get('/%00')],
  ['NUL byte inside a name', get('/index%00.html')],
  ['bad percent-encoding', get('/%zz')],
  ['cut percent-encoding', get('/index.html%')],
  ['invalid UTF-8 after decoding', get('/%C0%AF')],
  ['dot segments', get('/../../../../etc/passwd')],
  ['encoded dot segments', get('/..%2f..%2f..%2fetc%2fpasswd')],
  ['encoded backslashes', get('/..%5c..%5cetc%5cpasswd')],
  ['a link to a file outside', get('/secret.txt')],
  ['a linked folder outside', get('/away/secret.txt')],
  ['a dangling link', get('/dangling.html')],
  ['a loop of links', get('/loop-a')],
  ['a named pipe', get('/pipe.js')],
  ['an unreadable file', get('/locked.js')],
  ['a folder', get('/sub')],
  ['a folder without a page', get('/sub/')],
  ['a name too long for the file system', get('/' + 'a'.repeat(5000))],
  ['a method that writes', 'PUT /index.html HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nConnection: close\r\n\r\nhi'],
  ['a line that is not HTTP', 'HELLO THERE\r\n\r\n'],
  ['a header without a colon', 'GET / HTTP/1.1\r\nHost x\r\n\r\n'],
  ['headers too large', get('/', `X-Big: ${'b'.repeat(100000)}\r\n`)],
  ['a client that hangs up in a big file', get('/big.data'), 0, { hangUpMs: 20 }],
  ['a client that hangs up before the answer', get('/big.data'), 0, { hangUpMs: 0 }],
  ['a request cut off in its headers', 'GET /index.html HTTP/1.1\r\nHo', 0, { hangUpMs: 20 }],
  // The server's timeouts are shortened below, so that these wait a moment only.
  ['a request that never finishes its headers', 'GET /index.html HTTP/1.1\r\nHo'],
  ['a connection that sends nothing', ''],
  ['a client that stops reading a huge file', get('/huge.data'), 0, { stopsReading: true }],
];
const wanted = {
  'NUL byte, percent-encoded': 400, 'NUL byte inside a name': 400, 'bad percent-encoding': 400,
  'cut percent-encoding': 400, 'invalid UTF-8 after decoding': 400, 'dot segments': 404, 'encoded dot segments': 404,
  'encoded backslashes': 404, 'a link to a file outside': 403, 'a linked folder outside': 403, 'a dangling link': 404,
  'a loop of links': 404, 'a named pipe': 404, 'an unreadable file': unreadable ? 403 : 200, 'a folder': 404,
  'a folder without a page': 404, 'a name too long for the file system': 404, 'a method that writes': 405,
  'a line that is not HTTP': 400, 'a header without a colon': 400, 'headers too large': 431,
  'a request that never finishes its headers': 408, 'a connection that sends nothing': 408,
};

let failures = 0;
const check = (ok, message) => {
  if (!ok) {
    failures++;
    console.error(`serve test: ${message}`);
  }
};

// Every file handle the server opens is held here, so that the garbage collector cannot
// close one the server left open (with a "Closing file descriptor … on garbage collection"
// warning) before it is counted; a warning of that kind fails the test all the same.
const opened = [];
const open = fs.promises.open;
fs.promises.open = async (...args) => {
  const handle = await open(...args);
  opened.push(handle);
  return handle;
};
process.on('warning', (warning) => {
  if (/file descriptor/i.test(warning.message)) check(false, `a file closed by the garbage collector: ${warning.message}`);
});
// The files of the site this process holds open.
const openSiteFiles = () => fs.readdirSync('/proc/self/fd').filter((fd) => {
  try {
    return fs.readlinkSync(`/proc/self/fd/${fd}`).startsWith(site + path.sep);
  } catch {
    return false;
  }
}).length;

const server = await serve(site, 0, { headersMs: 200, requestMs: 400, idleMs: 600 });
const port = server.address().port;
try {
  for (const [what, bytes, , options] of hostile) {
    const got = await raw(port, bytes, options);
    if (what in wanted) check(got.status === wanted[what], `${what}: status ${got.status}, wanted ${wanted[what]}`);
    if (options?.stopsReading) check(got.body?.length < 256 << 20, `${what}: sent whole, not cut when it stalled`);
    const good = await raw(port, get('/index.html'));
    check(good.status === 200 && good.body?.toString() === page, `after ${what}: the page is not served (${good.status})`);
  }

  // What a good client gets: the Brotli twin when it takes Brotli, the gzip twin when it
  // takes only gzip, the file itself when neither,
  // 304 when its copy is current, a link inside the site followed.
  const plain = await raw(port, get('/app.js'));
  check(plain.status === 200 && plain.body.length === fs.statSync(path.join(site, 'app.js')).size && !/content-encoding/i.test(plain.head),
    'app.js without gzip');
  const appJs = fs.readFileSync(path.join(site, 'app.js'));
  const brotli = await raw(port, get('/app.js', 'Accept-Encoding: gzip, deflate, br\r\n'));
  check(brotli.status === 200 && /content-encoding: br/i.test(brotli.head) && zlib.brotliDecompressSync(brotli.body).equals(appJs),
    'app.js with Brotli');
  const refused = await raw(port, get('/app.js', 'Accept-Encoding: br;q=0, gzip;q=0\r\n'));
  check(refused.status === 200 && !/content-encoding/i.test(refused.head), 'app.js with both codings refused (q=0)');
  const zipped = await raw(port, get('/app.js', 'Accept-Encoding: gzip, deflate\r\n'));
  check(zipped.status === 200 && /content-encoding: gzip/i.test(zipped.head) &&
        zlib.gunzipSync(zipped.body).equals(appJs), 'app.js with gzip');
  const tag = /etag: (.*)/i.exec(zipped.head)?.[1];
  check(!!tag && /last-modified:/i.test(zipped.head), 'an ETag and Last-Modified');
  const again = await raw(port, get('/app.js', `Accept-Encoding: gzip\r\nIf-None-Match: ${tag}\r\n`));
  check(again.status === 304 && again.body.length === 0, `a current copy: ${again.status}`);
  const otherEncoding = await raw(port, get('/app.js', `If-None-Match: ${tag}\r\n`));
  check(otherEncoding.status === 200, 'the gzip ETag does not match the plain file');
  const since = /last-modified: (.*)/i.exec(plain.head)?.[1];
  check((await raw(port, get('/index.html', `If-Modified-Since: ${since}\r\n`))).status === 304, 'If-Modified-Since');
  check((await raw(port, get('/inside.html'))).body?.toString() === page, 'a link inside the site');
  check((await raw(port, get('/'))).body?.toString() === page, 'the folder\'s page');
  check((await raw(port, get('/index.html?v=2#top'))).status === 200, 'a query');
  check((await raw(port, get('/empty.json'))).status === 200, 'an empty file');
  const head = await raw(port, `HEAD /big.data HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`);
  check(head.status === 200 && head.body.length === 0 && /content-length: 8388608/i.test(head.head), 'HEAD');
  // A file that shrinks while it is sent: that response is cut short, the next is served.
  const shrinking = path.join(site, 'shrinking.data');
  fs.writeFileSync(shrinking, Buffer.alloc(64 << 20, 1));
  const cut = await new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    let got = 0;
    socket.on('connect', () => socket.write(get('/shrinking.data')));
    socket.on('data', (chunk) => {
      if (got === 0) {
        socket.pause();
        fs.truncateSync(shrinking, 1000);
        setTimeout(() => socket.resume(), 200);
      }
      got += chunk.length;
    });
    socket.on('error', () => {});
    socket.on('close', () => resolve(got));
  });
  check(cut < 64 << 20, `a shrinking file: ${cut} bytes sent`);
  check((await raw(port, get('/index.html'))).body?.toString() === page, 'after a shrinking file: the page is not served');

  // Many at once, half of them hostile.
  const crowd = await Promise.all(Array.from({ length: 40 }, (_, i) => raw(port, get(i % 2 ? '/%00' : '/index.html'))));
  check(crowd.every((r, i) => r.status === (i % 2 ? 400 : 200)), 'forty at once');

  // A client gone before its answer leaves no file open. The server still reads each
  // request and opens its file; once all 100 are opened, they must all be closed soon.
  const openedBefore = opened.length;
  await Promise.all(Array.from({ length: 100 }, () => raw(port, get('/big.data'), { hangUpMs: 0 })));
  const within = async (ms, ok) => {
    for (const end = Date.now() + ms; !ok() && Date.now() < end;) await new Promise((resolve) => setTimeout(resolve, 20));
    return ok();
  };
  check(await within(5000, () => opened.length - openedBefore >= 100),
    `100 clients gone before the answer: the server opened ${opened.length - openedBefore} files for them`);
  await within(1000, () => openSiteFiles() === 0);
  const held = openSiteFiles();
  check(held === 0, `100 clients gone before the answer: ${held} files still open after a second`);
} finally {
  server.close();
  server.closeAllConnections();
  fs.rmSync(scratch, { recursive: true, force: true });
}
// The server as a program, started as its users start it.
const program = path.join(path.dirname(fileURLToPath(import.meta.url)), 'serve.mjs');
fs.mkdirSync(site, { recursive: true });
fs.writeFileSync(path.join(site, 'index.html'), page);

// Under a 1,024-file limit, 1,100 clients that never finish their headers: every good
// request that comes meanwhile is answered.
const ownLimit = Number(/^Max open files\s+(\d+)/m.exec(fs.readFileSync('/proc/self/limits', 'utf8'))?.[1] ?? 0);
if (ownLimit < 1300) {
  check(false, `this process may open ${ownLimit} files, too few for a crowd of 1,100 (ulimit -n 2048)`);
} else {
  const child = spawn('sh', ['-c', 'ulimit -n 1024 && exec "$0" "$@"', process.execPath, program, site, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const childPort = await new Promise((resolve, reject) => {
      child.stdout.on('data', (text) => {
        const found = /127\.0\.0\.1:(\d+)\//.exec(String(text));
        if (found) resolve(Number(found[1]));
      });
      child.once('exit', (code) => reject(new Error(`the server exited (${code})`)));
    });
    const slow = await Promise.all(Array.from({ length: 1100 }, () => new Promise((resolve) => {
      const socket = net.connect(childPort, '127.0.0.1', () => {
        socket.write('GET /index.html HTTP/1.1\r\nHo');
        resolve(socket);
      });
      socket.on('error', () => resolve(socket));
    })));
    const good = await Promise.all(Array.from({ length: 20 }, () => raw(childPort, get('/index.html')).catch(() => ({ status: 0 }))));
    check(good.every((r) => r.status === 200), `1,100 unfinished requests: good requests answered ${good.map((r) => r.status).join(' ')}`);
    for (const socket of slow) socket.destroy();
  } catch (error) {
    check(false, `the crowd: ${error.message}`);
  } finally {
    child.kill();
  }
}

// A port that is no number, or is in use: one sentence on stderr and exit status 1.
const holder = net.createServer().listen(0, '127.0.0.1');
await new Promise((resolve) => holder.once('listening', resolve));
for (const [what, portText] of [['no number', 'eighty'], ['out of range', '70000'], ['in use', String(holder.address().port)]]) {
  const run = spawnSync(process.execPath, [program, site, portText], { encoding: 'utf8', timeout: 10000 });
  const lines = run.stderr.trim().split('\n');
  check(run.status === 1 && lines.length === 1 && lines[0].length > 0 && !/^\s+at /m.test(run.stderr),
    `a port ${what}: status ${run.status}, said ${JSON.stringify(run.stderr)}`);
}
holder.close();

// Its usage, asked for: on stdout, exit status 0.
for (const flag of ['--help', '-h']) {
  const run = spawnSync(process.execPath, [program, flag], { encoding: 'utf8', timeout: 10000 });
  check(run.status === 0 && /^usage: .*serve\.mjs/.test(run.stdout) && !run.stderr, `${flag}: status ${run.status}, said ${JSON.stringify(run.stdout + run.stderr)}`);
}

// Started through a symbolic link to it (the program's name is then the link's), it
// serves; a start that serves nothing must not end with status 0.
const link = path.join(scratch, 'serve-link.mjs');
fs.symlinkSync(program, link);
const linked = spawn(process.execPath, [link, site, '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
try {
  const linkedPort = await new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error('no word in 10 s')), 10000);
    const listen = (text) => {
      said += text;
      const found = /127\.0\.0\.1:(\d+)\//.exec(said);
      if (found) {
        clearTimeout(timer);
        resolve(Number(found[1]));
      }
    };
    linked.stdout.on('data', listen);
    linked.stderr.on('data', listen);
    linked.once('exit', (code) => reject(new Error(`it exited with status ${code}, saying ${JSON.stringify(said)}`)));
  });
  const got = await raw(linkedPort, get('/index.html'));
  check(got.status === 200 && got.body?.toString() === page, `started through a link: the page is not served (${got.status})`);
} catch (error) {
  check(false, `started through a link: ${error.message}`);
} finally {
  linked.kill();
}
fs.rmSync(scratch, { recursive: true, force: true });

console.log(`serve test: ${hostile.length} hostile requests${unreadable ? '' : ' (as root: an unreadable file is readable)'}, ` +
  `${failures ? failures + ' failures' : 'all answered, the server still serving'}`);
process.exit(failures ? 1 : 0);
