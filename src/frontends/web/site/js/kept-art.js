// The art kept across launches: the painting worker stores the felt and each backdrop's band it
// paints (each in strips), and the page each smaller piece it painted (buttons, cards, the
// banner, the bars beside the picture), as PNG files in Cache Storage, under the build of the art
// and the scale they were painted at; the next launch at that scale shows them without painting
// them. A file that cannot be read, or is not of the size it should be, is left out and painted
// as ever.
'use strict';
(function (Pegleap) {
  // The art's build (a digest of the module, which paints it): a new build paints afresh, and
  // its service worker deletes the art of the builds before.
  const CACHE = 'pegleap-art-@ART_VERSION@';
  const FOLDER = 'kept-art/';
  const KEPT_BARS = 4;
  // A backdrop is stored in strips of at most STRIP_ROWS rows, which the browser decodes side
  // by side: the felt's whole screen of noise decodes in a third of the time so. Each strip's
  // file is named by the backdrop's number, its top row and its rows, as the worker names it.
  const STRIP_ROWS = 512;
  const backdropBase = (scale, backdrop) => `${FOLDER}${scale}/backdrop-${backdrop}`;
  const stripsOf = (height) => {
    const strips = [];
    for (let top = 0; top < height; top += STRIP_ROWS) strips.push([top, Math.min(STRIP_ROWS, height - top)]);
    return strips;
  };
  const stripPlace = (scale, backdrop, [top, rows]) => `${backdropBase(scale, backdrop)}-${top}-${rows}.png`;
  const stripIn = (url, scale) => {
    const match = /\/backdrop-(\d+)-(\d+)-(\d+)\.png$/.exec(url);
    if (!match || !url.includes(`/${FOLDER}${scale}/`)) return null;
    return { backdrop: Number(match[1]), strip: [Number(match[2]), Number(match[3])] };
  };
  // A piece's file is named by the painter's name for it and the size it was painted at.
  const piecePlace = (scale, key, width, height) =>
    `${FOLDER}${scale}/piece-${width}x${height}-${encodeURIComponent(key)}.png`;
  const numberIn = (url, scale) => {
    const strip = stripIn(url, scale);
    return strip ? strip.backdrop : null;
  };
  // The files the first screen of the launch before showed, noted where the page can read them
  // at once (localStorage), so that they are read and decoded from the page's first moment.
  const FIRST = 'pegleap-kept-art-first';
  function firstFiles(scale) {
    try {
      const first = JSON.parse(localStorage.getItem(FIRST) || 'null');
      if (first && first.cache === CACHE && first.scale === String(scale) && Array.isArray(first.files)) {
        return first.files.filter((file) => typeof file === 'string' && file.startsWith(`${FOLDER}${scale}/`));
      }
    } catch (unreadable) {
      // No note, or storage refused: everything is read in its turn.
    }
    return [];
  }
  const pieceIn = (url, scale) => {
    const match = /\/piece-(\d+)x(\d+)-([^/]+)\.png$/.exec(url);
    if (!match || !url.includes(`/${FOLDER}${scale}/`)) return null;
    try {
      return { key: decodeURIComponent(match[3]), width: Number(match[1]), height: Number(match[2]) };
    } catch (malformed) {
      return null;
    }
  };
  const canKeep = () => typeof caches !== 'undefined' && typeof createImageBitmap === 'function';

  // A PNG file's width and height, read from its header alone: null when it is no PNG.
  const PNG_SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10];
  async function headerSize(cache, request) {
    try {
      const response = await cache.match(request);
      if (!response || !response.ok) return null;
      const bytes = new Uint8Array(await (await response.blob()).slice(0, 24).arrayBuffer());
      const header = new DataView(bytes.buffer);
      if (bytes.length < 24 || PNG_SIGNATURE.some((byte, i) => bytes[i] !== byte)) return null;
      if (String.fromCharCode(...bytes.subarray(12, 16)) !== 'IHDR') return null;
      return [header.getUint32(16), header.getUint32(20)];
    } catch (unreadable) {
      return null;
    }
  }

  // A backdrop's strips, read side by side, as one image in strips (canvas.js): null when one
  // cannot be read or is not of its strip's size.
  async function decodedStrips(reads, strips) {
    const bitmaps = await Promise.all(reads);
    const whole = bitmaps.every((bitmap, i) => bitmap && bitmap.width === bitmaps[0].width && bitmap.height === strips[i][1]);
    if (!whole) {
      for (const bitmap of bitmaps) if (bitmap) bitmap.close();
      return null;
    }
    return Pegleap.canvas.stripedImage(bitmaps.map((bitmap, i) => ({ bitmap, top: strips[i][0] })));
  }

  // Forgets every strip of a backdrop kept at `scale`.
  function forgetBackdrop(scale, backdrop) {
    if (!canKeep()) return;
    caches.open(CACHE).then(async (cache) => {
      for (const request of await cache.keys()) {
        const strip = stripIn(request.url, scale);
        if (strip && strip.backdrop === backdrop) await cache.delete(request);
      }
    }).catch(() => {});
  }

  // A stored file for art that rests, with its bytes held as the Blob it was stored from, or
  // read once: a Blob's data stays with the browser, outside the page, and reading it again then
  // skips the lookup in the cache, the slowest part when a screen waits for its art.
  function storedFile(file, blob = null) {
    let held = blob ? Promise.resolve(blob) : null;
    const bytes = () => caches.match(file, { cacheName: CACHE })
      .then((response) => (response && response.ok ? response.blob() : null))
      .catch(() => null);
    return {
      read() {
        if (!canKeep()) return Promise.resolve(null);
        const reading = held || (held = bytes());
        return reading.then((found) => (found ? createImageBitmap(found) : null)).catch(() => null);
      },
      forget() {
        held = null;
        if (canKeep()) caches.open(CACHE).then((cache) => cache.delete(file)).catch(() => {});
      },
    };
  }
  // A file read and decoded once (null when it cannot be: a damaged file, or storage the
  // browser no longer lets the page read, and it is painted as ever).
  const decoded = (file) => storedFile(file).read();

  Pegleap.keptArt = {
    cache: CACHE,
    // Where the worker stores a backdrop painted at `scale`: the cache, the start of its files'
    // names and the rows of a strip.
    place: (scale, backdrop) => ({ cache: CACHE, base: backdropBase(scale, backdrop), stripRows: STRIP_ROWS }),
    // The art kept at `scale`: `backdrops` maps a backdrop's number to a function that gives the
    // promise of its image (null when it cannot be read), read and decoded off the page's thread
    // the first time it is called; its `size()` gives the promise of its width and height, read
    // from its strips' names and its first strip's header alone (null when it is no PNG).
    // `pieces` and `bars` (the felt beside the picture) hold the smaller images the same way, by
    // their names, each of the size its name says (null otherwise), which its `width` and
    // `height` give. What the first screen of the launch before showed is read at once, and the
    // bars; the rest only when asked for, so that it does not hold up the first frame. Never
    // fails: without kept art the maps are empty.
    async read(scale) {
      const found = { backdrops: new Map(), pieces: new Map(), bars: new Map() };
      if (!canKeep()) return found;
      try {
        const early = new Map();  // file's address -> the promise of its image
        for (const file of firstFiles(scale)) {
          const address = new URL(file, location.href).href;
          early.set(address, decoded(address));
        }
        const cache = await caches.open(CACHE);
        const source = (request) => early.get(request.url) || decoded(request);
        const once = (read) => {
          let promise = null;
          return () => promise || (promise = read());
        };
        const stripsFound = new Map();  // backdrop -> [{ request, strip }]
        for (const request of await cache.keys()) {
          const strip = stripIn(request.url, scale);
          if (strip) {
            if (!stripsFound.has(strip.backdrop)) stripsFound.set(strip.backdrop, []);
            stripsFound.get(strip.backdrop).push({ request, strip: strip.strip });
          }
          const piece = pieceIn(request.url, scale);
          if (piece) {
            const pieces = piece.key.startsWith('bar ') ? found.bars : found.pieces;
            pieces.set(piece.key, Object.assign(once(() => source(request).then((image) => {
              if (image && image.width === piece.width && image.height === piece.height) return image;
              if (image) image.close();
              cache.delete(request).catch(() => {});
              return null;
            })), { width: piece.width, height: piece.height }));
          }
        }
        for (const [backdrop, files] of stripsFound) {
          files.sort((a, b) => a.strip[0] - b.strip[0]);
          const [lastTop, lastRows] = files[files.length - 1].strip;
          const strips = stripsOf(lastTop + lastRows);
          // Strips missing (a store cut short), or cut otherwise: forgotten, painted anew.
          if (files.map(({ strip }) => strip.join()).join() !== strips.map((strip) => strip.join()).join()) {
            for (const { request } of files) cache.delete(request).catch(() => {});
            continue;
          }
          found.backdrops.set(backdrop, Object.assign(once(() => decodedStrips(files.map(({ request }) => source(request)), strips)), {
            size: async () => {
              const first = await headerSize(cache, files[0].request);
              return first ? [first[0], lastTop + lastRows] : null;
            },
          }));
        }
        for (const bar of found.bars.values()) bar();
      } catch (unavailable) {
        // Storage refused (a private window, a full disk): nothing is kept.
      }
      return found;
    },
    // Notes what the first screen showed at `scale` (its backdrops, the felt among them, and its
    // pieces), to be read first at the next launch. Only the art of the latest scale is kept: a
    // window resized again and again would otherwise fill the storage with art of every size.
    keepFirst(scale, backdrops, pieces) {
      if (!canKeep()) return;
      caches.open(CACHE).then(async (cache) => {
        const files = [];
        for (const request of await cache.keys()) {
          if (!request.url.includes(`/${FOLDER}${scale}/`)) {
            await cache.delete(request);
            continue;
          }
          const file = request.url.slice(request.url.indexOf(FOLDER));
          const piece = pieceIn(request.url, scale);
          // The backdrops first, in the order given (the felt, the largest, before all), as the
          // browser decodes them in the order they are asked for.
          const backdrop = backdrops.indexOf(numberIn(request.url, scale));
          if (backdrop >= 0) files.push([backdrop, file]);
          else if (piece && (pieces.includes(piece.key) || piece.key.startsWith('bar '))) files.push([backdrops.length, file]);
        }
        files.sort((a, b) => a[0] - b[0]);
        try {
          localStorage.setItem(FIRST, JSON.stringify({ cache: CACHE, scale: String(scale), files: files.map(([, file]) => file) }));
        } catch (refused) {
          // Read in its turn, then.
        }
      }).catch(() => {});
    },
    // Stores a bar's felt (a canvas) like a piece; only the latest few bars of a scale are kept,
    // as the browser's own bars coming and going change their size.
    async keepBar(scale, name, bar) {
      if (!(await this.keepPiece(scale, name, bar))) return;
      try {
        const cache = await caches.open(CACHE);
        const bars = (await cache.keys()).filter((request) => {
          const piece = pieceIn(request.url, scale);
          return piece !== null && piece.key.startsWith('bar ');
        });
        for (const request of bars.slice(0, Math.max(0, bars.length - KEPT_BARS))) await cache.delete(request);
      } catch (refused) {
        // Kept as they are.
      }
    },
    // Stores a piece the page painted, from its canvas: the file's Blob once stored, null when
    // not. Storage that refuses it (a full disk) keeps nothing, and the next launch paints the
    // piece again.
    async keepPiece(scale, key, image) {
      if (!canKeep() || typeof image.toBlob !== 'function') return null;
      try {
        const png = await new Promise((done) => image.toBlob(done, 'image/png'));
        if (!png) return null;
        const cache = await caches.open(CACHE);
        await cache.put(piecePlace(scale, key, image.width, image.height),
          new Response(png, { headers: { 'Content-Type': 'image/png' } }));
        return png;
      } catch (refused) {
        return null;
      }
    },
    // A stored file, for art that rests (canvas.js): `read` gives the promise of its image read
    // again (null when it cannot be), `forget` forgets the file, should it not serve. A
    // backdrop's by its number and its height (its strips), a piece's by its name and size.
    backdropFile(scale, backdrop, height, blobs = []) {
      const strips = stripsOf(height);
      const files = strips.map((strip, i) => storedFile(stripPlace(scale, backdrop, strip), blobs[i] || null));
      return {
        read: () => decodedStrips(files.map((file) => file.read()), strips),
        forget() {
          for (const file of files) file.forget();
        },
      };
    },
    pieceFile: (scale, key, width, height, blob = null) => storedFile(piecePlace(scale, key, width, height), blob),
    // Forgets a file that did not serve, so that the next paint of that backdrop keeps it anew.
    forget(scale, backdrop) {
      forgetBackdrop(scale, backdrop);
    },
  };
})(window.Pegleap = window.Pegleap || {});
