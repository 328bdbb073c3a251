// Requests and sockets. Requests use XMLHttpRequest, which unlike fetch reports an upload's progress.

export class Http {
  #bridge;
  #report;
  #requests = new Map();

  constructor(bridge) {
    this.#bridge = bridge;
    this.#report = bridge.reporter('http');
  }

  start(id, { url, method, type, idleMs, cache }, body) {
    const request = new XMLHttpRequest();
    request.open(method, url);
    request.responseType = 'arraybuffer';
    if (type) request.setRequestHeader('Content-Type', type);
    // On another server this header would cost a preflight that few of them answer.
    if (!cache && new URL(url).origin === location.origin) request.setRequestHeader('Cache-Control', 'no-cache');

    let idleTimer;
    const fail = (reason) => this.#report({ id, kind: 'failed', reason });
    const restartIdleTimer = () => {
      clearTimeout(idleTimer);
      if (idleMs > 0) idleTimer = setTimeout(() => (fail('timed out'), request.abort()), idleMs);
    };
    const progress = (kind) => (event) => {
      restartIdleTimer();
      this.#report({ id, kind, done: event.loaded, total: event.total });
    };
    request.onprogress = progress('download');
    if (type.startsWith('multipart/')) request.upload.onprogress = progress('upload');
    request.onerror = () => fail('the request failed');
    request.onload = () => {
      this.#report({ id, kind: 'done', status: request.status, body: this.#bridge.park(new Uint8Array(request.response)) });
    };
    request.onloadend = () => {
      clearTimeout(idleTimer);
      this.#requests.delete(id);
    };

    this.#requests.set(id, request);
    restartIdleTimer();
    request.send(method === 'POST' ? body.slice() : null);
  }

  abort(id) {
    this.#requests.get(id)?.abort();
  }
}

export class Sockets {
  #bridge;
  #report;
  #sockets = new Map();

  constructor(bridge) {
    this.#bridge = bridge;
    this.#report = bridge.reporter('sockets');
  }

  open(id, url, protocol) {
    const socket = new WebSocket(url, protocol ? [protocol] : []);
    socket.binaryType = 'arraybuffer';
    let wasOpen = false;
    socket.onopen = () => {
      wasOpen = true;
      this.#report({ id, kind: 'open' });
    };
    socket.onmessage = ({ data }) => {
      const isText = typeof data === 'string';
      this.#report({ id, kind: 'message', isText, data: this.#bridge.park(isText ? data : new Uint8Array(data)) });
    };
    socket.onclose = ({ wasClean, code }) => {
      this.#sockets.delete(id);
      this.#report({ id, kind: 'close', clean: wasClean, wasOpen, reason: `closed with code ${code}` });
    };
    this.#sockets.set(id, socket);
  }

  send(id, text) {
    this.#sockets.get(id)?.send(text);
  }

  close(id) {
    this.#sockets.get(id)?.close();
  }
}
