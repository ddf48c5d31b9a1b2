// The player's input: one finger (or the mouse) through pointer events; the back key, which is
// the browser's back (the phone's back key or gesture), Escape or Backspace; and on a desktop
// the keyboard's play: a cursor moved by the arrows, Space or Enter to press, and shortcuts.
'use strict';
(function (Pegleap) {
  // The keyboard's shortcuts and cursor keys, by the names of the game's commands (their numbers
  // come from the module): Ctrl+Z and Ctrl+Y (Cmd on a Mac), or U and R, to undo and redo; H for
  // a hint; S to show the best line, and again to take it over; on the main menu D for the daily
  // puzzle and M for the player's record; the arrows move the cursor.
  const ARROWS = new Map([['ArrowLeft', 'left'], ['ArrowRight', 'right'], ['ArrowUp', 'up'], ['ArrowDown', 'down']]);
  function commandNameOf(event) {
    if (ARROWS.has(event.key)) return ARROWS.get(event.key);
    const key = event.key.toLowerCase();
    const control = event.ctrlKey || event.metaKey;
    if (event.altKey) return null;
    if (control) return key === 'z' ? 'undo' : key === 'y' ? 'redo' : null;
    return { u: 'undo', r: 'redo', h: 'hint', s: 'showMe', d: 'dailyPuzzle', m: 'myRecord' }[key] ?? null;
  }
  function commandOf(event) {
    const name = commandNameOf(event);
    return name === null ? null : Pegleap.constants.command[name];
  }

  // Where a release lands that is on nothing of the game's.
  const NOWHERE = { x: -10000, y: -10000 };
  let ended = false;

  Pegleap.input = {
    // handlers: press(x, y), release(x, y), move(x, y), back(), enter(), firstTouch(eventType)
    attach(canvas, handlers) {
      let finger = null;  // the pointer that plays; any other finger is ignored
      let touched = false;

      function firstTouch(event) {
        if (touched) return;
        touched = true;
        handlers.firstTouch(event.type);
      }

      function at(event) {
        return Pegleap.layout.toLogical(canvas, event.clientX, event.clientY);
      }

      canvas.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        firstTouch(event);
        if (finger !== null || (event.pointerType === 'mouse' && event.button !== 0)) return;
        finger = event.pointerId;
        // The release reaches the game even when the finger leaves the canvas.
        try {
          canvas.setPointerCapture(event.pointerId);
        } catch (ignored) {
          // A pointer that is already gone cannot be captured; its release still comes.
        }
        const point = at(event);
        handlers.press(point.x, point.y);
      });
      // The held finger's moves: a dragged peg follows it; the rules see only press and release.
      canvas.addEventListener('pointermove', (event) => {
        if (event.pointerId !== finger) return;
        const point = at(event);
        handlers.move(point.x, point.y);
      });
      canvas.addEventListener('pointerup', (event) => {
        if (event.pointerId !== finger) return;
        event.preventDefault();
        finger = null;
        const point = at(event);
        handlers.release(point.x, point.y);
      });
      // The system took the pointer away (an incoming call, a gesture of its own): the press
      // ends as a release on no hole, so a dragged peg glides back and nothing stays held.
      const cancel = () => {
        if (finger === null) return;
        finger = null;
        handlers.release(NOWHERE.x, NOWHERE.y);
      };
      canvas.addEventListener('pointercancel', (event) => {
        if (event.pointerId === finger) cancel();
      });
      document.addEventListener('touchcancel', cancel);
      for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart']) {
        document.addEventListener(type, (event) => event.preventDefault());
      }
      document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });

      document.addEventListener('keydown', (event) => {
        if (event.key === 'Escape' || event.key === 'Backspace') {
          event.preventDefault();
          if (!event.repeat) handlers.back();
        } else if (event.key === 'Enter') {
          event.preventDefault();
          if (!event.repeat) handlers.enter();
        } else if (event.key === ' ') {
          event.preventDefault();
          if (!event.repeat) handlers.space();
        } else {
          const command = commandOf(event);
          if (command === null) return;
          event.preventDefault();
          if (!event.repeat || ARROWS.has(event.key)) handlers.command(command);
        }
      });
      document.addEventListener('keyup', (event) => {
        if (event.key === 'Enter' || event.key === ' ') handlers.pressKeyUp();
      });

      // One history entry above the page's own: going back from it is the back key, and it is
      // put back at once for the next time. Both entries are made anew on every load: after a
      // reload the entry below would still belong to the document before it, and going back to
      // it would load the page again instead of reaching the game.
      history.replaceState({ pegleap: 'base' }, '');
      const arm = () => history.pushState({ pegleap: 'game' }, '');
      arm();
      window.addEventListener('popstate', (event) => {
        if (ended) return;  // the back key leaves the page, as it leaves any other
        if (event.state && event.state.pegleap === 'game') return;  // forward again: nothing
        arm();
        handlers.back();
      });
    },
    // The game has ended: the entry that stood for the back key goes, so that the next back
    // leaves the page.
    gameEnded() {
      if (ended) return;
      ended = true;
      if (history.state && history.state.pegleap === 'game') history.back();
    },
  };
})(window.Pegleap = window.Pegleap || {});
