// The page's start and its loop: the module, the fonts and the stored files are fetched side by
// side, then the game starts and runs on animation frames while it has something to do.
'use strict';
(function (Pegleap) {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('game');
  let module = null;
  let scheduled = false;
  let ended = false;

  Pegleap.stats = { firstFrame: null, ticks: 0 };
  // Whether the page still has work queued: an animation frame, a layout, a save.
  Pegleap.busy = () => scheduled || layoutPending || Pegleap.storage.pending > 0;

  function loadFonts() {
    const faces = [
      new FontFace('Pegleap Sans', 'url(fonts/sans.woff2) format("woff2")', { weight: '400' }),
      new FontFace('Pegleap Sans', 'url(fonts/sans-bold.woff2) format("woff2")', { weight: '700' }),
    ];
    return Promise.all(faces.map((face) => face.load().then((loaded) => document.fonts.add(loaded))));
  }

  function showEnded() {
    ended = true;
    Pegleap.audio.end();
    stage.style.display = 'none';
    document.getElementById('ended').style.display = 'flex';
  }

  function onFrame(now) {
    scheduled = false;
    if (ended) return;
    ++Pegleap.stats.ticks;
    const result = module._pegleap_tick(now);
    if (Pegleap.stats.firstFrame === null) {
      Pegleap.stats.firstFrame = performance.now();
      performance.mark('pegleap-first-frame');
      // The music is made once the first picture stands, so it never delays it.
      setTimeout(() => Pegleap.audio.prepare(module), 0);
    }
    if (result & 2) showEnded();
    else if (result & 1) wake();
  }

  function wake() {
    if (scheduled || ended || !module) return;
    scheduled = true;
    requestAnimationFrame(onFrame);
  }

  // Resizes and turns of the phone come in bursts: one layout per animation frame is enough.
  let layoutPending = false;
  function relayout() {
    if (layoutPending) return;
    layoutPending = true;
    requestAnimationFrame(() => {
      layoutPending = false;
      module._pegleap_set_scale(Pegleap.layout.fit(stage, canvas));
      wake();
    });
  }

  async function start() {
    const [loaded, records] = await Promise.all([
      createPegleapModule(),
      Pegleap.storage.load(),
      loadFonts(),
    ]);
    module = loaded;
    Pegleap.module = module;
    for (const [name, value] of records) {
      module.ccall('pegleap_loaded', null, ['string', 'string'],
        [name, typeof value === 'string' ? value : null]);
    }
    Pegleap.canvas.attach(canvas);
    Pegleap.storage.attach(module, wake);
    module._pegleap_start(Pegleap.layout.fit(stage, canvas));
    Pegleap.input.attach(canvas, {
      press(x, y) { module._pegleap_pointer(0, x, y); wake(); },
      release(x, y) { module._pegleap_pointer(1, x, y); wake(); },
      back() { module._pegleap_back(); wake(); },
      enter() { module._pegleap_enter(); wake(); },
      firstTouch(type) { Pegleap.audio.unlock(type); },
    });
    window.addEventListener('resize', relayout);
    window.addEventListener('orientationchange', relayout);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', relayout);
    document.addEventListener('visibilitychange', () => {
      Pegleap.audio.visibilityChanged();
      if (document.visibilityState === 'visible') wake();
    });
    wake();
  }

  document.getElementById('again').addEventListener('click', () => location.reload());

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {
        // Without a service worker the game plays on; it only needs the network to start.
      });
    });
  }

  start().catch((error) => {
    console.error('Pegleap cannot start:', error);
    stage.style.display = 'none';
    document.getElementById('failed').style.display = 'flex';
  });
})(window.Pegleap = window.Pegleap || {});
