// The length and the tags of an MP3 file. The game wants them at once, long before the browser has decoded it.

const KBITS_MPEG1 = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320];
const KBITS_MPEG2 = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160];
const SAMPLE_RATES = [44100, 48000, 32000];
// By the header's version bits.
const RATE_DIVISORS = [4, undefined, 2, 1];
const TAG_ENCODINGS = ['latin1', 'utf-16', 'utf-16be', 'utf-8'];
const TAG_FIELDS = { TIT2: 'title', TPE1: 'artist' };
const TAG_HEADER_BYTES = 10;
// A frame of layer III holds this many samples in MPEG 1, and half as many in the later versions.
const MPEG1_FRAME_SAMPLES = 1152;
const BYTES_PER_KBIT = 1000 / 8;
// Where the encoder's tag keeps the silence it added: twelve bits for the start, then twelve for the end.
const LAME_GAPS = [21, 24];

const ascii = (bytes) => String.fromCharCode(...bytes);
const bigEndian = (bytes, bitsPerByte) => bytes.reduce((number, byte) => number * 2 ** bitsPerByte + byte, 0);

// Gives where the sound begins, and the tags.
function readTags(bytes) {
  if (ascii(bytes.subarray(0, 3)) !== 'ID3') return { start: 0 };
  const tags = { start: TAG_HEADER_BYTES + bigEndian(bytes.subarray(6, 10), 7) };
  const sizeBits = bytes[3] >= 4 ? 7 : 8;
  for (let at = TAG_HEADER_BYTES; at + TAG_HEADER_BYTES < tags.start && bytes[at]; ) {
    const end = at + TAG_HEADER_BYTES + bigEndian(bytes.subarray(at + 4, at + 8), sizeBits);
    const field = TAG_FIELDS[ascii(bytes.subarray(at, at + 4))];
    const text = bytes.subarray(at + TAG_HEADER_BYTES, end);
    if (field) tags[field] = new TextDecoder(TAG_ENCODINGS[text[0]]).decode(text.subarray(1)).replace(/\0+$/, '');
    at = end;
  }
  return tags;
}

// The layer III frame at that place, if there is one.
function frameAt(bytes, at) {
  if (bytes[at] !== 0xff || (bytes[at + 1] & 0xe6) !== 0xe2) return undefined;
  const divisor = RATE_DIVISORS[(bytes[at + 1] >> 3) & 3];
  const kbits = (divisor === 1 ? KBITS_MPEG1 : KBITS_MPEG2)[bytes[at + 2] >> 4];
  const rate = SAMPLE_RATES[(bytes[at + 2] >> 2) & 3] / divisor;
  if (!kbits || !rate) return undefined;
  const samples = divisor === 1 ? MPEG1_FRAME_SAMPLES : MPEG1_FRAME_SAMPLES / 2;
  return { rate, samples, size: Math.floor((samples * kbits * BYTES_PER_KBIT) / rate) + ((bytes[at + 2] >> 1) & 1) };
}

// An encoder's header fills the first frame and says how much silence it added at both ends.
function silentSamples(bytes, at, frame) {
  const encoder = ascii(bytes.subarray(at, at + frame.size)).indexOf('LAME');
  if (encoder < 0) return 0;
  const gaps = bigEndian(bytes.subarray(at + encoder + LAME_GAPS[0], at + encoder + LAME_GAPS[1]), 8);
  return frame.samples + (gaps >> 12) + (gaps & 0xfff);
}

export function describeMp3(bytes) {
  const { start, ...tags } = readTags(bytes);
  const first = frameAt(bytes, start);
  if (!first) throw new Error('not an MP3 file');
  let samples = -silentSamples(bytes, start, first);
  for (let at = start, frame; (frame = frameAt(bytes, at)); at += frame.size) samples += frame.samples;
  return { lengthMs: (Math.max(samples, 1) * 1000) / first.rate, ...tags };
}
