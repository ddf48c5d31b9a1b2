// The backdrops are kept across launches: the first launch's worker stores each one, and a
// launch after it shows them with no painting, its first frame already in full, each screen as
// it looked the first time, to the pixel. A kept file that is damaged, or of another size, is
// left out: that backdrop is painted as ever, and kept anew; storage that refuses them (a full
// disk) costs only the painting.
//   node --test kept_art_test.mjs     (PEGLEAP_SITE: the built site)
import assert from 'node:assert/strict';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { phonePage, siteAndBrowser } from './browser.mjs';
import { digest, Phone, PLAY } from './phone.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PEGLEAP_SITE || join(here, '../../build/web'));
const PAGE_ONE_CARD = { x: 106, y: 250 };

let running;

before(async () => {
  running = await siteAndBrowser(site);
});

after(async () => {
  if (running) await running.close();
});

// The kept backdrops in the page's storage, each stored in strips of at most 512 rows: its
// files' common name -> [width, height] of the strips together (null: a strip unreadable, of
// another width, or not where its name says).
function keptFiles() {
  return caches.open(Pegleap.keptArt.cache).then(async (cache) => {
    const strips = {};
    for (const request of await cache.keys()) {
      const match = /\/(backdrop-\d+)-(\d+)-(\d+)\.png$/.exec(request.url);
      if (!match) continue;
      let size = null;
      try {
        size = await createImageBitmap(await (await cache.match(request)).blob());
      } catch (unreadable) {
        // counted as unreadable below
      }
      (strips[match[1]] = strips[match[1]] || []).push({ top: Number(match[2]), rows: Number(match[3]), size });
    }
    const files = {};
    for (const [name, list] of Object.entries(strips)) {
      list.sort((a, b) => a.top - b.top);
      let height = 0;
      const whole = list.every(({ top, rows, size }) => {
        const fits = size && size.width === list[0].size.width && size.height === rows && top === height && rows <= 512;
        height += rows;
        return fits;
      });
      files[name] = whole ? [list[0].size.width, height] : null;
    }
    return files;
  });
}

// Launches the game (the first time, or again), waits for what it does ahead, then shows the
// menu, the first page and a board, and waits for what it keeps; with a digest of each screen,
// and how many images the page's thread painted from its start (canvas.js's keepImage and
// keepRows, counted from before the page's scripts run).
async function launchAndLook(phone, again) {
  const { page } = phone;
  if (again) await page.reload({ waitUntil: 'load' });
  else await page.goto(running.server.url, { waitUntil: 'load' });
  await phone.started();
  await page.waitForFunction(() => Pegleap.stats.aheadDone, { timeout: 30000 });
  await phone.idle();
  const menu = await page.evaluate(digest);
  // The menu drawn again now that its backdrop is the felt and its band.
  assert.equal(await page.evaluate(() => Pegleap.module._pegleap_repaint()), 1, 'the menu was drawn again');
  const screens = [await page.evaluate(digest)];
  assert.equal(screens[0], menu, 'the menu over the felt looks as it did painted whole');
  for (const at of [PLAY, PAGE_ONE_CARD]) {
    await phone.tap(at);
    await phone.idle();
    screens.push(await page.evaluate(digest));
  }
  await page.waitForFunction(() => !Pegleap.stats.paintingArt && !Pegleap.stats.keepingPieces, { timeout: 30000 });
  const stats = await page.evaluate(() => ({
    shown: Pegleap.stats.keptShown, kept: Pegleap.stats.keptNow, ahead: Pegleap.stats.paintedAhead,
    preview: Pegleap.stats.firstFrame !== Pegleap.stats.paintedFrame, paintedHere: window.paintedHere,
    piecesShown: Pegleap.stats.piecesShown, piecesKept: Pegleap.stats.piecesKept,
    barsPainted: Pegleap.stats.barsPainted,
  }));
  // The bars above and below the picture, which carry on its felt.
  const bars = await page.evaluate(() => ['bar-before', 'bar-after'].map((id) => {
    const bar = document.getElementById(id);
    const data = bar.getContext('2d').getImageData(0, 0, bar.width, bar.height).data;
    let hash = 0;
    for (let i = 0; i < data.length; ++i) hash = (Math.imul(hash, 31) + data[i]) | 0;
    return [bar.width, bar.height, hash];
  }));
  return { screens, stats, bars };
}

// Counts every image the page paints and keeps, from the start of each launch.
function countPainting() {
  window.paintedHere = 0;
  let canvas;
  const Pegleap = window.Pegleap = {};
  Object.defineProperty(Pegleap, 'canvas', {
    configurable: true,
    get: () => canvas,
    set(value) {
      for (const name of ['keepImage', 'keepRows']) {
        const keep = value[name];
        value[name] = (...args) => {
          ++window.paintedHere;
          return keep.apply(value, args);
        };
      }
      canvas = value;
    },
  });
}

async function freshPhone() {
  const context = await running.chromium.browser.createBrowserContext();
  const { page, errors } = await phonePage(context);
  await page.evaluateOnNewDocument(countPainting);
  return { phone: new Phone(page), errors, context };
}

