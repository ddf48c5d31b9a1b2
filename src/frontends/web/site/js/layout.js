// Where the canvas stands: the 592 x 1052 picture fitted into the viewport inside the safe
// areas, letterboxed, with a backing store at the device's real pixels.
'use strict';
(function (Pegleap) {
  const WIDTH = 592;
  const HEIGHT = 1052;

  // The safe areas (a notch, rounded corners) come from the stage's padding, set by CSS.
  function insets(stage) {
    const style = getComputedStyle(stage);
    return {
      top: parseFloat(style.paddingTop) || 0,
      right: parseFloat(style.paddingRight) || 0,
      bottom: parseFloat(style.paddingBottom) || 0,
      left: parseFloat(style.paddingLeft) || 0,
    };
  }

  Pegleap.layout = {
    WIDTH,
    HEIGHT,
    // Sizes and places the canvas; gives the device pixels per logical pixel.
    fit(stage, canvas) {
      const ratio = window.devicePixelRatio || 1;
      const inset = insets(stage);
      const width = Math.max(1, stage.clientWidth - inset.left - inset.right);
      const height = Math.max(1, stage.clientHeight - inset.top - inset.bottom);
      const scale = Math.min(width / WIDTH, height / HEIGHT) * ratio;
      const deviceWidth = Math.max(1, Math.round(WIDTH * scale));
      const deviceHeight = Math.max(1, Math.round(HEIGHT * scale));
      // Whole device pixels everywhere, so that the canvas is never resampled.
      const left = Math.round((inset.left + (width - deviceWidth / ratio) / 2) * ratio) / ratio;
      const top = Math.round((inset.top + (height - deviceHeight / ratio) / 2) * ratio) / ratio;
      if (canvas.width !== deviceWidth || canvas.height !== deviceHeight) {
        canvas.width = deviceWidth;
        canvas.height = deviceHeight;
      }
      canvas.style.width = deviceWidth / ratio + 'px';
      canvas.style.height = deviceHeight / ratio + 'px';
      canvas.style.left = left + 'px';
      canvas.style.top = top + 'px';
      return deviceWidth / WIDTH;
    },
    // A point of the page in logical pixels of the picture.
    toLogical(canvas, clientX, clientY) {
      const box = canvas.getBoundingClientRect();
      return {
        x: ((clientX - box.left) / box.width) * WIDTH,
        y: ((clientY - box.top) / box.height) * HEIGHT,
      };
    },
  };
})(window.Pegleap = window.Pegleap || {});
