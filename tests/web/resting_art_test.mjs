// Art away from the screen rests: once a piece or a backdrop's band is stored, its pixels are
// given back while the screen does not show it, and read again from its file when a picture
// does. Every screen looks as it does when nothing rests, on a first launch and on the next. The
// page holds the bytes of what it stored, which serve when the file is gone; a file that is not
// held and cannot be read, or one that will not decode, costs only the painting.
//   node --test resting_art_test.mjs     (PEGLEAP_SITE: the built site)
import assert from 'node:assert/strict';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { PHONE, phonePage, siteAndBrowser } from './browser.mjs';
import { digest, Phone, PLAY } from './phone.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PEGLEAP_SITE || join(here, '../../build/web'));

// The screens of a short tour, each a tap at a logical point: the first page, the second, a
// board, the board's question.
const TOUR = [PLAY, { x: 396, y: 980 }, { x: 106, y: 250 }, { x: 50, y: 142 }];

let running;
let unrested;  // the menu and the tour's screens with nothing resting: digests, and the bytes kept on the menu

before(async () => {
  running = await siteAndBrowser(site);
  const { phone, context } = await freshPhone(neverRest);
  try {
    await launch(phone, false);
    const menuBytes = await phone.page.evaluate(() => Pegleap.canvas.keptBytes());
    unrested = { screens: await tour(phone), menuBytes };
  } finally {
    await context.close();
  }
});

after(async () => {
  if (running) await running.close();
});

// The page with nothing ever resting, for the pixels to compare with.
function neverRest() {
  let canvas;
  const Pegleap = window.Pegleap = {};
  Object.defineProperty(Pegleap, 'canvas', {
    configurable: true,
    get: () => canvas,
    set(value) {
      value.restAway = () => 0;
      canvas = value;
    },
  });
}

async function freshPhone(setUp = null) {
  const context = await running.chromium.browser.createBrowserContext();
  const { page, errors } = await phonePage(context);
  if (setUp) await page.evaluateOnNewDocument(setUp);
  return { phone: new Phone(page), errors, context };
}

// Launches the game (or again) and waits until it has painted and stored what it does ahead,
// and what rests has rested.
async function launch(phone, again) {
  const { page } = phone;
  if (again) await page.reload({ waitUntil: 'load' });
  else await page.goto(running.server.url, { waitUntil: 'load' });
  await phone.started();
  await page.waitForFunction(() => Pegleap.stats.aheadDone && !Pegleap.stats.paintingArt && !Pegleap.stats.keepingPieces,
    { timeout: 30000 });
  await phone.idle();
  await page.evaluate(() => new Promise((done) => window.requestIdleCallback(done)));
}

// The menu's digest, then each screen's of the tour.
async function tour(phone) {
  const screens = [await phone.page.evaluate(digest)];
  for (const at of TOUR) {
    await phone.tap(at);
    await phone.idle();
    screens.push(await phone.page.evaluate(digest));
  }
  return screens;
}

const restingNow = (page) => page.evaluate(() => ({
  resting: Pegleap.stats.resting, bytes: Pegleap.canvas.keptBytes(), waits: Pegleap.stats.waits,
  woken: Pegleap.canvas.woken, paintedAhead: Pegleap.stats.artAhead, stored: Pegleap.stats.piecesKept,
  lost: window.lostImages ? window.lostImages.length : null,
}));

test('art away from the screen rests, and every screen looks as when nothing rests', async () => {
  const { phone, errors, context } = await freshPhone();
  try {
    for (const again of [false, true]) {
      await launch(phone, again);
      const menu = await restingNow(phone.page);
      assert.ok(menu.resting > 20, `the cards, the other backdrops' bands and the other buttons rest: ${JSON.stringify(menu)}`);
      assert.ok(menu.bytes < unrested.menuBytes / 2,
        `the menu keeps less than half the pixels: ${menu.bytes} bytes against ${unrested.menuBytes}`);
      assert.deepEqual(await tour(phone), unrested.screens, again ? 'a second launch' : 'a first launch');
      const after = await restingNow(phone.page);
      // The second page's cards, painted ahead on the first, may not be stored yet: they are
      // shown as painted.
      assert.ok(after.waits >= TOUR.length - 1 && after.woken > 15,
        `the new screens waited for their art to wake: ${JSON.stringify(after)}`);
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a phone turned sideways and back at once, while kept art is still being taken resting, shows its menu in full', async () => {
  const { phone, errors, context } = await freshPhone();
  try {
    await launch(phone, false);
    await phone.page.reload({ waitUntil: 'load' });
    await phone.started();
    await phone.page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
    await phone.idle();
    await phone.page.setViewport(PHONE);
    await phone.idle();
    assert.equal(await phone.page.evaluate(digest), unrested.screens[0]);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('resting art whose file is gone or whose storage never answers wakes from its held bytes; art that will not decode is painted anew', async () => {
  // `bytesServe`: the page holds each stored file's bytes (Blobs, whose data the browser keeps
  // while they are held), and they still serve when the cache is deleted or hangs; a file that
  // does not decode is painted anew.
  const storageHangs = () => {
    const never = () => new Promise(() => {});
    CacheStorage.prototype.match = never;
    Cache.prototype.match = never;
  };
  const troubles = {
    'the art is deleted': { bytesServe: true, trouble: () => caches.delete(Pegleap.keptArt.cache) },
    'storage never answers': { bytesServe: true, trouble: storageHangs },
    // The next launch holds no bytes of what it takes resting until it first reads it.
    'storage never answers, on the next launch': { bytesServe: false, again: true, trouble: storageHangs },
    'the files no longer decode': {
      bytesServe: false,
      trouble: () => {
        const decode = window.createImageBitmap;
        window.createImageBitmap = (source, ...rest) => (source instanceof Blob
          ? Promise.reject(new DOMException('The source image could not be decoded.', 'InvalidStateError'))
          : decode(source, ...rest));
      },
    },
  };
  for (const [name, { bytesServe, again = false, trouble }] of Object.entries(troubles)) {
    const { phone, errors, context } = await freshPhone();
    try {
      await launch(phone, false);
      if (again) await launch(phone, true);
      assert.ok((await restingNow(phone.page)).resting > 0, name);
      await phone.page.evaluate(trouble);
      // The images the game is told to paint anew.
      await phone.page.evaluate(() => {
        window.lostImages = [];
        const forget = Pegleap.module._pegleap_forget_image;
        Pegleap.module._pegleap_forget_image = (id) => {
          window.lostImages.push(id);
          return forget(id);
        };
      });
      const before = await restingNow(phone.page);
      assert.deepEqual(await tour(phone), unrested.screens, name);
      const after = await restingNow(phone.page);
      const seen = JSON.stringify({ before, after });
      if (bytesServe) {
        assert.ok(after.woken > before.woken, `${name}: the held bytes serve: ${seen}`);
      } else {
        // Only what the tour stored anew, and holds, can be woken.
        assert.ok(after.woken - before.woken <= after.stored - before.stored, `${name}: nothing stored before could be woken: ${seen}`);
        assert.ok(after.lost > 0, `${name}: what was shown is painted anew: ${seen}`);
      }
      assert.deepEqual(errors, [], name);
    } finally {
      await context.close();
    }
  }
});
