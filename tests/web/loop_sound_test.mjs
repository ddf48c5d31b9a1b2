// The music loops on the audio thread from its 16-bit samples: the loop player plays them to the
// sample, without a gap where the loop runs on into its start, a voice more at each start and
// none after a stop. In the game, the first touch starts the music there; a browser without
// worklets, or one that cannot load the player, plays it from a buffer as before.
//   node --test loop_sound_test.mjs     (PEGLEAP_SITE: the built site)
import assert from 'node:assert/strict';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { phonePage, siteAndBrowser } from './browser.mjs';
import { Phone, PLAY } from './phone.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PEGLEAP_SITE || join(here, '../../build/web'));

let running;

before(async () => {
  running = await siteAndBrowser(site);
});

after(async () => {
  if (running) await running.close();
});

async function freshPage(setUp = null) {
  const context = await running.chromium.browser.createBrowserContext();
  const { page, errors } = await phonePage(context);
  if (setUp) await page.evaluateOnNewDocument(setUp);
  return { page, errors, context };
}

test('the loop player plays the samples looped to the sample, a voice more at each start, none after a stop', async () => {
  const { page, context } = await freshPage();
  try {
    await page.goto(`${running.server.url}manifest.webmanifest`);
    const found = await page.evaluate(async () => {
      const FRAMES = 300;  // the loop: 300 frames, each channel's values all different
      const LENGTH = 1024;
      const SECOND_START = 384;  // frames, on a render quantum's edge (128 frames)
      const STOP = 768;
      const samples = new Int16Array(FRAMES * 2);
      for (let i = 0; i < FRAMES; ++i) {
        samples[2 * i] = ((i * 97) % 2000 - 1000) * 10;
        samples[2 * i + 1] = -samples[2 * i] - 1;
      }
      const expected = [[], []];
      for (let i = 0; i < LENGTH; ++i) {
        for (const channel of [0, 1]) {
          const voice = (at) => samples[2 * (at % FRAMES) + channel] / 32768;
          let value = i < STOP ? Math.fround(voice(i)) : 0;
          if (i >= SECOND_START && i < STOP) value = Math.fround(value + voice(i - SECOND_START));
          expected[channel].push(value);
        }
      }
      const audio = new OfflineAudioContext({ numberOfChannels: 2, length: LENGTH, sampleRate: 44100 });
      await audio.audioWorklet.addModule('loop-worklet.js');
      const node = new AudioWorkletNode(audio, 'pegleap-loop', { numberOfInputs: 0, outputChannelCount: [2] });
      node.connect(audio.destination);
      const said = [];
      const tell = (message, transfer = []) => new Promise((done) => {
        node.port.onmessage = ({ data }) => {
          said.push(data.voices);
          done();
        };
        node.port.postMessage(message, transfer);
      });
      await tell({ samples: samples.slice().buffer, start: true });
      const at = (frame, message) => audio.suspend(frame / 44100)
        .then(() => tell(message)).then(() => audio.resume());
      const second = at(SECOND_START, { start: true });
      const stop = at(STOP, { stop: true });
      const rendered = await audio.startRendering();
      await Promise.all([second, stop]);
      const wrong = [];
      for (const channel of [0, 1]) {
        const data = rendered.getChannelData(channel);
        for (let i = 0; i < LENGTH && wrong.length < 5; ++i) {
          if (data[i] !== expected[channel][i]) wrong.push(`channel ${channel} frame ${i}: ${data[i]}, not ${expected[channel][i]}`);
        }
      }
      return { said, wrong };
    });
    assert.deepEqual(found.wrong, [], 'every frame as the samples say');
    assert.deepEqual(found.said, [1, 2, 0], 'the voices playing, as the player tells them');
  } finally {
    await context.close();
  }
});

// What the page's Web Audio did: the buffer sources it started, and whether they loop.
function countSources() {
  window.startedSources = [];
  const create = AudioContext.prototype.createBufferSource;
  AudioContext.prototype.createBufferSource = function createBufferSource() {
    const source = create.call(this);
    const start = source.start.bind(source);
    source.start = (...args) => {
      window.startedSources.push({ loop: source.loop, frames: source.buffer.length });
      return start(...args);
    };
    return source;
  };
}

// The game's sounds once the first touch has started them: each sound's loop player's voices
// (null without one), and the buffer sources started.
async function soundsAfterFirstTouch(page) {
  const phone = new Phone(page);
  await page.goto(running.server.url, { waitUntil: 'load' });
  await phone.started();
  await page.waitForFunction(() => Pegleap.audio.soundsReady === Pegleap.constants.sound.count, { timeout: 20000 });
  await phone.tap(PLAY);
  await page.waitForFunction(() => Pegleap.audio.state === 'running', { timeout: 10000 });
  await phone.idle();
  // The player's word comes from the audio thread.
  await new Promise((done) => setTimeout(done, 300));
  return page.evaluate(() => ({
    voices: [...Array(Pegleap.constants.sound.count).keys()].map((sound) => Pegleap.audio.loopVoices(sound)),
    sources: window.startedSources,
  }));
}

test('in the game, the first touch starts the music on the loop player, and no buffer holds it', async () => {
  const { page, errors, context } = await freshPage(countSources);
  try {
    const { voices, sources } = await soundsAfterFirstTouch(page);
    assert.equal(voices.filter((count) => count === 1).length, 1, `one sound loops, one voice (${voices})`);
    assert.equal(voices.filter((count) => count !== null && count !== 1).length, 0, `${voices}`);
    assert.deepEqual(sources.filter((source) => source.loop), [], 'no buffer loops');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

const WITHOUT_PLAYERS = [
  { name: 'a browser without worklets', setUp: () => { delete window.AudioWorkletNode; } },
  {
    name: 'a loop player whose script does not load',
    setUp: () => { window.AudioWorklet.prototype.addModule = () => Promise.reject(new Error('refused')); },
  },
];

for (const { name, setUp } of WITHOUT_PLAYERS) {
  test(`${name} loops the music from a buffer`, async () => {
    const { page, errors, context } = await freshPage(`(${countSources})(); (${setUp})();`);
    try {
      const { voices, sources } = await soundsAfterFirstTouch(page);
      assert.ok(voices.every((count) => count === null), `no loop player (${voices})`);
      const loops = sources.filter((source) => source.loop);
      assert.equal(loops.length, 1, `one buffer loops (${JSON.stringify(sources)})`);
      // The music: over twenty seconds at 44100 frames a second.
      assert.ok(loops[0].frames > 20 * 44100, `the music's ${loops[0].frames} frames`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
