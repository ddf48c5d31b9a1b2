// The web site on an emulated phone in Debian's headless Chromium: the menu, a whole game of
// RCrest by touch, the dialogs through the browser's back, the medal after a reload, the start
// with no network, the end of the game; screenshots of each step, colours checked on the canvas.
//   node --test phone_test.mjs     (PEGLEAP_SITE: the built site, PEGLEAP_SHOTS: where to keep pictures)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../scripts/serve-web.mjs';
import { launch, PHONE, phonePage } from './browser.mjs';
import {
  cell, CREST_CARD, CREST_MEDAL, CREST_TO_ONE, distance, GO_CHOOSE_BOARD, looks, Phone, PLAY, SOUND,
} from './phone.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PEGLEAP_SITE || join(here, '../../build/web'));
const shots = resolve(process.env.PEGLEAP_SHOTS || join(here, '../../build/web-tests/shots'));
mkdirSync(shots, { recursive: true });

// Where the game puts things (platform/layout.hpp), in logical pixels, beside those of phone.mjs.
const INFO = { x: 296, y: 660 };
const EXIT = { x: 296, y: 800 };
const BESIDE = (point, dx) => ({ x: point.x + dx, y: point.y });
// The dialog's buttons (platform/dialog_layout.cpp): OK alone in the middle, 240 wide; Yes on
// the left and No on the right, 202 wide. Each is found down a column clear of its caption.
const OK = { x: 296, column: 296 - 90 };
const YES = { x: 181, column: 181 - 80 };
const NO = { x: 411, column: 411 + 80 };

const CREST_JUMPS = CREST_TO_ONE;

let server;
let chromium;
let page;
let errors;
let phone;
let firstVisitBytes;
const seen = {};  // colours remembered from one step for a later one

before(async () => {
  server = await startServer({ mounts: [['/', site]] });
  chromium = await launch();
  ({ page, errors } = await phonePage(chromium.browser));
  phone = new Phone(page);
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) await server.close();
});

async function mainMenuShows(name) {
  await phone.shot(shots, name);
  await expectLook(BESIDE(PLAY, -110), looks.orange, 'Play is orange');
  await expectLook(BESIDE(INFO, -110), looks.blue, 'Info is blue');
  await expectLook(BESIDE(EXIT, -110), looks.red, 'Exit is red');
  await expectLook({ x: 30, y: 1000 }, looks.felt, 'the felt is behind');
  // The caption is written over the button in the game's ivory: the stem of its P stands as a
  // column of ivory as high as a capital letter at 46 px, on the button's middle.
  const stem = await phone.findDown(PLAY.x - 47, looks.ivory);
  assert.ok(stem && stem.height > 25 && stem.height < 45 && Math.abs(stem.y - PLAY.y) < 12,
    `Play has its caption (${JSON.stringify(stem)})`);
}

// The first picture at a scale is a preview, its art at a third of the resolution; the frame
// after it paints the art in full. Once the page has settled, nothing of the preview is left:
// painting the picture again, all from the full art it keeps, changes no pixel.
async function paintedInFull(what) {
  const shown = await canvasDigest(page);
  assert.equal(await page.evaluate(() => Pegleap.module._pegleap_repaint()), 1, `${what} was painted again`);
  assert.equal(await canvasDigest(page), shown, `${what} is painted in full, not left as its preview`);
}

// A number that changes with any pixel of the canvas.
function canvasDigest(onPage) {
  return onPage.evaluate(() => {
    const canvas = document.getElementById('game');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 0;
    for (let i = 0; i < data.length; ++i) hash = (Math.imul(hash, 31) + data[i]) | 0;
    return hash;
  });
}

