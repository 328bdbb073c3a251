// How the server delivers the browser version: compressed to a browser that accepts it, each file with a
// validator so that a second visit fetches only what changed, and the cover shown until the game has drawn.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { request } from 'node:http';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';
import { KIRA, scenario } from './support/world.mjs';

const SITE = fileURLToPath(new URL('../../build/web/site/', import.meta.url));
const PROGRAM = readFileSync(`${SITE}game/apsis.wasm`);
// The name under which the page asks for the program.
const PROGRAM_NAME = readFileSync(`${SITE}game/files.js`, 'utf8').match(/apsis\.[0-9a-f]+\.wasm/)[0];
const KEPT_FOR_GOOD = 'public, max-age=31536000, immutable';
// A network quiet for this long has fetched what the first screen needs.
const QUIET_MS = 3_000;
const MOST_RELOAD_BYTES = 200_000;
// gzip takes the program to about a third of its size.
const MOST_COMPRESSED_SHARE = 0.5;

// Notes, when the cover goes, how many pictures the game had drawn and what the cover's bar showed.
function watchCover() {
  window.drawCalls = 0;
  const { getContext } = HTMLCanvasElement.prototype;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    for (const name of context && !context.isCounted ? ['drawArrays', 'drawElements'] : []) {
      const draw = context[name];
      context[name] = (...drawn) => (++window.drawCalls, draw.apply(context, drawn));
    }
    if (context) context.isCounted = true;
    return context;
  };
  window.coverSeen = [];
  addEventListener('DOMContentLoaded', () => {
    const [cover, bar] = ['cover', 'download'].map((id) => document.getElementById(id));
    const note = (of) => () => coverSeen.push({ of, hidden: cover.hidden, drawCalls, progress: bar.value, barShown: !bar.hidden });
    new MutationObserver(note('cover')).observe(cover, { attributeFilter: ['hidden'] });
    new MutationObserver(note('bar')).observe(bar, { attributeFilter: ['value'] });
  });
}

// A GET of the server's own, with exactly these headers.
function get(url, headers) {
  return new Promise((resolve, reject) => {
    request(url, { headers }, (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => resolve({ status: answer.statusCode, headers: answer.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

scenario('the cover stays until the game has drawn, and a reload fetches only what was validated', async (world) => {
  const kira = await world.openPage({ ...KIRA, prepare: watchCover, probed: false, logged: true });
  const { page, network } = kira;
  await page.waitForSelector('#cover', { state: 'hidden' });
  const seen = await page.evaluate(() => coverSeen);
  const gone = seen.findIndex(({ hidden }) => hidden);
  assert.ok(seen[gone].drawCalls > 0, `the cover went before the game had drawn: ${JSON.stringify(seen)}`);
  assert.ok(seen.slice(0, gone).every(({ barShown }) => barShown));
  assert.equal(seen[gone].progress, 1);
  // The bar follows the bytes that the body gives, which gzip makes more than those on the wire: it is full
  // only with the last of them.
  const full = seen.filter(({ of, progress }) => of === 'bar' && progress === 1);
  assert.equal(full.length, 1, JSON.stringify(seen.slice(-5)));

  await network.settle(QUIET_MS);
  const first = network.since(0);
  const wasm = first.answers.find(({ url }) => url.endsWith(`/game/${PROGRAM_NAME}`));
  assert.equal(wasm.status, 200);
  assert.equal(wasm.headers['content-encoding'], 'gzip');
  assert.equal(wasm.headers['cache-control'], KEPT_FOR_GOOD);
  assert.match(wasm.headers.vary, /Accept-Encoding/i);
  assert.match(wasm.headers.etag, /^"[0-9a-f]{32}-gzip"$/);
  assert.ok(wasm.bytes < MOST_COMPRESSED_SHARE * PROGRAM.length, `${wasm.bytes} bytes`);
  // Within one visit no file comes twice: what the game asks for again, the browser has validated.
  const fetched = first.answers.filter(({ wireStatus }) => wireStatus === 200).map(({ url }) => url);
  assert.deepEqual(fetched.filter((url, at) => fetched.indexOf(url) !== at), []);
  assert.ok(fetched.some((url) => url.includes('/music/')));

  await kira.reload();
  await page.waitForSelector('#cover', { state: 'hidden' });
  await network.settle(QUIET_MS);
  const second = network.since(first.answers.length);
  const heavy = second.answers.filter(({ bytes }) => bytes > 1024).map(({ url, bytes }) => `${url} ${bytes}`);
  assert.ok(second.bytes < MOST_RELOAD_BYTES, `the reload fetched ${second.bytes} bytes: ${heavy}`);
  const answersOf = (name) => second.answers.filter(({ url }) => url.includes(name));
  // What is kept for good is not even asked again; what may change is validated.
  const kept = second.answers.filter(({ url }) => /\/game\/(apsis|bundle)\.[0-9a-f]+\./.test(url));
  assert.ok(kept.every(({ fromCache, bytes }) => fromCache && bytes === 0), JSON.stringify(kept));
  assert.ok(answersOf('/music/').length > 0);
  assert.ok(answersOf('/music/').every(({ wireStatus }) => wireStatus === 304));
});

scenario('the server compresses only for a client that accepts it, and answers a held copy with 304', async (world) => {
  const url = `${world.url}play/game/apsis.wasm`;
  for (const refusal of [{}, { 'Accept-Encoding': 'identity' }, { 'Accept-Encoding': 'gzip;q=0, br' }]) {
    const plain = await get(url, refusal);
    assert.equal(plain.status, 200);
    assert.equal(plain.headers['content-encoding'], undefined, JSON.stringify(refusal));
    assert.ok(plain.body.equals(PROGRAM));
  }
  const plain = await get(url, {});
  const compressed = await get(url, { 'Accept-Encoding': 'br, gzip;q=0.8' });
  assert.equal(compressed.headers['content-encoding'], 'gzip');
  assert.ok(gunzipSync(compressed.body).equals(PROGRAM));
  assert.notEqual(compressed.headers.etag, plain.headers.etag);

  for (const [answer, accepted] of [[plain, {}], [compressed, { 'Accept-Encoding': 'gzip' }]]) {
    const held = await get(url, { ...accepted, 'If-None-Match': answer.headers.etag });
    assert.equal(held.status, 304);
    assert.equal(held.body.length, 0);
    assert.equal(held.headers.etag, answer.headers.etag);
    assert.equal(held.headers['cache-control'], 'no-cache');
  }
  // A validator of the other form, or of another build, is not the copy asked for.
  assert.equal((await get(url, { 'If-None-Match': compressed.headers.etag })).status, 200);
  assert.equal((await get(url, { 'If-None-Match': '"0123"' })).status, 200);

  const named = await get(`${world.url}play/game/${PROGRAM_NAME}`, { 'Accept-Encoding': 'gzip' });
  assert.equal(named.headers['cache-control'], KEPT_FOR_GOOD);
  assert.ok(gunzipSync(named.body).equals(PROGRAM));
});
