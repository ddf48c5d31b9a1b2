// The game's sounds through Web Audio: the samples come from the game's own synthesis; the
// context starts with the first touch, as browsers require, and sleeps while the page is hidden
// or the sound is switched off, so that a silent game costs the battery nothing.
'use strict';
(function (Pegleap) {
  const RATE = 44100;
  const SOUNDS = 3;  // Fon, Chpok, button
  const PLAY = 0;
  const LOOP = 1;
  const STOP = 2;
  const MUTE = 3;  // with 1 to silence everything, 0 to be heard again

  let context = null;
  let output = null;
  let muted = false;  // the player's sound switch, which may come before the context
  const buffers = new Array(SOUNDS).fill(null);
  const playing = Array.from({ length: SOUNDS }, () => new Set());
  const pendingLoops = new Array(SOUNDS).fill(0);

  // Awake only while the page is seen and the sound is on. A browser that refuses (the page was
  // hidden meanwhile) is asked again at the next change.
  function wakeOrSleep() {
    if (!context) return;
    const awake = document.visibilityState === 'visible' && !muted;
    (awake ? context.resume() : context.suspend()).catch(() => {});
  }

  function start(sound, looped) {
    const source = context.createBufferSource();
    source.buffer = buffers[sound];
    source.loop = looped;
    source.connect(output);
    source.onended = () => playing[sound].delete(source);
    playing[sound].add(source);
    source.start();
  }

  // Loops asked for before the sound could play start once it can.
  function startPending() {
    if (!context) return;
    for (let sound = 0; sound < SOUNDS; ++sound) {
      if (!buffers[sound]) continue;
      for (; pendingLoops[sound] > 0; --pendingLoops[sound]) start(sound, true);
    }
  }

  Pegleap.audio = {
    unlockedBy: null,  // the event whose handler created and resumed the context
    get soundsReady() {
      return buffers.filter((buffer) => buffer !== null).length;
    },
    get state() {
      return context ? context.state : 'none';
    },
    // The player's sound switch is off.
    get muted() {
      return muted;
    },
    command(action, sound) {
      if (action === MUTE) {
        muted = sound !== 0;
        if (output) output.gain.value = muted ? 0 : 1;
        wakeOrSleep();
      } else if (action === STOP) {
        pendingLoops[sound] = 0;
        for (const source of playing[sound]) source.stop();
        playing[sound].clear();
      } else if (action === LOOP) {
        if (context && buffers[sound]) start(sound, true);
        else ++pendingLoops[sound];
      } else if (action === PLAY) {
        // A sound asked for before it can play is dropped: played late it would be wrong.
        if (context && buffers[sound] && context.state === 'running') start(sound, false);
      }
    },
    // Makes the buffers from the module's samples (interleaved 16-bit stereo).
    prepare(module) {
      for (let sound = 0; sound < SOUNDS; ++sound) {
        if (buffers[sound]) continue;
        const pointer = module._pegleap_sound_samples(sound);
        const length = module._pegleap_sound_length(sound);
        if (!pointer || length < 2) continue;
        const samples = new Int16Array(module.HEAP16.buffer, pointer, length);
        const frames = length / 2;
        const buffer = new AudioBuffer({ numberOfChannels: 2, length: frames, sampleRate: RATE });
        const left = buffer.getChannelData(0);
        const right = buffer.getChannelData(1);
        for (let i = 0; i < frames; ++i) {
          left[i] = samples[2 * i] / 32768;
          right[i] = samples[2 * i + 1] / 32768;
        }
        buffers[sound] = buffer;
      }
      startPending();
    },
    // From the first touch's handler: browsers let audio start only there.
    unlock(eventType) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      if (!context) {
        context = new Context({ latencyHint: 'interactive', sampleRate: RATE });
        // Every sound goes through one gain, which the sound switch turns down to nothing.
        output = context.createGain();
        output.gain.value = muted ? 0 : 1;
        output.connect(context.destination);
      }
      // Resumed here, in the touch's own handler, as browsers require; asleep again at once
      // when the sound is off.
      if (document.visibilityState === 'visible') context.resume().catch(() => {});
      wakeOrSleep();
      this.unlockedBy = eventType;
      startPending();
    },
    visibilityChanged() {
      wakeOrSleep();
    },
    end() {
      if (context) context.close().catch(() => {});
      context = null;
    },
  };
})(window.Pegleap = window.Pegleap || {});
