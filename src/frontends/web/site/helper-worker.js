// Another copy of the game's module, in a worker, beside the page's thread: it paints backdrops,
// the largest pieces of art, ahead of the screens that show them, so that no screen waits for
// its backdrop on the page's thread, and synthesises the sounds (the music takes hundreds of
// milliseconds on a phone); or it searches the solver's questions, so that they take
// none of the page's frames.
'use strict';
importScripts('pegleap.js');

// Its own copy of the module, made from the code the page compiled and hands over first (or, if
// it has none to give, compiled here).
let handOver = null;
const handed = new Promise((resolve) => { handOver = resolve; });
const ready = handed.then((code) => (code ? createPegleapModule({
  instantiateWasm(imports, received) {
    WebAssembly.instantiate(code, imports).then((instance) => received(instance, code),
      () => postMessage({ kind: 'failed' }));
    return {};
  },
}) : createPegleapModule()));
ready.catch(() => postMessage({ kind: 'failed' }));

// One of the game's sounds, synthesised here: it goes back as its interleaved 16-bit stereo
// samples, which the page keeps as they are.
function sound(module, { sound: number }) {
  const began = performance.now();
  const pointer = module._pegleap_synthesise(number);
  const length = module._pegleap_synthesised_length();
  const reply = { kind: 'sound', sound: number, samples: null };
  if (pointer && length >= 2) reply.samples = module.HEAP16.slice(pointer / 2, pointer / 2 + length).buffer;
  module._pegleap_drop_synthesised();
  reply.took = performance.now() - began;
  postMessage(reply, reply.samples ? [reply.samples] : []);
}

// A backdrop's pixels stored as PNG files where the page will look for them at its next launch
// (frontends/web/site/js/kept-art.js): in strips of `place.stripRows` rows, each named by its
// top row and its rows after `place.base`, as kept-art.js reads them; true once all are stored.
// A browser without the means, or storage that refuses them (a full disk), keeps nothing, and
// the next launch paints the backdrop again (it forgets a backdrop whose strips are not all
// there). The strips' Blobs, in order, once stored; null when not.
async function keep(pixels, width, height, place) {
  if (!place || typeof OffscreenCanvas !== 'function' || typeof caches === 'undefined') return null;
  try {
    const cache = await caches.open(place.cache);
    const strips = [];
    for (let top = 0; top < height; top += place.stripRows) strips.push([top, Math.min(place.stripRows, height - top)]);
    return await Promise.all(strips.map(async ([top, rows]) => {
      const canvas = new OffscreenCanvas(width, rows);
      const strip = pixels.subarray(top * width * 4, (top + rows) * width * 4);
      canvas.getContext('2d').putImageData(new ImageData(strip, width, rows), 0, 0);
      const png = await canvas.convertToBlob({ type: 'image/png' });
      await cache.put(`${place.base}-${top}-${rows}.png`, new Response(png, { headers: { 'Content-Type': 'image/png' } }));
      return png;
    }));
  } catch (refused) {
    return null;
  }
}

