// What the player feels on a phone that can vibrate: a short tap on each jump, a pattern when a
// game ends. Nothing while the sound is switched off, nor on a page that is not seen.
'use strict';
(function (Pegleap) {
  const JUMP = 0;
  const RESULT = 1;
  const PATTERNS = { [JUMP]: 12, [RESULT]: [30, 60, 30, 60, 80] };

  Pegleap.haptics = {
    felt: 0,  // pulses asked of the phone, for the tests
    pulse(what) {
      if (!(what in PATTERNS) || Pegleap.audio.muted || document.visibilityState !== 'visible') return;
      if (typeof navigator.vibrate !== 'function') return;
      try {
        if (navigator.vibrate(PATTERNS[what])) ++this.felt;
      } catch (ignored) {
        // A browser that forbids it here (no touch yet) simply does not vibrate.
      }
    },
    JUMP,
    RESULT,
  };
})(window.Pegleap = window.Pegleap || {});
