// The bars around the picture on a screen of another shape than the game's: they take the
// colours of the picture's own edges (the banner's grey above, the felt below; the sides in
// landscape), so the phone's whole screen reads as one surface rather than a framed box.
'use strict';
(function (Pegleap) {
  const SAMPLES = 8;  // points read along each edge, averaged
  let probe = null;
  let context = null;
  let matched = null;  // what the colours were taken for: the backdrop and the canvas's size

  // The mean colour of `SAMPLES` points along one row or column of the canvas. The canvas is
  // copied into a small one of its own and read there, so the game's canvas is never read back.
  // A row lands on the probe's first row, a column on its first column.
  function edgeColour(canvas, sx, sy, sw, sh) {
    const across = sh === 1;
    const width = across ? SAMPLES : 1;
    const height = across ? 1 : SAMPLES;
    context.clearRect(0, 0, SAMPLES, SAMPLES);
    context.drawImage(canvas, sx, sy, sw, sh, 0, 0, width, height);
    const data = context.getImageData(0, 0, width, height).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < SAMPLES; ++i) {
      for (let c = 0; c < 3; ++c) sum[c] += data[i * 4 + c];
    }
    return `rgb(${sum.map((value) => Math.round(value / SAMPLES)).join(',')})`;
  }

  Pegleap.surround = {
    // After a frame: takes the edges' colours again when the screen's backdrop or the canvas's
    // size has changed since they were last taken.
    match(stage, canvas, backdrop) {
      const key = `${backdrop} ${canvas.width}x${canvas.height}`;
      if (key === matched || canvas.width < 2 || canvas.height < 2) return;
      matched = key;
      if (!probe) {
        probe = document.createElement('canvas');
        probe.width = SAMPLES;
        probe.height = SAMPLES;
        context = probe.getContext('2d', { willReadFrequently: true });
        if (!context) return;
      }
      const box = canvas.getBoundingClientRect();
      const barsBeside = box.left > 0.5;  // landscape: bars left and right
      const w = canvas.width;
      const h = canvas.height;
      const first = barsBeside ? edgeColour(canvas, 0, 0, 1, h) : edgeColour(canvas, 0, 0, w, 1);
      const last = barsBeside ? edgeColour(canvas, w - 1, 0, 1, h) : edgeColour(canvas, 0, h - 1, w, 1);
      const direction = barsBeside ? 'to right' : 'to bottom';
      stage.style.background = `linear-gradient(${direction}, ${first} 50%, ${last} 50%)`;
    },
  };
})(window.Pegleap = window.Pegleap || {});
