// Learning from the solver in the browser: the daily puzzle of a fixed day is the very puzzle the
// native game makes for it, Show me plays on the phone, and the record screen shows a game.
// Screenshots of each are kept with the phone test's.
//   node --test learning_test.mjs   (PEGLEAP_SITE, PEGLEAP_SHOTS as for phone_test.mjs;
//   PEGLEAP_SCENARIO: the native scenario runner, by default found in build/test or build/dev)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { siteAndBrowser, phonePage } from './browser.mjs';
import { cell, CREST_CARD, looks, Phone, PLAY, setClock } from './phone.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PEGLEAP_SITE || join(here, '../../build/web'));
const shots = resolve(process.env.PEGLEAP_SHOTS || join(here, '../../build/web-tests/shots'));
mkdirSync(shots, { recursive: true });

// Where the game puts things (platform/layout.hpp), in logical pixels.
const DAILY = { x: 135, y: 920 };
const RECORD = { x: 365, y: 920 };
const SHOW_ME = { x: 406, y: 955 };
// The day both frontends are asked for: a Monday, at noon so that no time zone moves it.
const DAY = '2027-01-04';
const NOON = Date.UTC(2027, 0, 4, 12);

function scenarioRunner() {
  const candidates = [process.env.PEGLEAP_SCENARIO,
    join(here, '../../build/test/tools/pegleap-scenario'),
    join(here, '../../build/dev/tools/pegleap-scenario')];
  const found = candidates.find((path) => path && existsSync(path));
  if (!found) throw new Error('no native pegleap-scenario: build the game, or set PEGLEAP_SCENARIO');
  return found;
}

// The native game's puzzle for the day: its seven rows, as the scenario runner prints them.
function nativePuzzle(day) {
  const out = execFileSync(scenarioRunner(), ['-'], { input: `date ${day}\ndaily\n`, encoding: 'utf8' });
  const lines = out.split('\n');
  const start = lines.findIndex((line) => line.startsWith('daily '));
  assert.ok(start >= 0, `the runner printed no puzzle:\n${out}`);
  return { heading: lines[start], rows: lines.slice(start + 1, start + 8).map((line) => line.trim()) };
}

let session;
let page;
let errors;
let phone;

before(async () => {
  session = await siteAndBrowser(site);
  ({ page, errors } = await phonePage(session.chromium.browser));
  // The page's clock stands at noon of the day, and runs on from there.
  await setClock(page, NOON);
  phone = new Phone(page);
  await page.goto(session.server.url, { waitUntil: 'load' });
  await phone.started();
});

after(async () => {
  if (session) await session.close();
});

test('the daily puzzle of a fixed day is the one the native game makes for it', async () => {
  const native = nativePuzzle(DAY);
  await phone.tap(DAILY);
  await phone.idle();
  await phone.shot(shots, '20-daily');
  const pegs = [];
  for (let row = 0; row < 7; ++row) {
    let drawn = '';
    for (let column = 0; column < 7; ++column) {
      drawn += looks.ivory(await phone.colour(cell(column, row))) ? 'o' : '.';
    }
    pegs.push(drawn);
  }
  // The browser shows pegs and holes alike as "not a peg": compare the pegs.
  const nativePegs = native.rows.map((row) => row.replace(/-/g, '.'));
  const count = (rows) => rows.join('').split('o').length - 1;
  assert.equal(count(nativePegs), 7, `${native.heading}: a Monday's puzzle has seven pegs`);
  assert.deepEqual(pegs, nativePegs, `${native.heading}: the browser shows another puzzle`);
});

test('Show me plays the best line on the phone, and a tap stops it', async () => {
  await page.goBack();  // the board asks before it is left
  await phone.idle();
  await page.keyboard.press('Enter');
  await phone.idle();
  await phone.tap(PLAY);
  await phone.tap(CREST_CARD);
  await phone.idle();
  const before = [];
  for (let column = 0; column < 7; ++column) before.push(looks.ivory(await phone.colour(cell(column, 3))));
  await phone.tap(SHOW_ME);
  // Two jumps of 0.6 s and the marks of the third.
  await new Promise((done) => setTimeout(done, 1350));
  // Colours first: the line's fourth jump brings a peg back to (3, 1) at 2.1 s.
  assert.ok(looks.dark(await phone.colour(cell(3, 1))), 'the line\'s first jump took the peg at (3, 1)');
  await phone.shot(shots, '21-show-me');
  await phone.tap(cell(3, 6));
  await phone.idle();
  const after = [];
  for (let column = 0; column < 7; ++column) after.push(looks.ivory(await phone.colour(cell(column, 3))));
  assert.deepEqual(after, before, 'stopped, the board is as it was');
  assert.ok(looks.ivory(await phone.colour(cell(3, 1))), 'the peg at (3, 1) is back');
});

test('the record screen shows the totals', async () => {
  await page.goBack();
  await phone.idle();
  await page.keyboard.press('Enter');
  await phone.idle();
  await phone.tap(RECORD);
  await phone.idle();
  await phone.shot(shots, '22-record');
  const title = await phone.findDown(296, looks.ivory);
  assert.ok(title && title.y < 170, `the title at the top: ${JSON.stringify(title)}`);
});

test('the console holds no error', () => {
  assert.deepEqual(errors, []);
});
