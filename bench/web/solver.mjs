// The solver's bench in headless Chromium, as the browser's worker runs the solver: one thread,
// the wasm module, at 1x and 4x CPU throttling (a mid-range phone is four to six times slower
// than this machine). It prints the bench's own figures for each rate, and with --vs DIR those
// of another build's bench beside them, in the same run, rate by rate.
//   cmake --build build/web-wasm --target pegleap_solver_bench     (after scripts/build-web)
//   node bench/web/solver.mjs [--bench DIR] [--vs DIR] [--rates 1,4] [--longer-books]
//                             [-- BENCH ARGUMENTS...]
// --longer-books gives the bench the programs' books (src/solver/book/native) in the place of the
// module's own, as the game's worker has them once it has fetched them (a --vs build must know
// the bench's --book).
// The bench's arguments default to the guided French game on the browser's terms:
//   --board R36_37_france --guided 0.95 --positions 4200 --helpers 0
import { copyFileSync, existsSync, mkdtempSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../scripts/serve-web.mjs';
import { launch } from '../../tests/web/browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
const split = argv.indexOf('--');
const own = split < 0 ? argv : argv.slice(0, split);
const benchArgs = split < 0
  ? ['--board', 'R36_37_france', '--guided', '0.95', '--positions', '4200', '--helpers', '0']
  : argv.slice(split + 1);
const option = (name, fallback) => {
  const at = own.indexOf(name);
  return at >= 0 && at + 1 < own.length ? own[at + 1] : fallback;
};
const builds = [['this build', resolve(option('--bench', join(here, '../../build/web-wasm/bench')))]];
if (option('--vs', null)) builds.push(['--vs', resolve(option('--vs', null))]);
const rates = option('--rates', '1,4').split(',').map(Number);
const nativeBooks = join(here, '../../src/solver/book/native');
const books = own.includes('--longer-books')
  ? readdirSync(nativeBooks).filter((name) => name.endsWith('.book')).sort()
  : [];
for (const name of books) benchArgs.push('--book', `/books/${name}`);

// Each build's bench in a folder of its own beside the page.
const mounts = builds.map(([, dir], i) => {
  for (const file of ['pegleap_solver_bench.js', 'pegleap_solver_bench.wasm']) {
    if (!existsSync(join(dir, file))) {
      console.error(`no ${file} in ${dir}: cmake --build build/web-wasm --target pegleap_solver_bench`);
      process.exit(2);
    }
  }
  const folder = mkdtempSync(join(tmpdir(), 'pegleap-solver-bench-'));
  for (const file of ['pegleap_solver_bench.js', 'pegleap_solver_bench.wasm']) {
    copyFileSync(join(dir, file), join(folder, file));
  }
  copyFileSync(join(here, 'solver.html'), join(folder, 'index.html'));
  return [`/${i}/`, folder];
});

const server = await startServer({ mounts: [...mounts, ['/books/', nativeBooks]] });
const chromium = await launch();
try {
  for (const rate of rates) {
    for (let i = 0; i < builds.length; ++i) {
      const context = await chromium.browser.createBrowserContext();
      const page = await context.newPage();
      const session = await page.createCDPSession();
      await session.send('Emulation.setCPUThrottlingRate', { rate });
      await page.goto(`${server.url}${i}/`, { waitUntil: 'load' });
      page.setDefaultTimeout(0);
      const { status, lines } = await page.evaluate((args, names) => window.run(args, names), benchArgs, books);
      console.log(`== ${builds[i][0]} (${builds[i][1]}), CPU throttled ${rate}x, exit ${status}`);
      for (const line of lines) console.log(line);
      await context.close();
      if (status !== 0) process.exitCode = 1;
    }
  }
} finally {
  await chromium.close();
  await server.close();
}
