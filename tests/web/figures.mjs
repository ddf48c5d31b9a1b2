// The web figures for the README, measured side by side in one run of headless Chromium on the
// emulated phone: the bytes of a first visit, the time from navigation to the first frame
// against a bare page (an empty wasm module, a cleared canvas) and to the first frame painted in
// full (the first is a preview), memory, and the frame rate while a peg is dragged. Each visit is a fresh profile: no cache, no service worker yet.
//   node figures.mjs [RUNS]     (prints a table; writes build/web-tests/figures.json)
import { mkdirSync, writeFileSync, copyFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../scripts/serve-web.mjs';
import { launch, PHONE } from './browser.mjs';
import { cell, Phone } from './phone.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PEGLEAP_SITE || join(here, '../../build/web'));
const out = resolve(join(here, '../../build/web-tests'));
const bare = join(out, 'bare');
const runs = Number(process.argv[2] || 5);

// The bare page and its module: the smallest valid wasm module is its 8-byte header.
mkdirSync(bare, { recursive: true });
copyFileSync(join(here, '../../bench/web/bare.html'), join(bare, 'index.html'));
writeFileSync(join(bare, 'empty.wasm'), Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]));

const server = await startServer({ mounts: [['/', site], ['/bare/', bare]] });
const chromium = await launch();
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function visit(url, ready) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const before = server.counts.bytes;
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(ready, { timeout: 20000 });
  return { context, page, before };
}

const figures = { runs, game: { firstFrameMs: [], paintedFrameMs: [] }, bare: { firstFrameMs: [] } };
for (let run = 0; run < runs; ++run) {
  // Alternately, so that whatever the machine is doing weighs on both alike.
  for (const which of run % 2 ? ['bare', 'game'] : ['game', 'bare']) {
    const isGame = which === 'game';
    const { context, page, before } = await visit(server.url + (isGame ? '' : 'bare/'),
      isGame ? () => window.Pegleap && Pegleap.stats.paintedFrame !== null : () => window.firstFrame !== null);
    figures[which].firstFrameMs.push(await page.evaluate(isGame ? () => Pegleap.stats.firstFrame : () => window.firstFrame));
    if (isGame) figures.game.paintedFrameMs.push(await page.evaluate(() => Pegleap.stats.paintedFrame));
    if (run === 0) {
      if (isGame) {
        // A first visit ends when the service worker has the whole site.
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
        await new Promise((done) => setTimeout(done, 500));
        await page.waitForFunction(() => !Pegleap.busy());
      }
      figures[which].firstVisitBytes = server.counts.bytes - before;
      const session = await page.createCDPSession();
      await session.send('Performance.enable');
      await session.send('HeapProfiler.collectGarbage');
      const { metrics } = await session.send('Performance.getMetrics');
      figures[which].jsHeapBytes = metrics.find((m) => m.name === 'JSHeapUsedSize').value;
      if (isGame) {
        Object.assign(figures.game, await page.evaluate(() => ({
          wasmMemoryBytes: Pegleap.module.HEAP8.length,
          imageBytes: Pegleap.canvas.keptBytes(),
        })));
      }
    }
    if (isGame && run === 0) figures.game.drag = await drag(page);
    await context.close();
  }
}

// On RCrest, a finger holds a peg and slides for two seconds; the page counts its animation
// frames and the longest gap between two, and a full repaint of the board is timed.
async function drag(page) {
  const phone = new Phone(page);
  await phone.settle();
  await phone.tap({ x: 296, y: 520 });
  await phone.tap({ x: 296, y: 820 });
  await phone.idle();
  const from = await phone.css(cell(2, 3));
  const to = await phone.css(cell(0, 3));
  await page.evaluate(() => {
    window.dragFrames = { count: 0, longest: 0, last: null, run: true };
    const count = (now) => {
      const f = window.dragFrames;
      if (f.last !== null) f.longest = Math.max(f.longest, now - f.last);
      f.last = now;
      ++f.count;
      if (f.run) requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  const framesBefore = await page.evaluate(() => Pegleap.module._pegleap_frames_run());
  const start = Date.now();
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 0; Date.now() - start < 2000; ++i) {
    const t = (Math.sin(i / 10) + 1) / 2;
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * t, from.y + 6 * Math.cos(i / 7));
    await new Promise((done) => setTimeout(done, 8));
  }
  await page.touchscreen.touchEnd();
  const seconds = (Date.now() - start) / 1000;
  const frames = await page.evaluate(() => {
    window.dragFrames.run = false;
    return window.dragFrames;
  });
  const gameFrames = (await page.evaluate(() => Pegleap.module._pegleap_frames_run())) - framesBefore;
  const repaintMs = await page.evaluate(() => {
    const times = [];
    for (let i = 0; i < 30; ++i) {
      const t0 = performance.now();
      Pegleap.module._pegleap_repaint();
      times.push(performance.now() - t0);
    }
    return times.sort((a, b) => a - b)[15];
  });
  return { seconds, fps: frames.count / seconds, longestFrameMs: frames.longest, gameFrames, repaintMs };
}

await chromium.close();
await server.close();

const game = figures.game;
const kb = (bytes) => (bytes / 1024).toFixed(0) + ' KB';
const mb = (bytes) => (bytes / 1048576).toFixed(1) + ' MB';
game.firstFrameMedianMs = median(game.firstFrameMs);
game.paintedFrameMedianMs = median(game.paintedFrameMs);
figures.bare.firstFrameMedianMs = median(figures.bare.firstFrameMs);
const ratio = game.firstFrameMedianMs / figures.bare.firstFrameMedianMs;
const rows = [
  ['first visit, compressed (with the service worker\'s copy)', kb(game.firstVisitBytes), kb(figures.bare.firstVisitBytes),
    game.firstVisitBytes < 600 * 1024 ? 'under 600 KB: met' : 'under 600 KB: NOT met'],
  [`navigation to first frame (median of ${runs})`, game.firstFrameMedianMs.toFixed(0) + ' ms',
    figures.bare.firstFrameMedianMs.toFixed(0) + ' ms', `${ratio.toFixed(2)} x the bare page: ` + (ratio <= 2 ? 'met' : 'NOT met')],
  [`navigation to the first frame painted in full (median of ${runs})`, game.paintedFrameMedianMs.toFixed(0) + ' ms', '-',
    `${(game.paintedFrameMedianMs / figures.bare.firstFrameMedianMs).toFixed(2)} x the bare page's first frame`],
  ['JavaScript heap after the first frame', mb(game.jsHeapBytes), mb(figures.bare.jsHeapBytes), ''],
  ['wasm memory; the painted art kept for the canvas', `${mb(game.wasmMemoryBytes)}; ${mb(game.imageBytes)}`, '-', ''],
  ['frames a second while a peg is dragged (longest gap)', `${game.drag.fps.toFixed(1)} (${game.drag.longestFrameMs.toFixed(0)} ms)`, '-',
    game.drag.fps >= 58 ? '60 fps: met' : '60 fps: NOT met'],
  ['a full repaint of the board (median of 30)', game.drag.repaintMs.toFixed(1) + ' ms', '-', ''],
];
console.log('| figure | Pegleap | bare page | goal |');
console.log('|---|---|---|---|');
for (const row of rows) console.log('| ' + row.join(' | ') + ' |');
writeFileSync(join(out, 'figures.json'), JSON.stringify(figures, null, 2));
