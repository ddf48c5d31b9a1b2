// Debian's Chromium, headless, driven by puppeteer-core, emulating a phone: one helper for the
// tests and the figures. No browser is ever downloaded: Chromium is found on PATH (or in
// PEGLEAP_CHROMIUM).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../scripts/serve-web.mjs';

// The packages are installed outside the sources, in build/web-tests (tests/web/run does it).
const modules = resolve(process.env.PEGLEAP_WEB_TEST_PACKAGES ||
  join(dirname(fileURLToPath(import.meta.url)), '../../build/web-tests'));
const puppeteer = createRequire(join(modules, 'package.json'))('puppeteer-core');

// The phone: 412 x 915 CSS pixels at a device pixel ratio of 2.625, with touch.
export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

export function chromiumPath() {
  if (process.env.PEGLEAP_CHROMIUM) return process.env.PEGLEAP_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (ignored) {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH: install Debian\'s chromium, or set PEGLEAP_CHROMIUM');
}

// profile: a folder of the browser's own to keep across launches (a phone's browser, killed and
// started again); by default a new one, removed on close.
export async function launch({ profile: kept } = {}) {
  const profile = kept || mkdtempSync(join(tmpdir(), 'pegleap-chromium-'));
  const args = [
    '--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    // The machine's network is closed: without these Chromium keeps trying to reach its services.
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=user-gesture-required',
    `--user-data-dir=${profile}`,
  ];
  // Chromium will not start as root with its sandbox; users are never root, so only then.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    ignoreDefaultArgs: ['--enable-automation'],
    protocolTimeout: 60000,
  });
  const close = async () => {
    await browser.close();
    if (!kept) rmSync(profile, { recursive: true, force: true });
  };
  // As the system kills an app: no time to write anything more.
  const kill = () => {
    browser.process().kill('SIGKILL');
    return new Promise((done) => browser.process().once('exit', done));
  };
  return { browser, close, kill };
}

// The built site served on localhost and a Chromium, for a test file's before() and after().
export async function siteAndBrowser(site) {
  const server = await startServer({ mounts: [['/', site]] });
  const chromium = await launch();
  return {
    server,
    chromium,
    async close() {
      await chromium.close();
      await server.close();
    },
  };
}

// A page as the phone shows it, with every console error and page error kept.
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  return { page, errors };
}
