// The web game on a mid-range phone, beside the bare page (bench/web/bare.html) in the same run:
// headless Chromium emulating a 412 x 915 phone at a pixel ratio of 2.625, its processor slowed
// 1, 4 and 6 times by CDP, a fresh browser context for every visit, the pages taking turns,
// the median of the runs. A visit launches the game, lets the player look at the menu for a
// moment, then taps through a first visit of every kind of screen, drags a peg and asks the
// board's question, and is launched once more in the same context, as a player comes back; the
// bare page is launched and tapped likewise. Once at each rate, each build also makes the full
// tour: a first launch that opens the info screen and every one of the 24 boards from the menu,
// each left by its question's Yes.
//   node bench/web/phone.mjs [--site DIR] [--vs DIR] [--runs N] [--rates 1,4,6] [--json FILE] [--gate]
//     --site  the built site (build/web)
//     --vs    another build measured in the same run, for a before and after (build/web-base)
//     --gate  fails (exit 1) only on what no load of the machine explains: a tap whose screen
//             never came, or a main-thread task of the site's over a second at 1x
// Prints one table per build: every figure with its ratio to the bare page's. The memory is read
// as it stands and again once the page's garbage is collected (CDP's HeapProfiler), which is what
// the page holds; and once more after the tour, with the music playing. CDP's throttling
// slows only the page's thread: what the painting worker does is printed as its own time, which
// a phone's slower cores would stretch as much as the page's.
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../scripts/serve-web.mjs';
import { launch, PHONE } from '../../tests/web/browser.mjs';
import { cell, looks, Phone, PLAY } from '../../tests/web/phone.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');

function options(argv) {
  const given = { site: join(root, 'build/web'), vs: null, runs: 3, rates: [1, 4, 6], json: null, gate: false };
  for (let i = 0; i < argv.length; ++i) {
    const value = argv[i + 1];
    const need = () => {
      if (value === undefined) throw new Error(`${argv[i]} needs a value`);
      ++i;
      return value;
    };
    if (argv[i] === '--site') given.site = resolve(need());
    else if (argv[i] === '--vs') given.vs = resolve(need());
    else if (argv[i] === '--runs') given.runs = Number(need());
    else if (argv[i] === '--rates') given.rates = need().split(',').map(Number);
    else if (argv[i] === '--json') given.json = resolve(need());
    else if (argv[i] === '--gate') given.gate = true;
    else throw new Error(`unknown option ${argv[i]}; see the head of bench/web/phone.mjs`);
  }
  if (!(given.runs >= 1) || given.rates.some((rate) => !(rate >= 1))) {
    throw new Error('--runs and every --rates must be 1 or more');
  }
  for (const site of [given.site, given.vs].filter(Boolean)) readFileSync(join(site, 'index.html'));
  return given;
}

// The screens of the tour, each a tap at a logical point; `first` marks a screen never shown
// before in the visit.
const RIGHT_ARROW = { x: 396, y: 980 };
const PAGE_TWO_CARD = { x: 106, y: 250 };  // page 2, row 0, column 0
const BOARD_BACK = { x: 50, y: 142 };
const TOUR = [
  { name: 'menu -> page 1', at: PLAY },
  { name: 'page 1 -> page 2', at: RIGHT_ARROW },
  { name: 'page 2 -> board', at: PAGE_TWO_CARD },
  { name: 'board -> question', at: BOARD_BACK },
];
// The full tour: the info screen, then each of the 24 boards opened from the menu (by the first
// page, or the second) and left by its question's Yes, which leads to the menu.
const INFO = { x: 296, y: 660 };
const SCREEN_BACK = { x: 50, y: 50 };
const YES_COLUMN = 181 - 80;  // the question's Yes, found down this column
const card = (column, row) => ({ x: 106 + 190 * column, y: 250 + 190 * row });
function fullTourSteps() {
  const steps = [{ name: 'menu -> info', at: INFO }, { name: 'info -> menu', at: SCREEN_BACK }];
  for (let board = 0; board < 24; ++board) {
    const onPage = board % 12;
    steps.push({ name: 'menu -> page 1', at: PLAY });
    if (board >= 12) steps.push({ name: 'page 1 -> page 2', at: RIGHT_ARROW });
    steps.push({ name: `page -> board ${board + 1}`, at: card(onPage % 3, Math.floor(onPage / 3)) });
    steps.push({ name: 'board -> question', at: BOARD_BACK });
    steps.push({ name: 'question -> menu', at: 'yes' });
  }
  return steps;
}
const LOOK_AT_MENU_MS = 1500;  // the player reads the menu before the first tap
const DRAG_MS = 1500;