// The parts of the screen the picture does not cover are no plain bars: each carries on the
// felt (a felt that varies from pixel to pixel, as cloth does) and meets the picture's edge in
// its colour; above a board, the banner's band reaches the top edge. Read off the page's pixels:
// the strip of the bar along the picture against the picture's own edge strip.
async function barsCarryOnThePicture(what, beside, bannerAbove = false) {
  const found = await page.evaluate((beside) => {
    const mean = (canvas, x, y, w, h) => {
      const data = canvas.getContext('2d').getImageData(x, y, w, h).data;
      const sum = [0, 0, 0];
      const squares = [0, 0, 0];
      for (let i = 0; i < data.length; i += 4) {
        for (let c = 0; c < 3; ++c) {
          sum[c] += data[i + c];
          squares[c] += data[i + c] * data[i + c];
        }
      }
      const n = data.length / 4;
      const m = sum.map((v) => v / n);
      return { mean: m, spread: Math.sqrt(squares[1] / n - m[1] * m[1]) };
    };
    const game = document.getElementById('game');
    const bars = ['bar-before', 'bar-after'].map((id) => document.getElementById(id));
    const shown = bars.map((bar) => getComputedStyle(bar).display !== 'none');
    const strip = 6;  // device pixels along each seam
    const [before, after] = bars;
    if (beside) {
      return {
        shown,
        bars: [mean(before, before.width - strip, 0, strip, before.height), mean(after, 0, 0, strip, after.height)],
        edges: [mean(game, 0, 0, strip, game.height), mean(game, game.width - strip, 0, strip, game.height)],
      };
    }
    return {
      shown,
      bars: [mean(before, 0, before.height - strip, before.width, strip), mean(after, 0, 0, after.width, strip)],
      edges: [mean(game, 0, 0, game.width, strip), mean(game, 0, game.height - strip, game.width, strip)],
    };
  }, beside);
  assert.deepEqual(found.shown, [true, true], `${what}: both bars are painted`);
  for (const side of [0, 1]) {
    const bar = found.bars[side];
    const edge = found.edges[side];
    assert.ok(distance(bar.mean, edge.mean) < 12,
      `${what}: bar ${side} (${bar.mean.map(Math.round)}) meets the picture's edge (${edge.mean.map(Math.round)})`);
    const banner = bannerAbove && side === 0;
    if (!banner) assert.ok(bar.spread > 0.8, `${what}: bar ${side} is felt, not a plain colour (spread ${bar.spread})`);
  }
}

async function expectLook(point, look, what) {
  const colour = await phone.colour(point);
  assert.ok(look(colour), `${what}: (${colour}) at (${point.x}, ${point.y})`);
}

// The same, for a peg that the rules have moved already and the picture shows hopping into its
// hole for a few frames (under 200 ms): looked at frame by frame for up to half a second.
async function expectLookSoon(point, look, what) {
  const until = Date.now() + 500;
  let colour = await phone.colour(point);
  while (!look(colour) && Date.now() < until) {
    await phone.frames();
    colour = await phone.colour(point);
  }
  assert.ok(look(colour), `${what}: (${colour}) at (${point.x}, ${point.y})`);
}

// The button's middle, to tap it; it must be there, as high as the layout makes it.
async function dialogButton(button, look) {
  const found = await phone.findDown(button.column, look);
  if (!found || found.height <= 80) await phone.shot(shots, 'failed-no-dialog-button');
  assert.ok(found && found.height > 80, `a dialog button at x = ${button.x}: ${JSON.stringify(found)}`);
  return { x: button.x, y: found.y };
}

async function noDialogButton(button, look) {
  const found = await phone.findDown(button.column, look);
  assert.ok(!found || found.height < 60, `no dialog button at x = ${button.x}: ${JSON.stringify(found)}`);
}

// The jumps of CREST_JUMPS: the first by a drag, the rest by a tap on the peg and one on the
// hole; `look` checks the first jump's effect and the marks of the second.
async function playCrestToOne(emptyHole, look) {
  const [[from, to], ...taps] = CREST_JUMPS;
  await phone.drag(cell(...from), cell(...to));
  if (look) {
    await expectLookSoon(cell(...to), looks.ivory, 'the dragged peg landed');
    await expectLook(cell(1, 3), looks.dark, 'the peg jumped over is gone');
    await expectLook(cell(...from), looks.dark, 'its hole is empty');
  }
  for (const [index, [start, end]] of taps.entries()) {
    await phone.tap(cell(...start));
    if (look && index === 0) {
      await phone.shot(shots, '04-selected');
      assert.ok(distance(await phone.colour(cell(...end)), emptyHole) > 40, 'the target hole is marked');
    }
    await phone.tap(cell(...end));
  }
}

