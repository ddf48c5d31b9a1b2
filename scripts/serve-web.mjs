// Serves a built site on localhost, compressed as a static host would (brotli or gzip, by what
// the browser accepts), with validators so that a service worker's refetch costs a 304. Counts
// the bytes it sends, for the first-visit figure. No packages: Node's own http and zlib.
//   node scripts/serve-web.mjs [--port N] [--mount /prefix=DIR] DIR
import { createHash } from 'node:crypto';
import { readFile, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.css': 'text/css; charset=utf-8',
};
// Already compressed: sent as they are.
const STORED = new Set(['.png', '.woff2']);

// mounts: [[urlPrefix, directory]]. cacheControl: what every response says of caching; an
// ordinary static host says max-age, and a test of updates needs that.
export function startServer({ mounts, port = 0, host = '127.0.0.1', cacheControl = 'no-cache' }) {
  let ordered = [];
  const remount = (next) => {
    ordered = [...next].sort((a, b) => b[0].length - a[0].length);
  };
  remount(mounts);
  const cache = new Map();  // path -> {mtime, body, etag, br, gzip}
  const counts = { requests: 0, bytes: 0 };

  async function load(path) {
    const info = await stat(path);
    if (!info.isFile()) return null;
    const known = cache.get(path);
    if (known && known.mtime === info.mtimeMs) return known;
    const body = await readFile(path);
    const entry = { mtime: info.mtimeMs, body, etag: '"' + createHash('sha1').update(body).digest('hex') + '"' };
    if (!STORED.has(extname(path))) {
      entry.br = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } });
      entry.gzip = gzipSync(body, { level: 9 });
    }
    cache.set(path, entry);
    return entry;
  }

  function locate(urlPath) {
    for (const [prefix, directory] of ordered) {
      if (!urlPath.startsWith(prefix)) continue;
      let rest = decodeURIComponent(urlPath.slice(prefix.length));
      if (rest === '' || rest.endsWith('/')) rest += 'index.html';
      const root = resolve(directory);
      const path = normalize(join(root, rest));
      if (path !== root && !path.startsWith(root + sep)) return null;
      return path;
    }
    return null;
  }

  const server = createServer(async (request, response) => {
    ++counts.requests;
    const send = (status, headers, body) => {
      response.writeHead(status, headers);
      response.end(body);
    };
    try {
      const url = new URL(request.url, 'http://localhost');
      const path = locate(url.pathname);
      const entry = path ? await load(path).catch(() => null) : null;
      if (!entry) {
        send(404, { 'Content-Type': 'text/plain' }, 'not found');
        return;
      }
      const headers = {
        'Content-Type': TYPES[extname(path)] || 'application/octet-stream',
        'Cache-Control': cacheControl,
        ETag: entry.etag,
        Vary: 'Accept-Encoding',
      };
      if (request.headers['if-none-match'] === entry.etag) {
        send(304, headers);
        return;
      }
      const accepted = String(request.headers['accept-encoding'] || '');
      let body = entry.body;
      if (entry.br && /\bbr\b/.test(accepted)) {
        body = entry.br;
        headers['Content-Encoding'] = 'br';
      } else if (entry.gzip && /\bgzip\b/.test(accepted)) {
        body = entry.gzip;
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      counts.bytes += body.length;
      send(200, headers, request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      send(500, { 'Content-Type': 'text/plain' }, String(error));
    }
  });
  return new Promise((resolvePromise) => {
    server.listen(port, host, () => {
      const address = server.address();
      resolvePromise({
        url: `http://${host === '127.0.0.1' ? 'localhost' : host}:${address.port}/`,
        counts,
        close: () => new Promise((done) => {
          server.close(done);
          server.closeAllConnections();
        }),
        // Serves other folders from now on, at the same address: a new build put up.
        remount,
        server,
      });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let port = 8080;
  const mounts = [];
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') port = Number(args[++i]);
    else if (args[i] === '--mount') {
      const [prefix, directory] = args[++i].split('=');
      mounts.push([prefix.endsWith('/') ? prefix : prefix + '/', directory]);
    } else mounts.push(['/', args[i]]);
  }
  if (mounts.length === 0) {
    console.error('usage: serve-web.mjs [--port N] [--mount /prefix=DIR] DIR');
    process.exit(2);
  }
  const { url } = await startServer({ mounts, port });
  console.log(`Pegleap is served at ${url} (Ctrl-C stops it)`);
}