// In the game's page before its scripts: every long task, and the moment a tap's new screen is
// painted in full (the first paint after the tap whose words for a screen reader changed, and
// which is no preview, and the frame after it, which begins once that paint is on the screen).
// The game answers a button's press, so the clock starts at the press.
function watchGame() {
  window.benchTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.benchTasks.push([entry.startTime, entry.duration]);
  }).observe({ type: 'longtask', buffered: true });
  window.benchTap = { at: null, shown: null, presented: null, changed: false, painted: false, preview: false };
  addEventListener('pointerdown', () => {
    window.benchTap = { at: performance.now(), shown: null, presented: null, changed: false, painted: false, preview: false };
  }, { capture: true });
  window.benchWrap = () => {
    const module = window.Pegleap.module;
    const canvas = window.Pegleap.canvas;
    const previewBit = window.Pegleap.constants.tick.preview;
    let draws = 0;
    for (const name of ['drawImage', 'drawText', 'fillRect']) {
      const original = canvas[name];
      canvas[name] = (...args) => { ++draws; return original(...args); };
    }
    const shownNow = () => {
      const tap = window.benchTap;
      if (tap.at !== null && tap.shown === null && tap.changed && tap.painted && !tap.preview) {
        tap.shown = performance.now();
        requestAnimationFrame(() => { tap.presented = performance.now(); });
      }
    };
    const tick = module._pegleap_tick;
    module._pegleap_tick = (now) => {
      draws = 0;
      const result = tick(now);
      if (draws > 0) {
        window.benchTap.painted = true;
        window.benchTap.preview = (result & previewBit) !== 0;
      }
      shownNow();
      return result;
    };
    const announcement = module._pegleap_announcement;
    module._pegleap_announcement = () => {
      const said = announcement();
      if (said && window.benchTap.at !== null && window.benchTap.painted) window.benchTap.changed = true;
      shownNow();
      return said;
    };
  };
}

function watchBare() {
  window.benchTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.benchTasks.push([entry.startTime, entry.duration]);
  }).observe({ type: 'longtask', buffered: true });
  window.benchTapAt = null;
  addEventListener('pointerdown', () => { window.benchTapAt = performance.now(); }, { capture: true });
}

const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const longest = (tasks, from, to) =>
  tasks.filter(([start]) => start >= from && start < to).reduce((most, [, d]) => Math.max(most, d), 0);

// The renderer's anonymous memory (its resident pages that no file backs), in bytes: the
// largest of the renderers alive, as only one page is open (a spare renderer is small).
async function rendererAnonBytes(browser) {
  const session = await browser.target().createCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  let most = 0;
  for (const info of processInfo.filter((p) => p.type === 'renderer')) {
    try {
      const status = readFileSync(`/proc/${info.id}/status`, 'utf8');
      const anon = /RssAnon:\s+(\d+) kB/.exec(status);
      if (anon) most = Math.max(most, Number(anon[1]) * 1024);
    } catch (gone) {
      // a renderer that ended meanwhile
    }
  }
  return most;
}

// The same once the page's garbage is collected: what the page holds, not what it let go of
// and the collector has not reclaimed yet.
async function heldBytes(chromium, page) {
  const session = await page.createCDPSession();
  await session.send('HeapProfiler.collectGarbage');
  await session.detach();
  await pause(500);
  return rendererAnonBytes(chromium.browser);
}

async function openPage(chromium, rate, watch) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const session = await page.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', { rate });
  await page.evaluateOnNewDocument(watch);
  return { context, page };
}

