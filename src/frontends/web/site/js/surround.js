// The parts of a screen of another shape than the game's, which the picture does not cover:
// above and below it on a taller phone, beside it when the phone is turned. They carry on the
// felt of the backdrop, painted by the game's art for exactly the place they show, so the whole
// screen is one surface; above a board the banner's band reaches the screen's top edge.
'use strict';
(function (Pegleap) {
  const WIDTH = 592;
  let geometry = null;  // the canvas's place and the screen's size the bars were painted for
  let beside = false;
  let banner = false;
  let dimmed = false;
  const felt = new Map();  // bar -> its felt as painted for `geometry` (pixels, or an image)
  let kept = new Map();  // bar's name -> its image, kept by an earlier launch

  // The felt over `rect` (CSS pixels of the page) into the bar canvas, kept; `box` is the
  // picture's rectangle on the page. Painted by the game's art, or taken as an earlier launch
  // kept it, and then kept for the next.
  function paintBar(module, bar, rect, box, ratio, scale) {
    felt.delete(bar);
    const [x, y, w, h] = rect;
    const perLogical = box.width / WIDTH;  // CSS pixels per logical pixel
    const place = [(x - box.left) / perLogical, (y - box.top) / perLogical, w / perLogical, h / perLogical,
      perLogical * ratio];
    const name = 'bar ' + place.join(' ');
    // A kept bar is of the size it was painted at: its file's name says so, and is checked.
    const keptImage = kept.get(name);
    kept.delete(name);
    let image = keptImage;
    if (keptImage && w >= 0.5 && h >= 0.5) {
      bar.width = keptImage.width;
      bar.height = keptImage.height;
      bar.getContext('2d').drawImage(keptImage, 0, 0);
    } else {
      if (keptImage) keptImage.close();
      const pointer = w < 0.5 || h < 0.5 ? 0 : module._pegleap_paint_felt_beyond(...place);
      if (!pointer) {
        bar.style.display = 'none';
        return;
      }
      ++Pegleap.stats.barsPainted;
      const width = module._pegleap_painted_width();
      const height = module._pegleap_painted_height();
      image = new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4).slice(),
        width, height);
      module._pegleap_drop_painted();
      bar.width = width;
      bar.height = height;
      bar.getContext('2d').putImageData(image, 0, 0);
      Pegleap.keptArt.keepBar(scale, name, bar);
    }
    felt.set(bar, image);
    Object.assign(bar.style, {
      display: 'block', left: x + 'px', top: y + 'px', width: bar.width / ratio + 'px', height: bar.height / ratio + 'px',
    });
  }

  // Above the picture while a board shows its banner: the banner's band, to the top edge; the
  // felt again once it has gone.
  function showBannerBand(bar, shown) {
    const image = felt.get(bar);
    if (!image) return;
    const context = bar.getContext('2d');
    if (shown) {
      context.fillStyle = Pegleap.constants.colour.bannerEdge;
      context.fillRect(0, 0, bar.width, bar.height);
    } else if (image instanceof ImageData) {
      context.putImageData(image, 0, 0);
    } else {
      context.drawImage(image, 0, 0);
    }
  }

  Pegleap.surround = {
    // The bars an earlier launch kept, by their names, to be taken where they fit.
    useKept(bars) {
      kept = bars;
    },
    // After a frame: paints the bars again only when the canvas's place or the screen's size
    // changed (layout.fit sets the one from the other), and follows the banner and the dialog;
    // `scale` is the picture's, whose art the bars are kept with.
    match(stage, canvas, module, scale) {
      const open = module._pegleap_dialog_open() === 1;
      if (open !== dimmed) {
        // While a dialog is open the whole screen is dimmed, as the picture under it is.
        const layer = document.getElementById('bar-dim');
        layer.style.background = Pegleap.constants.colour.dialogDim;
        layer.style.display = open ? 'block' : 'none';
        dimmed = open;
      }
      const ratio = window.devicePixelRatio || 1;
      const style = canvas.style;
      const now = [window.innerWidth, window.innerHeight, ratio, style.left, style.top, style.width, style.height].join(' ');
      const before = document.getElementById('bar-before');
      if (now !== geometry) {
        const box = canvas.getBoundingClientRect();
        if (box.width < 2 || box.height < 2) return;
        const width = stage.clientWidth;
        const height = stage.clientHeight;
        // Beside the picture when the screen is wider than the picture's shape, else above and
        // below it.
        beside = width - box.width > height - box.height;
        const rects = beside
          ? [[0, 0, box.left, height], [box.right, 0, width - box.right, height]]
          : [[0, 0, width, box.top], [0, box.bottom, width, height - box.bottom]];
        paintBar(module, before, rects[0], box, ratio, scale);
        paintBar(module, document.getElementById('bar-after'), rects[1], box, ratio, scale);
        geometry = now;
        banner = false;  // the felt stands there now
      }
      const shown = !beside && module._pegleap_banner_shown() === 1;
      if (shown !== banner) {
        showBannerBand(before, shown);
        banner = shown;
      }
    },
  };
})(window.Pegleap = window.Pegleap || {});
