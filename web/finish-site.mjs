#!/usr/bin/env node
// Finishes the browser build's site folder once the app is linked:
//
//   finish-site.mjs SITE_DIR WEB_DIR ICON_DIR
//
// Copies the page, the web app manifest and the icons in; writes each file's size, and
// its twins' sizes, into the page (for its loading bar); writes the service worker with this build's version
// (a hash of every file it keeps) and file list; and writes the Brotli and gzip twins
// (NAME.br, NAME.gz) of every file a host sends compressed, so no host has to compress on
// the fly. A twin newer than its file is kept as it is.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { compressed, encodings } from './compressed.mjs';

const [site, web, icons] = process.argv.slice(2);
if (!site || !web || !icons) {
  console.error('usage: finish-site.mjs SITE_DIR WEB_DIR ICON_DIR');
  process.exit(2);
}
const app = ['giraffe-tables.js', 'giraffe-tables.wasm', 'giraffe-tables.data'];
const iconFiles = fs.readdirSync(icons).filter((n) => /^icon-\d+\.png$/.test(n)).sort();
fs.copyFileSync(path.join(web, 'manifest.webmanifest'), path.join(site, 'manifest.webmanifest'));
for (const icon of iconFiles) fs.copyFileSync(path.join(icons, icon), path.join(site, icon));

// Written only when its bytes change, so a rebuild that changed nothing changes no
// file, no ETag and no service worker.
const write = (name, bytes) => {
  const file = path.join(site, name);
  if (fs.existsSync(file) && fs.readFileSync(file).equals(Buffer.from(bytes))) return;
  fs.writeFileSync(file, bytes);
};
// Brotli's slowest setting pays on the code (a quarter off gzip's size); the data file's
// pictures and sounds are compressed already, so a quicker setting does as well there.
const compressors = {
  '.gz': (bytes) => zlib.gzipSync(bytes, { level: 9 }),
  '.br': (bytes, name) => zlib.brotliCompressSync(bytes, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: name.endsWith('.data') ? 9 : 11,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }),
};
const compress = (name) => {
  const file = path.join(site, name);
  const bytes = fs.readFileSync(file);
  const wire = {};
  for (const [, suffix] of encodings) {
    const twin = file + suffix;
    if (fs.existsSync(twin) && fs.statSync(twin).mtimeMs >= fs.statSync(file).mtimeMs) {
      wire[suffix] = fs.statSync(twin).size;
      continue;
    }
    const packed = compressors[suffix](bytes, name);
    write(name + suffix, packed);
    // A host serves a twin only when it is at least as new as its file.
    if (fs.statSync(twin).mtimeMs < fs.statSync(file).mtimeMs) {
      const now = new Date();
      fs.utimesSync(twin, now, now);
    }
    wire[suffix] = packed.length;
  }
  return { bytes: bytes.length, ...Object.fromEntries(encodings.map(([coding, suffix]) => [coding, wire[suffix]])) };
};

// The packager stamps the data package with a random id; an id made from the data's own
// bytes keeps a relink that changed nothing from looking like a new build to the browser.
const script = path.join(site, 'giraffe-tables.js');
const dataId = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, 'giraffe-tables.data')))
  .digest('hex').slice(0, 32).replace(/^(.{8})(.{4})(.{4})(.{4})/, '$1-$2-$3-$4-');
write('giraffe-tables.js', fs.readFileSync(script, 'utf8').replace(/"package_uuid":"[^"]*"/, `"package_uuid":"${dataId}"`));

const sizes = {};
for (const name of app) sizes[name] = compress(name);
const page = fs.readFileSync(path.join(web, 'index.html'), 'utf8').replace('/*GT_FILES*/{}', JSON.stringify(sizes));
write('index.html', page);
compress('index.html');
compress('manifest.webmanifest');

const kept = ['index.html', ...app, 'manifest.webmanifest', ...iconFiles];
const hash = crypto.createHash('sha256');
for (const name of kept) hash.update(name + '\0').update(fs.readFileSync(path.join(site, name)));
const version = hash.digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(web, 'sw.js'), 'utf8')
  .replace('@VERSION@', version).replace("'@FILES@'", kept.map((n) => `'${n}'`).join(', '));
write('sw.js', worker);
compress('sw.js');

// No twin outlives its file.
for (const name of fs.readdirSync(site)) {
  const suffix = path.extname(name), of = name.slice(0, -suffix.length);
  if (encodings.some(([, s]) => s === suffix) && (!fs.existsSync(path.join(site, of)) || !compressed.has(path.extname(of)))) {
    fs.rmSync(path.join(site, name));
  }
}
const total = Object.values(sizes).reduce((sum, s) => sum + s.br, 0);
console.log(`site: version ${version}, the app ${(total / 1e6).toFixed(2)} MB on the wire`);
