// A player's results on a phone's browser, where the system kills the browser at any moment, the
// player keeps two tabs of the game, the host sends old files from caches and the system takes a
// finger away: each result survives, and the game never stays on an old build.
//   node --test durability_test.mjs     (PEGLEAP_SITE: the built site)
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../scripts/serve-web.mjs';
import { launch, PHONE, siteAndBrowser } from './browser.mjs';
import {
  cell, CREST_CARD, CREST_MEDAL, CREST_TO_ONE, distance, GO_CHOOSE_BOARD, looks, Phone, PLAY,
} from './phone.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PEGLEAP_SITE || join(here, '../../build/web'));

const OK_COLUMN = 296 - 90;   // down the OK button, clear of its caption
const YES = { x: 181, column: 181 - 80 };

// RCrest to three pegs, no jump left after it.
const CREST_TO_THREE = [[[3, 4], [3, 6]], [[2, 3], [0, 3]], [[4, 3], [2, 3]], [[3, 1], [3, 3]],
  [[2, 3], [4, 3]], [[5, 3], [3, 3]]];

let running;  // the site's server and the browser
let server;
let chromium;
const folders = [];

before(async () => {
  running = await siteAndBrowser(site);
  ({ server, chromium } = running);
});

after(async () => {
  if (running) await running.close();
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

function scratch(name) {
  const folder = mkdtempSync(join(tmpdir(), `pegleap-${name}-`));
  folders.push(folder);
  return folder;
}

// A tab of the game in `context`, started on the main menu at `url`.
async function openGame(context, url = server.url) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const phone = new Phone(page);
  await page.goto(url, { waitUntil: 'load' });
  await phone.started();
  return phone;
}

async function play(phone, jumps) {
  for (const [from, to] of jumps) {
    await phone.tap(cell(...from));
    await phone.tap(cell(...to));
  }
}

// Waits for the dialog's OK button (orange, more than 80 logical pixels high) and gives its
// middle; the end check runs a second after the last release.
async function okButton(phone) {
  const until = Date.now() + 10000;
  for (;;) {
    await phone.idle();
    const found = await phone.findDown(OK_COLUMN, looks.orange);
    if (found && found.height > 80) return { x: 296, y: found.y };
    assert.ok(Date.now() < until, 'the message came');
  }
}

// game.ini's record in IndexedDB, read through the page; null when there is none.
function storedGameIni(phone) {
  return phone.page.evaluate(() => new Promise((done) => {
    const request = indexedDB.open('pegleap');
    request.onsuccess = () => {
      const database = request.result;
      if (!database.objectStoreNames.contains('files')) {
        database.close();
        done(null);
        return;
      }
      const read = database.transaction('files').objectStore('files').get('game.ini');
      read.onsuccess = () => {
        database.close();
        done(read.result === undefined ? null : read.result);
      };
    };
    request.onerror = () => done(null);
  }));
}

async function crestMedal(phone) {
  await phone.idle();
  return phone.colour(CREST_MEDAL);
}

test('a result is kept when the system kills the browser while its message shows', async () => {
  const profile = scratch('profile');
  let browser = await launch({ profile });
  try {
    let phone = await openGame(browser.browser);
    await phone.tap(PLAY);
    const noMedal = await crestMedal(phone);
    await phone.tap(CREST_CARD);
    await play(phone, CREST_TO_ONE);
    await okButton(phone);  // "Great!!! 1 peg..." waits for its OK
    await browser.kill();

    browser = await launch({ profile });
    phone = await openGame(browser.browser);
    assert.match(String(await storedGameIni(phone)), /RCrest\s*=\s*1/);
    await phone.tap(PLAY);
    assert.ok(distance(await crestMedal(phone), noMedal) > 60, 'RCrest shows its medal');
  } finally {
    await browser.close();
  }
});

test('two tabs: the better result stands, and a page shows the other tab\'s result at once', async () => {
  const context = await chromium.browser.createBrowserContext();
  try {
    // The older tab hears nothing of the others: only its save's transaction can keep it from
    // writing its 3 over the other tab's 1.
    const older = await context.newPage();
    await older.setViewport(PHONE);
    await older.evaluateOnNewDocument(() => { delete window.BroadcastChannel; });
    const olderTab = new Phone(older);
    await older.goto(server.url, { waitUntil: 'load' });
    await olderTab.started();
    await older.evaluate(() => { Pegleap.storage.refresh = () => {}; });  // nor on coming into view
    await olderTab.tap(PLAY);
    await olderTab.tap(CREST_CARD);

    // Only the tab in front gets animation frames, as on a phone: each is brought to the front
    // before it is played or looked at.
    const watching = await openGame(context);
    await watching.tap(PLAY);
    const noMedal = await crestMedal(watching);

    const newer = await openGame(context);
    await newer.tap(PLAY);
    await newer.tap(CREST_CARD);
    await play(newer, CREST_TO_ONE);
    await newer.tap(await okButton(newer));
    await newer.idle();
    assert.match(String(await storedGameIni(newer)), /RCrest\s*=\s*1/);
    // The page open in the third tab shows the new medal without being touched.
    await watching.page.bringToFront();
    const until = Date.now() + 5000;
    let medal = await crestMedal(watching);
    while (distance(medal, noMedal) <= 60 && Date.now() < until) medal = await crestMedal(watching);
    assert.ok(distance(medal, noMedal) > 60, `the watching page shows the medal (${medal}, was ${noMedal})`);

    await older.bringToFront();
    await play(olderTab, CREST_TO_THREE);
    await olderTab.tap(await okButton(olderTab));  // "Not bad dude! You just left 3 pegs..."
    await olderTab.idle();
    const stored = String(await storedGameIni(olderTab));
    assert.match(stored, /RCrest\s*=\s*1/, `the better result stands: ${stored}`);
    await olderTab.tap(GO_CHOOSE_BOARD);
    assert.ok(distance(await crestMedal(olderTab), medal) < 8, 'the older tab shows the stored medal');
  } finally {
    await context.close();
  }
});

// A copy of the site as a later build would be: another page, another version of the worker.
function laterBuild(folder) {
  cpSync(site, folder, { recursive: true });
  const index = join(folder, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="pegleap-build" content="later">'));
  const worker = join(folder, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = 'pegleap-([0-9a-f]+)'/, "const VERSION = 'pegleap-$1later'"));
}

test('a new build from a host that caches for ten minutes runs within three reloads, results kept', async () => {
  const first = scratch('first-build');
  const later = scratch('later-build');
  cpSync(site, first, { recursive: true });
  laterBuild(later);
  const host = await startServer({ mounts: [['/', first]], cacheControl: 'max-age=600' });
  const context = await chromium.browser.createBrowserContext();
  try {
    const phone = await openGame(context, host.url);
    const { page } = phone;
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    await page.reload({ waitUntil: 'load' });  // now served by the worker
    await phone.started();
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker serves the site');
    await phone.tap(PLAY);
    const noMedal = await crestMedal(phone);
    await page.evaluate(() => new Promise((done) => {
      const request = indexedDB.open('pegleap');
      request.onsuccess = () => {
        const transaction = request.result.transaction('files', 'readwrite');
        transaction.objectStore('files').put('[board_settings]\nRCrest = 1\n', 'game.ini');
        transaction.oncomplete = () => { request.result.close(); done(); };
      };
    }));

    // The art of an older module, which the new build's service worker deletes.
    await page.evaluate(() => caches.open('pegleap-art-0000000000000000').then(() => undefined));
    host.remount([['/', later]]);
    const build = () => page.evaluate(() => document.querySelector('meta[name="pegleap-build"]')?.content || 'first');
    // The page looks for a new build at each launch; a player's next reload comes once the new
    // worker has fetched it (on a busy machine that may take longer than a reload does).
    const updateSettles = () => page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update().catch(() => undefined);
      while (registration.installing || registration.waiting) await new Promise((done) => setTimeout(done, 50));
    });
    let reloads = 0;
    while ((await build()) !== 'later' && reloads < 3) {
      await updateSettles();
      await page.reload({ waitUntil: 'load' });
      await phone.started();
      ++reloads;
    }
    assert.equal(await build(), 'later', 'the later build runs after three reloads');
    await phone.tap(PLAY);
    assert.ok(distance(await crestMedal(phone), noMedal) > 60, 'the result kept before the update shows');
    const { names, art } = await page.evaluate(async () => ({ names: await caches.keys(), art: Pegleap.keptArt.cache }));
    const builds = names.filter((name) => name !== art);
    assert.equal(builds.length, 1, `one build kept for offline play: ${names}`);
    // The later build's module is the first's: the art kept for it stays, under that name alone.
    assert.ok(names.every((name) => name === art || !name.startsWith('pegleap-art-')), `no other art: ${names}`);
  } finally {
    await context.close();
    await host.close();
  }
});

