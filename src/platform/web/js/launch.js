// What a hosting page calls to run the game in its canvas, whose id must be "game".
import createProgram from './apsis.js';
import { Audio } from './audio.js';
import { Bridge } from './bridge.js';
import { downloadAll, filesOfTar } from './download.js';
import siteFiles from './files.js';
import { Http, Sockets } from './network.js';
import { View } from './view.js';

// A hidden page gets no animation frames, but the game must still answer its server.
const HIDDEN_FPS = 2;
// What a shown page's animation frames give, as the game ticks.
const SHOWN_FPS = 60;
const STORAGE_PREFIX = 'apsis:';

const storage = {
  read: (name) => localStorage.getItem(STORAGE_PREFIX + name),
  write: (name, text) => localStorage.setItem(STORAGE_PREFIX + name, text),
};

const system = {
  describe: () => ({
    agent: navigator.userAgent,
    languages: navigator.languages,
    origin: location.origin,
    os: navigator.platform,
    vendor: navigator.vendor,
  }),
  open(url) {
    if (!/^https?:$/.test(new URL(url).protocol)) throw new Error('not a web address');
    window.open(url, '_blank', 'noopener');
  },
};

// `frame` gives how many milliseconds the game can wait for the next one. An animation frame is asked for
// only when the game has something to draw or a timer is due, or when an event comes for it.
function frameLoop(frame, reportView, onFailure) {
  let running = false;
  let frameAsked = false;
  let rest = null;
  const fail = (reason) => {
    running = false;
    onFailure(reason);
  };
  // The game catches its own exceptions, so what arrives here is a trap, after which its memory is suspect.
  const runFrame = () => {
    try {
      return frame();
    } catch (error) {
      fail(error.message);
      throw error;
    }
  };
  const askFrame = () => {
    clearTimeout(rest);
    rest = null;
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(onAnimationFrame);
  };
  const onAnimationFrame = () => {
    frameAsked = false;
    if (!running) return;
    const restMs = runFrame();
    const period = 1000 / SHOWN_FPS;
    if (restMs > period) {
      rest = setTimeout(askFrame, restMs - period);
    } else {
      askFrame();
    }
  };
  // Only while the page is hidden, so that a shown page that rests is not woken for nothing.
  let hiddenTicks = null;
  const onVisibility = () => {
    clearInterval(hiddenTicks);
    hiddenTicks = document.hidden ? setInterval(() => running && runFrame(), 1000 / HIDDEN_FPS) : null;
    reportView({ kind: 'visibility', hidden: document.hidden, fps: document.hidden ? HIDDEN_FPS : SHOWN_FPS });
  };
  return {
    start() {
      running = true;
      askFrame();
      document.addEventListener('visibilitychange', onVisibility);
      if (document.hidden) onVisibility();
    },
    // Ends a rest early.
    wake: () => running && rest !== null && askFrame(),
    stop: () => (running = false),
    fail,
  };
}

// The game's callbacks become methods of `game`. A framing page of the allowed domain reaches them by posting
// {callback, first, second}.
function pageInterface(game, { parameters, functions }, report) {
  return {
    parameters: () => parameters,
    addCallback(name) {
      game[name] = (first, second) => report({ name, first, second });
    },
    allowDomain(domain) {
      addEventListener('message', ({ origin, data }) => {
        const isAllowed = URL.canParse(origin) && new URL(origin).hostname === domain;
        if (isAllowed && Object.hasOwn(game, data?.callback)) game[data.callback](data.first, data.second);
      });
    },
    call: (name, first, second) => functions[name](first, second),
  };
}

export function hasWebGl() {
  return !!document.createElement('canvas').getContext('webgl');
}

// `page` has the texts `parameters`, the `functions` that the game may call, `onProgress(fraction)` for the
// download, `onDrawn()` for the game's first picture and `onFailure(reason)`. Gives the object on which the
// game's callbacks will appear.
export async function launch(canvas, page) {
  // Under names that carry their digests, which the browser keeps until a build changes them.
  const files = ['apsis.wasm', 'bundle.tar'].map((name) => ({ ...siteFiles[name], url: new URL(siteFiles[name].name, import.meta.url) }));
  const [wasmBinary, archive] = await downloadAll(files, page.onProgress);
  const bundled = filesOfTar(archive);

  const game = {};
  const bridge = new Bridge();
  const program = { bridge, wasmBinary };
  const loop = frameLoop(() => program._apsis_frame(), bridge.reporter('view'), page.onFailure);
  bridge.onEvent = () => loop.wake();
  canvas.addEventListener('webglcontextlost', () => loop.fail('the WebGL context was lost'));
  Object.assign(bridge.services, {
    audio: new Audio(bridge.reporter('audio')),
    bundle: { read: (path) => bundled.get(path) && bridge.park(bundled.get(path)) },
    http: new Http(bridge),
    loop,
    page: pageInterface(game, page, bridge.reporter('page')),
    sockets: new Sockets(bridge),
    storage,
    system,
    view: new View(canvas, bridge.reporter('view'), () => page.onDrawn?.()),
  });
  await createProgram(program);
  return game;
}
