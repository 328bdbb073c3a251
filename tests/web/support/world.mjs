// A test with a server of its own, and the players who come to it. An error in a browser's console, a warning
// of a game or a fault of the server fails it.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { test } from 'node:test';
import { BrowserPlayer } from './browser_player.mjs';
import { Child } from './child.mjs';
import { DesktopPlayer } from './desktop_player.mjs';
import { NetworkLog } from './network_log.mjs';

// The server knows two veterans: Kira by her browser's token, and Boris on the desktop.
export const KIRA = { token: 'k'.repeat(32) };
const KIRA_UID = `w${createHash('md5').update(KIRA.token).digest('hex').slice(0, 12)}`;
const BORIS_UID = 'boris';
// Far from midnight, and from the half-hourly tournament and its announcement.
const START_MS = Date.parse('2025-01-15T12:05:00Z');

function shiftCalendar(shiftMs) {
  const { now } = Date;
  Date.now = () => now() + shiftMs;
}

export function scenario(name, play) {
  test(name, async () => {
    const shiftMs = START_MS - Date.now();
    const server = new Child('web_test_server', [START_MS, KIRA_UID, 'Кира', BORIS_UID, 'Борис']);
    const players = [];
    try {
      const url = await server.readLine();
      await play({
        url,
        // `prepare` is a function that runs in the page before its own scripts; with `logged`, the player's
        // `network` is the page's network log. The rest is for `launch`.
        async openPage({ prepare, search = '', logged = false, ...options } = {}) {
          const player = await BrowserPlayer.launch(options);
          players.push(player);
          if (logged) player.network = await NetworkLog.of(player.page);
          await player.page.addInitScript(shiftCalendar, shiftMs);
          if (prepare) await player.page.addInitScript(prepare);
          await player.page.goto(`${url}play/${search}`);
          return player;
        },
        startDesktop() {
          players.push(new DesktopPlayer(Date.now() + shiftMs, url, BORIS_UID));
          return players.at(-1);
        },
      });
      for (const player of players) assert.deepEqual(await player.complaints(), []);
      assert.equal(server.errors, '');
    } finally {
      for (const player of players) await player.leave();
      await server.stop();
    }
  });
}
