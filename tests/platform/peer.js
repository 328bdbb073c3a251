// The far end of the network tests: HTTP, HTTPS and WebSocket servers that share no code with the game.
// Prints "PID PORT SECURE_PORT" and runs until it is ended or its parent has gone.
'use strict';
const childProcess = require('child_process');
const http = require('http');
const https = require('https');
const zlib = require('zlib');
const { WebSocketServer } = require('ws');

const hits = new Map();
let lastCloseCode = 0;

function trickle(response, pieces) {
  response.writeHead(200, { 'Content-Length': pieces });
  const timer = setInterval(() => {
    response.write('x');
    if (--pieces > 0) return;
    clearInterval(timer);
    response.end();
  }, 100);
}

// The query gives the answer's headers; the body counts the requests for this address.
function counted(request, response, query) {
  hits.set(request.url, (hits.get(request.url) || 0) + 1);
  const confirmed = (query.has('ETag') && request.headers['if-none-match'] === query.get('ETag')) ||
      (query.has('Last-Modified') && request.headers['if-modified-since'] === query.get('Last-Modified'));
  response.writeHead(confirmed ? 304 : 200, Object.fromEntries(query));
  response.end(confirmed ? undefined : String(hits.get(request.url)));
}

const pages = {
  '/echo': (request, response, query, body) => response.end(JSON.stringify({
    method: request.method,
    type: request.headers['content-type'],
    query: Object.fromEntries(query),
    form: Object.fromEntries(new URLSearchParams(body)),
    body,
  })),
  '/missing': (request, response) => response.writeHead(404).end('no such page'),
  '/redirect': (request, response, query) => response.writeHead(302, { Location: query.get('to') }).end(),
  '/cut': (request, response) =>
      response.writeHead(200, { 'Content-Length': 100 }).write('half', () => request.socket.destroy()),
  '/silent': () => {},
  '/trickle': (request, response) => trickle(response, 10),
  '/bomb': (request, response) =>
      response.writeHead(200, { 'Content-Encoding': 'gzip' }).end(zlib.gzipSync(Buffer.alloc(65 << 20))),
  '/file.png': (request, response, query) =>
      setTimeout(() => response.end(Buffer.from(query.get('hex'), 'hex')), Number(query.get('delay'))),
  '/counted': counted,
  '/close-code': (request, response) => response.end(String(lastCloseCode)),
};

function serve(request, response) {
  const url = new URL(request.url, 'http://peer');
  const chunks = [];
  request.on('data', (chunk) => chunks.push(chunk));
  request.on('end', () => pages[url.pathname](request, response, url.searchParams, Buffer.concat(chunks).toString()));
}

const conversations = {
  '/greet': (socket, request) => {
    socket.send(`${request.url} ${request.headers.origin} ${socket.protocol}`);
    socket.on('message', (text) => socket.send(`echo ${text}`));
    socket.on('close', (code) => { lastCloseCode = code; });
  },
  '/fragments': (socket) => {
    // The cut falls inside a character, and a ping comes between the fragments.
    const text = Buffer.from('привет');
    socket.send(text.subarray(0, 3), { binary: false, fin: false });
    socket.ping('knock');
    socket.send(text.subarray(3), { fin: true });
    socket.on('pong', (data) => {
      socket.send(`pong ${data}`);
      socket.send(Buffer.from('raw'));
      socket.send('y'.repeat(100000));
      socket.close();
    });
  },
  '/hang-up': (socket) => socket.send('bye', () => socket.terminate()),
  '/reset': (socket, request) => socket.on('message', () => request.socket.resetAndDestroy()),
  '/garbage': (socket, request) => request.socket.write(Buffer.from([0x8f, 0x00])),
};

const pathOf = (request) => new URL(request.url, 'http://peer').pathname;
const plain = http.createServer(serve);
new WebSocketServer({ server: plain, verifyClient: ({ req }) => pathOf(req) in conversations })
    .on('connection', (socket, request) => conversations[pathOf(request)](socket.on('error', () => {}), request));

const selfSigned = childProcess.execSync(
    'openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=127.0.0.1 -keyout - 2>&1 | cat');
const secure = https.createServer({ key: selfSigned, cert: selfSigned }, serve);

const parent = process.ppid;
setInterval(() => process.ppid === parent || process.exit(), 500);
plain.listen(0, '127.0.0.1', () => secure.listen(0, '127.0.0.1', () =>
    console.log(process.pid, plain.address().port, secure.address().port)));
