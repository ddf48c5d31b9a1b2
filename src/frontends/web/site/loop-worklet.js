// The music, looped on the audio thread straight from its 16-bit samples (2 bytes a sample where
// a Web Audio buffer takes 4): a loop player's first message hands it a sound's interleaved
// stereo samples; `start` adds a voice from the sound's first frame, as each loop of a buffer
// would, and `stop` ends them all. Each voice runs on into the first frame after the last, so
// the loop has no gap. Every message is answered with the number of voices playing.
'use strict';

class LoopPlayer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.samples = new Int16Array(0);
    this.frames = 0;
    this.voices = [];  // where each voice is, in frames
    this.port.onmessage = ({ data }) => {
      if (data.samples) {
        this.samples = new Int16Array(data.samples);
        this.frames = Math.floor(this.samples.length / 2);
      }
      if (data.stop) this.voices = [];
      if (data.start && this.frames > 0) this.voices.push(0);
      this.port.postMessage({ voices: this.voices.length });
    };
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    left.fill(0);
    right.fill(0);
    const { samples, frames } = this;
    for (let v = 0; v < this.voices.length; ++v) {
      let at = this.voices[v];
      for (let i = 0; i < left.length; ++i) {
        left[i] += samples[2 * at] / 32768;
        right[i] += samples[2 * at + 1] / 32768;
        if (++at === frames) at = 0;
      }
      this.voices[v] = at;
    }
    return true;
  }
}

registerProcessor('pegleap-loop', LoopPlayer);
