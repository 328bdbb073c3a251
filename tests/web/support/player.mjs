// What a player does, in a browser or on the desktop. A subclass has the probe's eyes, `look(query)`, and
// hands: `click(place)`, `move(place)`, `type(text)`, `press(key)` and `screenshot()`.
import { mkdir, writeFile } from 'node:fs/promises';
import { setTimeout as sleep } from 'node:timers/promises';

// Only a failing test ever waits this long, however busy the machine is.
export const PATIENCE_MS = 180_000;
const POLL_MS = 50;
// A control that bobs or pulses never rests, but it moves slowly.
const RESTING_PIXELS_PER_SECOND = 60;
const RESTING_SECONDS = 0.1;
const LOG_TAIL = 6000;

export const STATION = 'UISTATE_MAINSTATION';
export const CITY = 'UISTATE_MAINCITY';
export const BATTLE = 'UISTATE_MAINBTL';

// Gives the condition's first value that is true.
export async function until(what, condition, explain = () => '') {
  for (const deadline = Date.now() + PATIENCE_MS; Date.now() < deadline; await sleep(POLL_MS)) {
    const outcome = await condition();
    if (outcome) return outcome;
  }
  throw new Error(`${await explain()}\nWaited in vain until ${what}`);
}

export class Player {
  // `accepts` is asked about each sight of the query.
  until(what, accepts, query = null) {
    const explain = async () => (await this.look('everything')).description?.slice(-LOG_TAIL);
    return until(what, async () => accepts(await this.look(query)), explain);
  }

  waitFor(query) {
    return this.until(`the screen shows ${JSON.stringify(query)}`, (sight) => sight.shown, query);
  }

  waitUntilGone(query) {
    return this.until(`${JSON.stringify(query)} has gone`, (sight) => sight.shown === false, query);
  }

  // With nothing over it: splash, shutters or wipe.
  waitForRoom(room) {
    return this.until(`the room is ${room}`, (sight) => sight.room === room);
  }

  // In the game's own time, which slows down on a busy machine as its animations do.
  async letPass(seconds) {
    const start = (await this.look(null)).seconds;
    await this.until(`${seconds} s have passed`, (sight) => sight.seconds >= start + seconds);
  }

  placeOf(query) {
    let before = {};
    const hasComeToRest = (sight) => {
      const seconds = sight.seconds - before.seconds;
      if (seconds < RESTING_SECONDS) return false;
      const [from, to] = [before.place, sight.place];
      before = sight;
      return from && to && Math.hypot(to.x - from.x, to.y - from.y) < RESTING_PIXELS_PER_SECOND * RESTING_SECONDS && to;
    };
    return this.until(`the pointer can reach ${JSON.stringify(query)}`, hasComeToRest, query);
  }

  async tap(query) {
    await this.click(await this.placeOf(query));
  }

  async goToCity() {
    await this.waitForRoom(STATION);
    await this.tap({ tag: 'station_closebt' });
    await this.waitForRoom(CITY);
  }

  // Gives a PNG, which is also saved when APSIS_TOUR_DIR names a folder.
  async picture(name) {
    const png = await this.screenshot();
    const folder = process.env.APSIS_TOUR_DIR;
    if (folder) await mkdir(folder, { recursive: true }).then(() => writeFile(`${folder}/${name}.png`, png));
    return png;
  }
}
