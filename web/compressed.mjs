// The kinds of file the build writes precompressed twins of (NAME.br, NAME.gz), and the
// twins in the order a host prefers them: web/finish-site.mjs writes them, a host sends
// the first one a browser takes.
export const compressed = new Set(['.html', '.js', '.wasm', '.data', '.json', '.webmanifest', '.svg']);

export const encodings = [['br', '.br'], ['gzip', '.gz']];
