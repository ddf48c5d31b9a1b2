// The backdrops of the screens a player opens next are painted ahead by a worker, off the page's
// thread, and that worker ends once it has: the pages and a board then paint no backdrop on the
// page's thread, and what they show is, pixel for pixel, what the page paints itself where no
// worker can start. The pages' cards and a board's pieces are painted ahead by the page in its
// idle moments: the first visits of the pages and a board then paint nothing, and look as they
// do where the page never has an idle moment and paints each piece when it is shown. The code
// of the module is fetched and compiled once, by the page, for itself and both workers.
//   node --test paint_ahead_test.mjs     (PEGLEAP_SITE: the built site)
import assert from 'node:assert/strict';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { phonePage, siteAndBrowser } from './browser.mjs';
import { digest, Phone, PLAY } from './phone.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PEGLEAP_SITE || join(here, '../../build/web'));
const RIGHT_ARROW = { x: 396, y: 980 };
const PAGE_TWO_CARD = { x: 106, y: 250 };

let running;

before(async () => {
  running = await siteAndBrowser(site);
});

after(async () => {
  if (running) await running.close();
});

// Opens the game (without a worker when asked), waits for the painting ahead to end, then
// visits both selection pages and a board, counting the backdrops (images as large as the
// canvas) the page's thread painted, and gives a digest of the canvas's pixels on each screen.
async function visitPages(withWorker) {
  // A browser context of its own: nothing kept by an earlier visit.
  const context = await running.chromium.browser.createBrowserContext();
  const { page, errors } = await phonePage(context);
  try {
    if (!withWorker) await page.evaluateOnNewDocument(() => { window.Worker = undefined; });
    else {
      await page.evaluateOnNewDocument(() => {
        window.workersEnded = 0;
        const terminate = Worker.prototype.terminate;
        Worker.prototype.terminate = function () {
          ++window.workersEnded;
          return terminate.call(this);
        };
      });
    }
    const phone = new Phone(page);
    await page.goto(running.server.url, { waitUntil: 'load' });
    await phone.started();
    await page.waitForFunction(() => Pegleap.stats.aheadDone, { timeout: 20000 });
    await page.evaluate(() => {
      window.paintedHere = 0;
      const keep = Pegleap.canvas.keepImage;
      const canvas = document.getElementById('game');
      Pegleap.canvas.keepImage = (id, rgba, width, height) => {
        if (width >= canvas.width && height >= canvas.height) ++window.paintedHere;
        return keep(id, rgba, width, height);
      };
      // The page paints a backdrop of its own in bands of rows, the first at the top.
      const keepRows = Pegleap.canvas.keepRows;
      Pegleap.canvas.keepRows = (id, rgba, width, height, top, rows) => {
        if (top === 0 && width >= canvas.width && height >= canvas.height) ++window.paintedHere;
        return keepRows(id, rgba, width, height, top, rows);
      };
    });
    const pixels = [];
    for (const at of [PLAY, RIGHT_ARROW, PAGE_TWO_CARD]) {
      await phone.tap(at);
      await phone.idle();
      pixels.push(await page.evaluate(digest));
    }
    const stats = await page.evaluate(() => ({
      ahead: Pegleap.stats.paintedAhead, here: window.paintedHere, ended: window.workersEnded,
    }));
    assert.deepEqual(errors, []);
    return { stats, pixels };
  } finally {
    await context.close();
  }
}

test('a worker paints the backdrops ahead and ends, the same pixels the page would paint', async () => {
  const ahead = await visitPages(true);
  const alone = await visitPages(false);
  // The felt, and the bands of the four backdrops besides the main menu's.
  assert.equal(ahead.stats.ahead, 5, `the worker painted the backdrops ahead (${JSON.stringify(ahead.stats)})`);
  assert.equal(ahead.stats.ended, 1, 'the worker that painted them has ended');
  assert.equal(ahead.stats.here, 0, 'no backdrop was painted on the page\'s thread');
  assert.equal(alone.stats.ahead, 0, 'without a worker nothing is painted ahead');
  assert.equal(alone.stats.here, 2, `without a worker the page paints the page's and the board's (${JSON.stringify(alone.stats)})`);
  assert.deepEqual(ahead.pixels, alone.pixels, 'the pages and the board look the same either way, to the pixel');
});

