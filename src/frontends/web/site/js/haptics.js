// What the player feels on a phone that can vibrate: a short tap on each jump, a pattern when a
// game ends. Nothing while the sound is switched off, nor on a page that is not seen.
'use strict';
(function (Pegleap) {
  // By what the module asks to be felt (its constants' numbers for a jump and a result).
  const patternOf = (what) => {
    const feel = Pegleap.constants.feel;
    if (what === feel.jump) return 12;
    if (what === feel.result) return [30, 60, 30, 60, 80];
    return null;
  };

  Pegleap.haptics = {
    pulse(what) {
      const pattern = patternOf(what);
      if (pattern === null || Pegleap.audio.muted || document.visibilityState !== 'visible') return;
      if (typeof navigator.vibrate !== 'function') return;
      try {
        navigator.vibrate(pattern);
      } catch (ignored) {
        // A browser that forbids it here (no touch yet) simply does not vibrate.
      }
    },
  };
})(window.Pegleap = window.Pegleap || {});
