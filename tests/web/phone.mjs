// A player's hands and eyes on the game's page: taps and drags at logical points of the
// picture, colours read back from the canvas, and waits until the page has nothing left to do.
export const WIDTH = 592;
export const HEIGHT = 1052;

// The board lattice: cell (c, r) at x = 80 + 72 c, y = 280 + 72 r.
export const cell = (c, r) => ({ x: 80 + 72 * c, y: 280 + 72 * r });

// Where the game puts things (platform/layout.hpp), in logical pixels.
export const PLAY = { x: 296, y: 520 };
export const CREST_CARD = { x: 296, y: 820 };  // first page, row 3, column 1
export const CREST_MEDAL = { x: 296 - 86 + 150, y: 820 - 86 + 25 };  // the card's top right corner
export const GO_CHOOSE_BOARD = { x: 296, y: 430 };
export const SOUND = { x: 526, y: 986 };  // the main menu's sound switch

// RCrest to one peg (tests/scenarios/crest_to_one.scn): each jump from one cell to another.
export const CREST_TO_ONE = [[[2, 3], [0, 3]], [[4, 3], [2, 3]], [[3, 1], [3, 3]], [[3, 3], [1, 3]],
  [[0, 3], [2, 3]], [[3, 5], [3, 3]], [[2, 3], [4, 3]], [[4, 3], [6, 3]]];

// A digest of the canvas's pixels: run in the page (page.evaluate(digest)).
export function digest() {
  const canvas = document.getElementById('game');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let hash = 0;
  for (let i = 0; i < data.length; ++i) hash = (Math.imul(hash, 31) + data[i]) | 0;
  return hash;
}

export class Phone {
  constructor(page) {
    this.page = page;
  }

  // The page's point (CSS pixels) for a logical point of the picture.
  async css({ x, y }) {
    return this.page.evaluate(
      (x, y, width, height) => {
        const box = document.getElementById('game').getBoundingClientRect();
        return { x: box.left + (x * box.width) / width, y: box.top + (y * box.height) / height };
      },
      x, y, WIDTH, HEIGHT);
  }

  // Until the page has no frame, layout or save queued: the picture is final then (a running
  // timer keeps frames queued until it has run out).
  async settle() {
    await this.page.waitForFunction(() => window.Pegleap && Pegleap.module && !Pegleap.busy(),
      { timeout: 15000, polling: 'raf' });
  }

  // Until two animation frames have passed: the game has taken the input given before.
  async frames() {
    await this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  }

  // Until the page has taken the input and has nothing more to do (timers run out too).
  async idle() {
    await this.frames();
    await this.settle();
  }

  async started() {
    await this.page.waitForFunction(() => window.Pegleap && Pegleap.stats && Pegleap.stats.firstFrame !== null,
      { timeout: 15000 });
    await this.settle();
  }

  async tap(point) {
    const at = await this.css(point);
    await this.page.touchscreen.tap(at.x, at.y);
    await this.frames();
    // A new screen whose art rests is painted once its art is read again.
    if (await this.page.evaluate(() => Boolean(window.Pegleap && Pegleap.canvas && Pegleap.canvas.anyWaking()))) {
      await this.page.evaluate(() => Pegleap.canvas.wakes());
      await this.frames();
    }
  }

  // A press, a slide through `steps` points, a release: one finger all the way.
  async drag(from, to, steps = 8) {
    const a = await this.css(from);
    const b = await this.css(to);
    await this.page.touchscreen.touchStart(a.x, a.y);
    for (let i = 1; i <= steps; ++i) {
      await this.page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
    }
    await this.page.touchscreen.touchEnd();
    await this.frames();
  }

  // The colour [r, g, b] of the canvas's device pixel under a logical point.
  async colour({ x, y }) {
    return this.page.evaluate((x, y, width) => {
      const canvas = document.getElementById('game');
      const scale = canvas.width / width;
      const data = canvas.getContext('2d').getImageData(Math.floor(x * scale), Math.floor(y * scale), 1, 1).data;
      return [data[0], data[1], data[2]];
    }, x, y, WIDTH);
  }

  // The middle of the longest run of pixels down the column at logical x that `test` accepts
  // (given as the source of a function of [r, g, b]), in logical pixels; null when none.
  async findDown(x, test) {
    return this.page.evaluate((x, width, test) => {
      const accept = new Function('c', 'return (' + test + ')(c);');
      const canvas = document.getElementById('game');
      const scale = canvas.width / width;
      const data = canvas.getContext('2d').getImageData(Math.floor(x * scale), 0, 1, canvas.height).data;
      let best = null;
      let start = -1;
      for (let y = 0; y <= canvas.height; ++y) {
        const inside = y < canvas.height && accept([data[4 * y], data[4 * y + 1], data[4 * y + 2]]);
        if (inside && start < 0) start = y;
        if (!inside && start >= 0) {
          if (!best || y - start > best[1] - best[0]) best = [start, y];
          start = -1;
        }
      }
      return best && { x, y: (best[0] + best[1]) / 2 / scale, height: (best[1] - best[0]) / scale };
    }, x, WIDTH, test.toString());
  }

  async shot(folder, name) {
    await this.page.screenshot({ path: `${folder}/${name}.png` });
  }
}

// Colours, as the art paints them, told apart with room for antialiasing and the dim layer.
export const looks = {
  orange: ([r, g, b]) => r > 180 && g > 80 && g < 170 && b < 90,       // Play, OK and Yes
  blue: ([r, g, b]) => b > 120 && b > r + 40 && b > g,                    // Info
  red: ([r, g, b]) => r > 150 && g < 110 && b < 110,                      // Exit
  teal: ([r, g, b]) => g > 90 && b > 90 && r < 90,                        // No
  felt: ([r, g, b]) => g > r + 15 && b > r + 10 && g < 140,               // the teal felt
  ivory: ([r, g, b]) => r > 200 && g > 190 && b > 160,                    // a peg, the text
  dark: ([r, g, b]) => r < 110 && g < 80 && b < 60,                       // an empty hole
};

export const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// From the next document on, the page's clock stands at `ms` (since the epoch) and runs on from
// there: the game makes that day's puzzle.
export function setClock(page, ms) {
  return page.evaluateOnNewDocument((at) => {
    const RealDate = Date;
    const shift = at - RealDate.now();
    class FixedDay extends RealDate {
      constructor(...given) {
        if (given.length === 0) super(RealDate.now() + shift);
        else super(...given);
      }
      static now() {
        return RealDate.now() + shift;
      }
    }
    window.Date = FixedDay;
  }, ms);
}
