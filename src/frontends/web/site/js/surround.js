// The parts of a screen of another shape than the game's, which the picture does not cover:
// above and below it on a taller phone, beside it when the phone is turned. They carry on the
// felt of the backdrop, painted by the game's art for exactly the place they show, so the whole
// screen is one surface; above a board the banner's band reaches the screen's top edge.
'use strict';
(function (Pegleap) {
  const WIDTH = 592;
  let matched = null;  // the geometry the bars were painted for
  let bannerMatched = null;

  // Paints the felt over `rect` (CSS pixels of the page) into the bar canvas; `box` is the
  // picture's rectangle on the page.
  function paintBar(module, bar, rect, box, ratio) {
    const [x, y, w, h] = rect;
    if (w < 0.5 || h < 0.5) {
      bar.style.display = 'none';
      return;
    }
    const perLogical = box.width / WIDTH;  // CSS pixels per logical pixel
    const pointer = module._pegleap_paint_felt_beyond(
      (x - box.left) / perLogical, (y - box.top) / perLogical, w / perLogical, h / perLogical,
      perLogical * ratio);
    if (!pointer) {
      bar.style.display = 'none';
      return;
    }
    const width = module._pegleap_painted_width();
    const height = module._pegleap_painted_height();
    bar.width = width;
    bar.height = height;
    const pixels = new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4);
    bar.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
    module._pegleap_drop_painted();
    Object.assign(bar.style, {
      display: 'block', left: x + 'px', top: y + 'px', width: width / ratio + 'px', height: height / ratio + 'px',
    });
  }

  // Above the picture while a board shows its banner: the banner's band, to the top edge.
  function paintBannerBand(module, bar, shown) {
    if (bar.style.display === 'none') return;
    const context = bar.getContext('2d');
    if (shown) {
      const colour = module._pegleap_banner_edge_colour();
      context.fillStyle = '#' + colour.toString(16).padStart(6, '0');
      context.fillRect(0, 0, bar.width, bar.height);
    }
  }

  // While a dialog is open the whole screen is dimmed, as the picture under it is.
  function dim(module) {
    const layer = document.getElementById('bar-dim');
    const open = module._pegleap_dialog_open() === 1;
    if (open) {
      const c = module._pegleap_dialog_dim() >>> 0;
      layer.style.background = `rgba(${(c >> 16) & 255}, ${(c >> 8) & 255}, ${c & 255}, ${((c >>> 24) / 255).toFixed(3)})`;
    }
    layer.style.display = open ? 'block' : 'none';
  }

  Pegleap.surround = {
    // After a frame: paints the bars again when the picture's place, the screen's size or the
    // banner changed since they were last painted.
    match(stage, canvas, module) {
      const box = canvas.getBoundingClientRect();
      if (box.width < 2 || box.height < 2) return;
      const ratio = window.devicePixelRatio || 1;
      const width = stage.clientWidth;
      const height = stage.clientHeight;
      const geometry = [width, height, box.left, box.top, box.width, box.height, ratio].join(' ');
      dim(module);
      const banner = module._pegleap_banner_shown() === 1;
      if (geometry === matched && banner === bannerMatched) return;
      const before = document.getElementById('bar-before');
      const after = document.getElementById('bar-after');
      // Beside the picture when the screen is wider than the picture's shape, else above and
      // below it.
      const beside = width - box.width > height - box.height;
      const rects = beside
        ? [[0, 0, box.left, height], [box.right, 0, width - box.right, height]]
        : [[0, 0, width, box.top], [0, box.bottom, width, height - box.bottom]];
      // The felt is painted anew for a new geometry, and when the banner goes from the top bar.
      if (geometry !== matched || (bannerMatched && !banner)) {
        paintBar(module, before, rects[0], box, ratio);
        if (geometry !== matched) paintBar(module, after, rects[1], box, ratio);
      }
      if (!beside) paintBannerBand(module, before, banner);
      matched = geometry;
      bannerMatched = banner;
    },
  };
})(window.Pegleap = window.Pegleap || {});
