// The game for every player on a phone: what a screen reader is told, the system's "reduce
// motion", and what a phone that vibrates lets the player feel.
//   node --test access_test.mjs     (PEGLEAP_SITE: the built site)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { PHONE, siteAndBrowser } from './browser.mjs';
import { cell, CREST_CARD, CREST_TO_ONE, looks, Phone, PLAY, SOUND } from './phone.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PEGLEAP_SITE || join(here, '../../build/web'));
const shots = resolve(process.env.PEGLEAP_SHOTS || join(here, '../../build/web-tests/shots'));
mkdirSync(shots, { recursive: true });


let running;  // the site's server and the browser
let server;
let chromium;

before(async () => {
  running = await siteAndBrowser(site);
  ({ server, chromium } = running);
});

after(async () => {
  if (running) await running.close();
});

// A fresh phone on the main menu, with every vibration the page asks for counted.
async function openGame(setUp = async () => {}) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
    // Everything the live region said, in turn, as a screen reader queues it.
    window.said = [];
    document.addEventListener('DOMContentLoaded', () => {
      const region = document.getElementById('spoken');
      new MutationObserver(() => window.said.push(region.textContent))
        .observe(region, { childList: true, characterData: true, subtree: true });
    });
  });
  await setUp(page);
  const phone = new Phone(page);
  await page.goto(server.url, { waitUntil: 'load' });
  await phone.started();
  return { context, page, phone };
}

// What the live region said since the last call.
const spoken = (page) => page.evaluate(() => window.said.splice(0).join(' | '));

test('a screen reader hears the screen, then what each move changed, and the result', async () => {
  const { context, page, phone } = await openGame();
  try {
    const canvas = await page.evaluate(() => {
      const element = document.getElementById('game');
      return { label: element.getAttribute('aria-label'), live: document.getElementById('spoken').getAttribute('aria-live') };
    });
    assert.ok(canvas.label && /Pegleap/.test(canvas.label), 'the canvas has a label');
    assert.equal(canvas.live, 'polite');
    assert.match(await spoken(page), /Play.*Info.*Exit/);
    await phone.tap(PLAY);
    assert.match(await spoken(page), /Choose a board.*Cross/);
    await phone.tap(CREST_CARD);
    assert.match(await spoken(page), /Cross.*Pegs left: 9/);
    await phone.tap(cell(2, 3));
    await phone.tap(cell(0, 3));
    await phone.idle();
    const afterJump = await spoken(page);
    assert.match(afterJump, /Pegs left: 8/);
    assert.doesNotMatch(afterJump, /Choose a board/, 'only what changed');
    for (const [from, to] of CREST_TO_ONE.slice(1)) {
      await phone.tap(cell(...from));
      await phone.tap(cell(...to));
    }
    await page.waitForFunction(() => window.said.some((words) => /Great!!! 1 peg/.test(words)),
      { timeout: 10000 });
  } finally {
    await context.close();
  }
});

test('a phone that vibrates gives a tap on each jump and a pattern on the result; none with the sound off', async () => {
  const { context, page, phone } = await openGame();
  try {
    await phone.tap(PLAY);
    await phone.tap(CREST_CARD);
    for (const [from, to] of CREST_TO_ONE) {
      await phone.tap(cell(...from));
      await phone.tap(cell(...to));
    }
    await page.waitForFunction(() => window.vibrations.some(Array.isArray), { timeout: 10000 });
    const felt = await page.evaluate(() => window.vibrations);
    assert.equal(felt.filter((pattern) => typeof pattern === 'number').length, 8, `a tap a jump: ${JSON.stringify(felt)}`);
    assert.equal(felt.filter(Array.isArray).length, 1, 'one pattern for the result');

    // The sound switched off: nothing more is felt.
    await page.goBack();
    await phone.idle();
    await page.keyboard.press('Enter');  // yes: to the main menu
    await phone.idle();
    await phone.tap(SOUND);
    await phone.tap(PLAY);
    await phone.tap(CREST_CARD);
    await page.evaluate(() => { window.vibrations = []; });
    await phone.tap(cell(2, 3));
    await phone.tap(cell(0, 3));
    await phone.idle();
    assert.deepEqual(await page.evaluate(() => window.vibrations), []);
  } finally {
    await context.close();
  }
});

