// The 2D canvas the game paints on: its art kept as images by number, its text in DejaVu Sans.
'use strict';
(function (Pegleap) {
  // art::kTextColour, art::kDarkTextColour and art::kTextShadowColour.
  const INK = 'rgb(255, 244, 224)';
  const DARK_INK = 'rgb(91, 53, 25)';
  const SHADOW = 'rgba(0, 0, 0, ' + 110 / 255 + ')';
  const FAMILY = '"Pegleap Sans"';

  let context = null;
  const images = new Map();

  // Art away from the screen may rest: its pixels are given back, and the file it was stored as
  // is read again when the picture next shows it. The module wakes what a picture shows before
  // drawing it (it paints nothing meanwhile), and paints anew what cannot be woken.
  const WAKE_MS = 1000;  // a file not read by then (storage that hangs) is painted anew
  const stored = new Map();  // id -> the file it is stored as (storedAs)
  const resting = new Map();  // id -> [width, height] it must come back at
  const waking = new Map();  // id -> the promise of its wake
  let lost = () => {};
  // The images drawn since the backdrop last changed, and in the frame now being painted.
  let onScreen = new Set();
  const inFrame = new Set();
  const drawn = (id) => {
    onScreen.add(id);
    inFrame.add(id);
  };

  // Gives back an image's pixels now, not when it is collected.
  function release(image) {
    if (image.close) image.close();
    else image.width = image.height = 0;
  }

  // Rows [top, top + rows) of an image at (x, y) of `target`, at their own size; of an image in
  // strips (stripedImage), strip by strip, the same pixels.
  function drawRowsOf(target, image, top, rows, x, y) {
    if (!image.parts) {
      target.drawImage(image, 0, top, image.width, rows, x, y, image.width, rows);
      return;
    }
    for (const { bitmap, top: partTop } of image.parts) {
      const from = Math.max(top, partTop);
      const to = Math.min(top + rows, partTop + bitmap.height);
      if (from < to) target.drawImage(bitmap, 0, from - partTop, image.width, to - from, x, y + from - top, image.width, to - from);
    }
  }

  function font(size, bold) {
    return (bold ? '700 ' : '400 ') + size + 'px ' + FAMILY;
  }

  Pegleap.canvas = {
    attach(canvas) {
      context = canvas.getContext('2d', { alpha: false });
    },
    // The pixels are read where they lie and copied into the image's canvas at once, before the
    // module's memory can move as it grows.
    keepImage(id, rgba, width, height) {
      const image = document.createElement('canvas');
      image.width = width;
      image.height = height;
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
      image.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
      images.set(id, image);
    },
    // A band of an image's rows, painted one band at a time so that the module never holds the
    // whole; the image is made at its first band.
    keepRows(id, rgba, width, height, top, rows) {
      let image = images.get(id);
      if (!image) {
        image = document.createElement('canvas');
        image.width = width;
        image.height = height;
        images.set(id, image);
      }
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * rows * 4);
      image.getContext('2d').putImageData(new ImageData(pixels, width, rows), 0, top);
    },
    // A copy of `rows` rows of another kept image, from its row `top`: the same pixels.
    keepRowsOf(id, from, top, rows) {
      const source = images.get(from);
      if (!source) return;
      const image = document.createElement('canvas');
      image.width = source.width;
      image.height = rows;
      drawRowsOf(image.getContext('2d'), source, top, rows, 0, 0);
      images.set(id, image);
      // Cut from an image the screen shows, it shows it in its place.
      if (onScreen.has(from)) onScreen.add(id);
    },
    // An image made elsewhere (the worker's), kept as it came.
    keepBitmap(id, bitmap) {
      images.set(id, bitmap);
    },
    dropImages() {
      for (const image of images.values()) release(image);
      images.clear();
      stored.clear();
      resting.clear();
      waking.clear();
    },
    // The bytes the kept images hold, for the memory figure.
    keptBytes() {
      let bytes = 0;
      for (const image of images.values()) bytes += image.width * image.height * 4;
      return bytes;
    },
    // The image kept under `id` (a canvas, or an image made elsewhere), or undefined.
    imageOf(id) {
      return images.get(id);
    },
    dropImage(id) {
      const image = images.get(id);
      if (image) release(image);
      images.delete(id);
      stored.delete(id);
      resting.delete(id);
      waking.delete(id);
    },
    // The image kept under `id` is stored as `file` (kept-art.js): its `read` gives the promise
    // of it read again (an ImageBitmap, or null), should it rest; its `forget` forgets the file,
    // should it not serve.
    storedAs(id, file) {
      if (images.has(id)) stored.set(id, file);
    },
    // An image taken from its file only when a picture shows it: it rests from the start.
    keepResting(id, width, height, file) {
      if (images.has(id)) return;
      stored.set(id, file);
      resting.set(id, [width, height]);
    },
    // Called with the id of an image that could not be woken: the module paints it anew.
    onLost(handler) {
      lost = handler;
    },
    // A frame begins to be painted.
    frameBegins() {
      inFrame.clear();
    },
    // A new backdrop stands: what the frame just drew is what the screen shows now.
    newScreen() {
      onScreen = new Set(inFrame);
    },
    // Lets every stored image rest that the screen has not shown since its backdrop came; the
    // number that rest now.
    restAway() {
      for (const id of stored.keys()) {
        const image = images.get(id);
        if (!image || onScreen.has(id)) continue;
        resting.set(id, [image.width, image.height]);
        release(image);
        images.delete(id);
      }
      return resting.size;
    },
    anyResting: () => resting.size > 0,
    anyWaking: () => waking.size > 0,
    isResting: (id) => resting.has(id),
    // Starts reading a resting image again: true when it rests (it is not drawn meanwhile).
    wakeIfResting(id) {
      if (!resting.has(id)) return false;
      // The picture shows it: it must not rest again before it is drawn.
      drawn(id);
      if (!waking.has(id)) {
        const { read, forget } = stored.get(id);
        const timedOut = new Promise((done) => setTimeout(() => done(null), WAKE_MS));
        const reading = read().catch(() => null);
        const wake = Promise.race([reading, timedOut]).then((image) => {
          if (waking.get(id) !== wake) {
            if (image) release(image);
            return;
          }
          waking.delete(id);
          const [width, height] = resting.get(id);
          resting.delete(id);
          if (image && image.width === width && image.height === height) {
            images.set(id, image);
            ++Pegleap.canvas.woken;
            return;
          }
          if (image) release(image);
          stored.delete(id);
          forget();
          lost(id);
        });
        waking.set(id, wake);
        // Read after it was given up, it is not kept.
        wake.then(() => reading).then((image) => {
          if (image && images.get(id) !== image) release(image);
        });
      }
      return true;
    },
    // Once every image being woken now has woken (or been given up).
    wakes() {
      return Promise.all(waking.values());
    },
    woken: 0,  // images woken so far
    // At its own size, or stretched to `width` x `height` (a preview's art).
    drawImage(id, x, y, width, height) {
      const image = images.get(id);
      if (!image) return;
      drawn(id);
      if (image.parts) {
        const across = width === undefined ? 1 : width / image.width;
        const down = height === undefined ? 1 : height / image.height;
        for (const part of image.parts) {
          context.drawImage(part.bitmap, x, y + part.top * down, part.bitmap.width * across, part.bitmap.height * down);
        }
      } else if (width === undefined) {
        context.drawImage(image, x, y);
      } else {
        context.drawImage(image, x, y, width, height);
      }
    },
    drawRows(id, top, rows) {
      const image = images.get(id);
      if (!image) return;
      drawn(id);
      drawRowsOf(context, image, top, rows, 0, top);
    },
    // An image decoded in horizontal strips, each on its own (a large backdrop decodes faster
    // so): `parts` are [{ bitmap, top }], from the top row down, all of one width. It is drawn
    // and given back like any other.
    stripedImage(parts) {
      return {
        parts,
        width: parts[0].bitmap.width,
        height: parts.reduce((rows, part) => rows + part.bitmap.height, 0),
        close() {
          for (const part of parts) part.bitmap.close();
        },
      };
    },
    fillRect(x, y, width, height, rgba) {
      context.fillStyle = 'rgba(' + (rgba >>> 24) + ', ' + ((rgba >>> 16) & 255) + ', ' +
        ((rgba >>> 8) & 255) + ', ' + (rgba & 255) / 255 + ')';
      context.fillRect(x, y, width, height);
    },
    // Light ink has a shadow, the same line in translucent black a little lower, as on the
    // desktop; dark ink, on a card's pale face, has none.
    drawText(text, size, bold, x, baseline, centred, drop, dark) {
      context.font = font(size, bold);
      context.textAlign = centred ? 'center' : 'left';
      context.textBaseline = 'alphabetic';
      if (!dark) {
        context.fillStyle = SHADOW;
        context.fillText(text, x, baseline + drop);
      }
      context.fillStyle = dark ? DARK_INK : INK;
      context.fillText(text, x, baseline);
    },
    measureText(text, size, bold) {
      context.font = font(size, bold);
      return context.measureText(text).width;
    },
  };
})(window.Pegleap = window.Pegleap || {});