async function visitBare(chromium, url, rate) {
  const { context, page } = await openPage(chromium, rate, watchBare);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.firstFrame !== null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.firstFrame);
  await pause(500);
  const memory = await rendererAnonBytes(chromium.browser);
  const held = await heldBytes(chromium, page);
  const taps = [];
  for (let i = 0; i < 3; ++i) {
    await page.evaluate(() => { window.repainted = null; });
    await page.touchscreen.tap(200, 400);
    await page.waitForFunction(() => window.repainted !== null, { timeout: 60000 });
    // Until the frame after it begins: the repaint is on the screen then.
    taps.push(await page.evaluate(() => new Promise((done) => {
      requestAnimationFrame(() => done(performance.now() - window.benchTapAt));
    })));
    await pause(100);
  }
  const tasks = await page.evaluate(() => window.benchTasks);
  await context.close();
  return { firstFrame, tap: median(taps), memory, held, longestTask: longest(tasks, 0, Infinity) };
}

async function warmUp(chromium, url) {
  const { context, page } = await openPage(chromium, 1, watchGame);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Pegleap && Pegleap.stats && Pegleap.stats.paintedFrame !== null,
    { timeout: 60000 });
  await new Phone(page).settle();
  await context.close();
}

async function visitGame(chromium, url, rate) {
  const { context, page } = await openPage(chromium, rate, watchGame);
  const phone = new Phone(page);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Pegleap && Pegleap.stats && Pegleap.stats.paintedFrame !== null,
    { timeout: 120000 });
  const stats = await page.evaluate(() => Pegleap.stats);
  await page.evaluate(() => window.benchWrap());
  await phone.settle();
  await pause(LOOK_AT_MENU_MS);
  const memory = await rendererAnonBytes(chromium.browser);
  const held = await heldBytes(chromium, page);
  const wasmBytes = await page.evaluate(() => Pegleap.module.HEAP8.length);
  // What the painting worker did off the page's thread, where the throttling does not reach.
  const artistMs = await page.evaluate(() => (Pegleap.stats.aheadDone ? Pegleap.stats.artistMs : null));
  const result = {
    firstFrame: stats.firstFrame, paintedFrame: stats.paintedFrame, memory, held, wasmBytes, artistMs, taps: {},
    longestTaskLoad: 0, longestTaskTour: 0, longestTaskTourAt: null,
  };
  for (const step of TOUR) {
    await page.touchscreen.tap(...Object.values(await phone.css(step.at)));
    await page.waitForFunction(() => window.benchTap.presented !== null, { timeout: 120000, polling: 50 })
      .catch(() => null);
    const tap = await page.evaluate(() => window.benchTap);
    result.taps[step.name] = tap.presented === null ? null : tap.presented - tap.at;
    await phone.idle();
    const tasks = await page.evaluate(() => window.benchTasks);
    const worst = longest(tasks, tap.at, Infinity);
    if (worst > result.longestTaskTour) {
      result.longestTaskTour = worst;
      result.longestTaskTourAt = step.name;
    }
    if (step.name === 'page 2 -> board') result.fps = await dragFps(page, phone);
  }
  const tasks = await page.evaluate(() => window.benchTasks);
  result.longestTaskLoad = longest(tasks, 0, stats.paintedFrame + 1);
  // What the page holds once the tour has started the sound: the music plays.
  result.tourHeld = await heldBytes(chromium, page);
  // The frames of the tour that waited for art resting away from the screen to be read again.
  const woken = await page.evaluate(() => [Pegleap.stats.waits, Pegleap.stats.wakeMs]);
  result.waits = woken[0] === undefined ? null : woken[0];
  result.meanWaitMs = woken[0] ? woken[1] / woken[0] : null;
  // The game launched again in the same browser, as a player comes back: what the first launch
  // kept (the service worker's files, painted art) is there now.
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Pegleap && Pegleap.stats && Pegleap.stats.paintedFrame !== null,
    { timeout: 120000 });
  result.secondPaintedFrame = await page.evaluate(() => Pegleap.stats.paintedFrame);
  await phone.settle();
  await pause(LOOK_AT_MENU_MS);
  result.secondMemory = await rendererAnonBytes(chromium.browser);
  result.secondHeld = await heldBytes(chromium, page);
  await context.close();
  return result;
}

