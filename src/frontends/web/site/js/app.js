// The page's start and its loop: the module, the fonts and the stored files are fetched side by
// side, then the game starts and runs on animation frames while it has something to do.
'use strict';
(function (Pegleap) {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('game');
  const spoken = document.getElementById('spoken');
  let module = null;
  let scheduled = false;
  let ended = false;

  // firstFrame: the first picture, a preview; paintedFrame: the first painted in full;
  // paintedAhead: the backdrops the worker painted that the game took; aheadDone: painting
  // ahead at the current scale has ended; artAhead: the cards and pieces the page painted ahead,
  // paintingArt: whether it goes on; artistMs: the milliseconds the painting worker worked;
  // keptShown: the backdrops shown from an earlier launch's; keptNow: those the worker kept for
  // the next launch; piecesShown, piecesKept: the same for the smaller pieces, which the page
  // keeps; keepingPieces: whether it goes on; barsPainted: the bars beside the picture painted
  // by the art (not taken as kept); resting: the images resting now (canvas.js), waits: the
  // frames that waited for resting art to wake, wakeMs: the milliseconds they waited in all.
  Pegleap.stats = {
    ready: null, firstFrame: null, paintedFrame: null, ticks: 0, paintedAhead: 0, aheadDone: false,
    artAhead: 0, paintingArt: false, artistMs: 0, keptShown: 0, keptNow: 0, piecesShown: 0,
    piecesKept: 0, keepingPieces: false, barsPainted: 0, resting: 0, waits: 0, wakeMs: 0,
  };
  // Whether the page still has work queued: an animation frame, a layout, a save.
  Pegleap.busy = () => scheduled || layoutPending || Pegleap.storage.pending > 0;

  function loadFonts() {
    const faces = [
      new FontFace('Pegleap Sans', 'url(fonts/sans.woff2) format("woff2")', { weight: '400' }),
      new FontFace('Pegleap Sans', 'url(fonts/sans-bold.woff2) format("woff2")', { weight: '700' }),
    ];
    return Promise.all(faces.map((face) => face.load().then((loaded) => document.fonts.add(loaded))));
  }

  // The module's code, compiled once from the page's start: the page and each worker make their
  // copy of the module from it, so no worker fetches or compiles the code again. Should it not
  // compile here, each compiles its own as ever.
  const fetchCode = () => fetch('pegleap.wasm', { credentials: 'same-origin' });
  const compiled = (typeof WebAssembly.compileStreaming === 'function'
    ? WebAssembly.compileStreaming(fetchCode())
    : Promise.reject(new Error('no streaming compilation')))
    .catch(() => fetchCode().then((response) => {
      if (!response.ok) throw new Error(`pegleap.wasm: ${response.status}`);
      return response.arrayBuffer();
    }).then((bytes) => WebAssembly.compile(bytes)));
  compiled.catch(() => {});

  // The page's copy of the module, made from the compiled code (or, without it, as emscripten
  // makes it itself).
  function loadModule() {
    return compiled.then((code) => new Promise((resolve, reject) => {
      createPegleapModule({
        instantiateWasm(imports, received) {
          WebAssembly.instantiate(code, imports).then((instance) => received(instance, code), reject);
          return {};
        },
      }).then(resolve, reject);
    }), () => createPegleapModule());
  }

  // A worker: another copy of the module beside the page's thread. Two are made, one for each
  // job: the artist paints the backdrops ahead (without it, the page paints each when it is first
  // shown) and ends once it has, which gives back all the memory its painting took; the searcher
  // searches the solver's questions (without it, the game searches in slices of its frames). The
  // artist starts after the first frame painted in full, the searcher at the first question:
  // starting a worker costs more than that frame's art.
  function makeHelper() {
    let worker = null;
    let failed = false;
    const handlers = new Map();  // kind of message -> handler
    const failures = [];
    const fail = () => {
      if (failed) return;
      if (worker) worker.terminate();
      worker = null;
      failed = true;
      for (const handler of failures) handler();
    };
    const start = () => {
      if (worker || failed) return;
      worker = new Worker('helper-worker.js');
      // Its first word, whatever else is posted meanwhile: the code to make its module from.
      const own = worker;
      compiled.then((code) => own.postMessage({ kind: 'code', code }))
        .catch(() => own.postMessage({ kind: 'code', code: null }));
      worker.onmessage = (event) => {
        if (event.data.kind === 'failed') fail();
        const handler = handlers.get(event.data.kind);
        if (handler) handler(event.data);
      };
      worker.onerror = fail;
    };
    return {
      // Posts the message, starting the worker if need be; false when there is no worker.
      post(message) {
        try {
          start();
        } catch (error) {
          fail();
        }
        if (!worker) return false;
        worker.postMessage(message);
        return true;
      },
      running() { return worker !== null; },
      // Ends the worker, its job done; the next message starts another.
      stop() {
        if (worker) worker.terminate();
        worker = null;
      },
      on(kind, handler) { handlers.set(kind, handler); },
      onFailure(handler) { failures.push(handler); },
    };
  }
  const artist = makeHelper();
  const searcher = makeHelper();

  const painter = (() => {
    const waiting = new Map();  // "backdrop scale" or "sound number" -> resolve
    const answered = (key) => (reply) => {
      Pegleap.stats.artistMs += reply.took || 0;
      const resolve = waiting.get(key(reply));
      waiting.delete(key(reply));
      if (resolve) resolve(reply);
    };
    artist.on('painted', answered((painted) => painted.backdrop + ' ' + painted.scale));
    const answeredKept = answered((kept) => 'kept ' + kept.backdrop + ' ' + kept.scale);
    artist.on('kept', (kept) => {
      if (kept.kept) storedBackdrop(kept.backdrop, kept.scale, kept.blobs || []);
      answeredKept(kept);
    });
    artist.on('sound', answered((made) => 'sound ' + made.sound));
    const giveUp = () => {
      for (const resolve of waiting.values()) resolve(null);
      waiting.clear();
    };
    artist.onFailure(giveUp);
    // The backdrops the artist is still storing for the next launch, each a promise of its word.
    let keeping = [];
    // The artist's reply to the message under `key`, or null when there is no worker; its second
    // word, under `laterKey`, goes with what it still stores.
    const ask = (key, message, laterKey = null) => {
      if (waiting.has(key)) return new Promise((resolve) => {
        const earlier = waiting.get(key);
        waiting.set(key, (result) => { earlier(result); resolve(result); });
      });
      return new Promise((resolve) => {
        waiting.set(key, resolve);
        if (laterKey) keeping.push(new Promise((done) => waiting.set(laterKey, done)));
        if (!artist.post(message)) {
          for (const [unanswered, answer] of [[key, resolve], [laterKey, waiting.get(laterKey)]]) {
            waiting.delete(unanswered);
            if (answer) answer(null);
          }
        }
      });
    };
    return {
      // The artist's job is done once what it stores is stored: it ends, and whatever is still
      // asked of it comes as null.
      async finish() {
        const words = await Promise.all(keeping);
        Pegleap.stats.keptNow += words.filter((word) => word && word.kept).length;
        keeping = [];
        giveUp();
        artist.stop();
      },
      // The backdrop's image (or pixels) at this scale, or null when there is no worker. Given
      // `keep`, the artist also stores it there for the next launch; `show` false: only that.
      paint(backdrop, scale, keep = null, show = true) {
        const key = backdrop + ' ' + scale;
        return ask(key, { kind: 'paint', backdrop, scale, keep, show }, keep ? 'kept ' + key : null);
      },
      // The sound's interleaved 16-bit samples, or null when there is no worker.
      sound(sound) {
        return ask('sound ' + sound, { kind: 'sound', sound });
      },
    };
  })();

  // The module's side of the solver in the worker (frontends/web/worker_search.*): questions go
  // to the worker, answers come back to the module; should the worker fail, the module is told,
  // and answers the open question itself.
  Pegleap.solver = {
    answers: 0,  // answers the worker gave
    books: {},  // the longer books the worker fetched: file name -> whether it took it
    ask(ticket, holes, pegs) {
      if (!searcher.post({ kind: 'ask', ticket, holes, pegs })) solverFailed();
    },
    withdraw() {
      if (searcher.running()) searcher.post({ kind: 'withdraw' });
    },
  };
  function solverFailed() {
    Pegleap.solver.failed = true;
    if (module) module._pegleap_solver_failed();
    wake();
  }
  searcher.on('answer', ({ ticket, code }) => {
    ++Pegleap.solver.answers;
    module._pegleap_solver_answered(ticket, code);
    wake();
  });
  searcher.on('book', ({ name, taken }) => {
    Pegleap.solver.books[name] = taken;
  });
  searcher.onFailure(solverFailed);

  // Hands a backdrop from the worker to the game's painter, if it still wants it: the plain
  // felt, or a backdrop's band of ornaments, drawn over the felt (or a whole backdrop). Once the
  // felt is there, the backdrops the page painted whole are cut down to their bands.
  function adopt(painted) {
    if (!painted || (!painted.bitmap && !painted.pixels)) return false;
    const { backdrop, scale, width, height } = painted;
    const felt = backdrop === Pegleap.constants.backdrop.felt;
    const id = felt ? module._pegleap_adopt_felt(scale, width, height)
      : module._pegleap_adopt_backdrop(backdrop, scale, width, height);
    if (id && painted.bitmap) Pegleap.canvas.keepBitmap(id, painted.bitmap);
    else if (id) Pegleap.canvas.keepImage(id, new Uint8Array(painted.pixels), width, height);
    else if (painted.bitmap) painted.bitmap.close();
    if (id && felt) module._pegleap_trim_backdrops();
    return id !== 0;
  }

  // Art stored as a file may rest while the screen does not show it (canvas.js): a backdrop's
  // band (never the felt, on every screen) and each piece. Once the page has nothing else to do
  // after a new screen, or after storing, what that screen does not show rests.
  let restPending = false;
  function restSoon() {
    if (restPending) return;
    restPending = true;
    whenIdle(() => {
      restPending = false;
      // Not before the first picture in full has shown what it shows.
      if (ended || !module || Pegleap.stats.paintedFrame === null) return;
      Pegleap.stats.resting = Pegleap.canvas.restAway();
    });
  }
  function storedBackdrop(backdrop, scale, blobs = []) {
    if (!module || scale !== currentScale || backdrop === Pegleap.constants.backdrop.felt) return;
    const id = module._pegleap_backdrop_image(backdrop);
    const image = id ? Pegleap.canvas.imageOf(id) : null;
    if (!image) return;
    Pegleap.canvas.storedAs(id, Pegleap.keptArt.backdropFile(scale, backdrop, image.height, blobs));
    restSoon();
  }
  // A piece's file; one that does not serve is forgotten, and the piece painted again when shown
  // is stored anew.
  function pieceFile(scale, key, width, height, blob = null) {
    const file = Pegleap.keptArt.pieceFile(scale, key, width, height, blob);
    return {
      read: file.read,
      forget() {
        file.forget();
        storedPieces.delete(scale + ' ' + key);
      },
    };
  }
  function storedPiece(id, scale, key, width, height, blob = null) {
    Pegleap.canvas.storedAs(id, pieceFile(scale, key, width, height, blob));
    restSoon();
  }

  let TICK = null;  // the bits of a tick's result, from the module's constants
  // After the first frame, every other backdrop is painted ahead, in the order a player meets
  // them: the selection pages', the boards', then the rest; so no screen waits for its backdrop.
  // Painting ahead is only a head start: should it fail, each backdrop is painted when shown.
  function paintedWithoutWorker(error) {
    console.warn('Pegleap paints its backdrops as they are shown:', error);
    Pegleap.audio.prepare(module);
  }

  // The felt first: every band is drawn over it.
  function backdropsAhead() {
    const { felt, selectionPage, board33, board37, info, menu } = Pegleap.constants.backdrop;
    const shown = module._pegleap_picture_backdrop();
    return [felt, selectionPage, board33, board37, info, menu].filter((backdrop) => backdrop !== shown);
  }

  // The backdrops an earlier launch kept at the first scale, read from the page's start on.
  let keptAtStart = null;
  let firstScale = 0;
  const takenAtStart = new Set();  // the backdrops (and the felt) the first frame took from there
  let firstShown = null;  // what the first frame showed, for the next launch to read first

  // Notes, once what this launch keeps is stored, what the next launch reads first.
  function noteFirstShown() {
    if (firstShown && firstShown.scale === currentScale) {
      Pegleap.keptArt.keepFirst(firstShown.scale, firstShown.backdrops, firstShown.pieces);
    }
  }

  // Whether a kept image is of a size the game takes for that backdrop (or the felt).
  const rightSize = (backdrop, bitmap, scale) =>
    module._pegleap_backdrop_fits(backdrop, scale, bitmap.width, bitmap.height) === 1;

  // Hands a backdrop kept by an earlier launch to the game's painter: true when it took it. One
  // that is not of its size is forgotten, to be painted and kept anew.
  function adoptKept(backdrop, scale, bitmap) {
    if (!bitmap) {
      Pegleap.keptArt.forget(scale, backdrop);
      return false;
    }
    if (scale !== currentScale || !rightSize(backdrop, bitmap, scale)) {
      if (scale === currentScale) Pegleap.keptArt.forget(scale, backdrop);
      bitmap.close();
      return false;
    }
    const taken = adopt({ backdrop, scale, width: bitmap.width, height: bitmap.height, bitmap });
    if (taken) {
      ++Pegleap.stats.keptShown;
      storedBackdrop(backdrop, scale);
    }
    return taken;
  }

  // The backdrops kept at this scale: the felt decoded, the others taken resting, read and
  // decoded only when a picture shows them (canvas.js). The numbers of those the game took, and
  // of those kept (taken or painted already), which need no storing again.
  async function adoptAllKept(scale) {
    const fresh = !(scale === firstScale && keptAtStart);
    const kept = fresh ? await Pegleap.keptArt.read(scale) : await keptAtStart;
    keptAtStart = null;
    // The pieces left: those the first frame showed were taken at the start.
    adoptRestingPieces(kept.pieces, scale);
    const { backdrops } = kept;
    const taken = new Set();
    const stored = new Set();
    // The first screen's, taken before the first frame.
    if (scale === firstScale) {
      for (const backdrop of takenAtStart) {
        taken.add(backdrop);
        stored.add(backdrop);
        backdrops.delete(backdrop);
      }
    }
    // The felt before the bands drawn over it.
    const felt = Pegleap.constants.backdrop.felt;
    if (backdrops.has(felt)) {
      const bitmap = await backdrops.get(felt)();
      if (bitmap && rightSize(felt, bitmap, scale)) stored.add(felt);
      if (adoptKept(felt, scale, bitmap)) taken.add(felt);
    }
    backdrops.delete(felt);
    const adoptResting = async ([backdrop, file]) => {
      const size = await file.size();
      if (scale !== currentScale) return;
      // A file of a size the game does not take is forgotten; one kept already is let be.
      const fits = size && module._pegleap_backdrop_fits(backdrop, scale, ...size) === 1;
      const id = fits ? module._pegleap_adopt_backdrop(backdrop, scale, ...size) : 0;
      if (!fits) Pegleap.keptArt.forget(scale, backdrop);
      if (id === 0) return;
      Pegleap.canvas.keepResting(id, size[0], size[1], Pegleap.keptArt.backdropFile(scale, backdrop, size[1]));
      taken.add(backdrop);
      stored.add(backdrop);
      ++Pegleap.stats.keptShown;
    };
    await Promise.all([...backdrops].map(adoptResting));
    restSoon();
    return { taken, stored };
  }

  const whenIdle = window.requestIdleCallback || ((task) => setTimeout(task, 0));

  // What the cards of each hole set share, painted by the module on the page's thread (it keeps
  // it), one set a task while the page has nothing else to do.
  function paintCardBasesAhead() {
    for (const set of [0, 1]) whenIdle(() => module._pegleap_paint_card_base(set));
  }

  // Then the pages' cards and a board's pieces, one a task, as long as the module wants any
  // (frontends/web/art_ahead.hpp says which): it is asked again after the full picture at a new
  // scale and after every release, which may have opened a page whose next page's cards it wants.
  function paintArtAhead() {
    if (Pegleap.stats.paintingArt || !module || adoptingKept) return;
    Pegleap.stats.paintingArt = true;
    const next = () => {
      if (!ended && module._pegleap_paint_ahead()) {
        ++Pegleap.stats.artAhead;
        // Stored as it comes, so that it may rest the sooner.
        if (Pegleap.stats.aheadDone) keepPiecesAhead();
        whenIdle(next);
      } else {
        Pegleap.stats.paintingArt = false;
        if (Pegleap.stats.aheadDone) keepPiecesAhead();
      }
    };
    whenIdle(next);
  }

  // The pieces stored for the next launch, or taken from an earlier one: "scale name".
  const storedPieces = new Set();
  // While what an earlier launch kept is being taken, nothing is painted ahead: on a slow phone
  // the page would otherwise paint pieces whose kept images are still being decoded.
  let adoptingKept = false;

  // Stores the pieces the page painted at this scale and has not stored yet, one a task while
  // the page has nothing else to do.
  function keepPiecesAhead() {
    if (Pegleap.stats.keepingPieces || ended || !module) return;
    const scale = currentScale;
    const pieces = JSON.parse(module.UTF8ToString(module._pegleap_kept_pieces()))
      .filter(([key]) => !storedPieces.has(scale + ' ' + key));
    if (pieces.length === 0) return;
    Pegleap.stats.keepingPieces = true;
    const next = async () => {
      const piece = pieces.shift();
      if (!piece || ended || scale !== currentScale) {
        Pegleap.stats.keepingPieces = false;
        noteFirstShown();
        // Painted meanwhile, perhaps.
        keepPiecesAhead();
        return;
      }
      const [key, id] = piece;
      storedPieces.add(scale + ' ' + key);
      const image = Pegleap.canvas.imageOf(id);
      const png = image ? await Pegleap.keptArt.keepPiece(scale, key, image) : null;
      if (png) {
        ++Pegleap.stats.piecesKept;
        if (scale === currentScale) storedPiece(id, scale, key, image.width, image.height, png);
      }
      whenIdle(next);
    };
    whenIdle(next);
  }

  // The number the game's painter keeps a piece kept by an earlier launch under, or 0 when it
  // does not want it.
  const adoptPiece = (key, scale, width, height) => (scale === currentScale ? module.ccall('pegleap_adopt_piece',
    'number', ['string', 'number', 'number', 'number'], [key, scale, width, height]) : 0);

  // The pieces an earlier launch kept at this scale, each handed to the game's painter as it is
  // decoded, if it still wants it: a promise that they all have been.
  function adoptPieces(pieces, scale) {
    return Promise.all([...pieces].map(async ([key, image]) => {
      const bitmap = await image();
      if (!bitmap) return;
      const id = adoptPiece(key, scale, bitmap.width, bitmap.height);
      if (id === 0) {
        bitmap.close();
        return;
      }
      Pegleap.canvas.keepBitmap(id, bitmap);
      storedPiece(id, scale, key, bitmap.width, bitmap.height);
      storedPieces.add(scale + ' ' + key);
      ++Pegleap.stats.piecesShown;
    }));
  }

  // The same, taken resting: each is read and decoded only when a picture shows it.
  function adoptRestingPieces(pieces, scale) {
    for (const [key, { width, height }] of pieces) {
      const id = adoptPiece(key, scale, width, height);
      if (id === 0) continue;
      Pegleap.canvas.keepResting(id, width, height, pieceFile(scale, key, width, height));
      storedPieces.add(scale + ' ' + key);
      ++Pegleap.stats.piecesShown;
    }
  }

  // The sounds, made by the artist after the backdrops of the screens a player opens first (the
  // page's and the boards', which the page's thread would otherwise paint in one long task); the
  // music only waits a little after the first touch. What the artist cannot make, the module
  // makes on the page's thread.
  async function soundsAhead() {
    for (let sound = 0; sound < Pegleap.constants.sound.count; ++sound) {
      if (Pegleap.audio.has(sound)) continue;
      const made = await painter.sound(sound);
      if (made && made.samples) Pegleap.audio.adopt(sound, new Int16Array(made.samples));
    }
    Pegleap.audio.prepare(module);
  }

  // What an earlier launch kept is shown as it is; the worker paints the rest, and keeps for
  // the next launch what it paints and the backdrop the page painted itself.
  async function paintAhead(scale) {
    adoptingKept = true;
    let adopted;
    try {
      adopted = await adoptAllKept(scale);
    } finally {
      adoptingKept = false;
    }
    if (scale !== currentScale) return;
    const { taken, stored } = adopted;
    // What the cards share is needed only where no card was kept.
    if (Pegleap.stats.piecesShown === 0) paintCardBasesAhead();
    paintArtAhead();
    const shown = module._pegleap_picture_backdrop();
    const backdrops = backdropsAhead().filter((backdrop) => !taken.has(backdrop));
    const keep = (backdrop) => (stored.has(backdrop) ? null : Pegleap.keptArt.place(scale, backdrop));
    const soundsAfter = Math.min(3, backdrops.length);
    if (soundsAfter === 0) await soundsAhead();
    for (let i = 0; i < backdrops.length; ++i) {
      if (scale !== currentScale) return;
      if (adopt(await painter.paint(backdrops[i], scale, keep(backdrops[i])))) ++Pegleap.stats.paintedAhead;
      if (i + 1 === soundsAfter) await soundsAhead();
    }
    // Last, only to keep it: the backdrop the page painted before the worker could.
    if (keep(shown) && scale === currentScale) await painter.paint(shown, scale, keep(shown), false);
    await painter.finish();
    noteFirstShown();
    Pegleap.stats.aheadDone = true;
    if (!Pegleap.stats.paintingArt) keepPiecesAhead();
  }

  function showEnded() {
    ended = true;
    Pegleap.input.gameEnded();
    Pegleap.audio.end();
    stage.style.display = 'none';
    document.getElementById('ended').style.display = 'flex';
  }

  let previewShown = false;  // the last frame was a preview
  let wokenAt = null;  // when the frame waiting for resting art began to wait
  function onFrame(now) {
    scheduled = false;
    if (ended) return;
    ++Pegleap.stats.ticks;
    Pegleap.canvas.frameBegins();
    const result = module._pegleap_tick(now);
    if (result & TICK.waking) {
      // Nothing was painted: the frame comes again once the art it shows is awake.
      if (wokenAt === null) {
        wokenAt = performance.now();
        ++Pegleap.stats.waits;
      }
      // Painted as soon as it is, not an animation frame later: the screen shows it at the next.
      Pegleap.canvas.wakes().then(() => onFrame(performance.now()));
      scheduled = true;
      return;
    }
    if (wokenAt !== null) {
      Pegleap.stats.wakeMs += performance.now() - wokenAt;
      wokenAt = null;
    }
    if (result & TICK.newScreen) {
      Pegleap.canvas.newScreen();
      restSoon();
    }
    const painted = performance.now();
    if (Pegleap.stats.firstFrame === null) {
      Pegleap.stats.firstFrame = painted;
      performance.mark('pegleap-first-frame');
    }
    if (Pegleap.stats.paintedFrame === null && !(result & TICK.preview)) {
      Pegleap.stats.paintedFrame = painted;
      performance.mark('pegleap-painted-frame');
      restSoon();
      // The worker paints the other backdrops and makes the sounds once the first picture
      // stands in full, so that neither delays it.
      paintAhead(currentScale).catch(paintedWithoutWorker);
    }
    if (!(result & TICK.ended)) Pegleap.surround.match(stage, canvas, module, currentScale);
    // What changed, in words, for a screen reader: the polite region says it when it can.
    const said = module._pegleap_announcement();
    if (said) spoken.textContent = module.UTF8ToString(said);
    if (previewShown && !(result & TICK.preview)) paintArtAhead();
    previewShown = (result & TICK.preview) !== 0;
    if (result & TICK.ended) showEnded();
    else if (result & TICK.preview) paintInFull();
    else if (result & TICK.wantsMore) wake();
  }

  // The full picture after a preview, once the browser has put the preview on the screen: a
  // task after the next animation frame's rendering, as a paint inside that frame would hold the
  // preview back until the full picture is done.
  function paintInFull() {
    scheduled = true;
    requestAnimationFrame(() => setTimeout(() => onFrame(performance.now()), 0));
  }

  function wake() {
    if (scheduled || ended || !module) return;
    scheduled = true;
    requestAnimationFrame(onFrame);
  }

  // Resizes and turns of the phone come in bursts: one layout per animation frame is enough.
  let layoutPending = false;
  let currentScale = 0;
  function relayout() {
    if (layoutPending) return;
    layoutPending = true;
    requestAnimationFrame(() => {
      layoutPending = false;
      const scale = Pegleap.layout.fit(stage, canvas);
      if (scale !== currentScale) {
        currentScale = scale;
        Pegleap.stats.aheadDone = false;
        module._pegleap_set_scale(scale);
        paintAhead(scale).catch(paintedWithoutWorker);
      }
      wake();
    });
  }

  // How long the first frame waits for its backdrop kept by an earlier launch (decoded off the
  // page's thread, most often long before the module has started) before the page paints it.
  const KEPT_WAIT_MS = 250;
  const atMost = (ms, promise) => Promise.race([promise, new Promise((done) => setTimeout(() => done(null), ms))]);

  async function start() {
    firstScale = Pegleap.layout.fit(stage, canvas);
    keptAtStart = Pegleap.keptArt.read(firstScale);
    const [loaded, records, kept] = await Promise.all([
      loadModule(),
      Pegleap.storage.load(),
      keptAtStart,
      loadFonts(),
    ]);
    module = loaded;
    Pegleap.module = module;
    // The numbers the scripts share with the module (tick bits, sounds, commands), from it.
    Pegleap.constants = JSON.parse(module.UTF8ToString(module._pegleap_constants()));
    TICK = Pegleap.constants.tick;
    Pegleap.stats.ready = performance.now();
    if (!Pegleap.storage.available) module._pegleap_no_storage();
    Pegleap.storage.attach(module, wake, wake);
    Pegleap.storage.handRecords(records);
    Pegleap.canvas.attach(canvas);
    Pegleap.canvas.onLost((id) => module._pegleap_forget_image(id));
    currentScale = Pegleap.layout.fit(stage, canvas);
    module._pegleap_start(currentScale);
    // The first screen's backdrop, its buttons and the bars beside it as an earlier launch kept
    // them: the first frame is then painted in full at once, with no preview.
    const shown = module._pegleap_picture_backdrop();
    if (currentScale === firstScale) {
      // Its band is drawn over the felt, taken first (or it is kept whole).
      const take = async (backdrop) => {
        const bitmap = kept.backdrops.has(backdrop) ? await kept.backdrops.get(backdrop)() : null;
        if (bitmap && adoptKept(backdrop, firstScale, bitmap)) takenAtStart.add(backdrop);
      };
      const { felt } = Pegleap.constants.backdrop;
      const backdrop = take(felt).then(() => take(shown));
      // The first frame waits for the pieces it shows; the rest are taken once it stands.
      const wanted = JSON.parse(module.UTF8ToString(module._pegleap_picture_pieces()));
      const first = new Map([...kept.pieces].filter(([key]) => wanted.includes(key)));
      for (const key of first.keys()) kept.pieces.delete(key);
      const bars = new Map();
      const barsRead = Promise.all([...kept.bars].map(async ([name, image]) => {
        const bitmap = await image();
        if (bitmap) bars.set(name, bitmap);
      }));
      await atMost(KEPT_WAIT_MS, Promise.all([backdrop, adoptPieces(first, firstScale), barsRead]));
      Pegleap.surround.useKept(bars);
      firstShown = { scale: firstScale, backdrops: [felt, shown], pieces: wanted };
    }
    // The system's "reduce motion": jumps and glides show their end at once.
    const lessMotion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
    if (lessMotion) {
      const follow = () => { module._pegleap_set_reduced_motion(lessMotion.matches ? 1 : 0); wake(); };
      follow();
      if (lessMotion.addEventListener) lessMotion.addEventListener('change', follow);
    }
    Pegleap.input.attach(canvas, {
      press(x, y) { module._pegleap_pointer(0, x, y); wake(); },
      release(x, y) { module._pegleap_pointer(1, x, y); wake(); paintArtAhead(); },
      move(x, y) { module._pegleap_pointer(2, x, y); wake(); },
      back() { module._pegleap_back(); wake(); },
      enter() { module._pegleap_enter(); wake(); },
      space() { module._pegleap_space(); wake(); },
      pressKeyUp() { module._pegleap_press_key_up(); wake(); paintArtAhead(); },
      command(command) { module._pegleap_command(command); wake(); },
      firstTouch(type) { Pegleap.audio.unlock(type); },
    });
    window.addEventListener('resize', relayout);
    window.addEventListener('orientationchange', relayout);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', relayout);
    document.addEventListener('visibilitychange', () => {
      Pegleap.audio.visibilityChanged();
      if (document.visibilityState === 'visible') {
        Pegleap.storage.refresh();
        wake();
      }
    });
    // The first frame now, not an animation frame later.
    onFrame(performance.now());
  }

  document.getElementById('again').addEventListener('click', () => location.reload());

  // The service worker keeps the site for offline play. Its script is always fetched from the
  // network, never from the HTTP cache, and looked at afresh at every launch: a new build then
  // installs beside the old one, and runs from the next reload or launch.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
        .then((registration) => registration.update())
        .catch(() => {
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
