// The site keeps the programs' opening books, longer than the module's: the worker fetches a
// board's the first time the board is asked about, never on a first visit to the menu. A book
// that does not come whole, or not at all, is left out, and the module's own book answers.
//   node --test longer_books_test.mjs     (PEGLEAP_SITE: the built site)
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../scripts/serve-web.mjs';
import { launch, PHONE } from './browser.mjs';
import { Phone, PLAY } from './phone.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PEGLEAP_SITE || join(here, '../../build/web'));
const FRENCH_CARD = { x: 106, y: 250 };  // the first page, row 0, column 0
const FRENCH_BOOK = 'R36_37_france.book';

let chromium;

before(async () => {
  chromium = await launch();
});

after(async () => {
  if (chromium) await chromium.close();
});

// A folder that serves in the place of the site's books/: the French book damaged half-way, or
// nothing at all.
function booksFolder(kind) {
  const folder = mkdtempSync(join(tmpdir(), 'pegleap-books-'));
  if (kind === 'damaged') {
    const bytes = readFileSync(join(site, 'books', FRENCH_BOOK));
    bytes[bytes.length >> 1] ^= 0x10;
    writeFileSync(join(folder, FRENCH_BOOK), bytes);
  }
  return folder;
}

// Opens the game in a fresh context, looks at the menu, then opens the French board, keeping the
// paths the server was asked for; gives what the page heard of the book and those paths.
async function openFrench(books) {
  const mounts = [['/', site]];
  if (books) mounts.unshift(['/books/', books]);
  const server = await startServer({ mounts });
  const asked = [];
  server.server.on('request', (request) => asked.push(new URL(request.url, server.url).pathname));
  const context = await chromium.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(PHONE);
    const phone = new Phone(page);
    await page.goto(server.url, { waitUntil: 'load' });
    await phone.started();
    await phone.idle();
    const beforeTheBoard = asked.filter((path) => path.startsWith('/books/'));
    await phone.tap(PLAY);
    await phone.tap(FRENCH_CARD);
    await page.waitForFunction((name) => name in Pegleap.solver.books && Pegleap.solver.answers > 0,
      { timeout: 20000 }, FRENCH_BOOK);
    return {
      taken: await page.evaluate((name) => Pegleap.solver.books[name], FRENCH_BOOK),
      booksBeforeTheBoard: beforeTheBoard,
      booksAsked: asked.filter((path) => path.startsWith('/books/')),
    };
  } finally {
    await context.close();
    await server.close();
  }
}

test('the French board\'s longer book is fetched when the board is opened, and taken', async () => {
  const seen = await openFrench(null);
  assert.deepEqual(seen.booksBeforeTheBoard, [], 'nothing of the books on the menu');
  assert.deepEqual(seen.booksAsked, [`/books/${FRENCH_BOOK}`]);
  assert.equal(seen.taken, true);
});

for (const kind of ['damaged', 'missing']) {
  test(`a ${kind} longer book is left out, and the board is answered all the same`, async () => {
    const seen = await openFrench(booksFolder(kind));
    assert.deepEqual(seen.booksAsked, [`/books/${FRENCH_BOOK}`]);
    assert.equal(seen.taken, false);
  });
}