// A first launch that makes the full tour: how many taps, the slowest tap -> new screen and the
// longest main-thread task, each with the step it came in, and the steps whose screen never came.
async function visitFullTour(chromium, url, rate) {
  const { context, page } = await openPage(chromium, rate, watchGame);
  const phone = new Phone(page);
  const result = { taps: 0, slowest: 0, slowestAt: null, longestTask: 0, longestTaskAt: null, missing: [] };
  try {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Pegleap && Pegleap.stats && Pegleap.stats.paintedFrame !== null,
      { timeout: 120000 });
    await page.evaluate(() => window.benchWrap());
    await phone.settle();
    await pause(LOOK_AT_MENU_MS);
    let yes = null;
    for (const step of fullTourSteps()) {
      if (step.at === 'yes' && !yes) {
        const found = await phone.findDown(YES_COLUMN, looks.orange);
        yes = found ? { x: 181, y: found.y } : { x: 181, y: 600 };
      }
      await page.touchscreen.tap(...Object.values(await phone.css(step.at === 'yes' ? yes : step.at)));
      await page.waitForFunction(() => window.benchTap.presented !== null, { timeout: 20000, polling: 50 })
        .catch(() => null);
      const tap = await page.evaluate(() => window.benchTap);
      ++result.taps;
      if (tap.presented === null) result.missing.push(step.name);
      else if (tap.presented - tap.at > result.slowest) {
        result.slowest = tap.presented - tap.at;
        result.slowestAt = step.name;
      }
      await phone.idle();
      const worst = longest(await page.evaluate(() => window.benchTasks), tap.at, Infinity);
      if (worst > result.longestTask) {
        result.longestTask = worst;
        result.longestTaskAt = step.name;
      }
    }
  } finally {
    await context.close();
  }
  return result;
}