test('the main menu is drawn, sharp, on the whole phone', async (t) => {
  await page.goto(server.url, { waitUntil: 'load' });
  await phone.started();
  const canvas = await page.evaluate(() => {
    const element = document.getElementById('game');
    const box = element.getBoundingClientRect();
    return { width: element.width, height: element.height, cssWidth: box.width, left: box.left };
  });
  // 412 CSS pixels across at 2.625: 1082 device pixels, the canvas painted at that resolution.
  assert.equal(canvas.width, Math.round(412 * 2.625));
  assert.equal(canvas.height, Math.round(1052 * (412 / 592) * 2.625));
  assert.ok(Math.abs(canvas.cssWidth - 412) < 1 && Math.abs(canvas.left) < 1, 'fills the width');
  await mainMenuShows('01-main-menu');
  const stats = await page.evaluate(() => Pegleap.stats);
  assert.ok(stats.firstFrame !== null && stats.paintedFrame > stats.firstFrame,
    `the preview comes first, the menu in full after it (${JSON.stringify(stats)})`);
  await paintedInFull('the main menu');
  await barsCarryOnThePicture('the main menu', false);
  assert.equal(await page.evaluate(() => Pegleap.audio.state), 'none', 'no sound before a touch');
  // The first visit is over when the service worker holds the site.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  await phone.idle();
  firstVisitBytes = server.counts.bytes;
  t.diagnostic(`a first visit took ${firstVisitBytes} bytes`);
  assert.ok(firstVisitBytes < 600 * 1024, `a first visit takes ${firstVisitBytes} bytes`);
});

