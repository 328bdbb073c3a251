// What a page receives over HTTP, as Chromium's own network log counts it: each answer's status and headers as
// the page sees them, the status that came on the wire (304 where the browser's copy was still good), and its
// bytes on the wire, headers included. Sockets are left out.
import { setTimeout as sleep } from 'node:timers/promises';
import { PATIENCE_MS } from './player.mjs';

const POLL_MS = 100;

export class NetworkLog {
  // Finished answers, in the order that they finished: { url, status, wireStatus, headers, bytes, fromCache }.
  answers = [];
  #pending = new Map();
  // The wire's status may be told before or after the rest.
  #wireStatuses = new Map();
  #lastChangeMs = performance.now();

  static async of(page) {
    const log = new NetworkLog();
    const session = await page.context().newCDPSession(page);
    session.on('Network.requestWillBeSent', ({ requestId, request }) => log.#begin(requestId, request.url));
    session.on('Network.responseReceived', ({ requestId, response }) => {
      const answer = log.#pending.get(requestId);
      if (!answer) return;
      answer.status = response.status;
      answer.headers = Object.fromEntries(Object.entries(response.headers).map(([name, value]) => [name.toLowerCase(), value]));
      answer.fromCache = response.fromDiskCache || response.fromPrefetchCache || false;
    });
    session.on('Network.responseReceivedExtraInfo', ({ requestId, statusCode }) => log.#wireStatuses.set(requestId, statusCode));
    session.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => log.#end(requestId, encodedDataLength));
    session.on('Network.loadingFailed', ({ requestId }) => log.#end(requestId, 0));
    await session.send('Network.enable');
    return log;
  }

  #begin(requestId, url) {
    // A redirect sends the same request again.
    if (!this.#pending.has(requestId)) this.#pending.set(requestId, { url, status: 0, headers: {}, bytes: 0, fromCache: false });
    this.#lastChangeMs = performance.now();
  }

  #end(requestId, bytes) {
    const answer = this.#pending.get(requestId);
    if (!answer) return;
    this.#pending.delete(requestId);
    this.answers.push({ ...answer, bytes, wireStatus: this.#wireStatuses.get(requestId) ?? 0 });
    this.#wireStatuses.delete(requestId);
    this.#lastChangeMs = performance.now();
  }

  // Once no request has begun or ended for `quietMs`, and none is open.
  async settle(quietMs) {
    const deadline = performance.now() + PATIENCE_MS;
    while (this.#pending.size > 0 || performance.now() - this.#lastChangeMs < quietMs) {
      if (performance.now() > deadline) throw new Error(`the network stayed busy: ${[...this.#pending.values()].map(({ url }) => url)}`);
      await sleep(POLL_MS);
    }
  }

  // The answers from the `from`th on, and their bytes.
  since(from) {
    const answers = this.answers.slice(from);
    return { answers, bytes: answers.reduce((sum, { bytes }) => sum + bytes, 0) };
  }
}
