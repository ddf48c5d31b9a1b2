// A second copy of the game's module, in a worker: it paints backdrops, the largest pieces of
// art, beside the page's thread, so the first frame does not wait for all its art in a row.
'use strict';
importScripts('pegleap.js');

// Its own copy of the module, compiled here, off the page's thread.
const ready = createPegleapModule();

function paint(module, { backdrop, scale }) {
  const pointer = module._pegleap_paint_backdrop(backdrop, scale);
  const width = module._pegleap_painted_width();
  const height = module._pegleap_painted_height();
  if (!pointer) {
    postMessage({ backdrop, scale, width: 0, height: 0, pixels: null });
    return;
  }
  const pixels = module.HEAPU8.slice(pointer, pointer + width * height * 4).buffer;
  postMessage({ backdrop, scale, width, height, pixels }, [pixels]);
}

onmessage = (event) => {
  ready.then((module) => paint(module, event.data));
};