test('the first touch starts the sound; Play opens the first page', async () => {
  await phone.tap(PLAY);
  await phone.shot(shots, '02-choose-board');
  await page.waitForFunction(() => Pegleap.audio.soundsReady === 3, { timeout: 10000 });
  const audio = await page.evaluate(() => ({ state: Pegleap.audio.state, by: Pegleap.audio.unlockedBy }));
  assert.deepEqual(audio, { state: 'running', by: 'pointerdown' }, 'the sound starts from the touch');
  // A hidden page is silent; shown again, it plays on.
  const setVisibility = (state) => page.evaluate((state) => {
    Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  await setVisibility('hidden');
  await page.waitForFunction(() => Pegleap.audio.state === 'suspended', { timeout: 5000 });
  await setVisibility('visible');
  await page.waitForFunction(() => Pegleap.audio.state === 'running', { timeout: 5000 });
  assert.ok(!looks.orange(await phone.colour(BESIDE(PLAY, -110))), 'the menu is gone');
  seen.noMedal = await phone.colour(CREST_MEDAL);
});

test('RCrest is played to one peg by one drag and taps', async () => {
  await phone.tap(CREST_CARD);
  await phone.shot(shots, '03-board');
  await expectLook(cell(3, 3), looks.ivory, 'a peg in the middle');
  await expectLook(cell(3, 0), looks.dark, 'an empty hole at the top');
  const emptyHole = await phone.colour(cell(0, 3));
  await barsCarryOnThePicture('the board, the banner above', false, true);

  await playCrestToOne(emptyHole, true);
  // Colours first: a screenshot takes long enough for the end check to come.
  await expectLookSoon(cell(6, 3), looks.ivory, 'the last peg');
  await expectLook(cell(3, 3), looks.dark, 'the middle is empty');
  await phone.shot(shots, '05-one-peg-left');
});

test('the message shows, and OK closes it', async () => {
  // The end check runs a second after the last release.
  await phone.idle();
  const ok = await dialogButton(OK, looks.orange);
  await phone.shot(shots, '06-message');
  await phone.tap(ok);
  await phone.idle();  // the result is saved before the game goes on
  await noDialogButton(OK, looks.orange);
  await phone.shot(shots, '07-after-game');
  seen.afterGame = await phone.colour(BESIDE(GO_CHOOSE_BOARD, -150));
});

test('the browser\'s back asks on the board; back again answers no, Yes leaves', async () => {
  await page.goBack();
  await phone.idle();
  await dialogButton(YES, looks.orange);
  await dialogButton(NO, looks.teal);
  await phone.shot(shots, '08-question');

  await page.goBack();  // the back key on a question is no
  await phone.idle();
  await noDialogButton(NO, looks.teal);
  assert.ok(distance(await phone.colour(BESIDE(GO_CHOOSE_BOARD, -150)), seen.afterGame) < 8,
    'still the same board');
  await phone.shot(shots, '09-answered-no');

  await page.goBack();
  await phone.idle();
  await phone.tap(await dialogButton(YES, looks.orange));
  await phone.idle();
  await mainMenuShows('10-answered-yes');
});

test('the card of RCrest shows its medal, and still after a reload', async () => {
  await phone.tap(PLAY);
  await phone.shot(shots, '11-medal');
  seen.medal = await phone.colour(CREST_MEDAL);
  assert.ok(distance(seen.medal, seen.noMedal) > 60, `a medal (${seen.medal}, was ${seen.noMedal})`);

  await page.reload({ waitUntil: 'load' });
  await phone.started();
  await phone.tap(PLAY);
  await phone.shot(shots, '12-medal-after-reload');
  assert.ok(distance(await phone.colour(CREST_MEDAL), seen.medal) < 8, 'the same medal');
});

test('with no network, a reload still starts the game', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  await page.setOfflineMode(true);
  try {
    await page.reload({ waitUntil: 'load' });
    await phone.started();
    await mainMenuShows('13-offline');
    assert.equal(await page.evaluate(() => navigator.onLine), false);
  } finally {
    await page.setOfflineMode(false);
  }
});

test('the sound switch puts the audio to sleep, and wakes it again', async () => {
  await phone.tap(SOUND);
  await page.waitForFunction(() => Pegleap.audio.state === 'suspended', { timeout: 5000 });
  await phone.tap(SOUND);
  await page.waitForFunction(() => Pegleap.audio.state === 'running', { timeout: 5000 });
  await phone.idle();
});

test('back on the main menu asks to quit; yes ends the game, which can start again', async () => {
  await page.goBack();
  await phone.idle();
  await dialogButton(YES, looks.orange);
  // Backspace and Escape are the back key too: no to the question, then the question again.
  await page.keyboard.press('Backspace');
  await phone.idle();
  await noDialogButton(NO, looks.teal);
  await mainMenuShows('14-answered-no-by-backspace');
  await page.keyboard.press('Escape');
  await phone.idle();
  await phone.tap(await dialogButton(YES, looks.orange));
  await phone.idle();
  const ended = await page.evaluate(() => ({
    text: document.getElementById('ended').innerText,
    shown: getComputedStyle(document.getElementById('ended')).display !== 'none',
  }));
  await phone.shot(shots, '15-ended');
  assert.ok(ended.shown && /has ended/.test(ended.text), 'the plain page says the game has ended');
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.tap('#again')]);
  await phone.started();
  await mainMenuShows('16-started-again');
});

test('a phone turned sideways asks to be turned upright, and plays on when it is', async () => {
  await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
  await phone.idle();
  const sideways = await page.evaluate(() => ({
    turn: getComputedStyle(document.getElementById('turn')).display,
    text: document.getElementById('turn').innerText,
    stage: getComputedStyle(document.getElementById('stage')).visibility,
  }));
  await phone.shot(shots, '17-landscape');
  assert.equal(sideways.turn, 'flex', 'the notice shows');
  assert.match(sideways.text, /Turn your phone upright/);
  assert.equal(sideways.stage, 'hidden', 'no strip of a game too small to play');
  await page.setViewport(PHONE);
  await phone.idle();
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'none');
  await mainMenuShows('18-upright-again');
  await paintedInFull('the main menu after the turns');
  await phone.tap(PLAY);  // the game plays on where it was
  await phone.idle();
  assert.ok(!looks.orange(await phone.colour(BESIDE(PLAY, -110))), 'the tap opened the first page');
  await page.goBack();  // back to the main menu for the tests after this one
  await phone.idle();
});

