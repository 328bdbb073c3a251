// Sound. A playback keeps its own time from the moment it is asked for, and becomes audible, wherever it has
// got to, once its sound is decoded and the player has made the first gesture.
import { describeMp3 } from './mp3.js';

const LONGEST_TIMEOUT_MS = 2 ** 31 - 1;
// Closer to its start than this, a sound is played from the start, so that it keeps its attack.
const LATENESS_IGNORED_MS = 100;

class Playback {
  #sound;
  #settings;
  #originMs;
  #timer;
  #nodes;

  constructor(sound, settings, onEnd) {
    this.#sound = sound;
    this.#settings = settings;
    this.#originMs = performance.now() - settings.startMs;
    const leftMs = Math.max(settings.plays, 1) * sound.lengthMs - settings.startMs;
    this.#timer = setTimeout(onEnd, Math.min(leftMs, LONGEST_TIMEOUT_MS));
  }

  get positionMs() {
    const playedMs = performance.now() - this.#originMs;
    return this.#settings.plays > 1 ? playedMs % this.#sound.lengthMs : Math.min(playedMs, this.#sound.lengthMs);
  }

  async sound(context) {
    const buffer = await this.#sound.buffer;
    if (!buffer || this.#nodes || !this.#timer) return;
    const { plays, startMs, volume, pan } = this.#settings;
    const source = new AudioBufferSourceNode(context, { buffer, loop: plays > 1 });
    this.#nodes = { source, gain: new GainNode(context, { gain: volume }), panner: new StereoPannerNode(context, { pan }) };
    source.connect(this.#nodes.gain).connect(this.#nodes.panner).connect(context.destination);
    source.start(0, (Math.abs(this.positionMs - startMs) < LATENESS_IGNORED_MS ? startMs : this.positionMs) / 1000);
  }

  adjust(changes) {
    Object.assign(this.#settings, changes);
    if (!this.#nodes) return;
    this.#nodes.gain.gain.value = this.#settings.volume;
    this.#nodes.panner.pan.value = this.#settings.pan;
  }

  // A single play that has run its time is left to ring out.
  end(completed) {
    clearTimeout(this.#timer);
    this.#timer = undefined;
    if (!completed || this.#settings.plays > 1) this.#nodes?.source.stop();
  }
}

export class Audio {
  #report;
  // Only decodes: it renders nothing, so it needs no more than a frame.
  #decoder = new OfflineAudioContext({ numberOfChannels: 2, length: 1, sampleRate: 44100 });
  #context;
  #sounds = new Map();
  #playbacks = new Map();
  #lastId = 0;

  constructor(report) {
    this.#report = report;
    const wake = () => {
      if (this.#context) return this.#context.resume();
      this.#context = new AudioContext();
      for (const playback of this.#playbacks.values()) playback.sound(this.#context);
    };
    for (const gesture of ['pointerup', 'keydown']) addEventListener(gesture, wake, { capture: true });
  }

  load(bytes) {
    const facts = describeMp3(bytes);
    const buffer = this.#decoder.decodeAudioData(bytes.slice().buffer).catch(() => undefined);
    this.#sounds.set(++this.#lastId, { lengthMs: facts.lengthMs, buffer });
    return { id: this.#lastId, ...facts };
  }

  unload(soundId) {
    this.#sounds.delete(soundId);
  }

  play(soundId, settings) {
    const id = ++this.#lastId;
    const playback = new Playback(this.#sounds.get(soundId), settings, () => this.#end(id, true));
    this.#playbacks.set(id, playback);
    if (this.#context) playback.sound(this.#context);
    return id;
  }

  position(id) {
    return this.#playbacks.get(id)?.positionMs;
  }

  setVolume(id, volume) {
    this.#playbacks.get(id)?.adjust({ volume });
  }

  setPan(id, pan) {
    this.#playbacks.get(id)?.adjust({ pan });
  }

  stop(id) {
    this.#end(id, false);
  }

  #end(id, completed) {
    this.#playbacks.get(id)?.end(completed);
    if (this.#playbacks.delete(id)) this.#report({ id, completed });
  }
}
