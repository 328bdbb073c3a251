// The city, left still in headless Chromium: the CPU time of all of Chromium's processes over ten seconds of
// wall time, in percent of a core. A probed page finds the way and pictures each step; the page that players get
// then follows it, each click waiting until that page looks the same, since a probe would keep the page busy.
// Beside it, the floor: what the same Chromium spends on a WebGL canvas of the game's size, made as the game
// makes its own, that changes one pixel a frame.
import { createHash } from 'node:crypto';
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';
import { BrowserPlayer } from '../tests/web/support/browser_player.mjs';
import { Child } from '../tests/web/support/child.mjs';
import { differingShare } from '../tests/web/support/pictures.mjs';
import { CITY, STATION, until } from '../tests/web/support/player.mjs';

const STILL_MS = 10_000;
const SETTLE_MS = 3_000;
// The server knows a browser's player by the page's token, of which it makes the id.
const TOKEN = 'p'.repeat(32);
const UID = `w${createHash('md5').update(TOKEN).digest('hex').slice(0, 12)}`;
// The share of the stage that may differ, for whatever moves on a still screen.
const SAME_SCREEN = 0.1;
const EXIT = { tag: 'station_closebt' };
// As the web tests have it: far from midnight, and from the half-hourly tournament and its announcement.
const START_MS = Date.parse('2025-01-15T12:05:00Z');

// The user and system time of every Chromium process below this one, in seconds.
function chromiumSeconds() {
  const parents = new Map();
  const times = new Map();
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(pid, fields[1]);
      // After the name, utime and stime are the 12th and 13th fields.
      if (/chrom/.test(name)) times.set(pid, Number(fields[11]) + Number(fields[12]));
    } catch {
      // It has ended meanwhile.
    }
  }
  const isMine = (pid) => {
    for (let at = pid; at && at !== '1'; at = parents.get(at)) if (at === String(process.pid)) return true;
    return false;
  };
  let ticks = 0;
  for (const [pid, time] of times) if (isMine(pid)) ticks += time;
  return ticks / 100;
}

// `site` is the folder of a build's site, whose files the page gets in place of the server's.
async function open(url, { probed = false, site = null } = {}) {
  const player = await BrowserPlayer.launch({ probed, token: TOKEN });
  await player.page.addInitScript((shiftMs) => {
    const { now } = Date;
    Date.now = () => now() + shiftMs;
  }, START_MS - Date.now());
  if (site) {
    await player.page.route('**/play/**', (route) => {
      const file = `${site}/${new URL(route.request().url()).pathname.replace(/^\/play\/?/, '') || 'index.html'}`;
      return existsSync(file) && statSync(file).isFile() ? route.fulfill({ path: file }) : route.continue();
    });
  }
  // Counts the game's own animation frames, asking for none.
  await player.page.addInitScript(() => {
    const request = requestAnimationFrame;
    globalThis.framesRun = 0;
    globalThis.requestAnimationFrame = (callback) => request((time) => (++globalThis.framesRun, callback(time)));
  });
  await player.page.goto(`${url}play/`);
  return player;
}

function waitUntilLike(player, picture) {
  return until('the page looks as the probed one did', async () => (await differingShare(player.page, picture, await player.screenshot())) < SAME_SCREEN);
}

// The player's account, as a server makes it afresh: every page is then the player's first visit, so that
// none sees what a later one brings, such as an offer of the day.
async function onNewServer(play) {
  const server = new Child('web_test_server', [START_MS, UID, 'Кира']);
  try {
    return await play(await server.readLine());
  } finally {
    await server.stop();
  }
}

// The CPU of Chromium in percent of a core, and the game's frames a second.
function stillCity(way, site) {
  return onNewServer(async (url) => {
    const player = await open(url, { site });
    try {
      await waitUntilLike(player, way.station);
      await player.click(way.exit);
      await waitUntilLike(player, way.city);
      await sleep(SETTLE_MS);
      return await measureStill(player);
    } finally {
      await player.leave();
    }
  });
}

// Over a still while, while the page counts its animation frames in `framesRun`.
async function measureStill(player) {
  const framesRun = () => player.page.evaluate(() => globalThis.framesRun);
  const [before, framesBefore] = [chromiumSeconds(), await framesRun()];
  const start = performance.now();
  await sleep(STILL_MS);
  const seconds = (performance.now() - start) / 1000;
  return { cpu: ((chromiumSeconds() - before) / seconds) * 100, fps: ((await framesRun()) - framesBefore) / seconds };
}

// A canvas of the game's size in a page of its own, which changes one pixel each animation frame.
async function stillFloor(size) {
  const player = await BrowserPlayer.launch({ probed: false });
  try {
    await player.page.setContent('<body style="margin: 0"><canvas id="floor"></canvas></body>');
    await player.page.evaluate(({ width, height }) => {
      const canvas = document.getElementById('floor');
      canvas.width = width;
      canvas.height = height;
      canvas.style.width = `${width}px`;
      canvas.style.height = `${height}px`;
      const gl = canvas.getContext('webgl', { alpha: false, antialias: false, depth: false, preserveDrawingBuffer: true });
      gl.enable(gl.SCISSOR_TEST);
      gl.scissor(0, 0, 1, 1);
      globalThis.framesRun = 0;
      const step = () => {
        ++globalThis.framesRun;
        gl.clearColor((globalThis.framesRun % 256) / 255, 0, 0, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    }, size);
    await sleep(SETTLE_MS);
    return await measureStill(player);
  } finally {
    await player.leave();
  }
}

// The way from the station to the city, and the pictures of both, as a probed page sees them.
function findTheWay() {
  return onNewServer(async (url) => {
    const guide = await open(url, { probed: true });
    try {
      await guide.waitForRoom(STATION);
      const way = { exit: await guide.placeOf(EXIT), station: await guide.screenshot() };
      await guide.click(way.exit);
      await guide.waitForRoom(CITY);
      await guide.letPass(SETTLE_MS / 1000);
      way.city = await guide.screenshot();
      way.canvas = await guide.page.evaluate(() => ({ width: document.getElementById('game').width, height: document.getElementById('game').height }));
      return way;
    } finally {
      await guide.leave();
    }
  });
}

const way = await findTheWay();
// APSIS_BENCH_SITES names other builds' sites, a column each after this build's, in whose folder this runs.
// Every column's files come through the page's route, this build's too: a page of the same files that the
// server served has cost 3 to 15 % more. The machine's load drifts, so each column is measured twice,
// forth and back, and shown as the mean of both.
const sites = [process.cwd(), ...(process.env.APSIS_BENCH_SITES ?? '').split(' ').filter(Boolean)];
const columns = [...sites.map((site) => () => stillCity(way, site)), () => stillFloor(way.canvas)];
const runs = columns.map(() => []);
for (const order of [columns.keys(), [...columns.keys()].reverse()]) {
  for (const column of order) runs[column].push(await columns[column]());
}
const mean = (figures, key) => (figures.reduce((sum, figure) => sum + figure[key], 0) / figures.length).toFixed(1);
const city = runs.slice(0, sites.length);
const floor = runs[sites.length];
console.log(`web.idle.city.cpu_pct ${city.map((figures) => mean(figures, 'cpu')).join(' ')}`);
// How many frames a second the game ran meanwhile: Chromium gives it fewer than 60 when it cannot keep up.
console.log(`web.idle.city.fps ${city.map((figures) => mean(figures, 'fps')).join(' ')}`);
console.log(`web.idle.floor.cpu_pct ${mean(floor, 'cpu')}`);
console.log(`web.idle.floor.fps ${mean(floor, 'fps')}`);