test('in a computer\'s wide window the picture stands upright in the middle, the felt beside it', async () => {
  await page.setViewport({ width: 915, height: 412, deviceScaleFactor: 2.625 });
  await phone.idle();
  const box = await page.evaluate(() => {
    const element = document.getElementById('game');
    const rect = element.getBoundingClientRect();
    return { width: element.width, height: element.height, left: rect.left, cssHeight: rect.height };
  });
  // 412 CSS pixels high now: the whole height, and centred across the 915 pixels of width.
  assert.equal(box.height, Math.round(1052 * (412 / 1052) * 2.625));
  assert.ok(Math.abs(box.cssHeight - 412) < 1, `the whole height (${box.cssHeight})`);
  assert.ok(Math.abs(box.left - (915 - box.width / 2.625) / 2) < 1, `centred (${box.left})`);
  await mainMenuShows('19-wide-window');
  await barsCarryOnThePicture('a wide window', true);
  await page.setViewport(PHONE);
  await phone.idle();
});

test('a save that fails is told, and nothing is kept', async () => {
  // A fresh start with no result kept, and a store whose every write fails.
  await page.evaluate(() => new Promise((done) => {
    const request = indexedDB.open('pegleap');
    request.onsuccess = () => {
      const transaction = request.result.transaction('files', 'readwrite');
      transaction.objectStore('files').delete('game.ini');
      transaction.oncomplete = () => { request.result.close(); done(); };
    };
  }));
  await page.reload({ waitUntil: 'load' });
  await phone.started();
  await page.evaluate(() => {
    // As when the disk is full: the transaction ends without its write.
    IDBObjectStore.prototype.put = function () {
      this.transaction.abort();
    };
  });
  await phone.tap(PLAY);
  await phone.tap(CREST_CARD);
  await playCrestToOne(null, false);
  await phone.idle();
  await phone.tap(await dialogButton(OK, looks.orange));  // the game's message
  await phone.idle();
  await phone.shot(shots, '19-not-saved');
  await phone.tap(await dialogButton(OK, looks.orange));  // the save's failure, told
  await phone.idle();
  await noDialogButton(OK, looks.orange);

  await page.reload({ waitUntil: 'load' });
  await phone.started();
  await phone.tap(PLAY);
  assert.ok(distance(await phone.colour(CREST_MEDAL), seen.noMedal) < 8, 'no medal was kept');
});

// The records that IndexedDB holds, each as its name and its text's length (-1: not text).
function storedRecords() {
  return page.evaluate(() => new Promise((done) => {
    const request = indexedDB.open('pegleap');
    request.onsuccess = () => {
      const records = {};
      const cursor = request.result.transaction('files').objectStore('files').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          request.result.close();
          done(records);
          return;
        }
        records[at.key] = typeof at.value === 'string' ? at.value.length : -1;
        at.continue();
      };
    };
  }));
}

test('a record too large to be game.ini is not read; it is set aside, and a new one keeps the result', async () => {
  // A result the game would read, and a comment of 3 MB: more than any file the game reads.
  const planted = await page.evaluate(() => new Promise((done) => {
    const text = `[board_settings]\nRCrest=1\n;${'x'.repeat(3 * 1024 * 1024)}\n`;
    const request = indexedDB.open('pegleap');
    request.onsuccess = () => {
      const transaction = request.result.transaction('files', 'readwrite');
      transaction.objectStore('files').put(text, 'game.ini');
      transaction.oncomplete = () => { request.result.close(); done(text.length); };
    };
  }));
  await page.reload({ waitUntil: 'load' });
  await phone.started();
  await phone.tap(PLAY);
  assert.ok(distance(await phone.colour(CREST_MEDAL), seen.noMedal) < 8, 'nothing of it was read');
  await phone.tap(CREST_CARD);
  await playCrestToOne(null, false);
  await phone.idle();
  await phone.tap(await dialogButton(OK, looks.orange));  // the game's message
  await phone.idle();
  await phone.shot(shots, '20-too-large-set-aside');
  await phone.tap(await dialogButton(OK, looks.orange));  // told once: it was set aside
  await phone.idle();
  await noDialogButton(OK, looks.orange);
  const records = await storedRecords();
  const aside = Object.keys(records).filter((name) => name.startsWith('game.ini.damaged-'));
  assert.equal(aside.length, 1, `one record set aside: ${JSON.stringify(records)}`);
  assert.equal(records[aside[0]], planted, 'the damaged record is kept as it was');
  assert.ok(records['game.ini'] > 0 && records['game.ini'] < 100, 'a new game.ini holds the result');
  await phone.tap(GO_CHOOSE_BOARD);
  assert.ok(distance(await phone.colour(CREST_MEDAL), seen.medal) < 8, 'and the medal shows');
});