test('a drag that the system cancels lets the peg glide back, and nothing stays held', async () => {
  const context = await chromium.browser.createBrowserContext();
  try {
    const phone = await openGame(context);
    await phone.tap(PLAY);
    await phone.tap(CREST_CARD);
    const { page } = phone;
    const session = await page.createCDPSession();
    const touch = async (type, point) => {
      const at = point ? await phone.css(point) : null;
      await session.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [{ x: at.x, y: at.y }] : [] });
    };
    await touch('touchStart', cell(2, 3));
    for (const step of [0.25, 0.5, 0.75, 1]) {
      await touch('touchMove', { x: cell(2, 3).x, y: cell(2, 3).y - 144 * step });
    }
    await phone.frames();
    assert.ok(looks.ivory(await phone.colour(cell(2, 1))), 'the peg is under the finger');
    await touch('touchCancel');
    await phone.idle();
    assert.ok(looks.ivory(await phone.colour(cell(2, 3))), 'the peg is back in its hole');
    assert.ok(looks.dark(await phone.colour(cell(2, 1))), 'nothing floats where the finger was');
    // The next touch plays as ever: the jump the peg could make.
    await phone.tap(cell(2, 3));
    await phone.tap(cell(0, 3));
    await phone.idle();
    assert.ok(looks.ivory(await phone.colour(cell(0, 3))), 'the jump after it was made');
  } finally {
    await context.close();
  }
});