// A finger holds a peg of the board and slides to and fro; the page counts animation frames.
async function dragFps(page, phone) {
  const from = await phone.css(cell(3, 1));
  const to = await phone.css(cell(3, 3));
  await page.evaluate(() => {
    window.dragFrames = { count: 0, run: true };
    const count = () => {
      ++window.dragFrames.count;
      if (window.dragFrames.run) requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  const start = Date.now();
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 0; Date.now() - start < DRAG_MS; ++i) {
    const t = (Math.sin(i / 10) + 1) / 2;
    await page.touchscreen.touchMove(from.x + 6 * Math.cos(i / 7), from.y + (to.y - from.y) * t * 0.4);
    await pause(8);
  }
  const frames = await page.evaluate(() => {
    window.dragFrames.run = false;
    return window.dragFrames.count;
  });
  const seconds = (Date.now() - start) / 1000;
  // Let go where it was picked up: the peg glides back, the board stays as it started.
  await page.touchscreen.touchMove(from.x, from.y);
  await page.touchscreen.touchEnd();
  await phone.idle();
  return frames / seconds;
}

function median(values) {
  const known = values.filter((v) => v !== null && v !== undefined);
  if (known.length === 0) return null;
  const sorted = [...known].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function measure({ sites, runs, rates }) {
  const bareFolder = join(root, 'build/web-tests/bare');
  mkdirSync(bareFolder, { recursive: true });
  copyFileSync(join(here, 'bare.html'), join(bareFolder, 'index.html'));
  writeFileSync(join(bareFolder, 'empty.wasm'), Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]));
  const mounts = [['/bare/', bareFolder], ...sites.map((site, i) => [`/site${i}/`, site])];
  const server = await startServer({ mounts });
  const chromium = await launch();
  const visits = {};  // rate -> which -> [visit]
  try {
    // A visit of each page first, not counted: the server compresses each file once.
    await visitBare(chromium, server.url + 'bare/', 1);
    for (let i = 0; i < sites.length; ++i) await warmUp(chromium, server.url + `site${i}/`);
    for (const rate of rates) {
      visits[rate] = { bare: [] };
      sites.forEach((_, i) => { visits[rate][i] = []; });
      for (let run = 0; run < runs; ++run) {
        // In turns, so that whatever else the machine does weighs on every page alike.
        const order = ['bare', ...sites.map((_, i) => i)];
        for (let k = 0; k < run % order.length; ++k) order.push(order.shift());
        for (const which of order) {
          const visit = which === 'bare'
            ? await visitBare(chromium, server.url + 'bare/', rate)
            : await visitGame(chromium, server.url + `site${which}/`, rate);
          visits[rate][which].push(visit);
          process.stderr.write(`${rate}x run ${run + 1}: ${which === 'bare' ? 'bare page' : sites[which]} done\n`);
        }
      }
      // One full tour of each build: it is long, and its figures are its slowest step and task.
      visits[rate].fullTours = [];
      for (let i = 0; i < sites.length; ++i) {
        visits[rate].fullTours.push(await visitFullTour(chromium, server.url + `site${i}/`, rate));
        process.stderr.write(`${rate}x full tour: ${sites[i]} done\n`);
      }
    }
  } finally {
    await chromium.close();
    await server.close();
  }
  return visits;
}

// The medians of every figure of one page's visits at one rate.
function medians(list) {
  const of = (pick) => median(list.map(pick));
  if (list[0].tap !== undefined && list[0].taps === undefined) {
    return { firstFrame: of((v) => v.firstFrame), tap: of((v) => v.tap), memory: of((v) => v.memory), held: of((v) => v.held),
      longestTask: of((v) => v.longestTask) };
  }
  const taps = {};
  for (const step of TOUR) taps[step.name] = of((v) => v.taps[step.name]);
  return {
    firstFrame: of((v) => v.firstFrame), paintedFrame: of((v) => v.paintedFrame), taps,
    secondPaintedFrame: of((v) => v.secondPaintedFrame), secondMemory: of((v) => v.secondMemory),
    held: of((v) => v.held), secondHeld: of((v) => v.secondHeld), tourHeld: of((v) => v.tourHeld),
    waits: of((v) => v.waits), meanWaitMs: of((v) => v.meanWaitMs),
    memory: of((v) => v.memory), wasmBytes: of((v) => v.wasmBytes), fps: of((v) => v.fps),
    artistMs: of((v) => v.artistMs),
    longestTaskLoad: of((v) => v.longestTaskLoad), longestTaskTour: of((v) => v.longestTaskTour),
    longestTaskTourAt: [...new Set(list.map((v) => v.longestTaskTourAt).filter(Boolean))].join(', ') || 'none over 50 ms',
  };
}

function table(siteName, game, bare, rates) {
  const ms = (v) => (v === null ? '-' : v.toFixed(0));
  const x = (a, b) => (a === null || !b ? '' : ` (${(a / b).toFixed(2)}x)`);
  const mb = (v) => (v / 1048576).toFixed(0);
  const rows = [
    ['first frame, game / bare page (ms)', (r) => `${ms(game[r].firstFrame)} / ${ms(bare[r].firstFrame)}${x(game[r].firstFrame, bare[r].firstFrame)}`],
    ['first frame painted in full / the bare page\'s first frame (ms)', (r) => `${ms(game[r].paintedFrame)}${x(game[r].paintedFrame, bare[r].firstFrame)}`],
    ['a second launch: first frame painted in full / the bare page\'s first frame (ms)', (r) => `${ms(game[r].secondPaintedFrame)}${x(game[r].secondPaintedFrame, bare[r].firstFrame)}`],
    ...TOUR.map((step) => [`tap -> new screen, ${step.name}, first visit / a bare repaint (ms)`,
      (r) => `${ms(game[r].taps[step.name])}${x(game[r].taps[step.name], bare[r].tap)}`]),
    ['the bare page\'s tap -> repaint (ms)', (r) => ms(bare[r].tap)],
    ['longest main-thread task, launch / bare launch (ms)', (r) => `${ms(game[r].longestTaskLoad)} / ${ms(bare[r].longestTask)}`],
    ['longest main-thread task in the tour (ms; where)', (r) => `${ms(game[r].longestTaskTour)} (${game[r].longestTaskTourAt})`],
    ['dragging a peg: frames per second', (r) => (game[r].fps === null ? '-' : game[r].fps.toFixed(1))],
    ['renderer\'s anonymous memory, game / bare (MB)', (r) => `${mb(game[r].memory)} / ${mb(bare[r].memory)}${x(game[r].memory, bare[r].memory)}`],
    ['the same, a second launch (MB)', (r) => `${mb(game[r].secondMemory)}${x(game[r].secondMemory, bare[r].memory)}`],
    ['the same once garbage is collected, first / second launch / bare (MB)',
      (r) => `${mb(game[r].held)}${x(game[r].held, bare[r].held)} / ${mb(game[r].secondHeld)}${x(game[r].secondHeld, bare[r].held)} / ${mb(bare[r].held)}`],
    ['the same after the tour, the music playing (MB)', (r) => `${mb(game[r].tourHeld)}${x(game[r].tourHeld, bare[r].held)}`],
    ['the tour\'s frames that waited for resting art / their mean wait (ms)',
      (r) => (game[r].waits === null ? '-' : `${game[r].waits} / ${ms(game[r].meanWaitMs)}`)],
    ['the full tour (the info screen, all 24 boards from the menu and back): taps; the slowest tap -> new screen / a bare repaint (ms; where)',
      (r) => `${game[r].fullTour.taps}; ${ms(game[r].fullTour.slowest)}${x(game[r].fullTour.slowest, bare[r].tap)} (${game[r].fullTour.slowestAt})`],
    ['longest main-thread task in the full tour (ms; where)',
      (r) => `${ms(game[r].fullTour.longestTask)} (${game[r].fullTour.longestTaskAt || 'none over 50 ms'})`],
    ['the page\'s wasm memory (MB)', (r) => mb(game[r].wasmBytes)],
    ['the painting worker\'s own time, which the throttling does not slow (ms)', (r) => ms(game[r].artistMs)],
  ];
  const lines = [`${siteName}`, `| figure | ${rates.map((r) => `${r}x`).join(' | ')} |`,
    `|---|${rates.map(() => '---').join('|')}|`];
  for (const [name, cellOf] of rows) lines.push(`| ${name} | ${rates.map(cellOf).join(' | ')} |`);
  return lines.join('\n');
}

const given = options(process.argv.slice(2));
const sites = [given.site, ...(given.vs ? [given.vs] : [])];
const visits = await measure({ sites, runs: given.runs, rates: given.rates });
const summary = { runs: given.runs, rates: given.rates, sites: {} };
const bare = {};
for (const rate of given.rates) bare[rate] = medians(visits[rate].bare);
summary.bare = bare;
sites.forEach((site, i) => {
  const game = {};
  for (const rate of given.rates) game[rate] = { ...medians(visits[rate][i]), fullTour: visits[rate].fullTours[i] };
  summary.sites[site] = game;
  console.log(table(`${site} (median of ${given.runs})`, game, bare, given.rates));
  console.log('');
});
if (given.json) writeFileSync(given.json, JSON.stringify({ summary, visits }, null, 2));

// What fails the gate, for the site (not the build it is compared with).
function gateFailures(game) {
  const failures = [];
  for (const [rate, figures] of Object.entries(game)) {
    for (const [step, ms] of Object.entries(figures.taps)) {
      if (ms === null) failures.push(`${rate}x: the tap ${step} never showed its screen`);
    }
    for (const step of figures.fullTour.missing) failures.push(`${rate}x, the full tour: the tap ${step} never showed its screen`);
  }
  if (game[1]) {
    const worst = Math.max(game[1].longestTaskLoad, game[1].longestTaskTour, game[1].fullTour.longestTask);
    if (worst > 1000) failures.push(`1x: a main-thread task of ${worst.toFixed(0)} ms`);
  }
  return failures;
}

if (given.gate) {
  const failures = gateFailures(summary.sites[given.site]);
  for (const failure of failures) console.error(`FAILED: ${failure}`);
  if (failures.length > 0) process.exit(1);
}
