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

  // Gives back an image's pixels now, not when it is collected.
  function release(image) {
    if (image.close) image.close();
    else image.width = image.height = 0;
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
      image.getContext('2d').drawImage(source, 0, top, source.width, rows, 0, 0, source.width, rows);
      images.set(id, image);
    },
    // An image made elsewhere (the worker's), kept as it came.
    keepBitmap(id, bitmap) {
      images.set(id, bitmap);
    },
    dropImages() {
      for (const image of images.values()) release(image);
      images.clear();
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
    },
    // At its own size, or stretched to `width` x `height` (a preview's art).
    drawImage(id, x, y, width, height) {
      const image = images.get(id);
      if (!image) return;
      if (width === undefined) context.drawImage(image, x, y);
      else context.drawImage(image, x, y, width, height);
    },
    drawRows(id, top, rows) {
      const image = images.get(id);
      if (image) context.drawImage(image, 0, top, image.width, rows, 0, top, image.width, rows);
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
