// A player of the desktop client, programs/desktop.cpp.
import { Child } from './child.mjs';
import { Player } from './player.mjs';

const KEY_CODES = { Enter: 13, Escape: 27 };

export class DesktopPlayer extends Player {
  #client;

  constructor(wallMs, serverUrl, uid) {
    super();
    this.#client = new Child('web_test_desktop', [wallMs, serverUrl, uid]);
  }

  look = (query) => this.#client.ask({ look: query });
  click = (place) => this.#client.ask({ click: place });
  move = (place) => this.#client.ask({ move: place });
  type = (text) => this.#client.ask({ type: text });
  press = (key) => this.#client.ask({ key: KEY_CODES[key] });
  screenshot = async () => Buffer.from(await this.#client.ask({ screenshot: true }), 'base64');
  complaints = async () => (await this.look(null)).warnings;
  leave = () => this.#client.stop();
}
