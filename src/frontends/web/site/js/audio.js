// The game's sounds through Web Audio: the samples come from the game's own synthesis; the
// context starts with the first touch, as browsers require, and sleeps while the page is hidden
// or the sound is switched off, so that a silent game costs the battery nothing.
'use strict';
(function (Pegleap) {
  const RATE = 44100;
  // What the game asks of a sound, and how many it has, as the module numbers them.
  const action = () => Pegleap.constants.sound;

  let context = null;
  let output = null;
  let muted = false;  // the player's sound switch, which may come before the context
  // By the sound's number in the game's list.
  const buffers = new Map();
  const playing = new Map();
  const pendingLoops = new Map();
  const playingOf = (sound) => {
    if (!playing.has(sound)) playing.set(sound, new Set());
    return playing.get(sound);
  };

  // Awake only while the page is seen and the sound is on. A browser that refuses (the page was
  // hidden meanwhile) is asked again at the next change.
  function wakeOrSleep() {
    if (!context) return;
    const awake = document.visibilityState === 'visible' && !muted;
    (awake ? context.resume() : context.suspend()).catch(() => {});
  }

  function start(sound, looped) {
    const source = context.createBufferSource();
    source.buffer = buffers.get(sound);
    source.loop = looped;
    source.connect(output);
    source.onended = () => playingOf(sound).delete(source);
    playingOf(sound).add(source);
    source.start();
  }

  // Loops asked for before the sound could play start once it can.
  function startPending() {
    if (!context) return;
    for (const [sound, count] of pendingLoops) {
      if (!buffers.has(sound)) continue;
      for (let i = 0; i < count; ++i) start(sound, true);
      pendingLoops.delete(sound);
    }
  }

  Pegleap.audio = {
    unlockedBy: null,  // the event whose handler created and resumed the context
    get soundsReady() {
      return buffers.size;
    },
    get state() {
      return context ? context.state : 'none';
    },
    // The player's sound switch is off.
    get muted() {
      return muted;
    },
    command(asked, sound) {
      const { play: PLAY, loop: LOOP, stop: STOP, mute: MUTE } = action();
      if (asked === MUTE) {
        muted = sound !== 0;
        if (output) output.gain.value = muted ? 0 : 1;
        wakeOrSleep();
      } else if (asked === STOP) {
        pendingLoops.delete(sound);
        for (const source of playingOf(sound)) source.stop();
        playingOf(sound).clear();
      } else if (asked === LOOP) {
        if (context && buffers.has(sound)) start(sound, true);
        else pendingLoops.set(sound, (pendingLoops.get(sound) || 0) + 1);
      } else if (asked === PLAY) {
        // A sound asked for before it can play is dropped: played late it would be wrong.
        if (context && buffers.has(sound) && context.state === 'running') start(sound, false);
      }
    },
    // Whether the sound's buffer is made.
    has(sound) {
      return buffers.has(sound);
    },
    // A sound's buffer from its two channels, made elsewhere (the worker's).
    adopt(sound, left, right) {
      const channels = [new Float32Array(left), new Float32Array(right)];
      const buffer = new AudioBuffer({ numberOfChannels: 2, length: channels[0].length, sampleRate: RATE });
      channels.forEach((channel, i) => buffer.copyToChannel(channel, i));
      buffers.set(sound, buffer);
      startPending();
    },
    // Makes the buffers still missing from the module's samples (interleaved 16-bit stereo).
    prepare(module) {
      for (let sound = 0; sound < action().count; ++sound) {
        if (buffers.has(sound)) continue;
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
        buffers.set(sound, buffer);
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
