// The backdrops, the largest pieces of art, kept across launches: the painting worker stores each
// one it paints as a PNG file in Cache Storage, under the build of the art and the scale it was
// painted at, and the next launch at that scale shows them without painting them. A file that
// cannot be read, or is not a backdrop of the picture's size, is left out and painted as ever.
'use strict';
(function (Pegleap) {
  // The art's build (a digest of the module, which paints it): a new build paints afresh, and
  // its service worker deletes the art of the builds before.
  const CACHE = 'pegleap-art-@ART_VERSION@';
  const FOLDER = 'kept-art/';
  const place = (scale, backdrop) => `${FOLDER}${scale}/backdrop-${backdrop}.png`;
  const numberIn = (url, scale) => {
    const match = /\/backdrop-(\d+)\.png$/.exec(url);
    return match && url.includes(`/${FOLDER}${scale}/`) ? Number(match[1]) : null;
  };
  const canKeep = () => typeof caches !== 'undefined' && typeof createImageBitmap === 'function';

  async function decoded(cache, request) {
    try {
      const response = await cache.match(request);
      if (!response || !response.ok) return null;
      return await createImageBitmap(await response.blob());
    } catch (unreadable) {
      // A damaged file, or storage the browser no longer lets the page read: painted as ever.
      return null;
    }
  }

  Pegleap.keptArt = {
    cache: CACHE,
    // Where the worker stores a backdrop painted at `scale`: the cache and the file's name.
    place: (scale, backdrop) => ({ cache: CACHE, url: place(scale, backdrop) }),
    // The backdrops kept at `scale`, each read and decoded off the page's thread: a map from the
    // backdrop's number to the promise of its image (null when it cannot be read). Never fails:
    // without kept art the map is empty.
    async read(scale) {
      const found = new Map();
      if (!canKeep()) return found;
      try {
        const cache = await caches.open(CACHE);
        for (const request of await cache.keys()) {
          const backdrop = numberIn(request.url, scale);
          if (backdrop !== null) found.set(backdrop, decoded(cache, request));
        }
      } catch (unavailable) {
        // Storage refused (a private window, a full disk): nothing is kept.
      }
      return found;
    },
    // Forgets a file that did not serve, so that the next paint of that backdrop keeps it anew.
    forget(scale, backdrop) {
      if (!canKeep()) return;
      caches.open(CACHE).then((cache) => cache.delete(place(scale, backdrop))).catch(() => {});
    },
  };
})(window.Pegleap = window.Pegleap || {});