test('with "reduce motion" a jump shows its end at once', async () => {
  // The jump is made by pointer events dispatched in the page, and the landing hole is looked
  // at in the first animation frame after it: a frame runs at most four of the game's frames,
  // and a hop takes ten, so a peg that is animated is still on its way there.
  const landed = async ({ page, phone }) => {
    await phone.tap(PLAY);
    await phone.tap(CREST_CARD);
    const [from, to] = [await phone.css(cell(2, 3)), await phone.css(cell(0, 3))];
    const landing = cell(0, 3);
    return page.evaluate((from, to, landing) => {
      const canvas = document.getElementById('game');
      const send = (type, at) => canvas.dispatchEvent(new PointerEvent(type, {
        clientX: at.x, clientY: at.y, pointerId: 7, pointerType: 'touch', isPrimary: true,
        bubbles: true, cancelable: true,
      }));
      for (const at of [from, to]) {
        send('pointerdown', at);
        send('pointerup', at);
      }
      return new Promise((done) => requestAnimationFrame(() => {
        const scale = canvas.width / 592;
        const [r, g, b] = canvas.getContext('2d')
          .getImageData(Math.floor(landing.x * scale), Math.floor(landing.y * scale), 1, 1).data;
        done(r > 200 && g > 190 && b > 160);  // the peg's ivory
      }));
    }, from, to, landing);
  };
  const reduced = await openGame((page) => page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]));
  const plain = await openGame();
  try {
    assert.equal(await landed(reduced), true, 'with reduced motion the peg stands in its hole at once');
    assert.equal(await landed(plain), false, 'without it the peg is still on its way');
  } finally {
    await reduced.context.close();
    await plain.context.close();
  }
});

// The phones of several shapes (and one held sideways), each read by its pixels: no plain bar at
// any edge, nothing of the back arrow over the pages' title, and Hint greyed after a game.
test('on phones of every shape: no plain bar, the back arrow clear of the title, Hint greyed after the end', async () => {
  const shapes = [{ width: 412, height: 915 }, { width: 390, height: 844 }, { width: 360, height: 640 }];
  for (const shape of shapes) {
    const what = `${shape.width} x ${shape.height}`;
    const context = await chromium.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setViewport({ ...PHONE, ...shape });
      const phone = new Phone(page);
      await page.goto(server.url, { waitUntil: 'load' });
      await phone.started();
      await page.screenshot({ path: join(shots, `shape-${shape.width}x${shape.height}-menu.png`) });
      const bars = await page.evaluate(() => ['bar-before', 'bar-after'].map((id) => {
        const bar = document.getElementById(id);
        if (getComputedStyle(bar).display === 'none') return null;
        const data = bar.getContext('2d').getImageData(0, 0, bar.width, bar.height).data;
        const colours = new Set();
        for (let i = 0; i < data.length; i += 4 * 7) colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
        return colours.size;
      }));
      const picture = await page.evaluate(() => {
        const box = document.getElementById('game').getBoundingClientRect();
        return { width: box.width, height: box.height };
      });
      const covered = Math.abs(picture.height - shape.height) < 1 && Math.abs(picture.width - shape.width) < 1;
      for (const [side, colours] of bars.entries()) {
        if (colours === null) assert.ok(covered, `${what}: bar ${side} is missing (the picture ${JSON.stringify(picture)})`);
        else assert.ok(colours > 10, `${what}: bar ${side} is a plain colour (${colours} colours)`);
      }
      // Beside and below the back arrow the page shows the bare felt, as the main menu (which has
      // no title band there) does at the same points: the title's band begins right of the arrow.
      const besideArrow = [{ x: 8, y: 100 }, { x: 90, y: 100 }, { x: 90, y: 60 }];
      const felt = [];
      for (const point of besideArrow) felt.push(await phone.colour(point));
      await phone.tap(PLAY);
      await phone.idle();
      await page.screenshot({ path: join(shots, `shape-${shape.width}x${shape.height}-page.png`) });
      for (const [i, point] of besideArrow.entries()) {
        const there = await phone.colour(point);
        assert.ok(Math.hypot(...there.map((c, k) => c - felt[i][k])) < 10,
          `${what}: at (${point.x}, ${point.y}) by the back arrow ${there}, the bare felt ${felt[i]}`);
      }
      await phone.tap(CREST_CARD);
      await phone.idle();  // the board's art may be read back from its file first
      const HINT = { x: 262, y: 955 };  // the pill's face right of its caption
      assert.ok(looks.blue(await phone.colour(HINT)), `${what}: Hint is lit while the game is on`);
      for (const [from, to] of CREST_TO_ONE) {
        await phone.tap(cell(...from));
        await phone.tap(cell(...to));
      }
      await page.waitForFunction(() => window.Pegleap && Pegleap.module._pegleap_dialog_open() === 1, { timeout: 10000 });
      await page.keyboard.press('Enter');  // OK
      await phone.idle();
      await page.screenshot({ path: join(shots, `shape-${shape.width}x${shape.height}-ended.png`) });
      assert.ok(!looks.blue(await phone.colour(HINT)), `${what}: Hint is greyed after the end`);
    } finally {
      await context.close();
    }
  }
});
