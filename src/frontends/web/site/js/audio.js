// The game's sounds through Web Audio: the samples come from the game's own synthesis; the
// context starts with the first touch, as browsers require, and sleeps while the page is hidden
// or the sound is switched off, so that a silent game costs the battery nothing. A looped sound
// (the music) plays on the audio thread from its 16-bit samples (loop-worklet.js), half of what
// a Web Audio buffer would hold; where the browser has no worklets, from a buffer as the others.
'use strict';
(function (Pegleap) {
  const RATE = 44100;
  // What the game asks of a sound, and how many it has, as the module numbers them.
  const action = () => Pegleap.constants.sound;

  let context = null;
  let output = null;
  let muted = false;  // the player's sound switch, which may come before the context
  // By the sound's number in the game's list: its interleaved 16-bit stereo samples, as made;
  // the buffer made from them once it is played; its loop player once it is looped.
  const samples = new Map();
  const buffers = new Map();
  const loopPlayers = new Map();
  const playing = new Map();
  const pendingLoops = new Map();
  const playingOf = (sound) => {
    if (!playing.has(sound)) playing.set(sound, new Set());
    return playing.get(sound);
  };
  // Whether loops go through loop players: a promise, from the context's start.
  let playersReady = null;

  // Awake only while the page is seen and the sound is on. A browser that refuses (the page was
  // hidden meanwhile) is asked again at the next change.
  function wakeOrSleep() {
    if (!context) return;
    const awake = document.visibilityState === 'visible' && !muted;
    (awake ? context.resume() : context.suspend()).catch(() => {});
  }

  function bufferOf(sound) {
    if (!buffers.has(sound)) {
      const made = samples.get(sound);
      const frames = made.length / 2;
      const buffer = new AudioBuffer({ numberOfChannels: 2, length: frames, sampleRate: RATE });
      const left = buffer.getChannelData(0);
      const right = buffer.getChannelData(1);
      for (let i = 0; i < frames; ++i) {
        left[i] = made[2 * i] / 32768;
        right[i] = made[2 * i + 1] / 32768;
      }
      buffers.set(sound, buffer);
    }
    return buffers.get(sound);
  }

  function start(sound, looped) {
    const source = context.createBufferSource();
    source.buffer = bufferOf(sound);
    source.loop = looped;
    source.connect(output);
    source.onended = () => playingOf(sound).delete(source);
    playingOf(sound).add(source);
    source.start();
  }

  // The sound's loop player, made at its first loop: the samples go to the audio thread, and
  // the page keeps none. It is connected only while a voice plays, so a stopped loop costs
  // nothing.
  function loopPlayerOf(sound) {
    if (!loopPlayers.has(sound)) {
      const node = new AudioWorkletNode(context, 'pegleap-loop', { numberOfInputs: 0, outputChannelCount: [2] });
      const player = { node, voices: 0, connected: false };
      node.port.onmessage = ({ data }) => { player.voices = data.voices; };
      const { buffer } = samples.get(sound);
      node.port.postMessage({ samples: buffer }, [buffer]);
      loopPlayers.set(sound, player);
    }
    return loopPlayers.get(sound);
  }

  // A voice more on the sound's loop player: false when the browser refuses to make the player
  // (a context closed meanwhile), and the sound is left to a buffer.
  function loop(sound) {
    let player;
    try {
      player = loopPlayerOf(sound);
    } catch (refused) {
      return false;
    }
    if (!player.connected) player.node.connect(output);
    player.connected = true;
    player.node.port.postMessage({ start: true });
    return true;
  }

  function stopLoop(sound) {
    const player = loopPlayers.get(sound);
    if (!player) return;
    player.node.port.postMessage({ stop: true });
    if (player.connected) player.node.disconnect();
    player.connected = false;
  }

  // Loops asked for before the sound could play start once it can.
  function startPending() {
    if (!context) return;
    playersReady.then((players) => {
      if (!context) return;
      for (const [sound, count] of pendingLoops) {
        if (!samples.has(sound)) continue;
        for (let i = 0; i < count; ++i) {
          if (!(players && loop(sound))) start(sound, true);
        }
        pendingLoops.delete(sound);
      }
    });
  }

  // Loop players, where the browser has them and their script loads; otherwise loops play from
  // buffers.
  function loadLoopPlayers() {
    const worklet = context.audioWorklet;
    if (!worklet || typeof AudioWorkletNode !== 'function' || context.sampleRate !== RATE) return Promise.resolve(false);
    return worklet.addModule('loop-worklet.js').then(() => true, (error) => {
      console.warn('Pegleap plays its music from a buffer:', error);
      return false;
    });
  }

  Pegleap.audio = {
    unlockedBy: null,  // the event whose handler created and resumed the context
    get soundsReady() {
      return samples.size;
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
        stopLoop(sound);
      } else if (asked === LOOP) {
        pendingLoops.set(sound, (pendingLoops.get(sound) || 0) + 1);
        startPending();
      } else if (asked === PLAY) {
        // A sound asked for before it can play is dropped: played late it would be wrong.
        if (context && samples.has(sound) && context.state === 'running') start(sound, false);
      }
    },
    // Whether the sound's samples are made.
    has(sound) {
      return samples.has(sound);
    },
    // How many voices the sound's loop player plays (null when it has none), as it last said.
    loopVoices(sound) {
      return loopPlayers.has(sound) ? loopPlayers.get(sound).voices : null;
    },
    // A sound's interleaved 16-bit stereo samples, made elsewhere (the worker's).
    adopt(sound, made) {
      samples.set(sound, made);
      startPending();
    },
    // Copies the samples still missing from the module's.
    prepare(module) {
      for (let sound = 0; sound < action().count; ++sound) {
        if (samples.has(sound)) continue;
        const pointer = module._pegleap_sound_samples(sound);
        const length = module._pegleap_sound_length(sound);
        if (!pointer || length < 2) continue;
        samples.set(sound, new Int16Array(module.HEAP16.buffer, pointer, length).slice());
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
        playersReady = loadLoopPlayers();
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
