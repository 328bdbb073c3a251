// The native programs of programs/, as child processes that speak in lines.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createInterface } from 'node:readline';

export class Child {
  errors = '';
  #process;
  #lines;

  constructor(name, args) {
    this.#process = spawn(`${process.env.APSIS_BIN_DIR}/${name}`, args.map(String));
    this.#process.stderr.on('data', (text) => (this.errors += text));
    this.#lines = createInterface(this.#process.stdout)[Symbol.asyncIterator]();
    process.on('exit', () => this.#process.kill());
  }

  async readLine() {
    const { value, done } = await this.#lines.next();
    if (done) throw new Error(`${this.#process.spawnfile} has ended:\n${this.errors}`);
    return value;
  }

  async ask(command) {
    this.#process.stdin.write(`${JSON.stringify(command)}\n`);
    return JSON.parse(await this.readLine());
  }

  async stop() {
    if (this.#process.kill()) await once(this.#process, 'exit');
  }
}
