// The browser's figure for the daily puzzle: how long the press on Daily puzzle takes, in which
// the day's puzzle is made, proved and laid out as a board, at a CPU throttling that stands for a
// mid-range phone. Run by hand, beside the native bench (bench/daily_bench.cpp):
//   node tests/web/daily_figure.mjs [RATE] [DAYS]     (4 and 28 by default)
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { phonePage, siteAndBrowser } from './browser.mjs';
import { Phone, setClock } from './phone.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PEGLEAP_SITE || join(here, '../../build/web'));
const rate = Number(process.argv[2] || 4);
const days = Number(process.argv[3] || 28);
const DAILY = { x: 135, y: 920 };
const FIRST_NOON = Date.UTC(2027, 0, 4, 12);
const DAY_MS = 24 * 3600 * 1000;

const session = await siteAndBrowser(site);
try {
  const { page } = await phonePage(session.chromium.browser);
  const phone = new Phone(page);
  const client = await page.createCDPSession();
  await client.send('Emulation.setCPUThrottlingRate', { rate });
  const millis = [];
  for (let day = 0; day < days; ++day) {
    // A fresh page for each day, its clock at noon of the day: the game makes that day's puzzle.
    await setClock(page, FIRST_NOON + day * DAY_MS);
    if (day === 0) await page.goto(session.server.url, { waitUntil: 'load' });
    else await page.reload({ waitUntil: 'load' });
    await phone.started();
    await page.evaluate(() => {
      const module = Pegleap.module;
      const pointer = module._pegleap_pointer;
      module._pegleap_pointer = (kind, x, y) => {
        const start = performance.now();
        pointer(kind, x, y);
        if (kind === 0) window.pegleapPressMs = performance.now() - start;
      };
    });
    await phone.tap(DAILY);
    await phone.idle();
    millis.push(await page.evaluate(() => window.pegleapPressMs));
  }
  if (process.env.PEGLEAP_DAILY_FIGURE_EACH) console.log(millis.map((ms) => ms.toFixed(1)).join(' '));
  millis.sort((a, b) => a - b);
  const at = (share) => millis[Math.min(millis.length - 1, Math.floor(share * millis.length))];
  console.log(`daily puzzle press at ${rate}x throttling over ${days} days: ` +
    `p50 ${at(0.5).toFixed(1)} ms, p99 ${at(0.99).toFixed(1)} ms, max ${millis.at(-1).toFixed(1)} ms`);
} finally {
  await session.close();
}