test('a second launch shows the backdrops the first kept: no painting, no preview, the same pixels', async () => {
  const { phone, errors, context } = await freshPhone();
  try {
    const first = await launchAndLook(phone, false);
    assert.equal(first.stats.shown, 0, 'nothing was kept before the first launch');
    assert.equal(first.stats.kept, 6, `the first launch kept the felt and all five backdrops (${JSON.stringify(first.stats)})`);
    assert.ok(first.stats.preview, 'the first launch showed a preview while it painted the menu');
    assert.equal(first.stats.barsPainted, 2, 'the phone is taller than the picture: a bar above it and one below');
    assert.ok(first.stats.paintedHere > 20 && first.stats.piecesKept > 20,
      `the first launch painted the buttons and cards on the page, and kept them (${JSON.stringify(first.stats)})`);
    // The service worker, installed meanwhile, leaves the art of its build alone.
    await phone.page.evaluate(() => navigator.serviceWorker.ready);
    // The felt whole, each backdrop as its band of ornaments: every one the picture's width.
    const files = await phone.page.evaluate(keptFiles);
    const [width, height] = await phone.page.evaluate(() => {
      const canvas = document.getElementById('game');
      return [canvas.width, Math.round(1052 * (canvas.width / 592))];
    });
    const sizes = Object.values(files);
    assert.equal(sizes.length, 6, JSON.stringify(files));
    assert.ok(sizes.every((size) => size && size[0] === width && size[1] <= height), JSON.stringify(files));
    assert.equal(sizes.filter((size) => size[1] === height).length, 1, `the felt alone is whole: ${JSON.stringify(files)}`);

    // Art of another scale (the window was another size) is let go at the next launch.
    await phone.page.evaluate(() => caches.open(Pegleap.keptArt.cache)
      .then((cache) => cache.put('kept-art/0.5/backdrop-0.png', new Response('of another size'))));
    const second = await launchAndLook(phone, true);
    const left = await phone.page.evaluate(() => caches.open(Pegleap.keptArt.cache)
      .then((cache) => cache.keys()).then((requests) => requests.map((request) => request.url)));
    assert.ok(left.length > 6 && !left.some((url) => url.includes('/kept-art/0.5/')), 'only this scale\'s art is kept');
    assert.deepEqual(second.stats, {
      shown: 6, kept: 0, ahead: 0, preview: false, paintedHere: 0, piecesShown: first.stats.piecesKept, piecesKept: 0,
      barsPainted: 0,
    }, 'the second launch took every backdrop, piece and bar as kept, and painted, stored and previewed none');
    assert.deepEqual(second.bars, first.bars, 'the bars look as the first time');
    assert.deepEqual(second.screens, first.screens, 'the menu, the page and the board look as the first time');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a kept backdrop that is damaged, of another size or missing a strip is painted as ever and kept anew', async () => {
  const { phone, errors, context } = await freshPhone();
  try {
    const first = await launchAndLook(phone, false);
    await phone.page.evaluate(async () => {
      const cache = await caches.open(Pegleap.keptArt.cache);
      const { menu, selectionPage, info } = Pegleap.constants.backdrop;
      // A backdrop's strip from its top row.
      const strip = (backdrop, top) => cache.keys().then((requests) =>
        requests.find((request) => new RegExp(`/backdrop-${backdrop}-${top}-\\d+\\.png$`).test(request.url)));
      // Half a PNG file for the menu's first strip, a whole one of 10 x 10 pixels for the page's.
      const menuFile = await strip(menu, 0);
      const bytes = await (await cache.match(menuFile)).arrayBuffer();
      await cache.put(menuFile, new Response(bytes.slice(0, bytes.byteLength / 2)));
      const small = new OffscreenCanvas(10, 10);
      small.getContext('2d').fillRect(0, 0, 10, 10);
      await cache.put(await strip(selectionPage, 0), new Response(await small.convertToBlob({ type: 'image/png' })));
      // The info's second strip gone, as when storing was cut short.
      await cache.delete(await strip(info, 512));
    });

    const second = await launchAndLook(phone, true);
    assert.equal(second.stats.shown, 3, `the felt and the two sound ones are shown (${JSON.stringify(second.stats)})`);
    assert.ok(second.stats.preview, 'without its kept backdrop, the menu comes as a preview first');
    assert.equal(second.stats.kept, 3, 'the three that did not serve are kept anew');
    assert.deepEqual(second.screens, first.screens, 'every screen looks as the first time');
    const files = await phone.page.evaluate(keptFiles);
    assert.ok(Object.keys(files).length === 6 && Object.values(files).every(Boolean), `all six are whole again: ${JSON.stringify(files)}`);

    const third = await launchAndLook(phone, true);
    assert.equal(third.stats.shown, 6, 'the next launch shows all six as kept');
    assert.deepEqual(third.screens, first.screens);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('storage that refuses the art, as a full disk does, costs only the painting', async () => {
  const { phone, errors, context } = await freshPhone();
  try {
    // The page's storage refuses every file, and reading finds none; the worker's is its own.
    await phone.page.evaluateOnNewDocument(() => {
      const full = () => Promise.reject(new DOMException('The disk is full', 'QuotaExceededError'));
      Cache.prototype.put = full;
      CacheStorage.prototype.open = full;
      CacheStorage.prototype.match = full;
    });
    const first = await launchAndLook(phone, false);
    const second = await launchAndLook(phone, true);
    assert.equal(first.stats.piecesKept, 0, 'nothing the page painted was kept');
    assert.equal(second.stats.shown + second.stats.piecesShown, 0, 'nothing was taken as kept');
    assert.ok(second.stats.preview && second.stats.paintedHere > 20, 'the second launch painted as the first');
    assert.deepEqual(second.screens, first.screens, 'and looks the same');
    assert.deepEqual(errors, [], 'no error was shown for it');
  } finally {
    await context.close();
  }
});