// A backdrop. It goes back as an image the page draws at once, made here; where the worker
// cannot make images, as its pixels. Given a place to keep it, it is stored there after, and
// the page is told; `show` false: only stored.
async function paint(module, { backdrop, scale, keep: place = null, show = true }) {
  const began = performance.now();
  const pointer = module._pegleap_paint_backdrop(backdrop, scale);
  const width = module._pegleap_painted_width();
  const height = module._pegleap_painted_height();
  // took: the worker's own milliseconds, as the page's figures count them.
  const reply = { kind: 'painted', backdrop, scale, width, height, pixels: null, bitmap: null, took: 0 };
  const painted = pointer !== 0 && width > 0 && height > 0;
  const pixels = painted ? new Uint8ClampedArray(module.HEAPU8.slice(pointer, pointer + width * height * 4).buffer) : null;
  module._pegleap_drop_painted();
  // The page waits for this word of each backdrop it asked to be kept.
  const keptAfter = async () => {
    if (!place) return;
    const keeping = performance.now();
    const blobs = painted ? await keep(pixels, width, height, place) : null;
    // The page holds the files' Blobs, to read them again without looking them up.
    postMessage({ kind: 'kept', backdrop, scale, kept: blobs !== null, blobs, took: performance.now() - keeping });
  };
  if (painted && show && typeof createImageBitmap === 'function') {
    reply.bitmap = await createImageBitmap(new ImageData(pixels, width, height)).catch(() => null);
  }
  if (painted && show && !reply.bitmap) {
    // Stored first: the pixels go to the page, and are then no longer here.
    await keptAfter();
    place = null;
    reply.pixels = pixels.buffer;
  }
  reply.took = performance.now() - began;
  postMessage(reply, [reply.bitmap, reply.pixels].filter(Boolean));
  await keptAfter();
}

// The solver searches in slices, with the worker's messages let in between them: a new question
// waits at most one slice. While a question is open, its slices are long, as nothing else is
// waited for; while the worker searches ahead of the player, they are short, so that the
// question after the player's jump, most often answered already, is not held up behind one.
const QUESTION_SLICE_US = 16000;
const AHEAD_SLICE_US = 4000;
let asked = null;  // the page's ticket of the question not yet answered
let searching = false;
const nextSlice = new MessageChannel();  // a task at once, where a timer would wait 4 ms

function slice(module) {
  searching = false;
  const more = module._pegleap_worker_step(asked !== null ? QUESTION_SLICE_US : AHEAD_SLICE_US);
  if (asked !== null) {
    const code = module._pegleap_worker_answer();
    if (code >= 0) {
      postMessage({ kind: 'answer', ticket: asked, code });
      asked = null;
    }
  }
  if (more || asked !== null) {
    searching = true;
    nextSlice.port2.postMessage(null);
  }
}

// The site keeps longer opening books than the module holds, too large for a first visit: the one
// for a board is fetched in the background the first time that board is asked about (and the
// service worker keeps it with the site). Until it has come, or should it never come, the
// module's own book serves. The page hears whether it was taken.
function fetchLongerBook(module, name) {
  fetch(`books/${name}`)
    .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(`${response.status}`))))
    .then((buffer) => {
      const bytes = new Uint8Array(buffer);
      const at = module._pegleap_worker_book_space(bytes.length);
      module.HEAPU8.set(bytes, at);
      postMessage({ kind: 'book', name, taken: module._pegleap_worker_take_book() === 1 });
    })
    .catch(() => postMessage({ kind: 'book', name, taken: false }));
}

function search(module, { ticket, holes, pegs }) {
  if (!module._pegleap_worker_ask(holes, pegs)) {
    postMessage({ kind: 'answer', ticket, code: -1 });
    return;
  }
  for (let wanted = module._pegleap_worker_book_wanted(); wanted; wanted = module._pegleap_worker_book_wanted()) {
    fetchLongerBook(module, module.UTF8ToString(wanted));
  }
  asked = ticket;
  nextSlice.port1.onmessage = () => slice(module);
  if (!searching) {
    searching = true;
    nextSlice.port2.postMessage(null);
  }
}

onmessage = (event) => {
  const message = event.data;
  if (message.kind === 'code') {
    handOver(message.code instanceof WebAssembly.Module ? message.code : null);
    return;
  }
  ready.then((module) => {
    if (message.kind === 'paint') return paint(module, message);
    if (message.kind === 'sound') sound(module, message);
    if (message.kind === 'ask') search(module, message);
    else if (message.kind === 'withdraw') {
      module._pegleap_worker_withdraw();
      asked = null;
    }
    return null;
  }).catch(() => {
    // A module that did not start, or a message it could not serve: the page is told, and
    // paints and searches without the worker from then on.
    postMessage({ kind: 'failed' });
  });
};
