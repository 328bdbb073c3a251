// The script's end of browser.h: it runs the program's calls, and keeps events and bytes until the program
// collects them.

export class Bridge {
  services = { events: { take: () => this.#events.splice(0) } };
  #events = [];
  #parcels = new Map();
  #lastHandle = 0;

  // Called whenever an event comes, so that the program can stop resting.
  onEvent = () => {};

  // Gives a function with which a service reports its events.
  reporter(service) {
    return (event) => {
      this.#events.push({ service, ...event });
      this.onEvent();
    };
  }

  // Gives the handle by which the program takes the bytes.
  park(bytes) {
    this.#parcels.set(++this.#lastHandle, typeof bytes === 'string' ? new TextEncoder().encode(bytes) : bytes);
    return this.#lastHandle;
  }

  sizeOf(handle) {
    return this.#parcels.get(handle).length;
  }

  take(handle) {
    const bytes = this.#parcels.get(handle);
    this.#parcels.delete(handle);
    return bytes;
  }

  // `bytes` is a view of the program's memory: a service that keeps it must copy it.
  call(name, json, bytes) {
    const [service, method] = name.split('.');
    try {
      return this.park(JSON.stringify({ result: this.services[service][method](...JSON.parse(json), bytes) }));
    } catch (error) {
      return this.park(JSON.stringify({ error: String(error) }));
    }
  }
}