// Opens the game (where the page never has an idle moment, when asked), waits for what it paints
// ahead, then visits both selection pages and a board, counting the images each screen's own
// paint made on the page's thread (not those painted ahead meanwhile), with a digest of the
// canvas's pixels on each.
async function firstVisits(idle) {
  // A browser context of its own: nothing kept by an earlier visit.
  const context = await running.chromium.browser.createBrowserContext();
  const { page, errors } = await phonePage(context);
  try {
    if (!idle) await page.evaluateOnNewDocument(() => { window.requestIdleCallback = () => 0; });
    const phone = new Phone(page);
    await page.goto(running.server.url, { waitUntil: 'load' });
    await phone.started();
    await page.waitForFunction(() => Pegleap.stats.aheadDone, { timeout: 20000 });
    const artDone = () => page.waitForFunction(() => !Pegleap.stats.paintingArt, { timeout: 20000 });
    if (idle) await artDone();
    await page.evaluate(() => {
      window.paintedForScreen = 0;
      let painting = false;
      const tick = Pegleap.module._pegleap_tick;
      Pegleap.module._pegleap_tick = (now) => {
        painting = true;
        try {
          return tick(now);
        } finally {
          painting = false;
        }
      };
      const keep = Pegleap.canvas.keepImage;
      Pegleap.canvas.keepImage = (...image) => {
        if (painting) ++window.paintedForScreen;
        return keep(...image);
      };
    });
    const painted = [];
    const pixels = [];
    for (const at of [PLAY, RIGHT_ARROW, PAGE_TWO_CARD]) {
      await phone.tap(at);
      await phone.idle();
      painted.push(await page.evaluate(() => window.paintedForScreen));
      await page.evaluate(() => { window.paintedForScreen = 0; });
      pixels.push(await page.evaluate(digest));
      if (idle) await artDone();
    }
    const artAhead = await page.evaluate(() => Pegleap.stats.artAhead);
    assert.deepEqual(errors, []);
    return { painted, pixels, artAhead };
  } finally {
    await context.close();
  }
}

test('the pages\' cards and a board\'s pieces are painted ahead when the page is idle, the same pixels', async () => {
  const ahead = await firstVisits(true);
  const shown = await firstVisits(false);
  // Both pages' 24 cards, their arrows, the banner and the board's pieces.
  assert.ok(ahead.artAhead >= 24 + 2 + 1 + 9, `painted ahead: ${ahead.artAhead}`);
  assert.deepEqual(ahead.painted, [0, 0, 0], 'page 1, page 2 and the board painted nothing when first shown');
  assert.equal(shown.artAhead, 0, 'without an idle moment nothing is painted ahead');
  assert.ok(shown.painted[0] >= 12 && shown.painted[1] >= 12 && shown.painted[2] >= 5,
    `without an idle moment each screen paints its own (${shown.painted})`);
  assert.deepEqual(ahead.pixels, shown.pixels, 'the pages and the board look the same either way, to the pixel');
});

test('the module\'s code is fetched and compiled once: both workers make their module from the page\'s', async () => {
  const context = await running.chromium.browser.createBrowserContext();
  const { page, errors } = await phonePage(context);
  try {
    const fetched = [];
    page.on('request', (request) => {
      if (request.url().endsWith('.wasm')) fetched.push(request.url());
    });
    const phone = new Phone(page);
    await page.goto(running.server.url, { waitUntil: 'load' });
    await phone.started();
    await page.waitForFunction(() => Pegleap.stats.aheadDone, { timeout: 20000 });
    await phone.tap(PLAY);
    await phone.tap(PAGE_TWO_CARD);
    await page.waitForFunction(() => Pegleap.solver.answers > 0, { timeout: 20000 });
    const stats = await page.evaluate(() => ({ ahead: Pegleap.stats.paintedAhead, failed: Pegleap.solver.failed === true }));
    assert.deepEqual(stats, { ahead: 5, failed: false }, 'the painter painted ahead and the searcher answered');
    assert.equal(fetched.length, 1, `the code was fetched once: ${fetched}`);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