test('the first jump plays out while the record of games is still being saved', async () => {
  const context = await chromium.browser.createBrowserContext();
  try {
    const phone = await openGame(context);
    const { page } = phone;
    // A browser slow to make the record of games durable: its save waits until the test lets it.
    await page.evaluate(() => {
      const save = Pegleap.storage.save.bind(Pegleap.storage);
      window.heldSaves = [];
      Pegleap.storage.save = (fileName) => {
        if (fileName === 'record.ini') window.heldSaves.push(() => save(fileName));
        else save(fileName);
      };
    });
    await phone.tap(PLAY);
    await phone.tap(CREST_CARD);
    await phone.tap(cell(2, 3));
    await phone.tap(cell(0, 3));
    // The hop plays out: the peg has left its hole and stands in the one it jumped to, and the
    // peg jumped over is gone.
    const hopped = async () => looks.ivory(await phone.colour(cell(0, 3))) &&
      looks.dark(await phone.colour(cell(1, 3))) && looks.dark(await phone.colour(cell(2, 3)));
    let landed = false;
    for (let frame = 0; frame < 120 && !landed; ++frame) {
      await phone.frames();
      landed = await hopped();
    }
    assert.equal(await page.evaluate(() => window.heldSaves.length), 1, 'the record\'s save waits');
    assert.ok(landed, 'the jump plays out while the record is being saved');
    await page.evaluate(() => window.heldSaves.forEach((letItGo) => letItGo()));
    await phone.idle();
    assert.equal(await page.evaluate(() => Pegleap.storage.pending), 0, 'the record is saved after all');
  } finally {
    await context.close();
  }
});

test('the back key on the page that says the game has ended leaves the game', async () => {
  const context = await chromium.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(PHONE);
    await page.goto('about:blank');
    const phone = new Phone(page);
    await page.goto(server.url, { waitUntil: 'load' });
    await phone.started();
    await page.goBack();  // the back key on the main menu asks to quit
    await phone.idle();
    const yes = await phone.findDown(YES.column, looks.orange);
    assert.ok(yes && yes.height > 80, 'the question is asked');
    await phone.tap({ x: YES.x, y: yes.y });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('ended')).display !== 'none');
    await page.goBack();
    assert.equal(page.url(), 'about:blank', 'the back key left the game');
  } finally {
    await context.close();
  }
});

test('a database of the same name without the game\'s store is upgraded, and the game plays', async () => {
  const context = await chromium.browser.createBrowserContext();
  try {
    const phone = await openGame(context);
    await phone.page.evaluate(() => new Promise((done) => {
      const removal = indexedDB.deleteDatabase('pegleap');
      removal.onsuccess = () => {
        const request = indexedDB.open('pegleap', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('something-else');
        request.onsuccess = () => { request.result.close(); done(); };
      };
    }));
    await phone.page.reload({ waitUntil: 'load' });
    await phone.started();
    const state = await phone.page.evaluate(() => ({
      failed: getComputedStyle(document.getElementById('failed')).display !== 'none',
      storage: Pegleap.storage.available,
    }));
    assert.deepEqual(state, { failed: false, storage: true });
    await phone.tap(PLAY);
    await phone.tap(CREST_CARD);
    await play(phone, CREST_TO_ONE);
    await phone.tap(await okButton(phone));
    await phone.idle();
    assert.match(String(await storedGameIni(phone)), /RCrest\s*=\s*1/);
  } finally {
    await context.close();
  }
});