test('on a keyboard, the arrows move a cursor, Space jumps, Ctrl+Z and Ctrl+Y undo and redo', async () => {
  await page.reload({ waitUntil: 'load' });
  await phone.started();
  await phone.tap(PLAY);
  await phone.tap(CREST_CARD);
  const key = async (name, modifier) => {
    if (modifier) await page.keyboard.down(modifier);
    await page.keyboard.press(name);
    if (modifier) await page.keyboard.up(modifier);
    await phone.frames();
  };
  // The first arrow shows the cursor in the middle, (3, 3); one left is the peg at (2, 3).
  await key('ArrowUp');
  await key('ArrowLeft');
  await key('Space');
  await key('ArrowLeft');
  await key('ArrowLeft');
  await key('Space');
  await expectLookSoon(cell(0, 3), looks.ivory, 'the peg jumped to (0, 3)');
  await expectLook(cell(1, 3), looks.dark, 'the peg it jumped over is gone');
  await phone.shot(shots, '21-keyboard-jump');
  await key('z', 'Control');
  await expectLookSoon(cell(1, 3), looks.ivory, 'undone: the jumped peg is back');
  await expectLook(cell(0, 3), looks.dark, 'undone: (0, 3) is empty again');
  await key('y', 'Control');
  await expectLookSoon(cell(0, 3), looks.ivory, 'redone');
  await key('u');
  await expectLookSoon(cell(1, 3), looks.ivory, 'U undoes too');
});

// The board's questions go to the worker, which searches them beside the page's thread, and its
// answers reach the board: once the page has settled after a jump, Hint marks a jump. Where no
// worker can start, the game answers in its own frames, and Hint marks one all the same.
test('the solver answers from the worker, and without a worker in the frames', async () => {
  for (const withWorker of [true, false]) {
    const { page: own, errors: ownErrors } = await phonePage(chromium.browser);
    try {
      if (!withWorker) await own.evaluateOnNewDocument(() => { window.Worker = undefined; });
      const ownPhone = new Phone(own);
      await own.goto(server.url, { waitUntil: 'load' });
      await ownPhone.started();
      await ownPhone.tap(PLAY);
      await ownPhone.tap(CREST_CARD);
      await ownPhone.drag(cell(2, 3), cell(0, 3));
      await ownPhone.idle();  // the board asks for frames until the answer is in
      const before = await canvasDigest(own);
      await own.keyboard.press('h');
      await ownPhone.idle();
      await ownPhone.shot(shots, withWorker ? '22-hint-from-worker' : '23-hint-without-worker');
      assert.notEqual(await canvasDigest(own), before, 'Hint marks a jump');
      const solver = await own.evaluate(() => ({ answers: Pegleap.solver.answers, failed: !!Pegleap.solver.failed }));
      if (withWorker) {
        assert.ok(solver.answers >= 2 && !solver.failed, `the worker answered (${JSON.stringify(solver)})`);
      } else {
        assert.deepEqual(solver, { answers: 0, failed: true }, 'no worker, so the game answered');
      }
      assert.deepEqual(ownErrors, []);
    } finally {
      await own.close();
    }
  }
});

test('the console holds no error', () => {
  assert.deepEqual(errors, []);
});
