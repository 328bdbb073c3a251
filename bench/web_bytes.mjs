// What a browser fetches from the real server, in KiB as Chromium's network log counts them, headers
// included: a new player's first visit, until the cover has gone and the network has been quiet a while, and
// then a reload of the same page. Each column is a build's own server with its own site and content, this
// build's first; APSIS_BENCH_SITES names the sites of others, as for the idle figures.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { BrowserPlayer } from '../tests/web/support/browser_player.mjs';
import { NetworkLog } from '../tests/web/support/network_log.mjs';

const QUIET_MS = 3_000;
const KIB = 1024;

// The build whose site is `site`, which lies in its build/web/site.
const rootOf = (site) => resolve(site, '../../..');

// A server of the build's own release, on a free port of loopback with records of its own, until `visit` ends.
async function withServer(root, visit) {
  const records = mkdtempSync(join(tmpdir(), 'apsis-bench-'));
  const server = spawn(`${root}/build/release/bin/apsis-server`, [
    '--port', '0', '--database', join(records, 'server.db'), '--content', `${root}/build/content`, '--no-simulated', '--seed', '1',
  ], { stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const { value: line } = await createInterface(server.stdout)[Symbol.asyncIterator]().next();
    const url = line?.match(/http:\S+/)?.[0];
    if (!url) throw new Error(`the server of ${root} did not start`);
    return await visit(url);
  } finally {
    server.kill();
    await once(server, 'exit');
    rmSync(records, { recursive: true, force: true });
  }
}

async function settledBytes(player, log) {
  const from = log.answers.length;
  await player.page.waitForSelector('#cover', { state: 'hidden' });
  await log.settle(QUIET_MS);
  return log.since(from).bytes;
}

async function visitAndReload(url) {
  const player = await BrowserPlayer.launch({ probed: false });
  try {
    const log = await NetworkLog.of(player.page);
    await player.page.goto(`${url}play/`);
    const visit = await settledBytes(player, log);
    await player.page.reload();
    return { visit, reload: await settledBytes(player, log) };
  } finally {
    await player.leave();
  }
}

const sites = [process.cwd(), ...(process.env.APSIS_BENCH_SITES ?? '').split(' ').filter(Boolean)];
const columns = [];
for (const site of sites) columns.push(await withServer(rootOf(site), visitAndReload));
const kib = (key) => columns.map((column) => (column[key] / KIB).toFixed(1)).join(' ');
console.log(`web.visit_kib ${kib('visit')}`);
console.log(`web.reload_kib ${kib('reload')}`);
