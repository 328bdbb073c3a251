// A player in a Chromium of their own, with an empty profile.
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { PATIENCE_MS, Player } from './player.mjs';

const BUILD = fileURLToPath(new URL('../../../build/', import.meta.url));
const { chromium } = createRequire(`${BUILD}web-driver/`)('playwright-core');

const FLAGS = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=document-user-activation-required',
               '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
// The stage at its natural size, and the page's footer.
const VIEWPORT = { width: 1366, height: 768 + 32 };

export class BrowserPlayer extends Player {
  page;
  #browser;
  #complaints = [];

  // `token` is the account. Without `probed` the page gets the program that players get, and `look` is blind.
  static async launch({ density = 1, flags = [], probed = true, token, viewport = VIEWPORT }) {
    const player = new BrowserPlayer();
    player.#browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: [...FLAGS, ...flags], timeout: PATIENCE_MS });
    const page = (player.page = await player.#browser.newPage({ deviceScaleFactor: density, timezoneId: 'UTC', viewport }));
    page.setDefaultTimeout(PATIENCE_MS);
    page.on('pageerror', (error) => player.#complaints.push(error.stack));
    page.on('console', (line) => {
      const isFault = line.type() === 'error' || /INVALID_|OUT_OF_MEMORY/.test(line.text());
      if (isFault) player.#complaints.push(`${line.text()} (${line.location().url})`);
    });
    if (token) await page.addInitScript((account) => (localStorage.token = account), token);
    // The program is asked for by the name that carries its digest.
    for (const [name, asked] of probed ? [['apsis.js', /\/play\/game\/apsis\.js$/], ['apsis.wasm', /\/play\/game\/apsis\.[0-9a-f]+\.wasm$/]] : []) {
      await page.route(asked, (route) => route.fulfill({ path: `${BUILD}web/probed/${name}` }));
    }
    return player;
  }

  look = (query) => this.page.evaluate((asked) => globalThis.probeLook?.(asked) ?? {}, query);
  click = ({ x, y }) => this.page.mouse.click(x, y);
  move = ({ x, y }) => this.page.mouse.move(x, y);
  type = (text) => this.page.keyboard.type(text);
  press = (key) => this.page.keyboard.press(key);
  complaints = async () => [...this.#complaints, ...((await this.look(null)).warnings ?? [])];
  leave = () => this.#browser.close();

  screenshot() {
    return this.page.screenshot();
  }

  async reload() {
    this.#complaints = await this.complaints();
    await this.page.reload();
  }

  // Answers the question that the hosting page asks.
  async answerPage(answer) {
    await this.page.click(`#question[open] [value=${answer}]`);
  }
}
