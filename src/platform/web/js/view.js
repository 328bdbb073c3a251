// The canvas: its size, fullscreen, the pointer, the keys and the clipboard.

// The numbers of MouseInput::Action.
const [MOVE, PRESS, RELEASE, LEAVE] = [0, 1, 2, 3];
// For the left, middle and right button, its bit in an event's `buttons`.
const BUTTON_BITS = [1, 4, 2];
const PIXELS_PER_NOTCH = 100;
const LINES_PER_NOTCH = 3;
// Keys with which the page would scroll or the focus would wander.
const OWN_KEYS = /^(Arrow|Page|Home|End|Tab|Enter)/;

const modifiersOf = (event) => ({ alt: event.altKey, control: event.ctrlKey || event.metaKey, shift: event.shiftKey });
const placeOf = (event) => ({ x: event.offsetX, y: event.offsetY });

// The game names a letter key by its place, whatever the layout prints on it.
const keyOf = (event) => (/^Key[A-Z]$/.test(event.code) ? event.code.charCodeAt(3) : event.keyCode);

export class View {
  #canvas;
  #report;
  #clipboard = '';
  // Entering and leaving take a moment, during which the game expects to read back what it asked for.
  #fullscreen = false;

  #onDrawn;

  // `onDrawn` is called once the game has drawn its first picture.
  constructor(canvas, report, onDrawn) {
    this.#canvas = canvas;
    this.#report = report;
    this.#onDrawn = onDrawn;
    this.#listenToPointer(this.#listenToKeys());
    new ResizeObserver(() => report({ kind: 'resize' })).observe(canvas);
    addEventListener('resize', () => report({ kind: 'resize' }));
    document.addEventListener('fullscreenchange', () => (this.#fullscreen = !!document.fullscreenElement));
  }

  // Typed text arrives through an unseen field, since only that hears input methods and dead keys.
  #listenToKeys() {
    const field = document.createElement('textarea');
    field.style.cssText = 'position: absolute; top: 0; left: 0; width: 1px; height: 1px; opacity: 0; pointer-events: none';
    field.inputMode = 'none';
    field.setAttribute('aria-hidden', 'true');
    this.#canvas.after(field);

    const held = new Set();
    for (const kind of ['keydown', 'keyup']) {
      field.addEventListener(kind, (event) => {
        if (OWN_KEYS.test(event.key)) event.preventDefault();
        if (event.isComposing) return;
        const key = keyOf(event);
        kind === 'keydown' ? held.add(key) : held.delete(key);
        this.#report({ kind, key, repeat: event.repeat, ...modifiersOf(event) });
      });
    }
    // Their releases will go to whatever has the focus by then.
    field.addEventListener('blur', () => {
      for (const key of held) this.#report({ kind: 'keyup', key });
      held.clear();
    });
    const takeText = (event) => {
      if (event.isComposing || !field.value) return;
      this.#report({ kind: 'text', text: field.value });
      field.value = '';
    };
    field.addEventListener('input', takeText);
    field.addEventListener('compositionend', takeText);
    // A page may read the clipboard only here. The key that pasted reaches the game a moment later.
    field.addEventListener('paste', (event) => {
      event.preventDefault();
      this.#clipboard = event.clipboardData.getData('text');
    });
    field.focus();
    return field;
  }

  #listenToPointer(keyField) {
    // A second button, and a touch that the browser takes over, have no event of their own kind, so presses
    // and releases are read off the buttons that are held.
    let held = 0;
    let place = { x: 0, y: 0 };
    const onPointer = (event) => {
      if (!event.isPrimary) return;
      if (event.type === 'pointerdown') this.#canvas.setPointerCapture(event.pointerId);
      if (event.type !== 'pointercancel') place = placeOf(event);
      const report = (action, button = 0) => this.#report({ kind: 'mouse', action, button, ...place, ...modifiersOf(event) });
      if (event.type === 'pointerleave') return report(LEAVE);
      if (event.type === 'pointermove') report(MOVE);
      // A drag that began elsewhere on the page is no press.
      if (!held && event.type !== 'pointerdown') return;
      BUTTON_BITS.forEach((bit, button) => (held ^ event.buttons) & bit && report(held & bit ? RELEASE : PRESS, button));
      held = event.buttons;
    };
    for (const name of ['pointermove', 'pointerdown', 'pointerup', 'pointercancel', 'pointerleave']) {
      this.#canvas.addEventListener(name, onPointer);
    }
    this.#canvas.addEventListener('mousedown', (event) => {
      event.preventDefault();
      keyField.focus();
    });
    const onWheel = (event) => {
      event.preventDefault();
      const perNotch = event.deltaMode === WheelEvent.DOM_DELTA_PIXEL ? PIXELS_PER_NOTCH : LINES_PER_NOTCH;
      this.#report({ kind: 'wheel', notches: -event.deltaY / perNotch, ...placeOf(event), ...modifiersOf(event) });
    };
    this.#canvas.addEventListener('wheel', onWheel, { passive: false });
  }

  fit() {
    const { clientWidth: width, clientHeight: height } = this.#canvas;
    // Setting a canvas's size clears it, even to the size it has, and the game draws only what changes.
    const pixels = { width: Math.round(width * devicePixelRatio), height: Math.round(height * devicePixelRatio) };
    if (this.#canvas.width !== pixels.width) this.#canvas.width = pixels.width;
    if (this.#canvas.height !== pixels.height) this.#canvas.height = pixels.height;
    return { width, height, density: devicePixelRatio, screen_width: screen.width, screen_height: screen.height };
  }

  presented() {
    this.#onDrawn();
  }

  isFullscreen() {
    return this.#fullscreen;
  }

  setFullscreen(wanted) {
    if (wanted === this.#fullscreen) return;
    if (wanted && !document.fullscreenEnabled) throw new Error('the browser forbids fullscreen');
    this.#fullscreen = wanted;
    const change = wanted ? this.#canvas.parentElement.requestFullscreen() : document.exitFullscreen();
    change.catch(() => (this.#fullscreen = !!document.fullscreenElement));
  }

  hideContextMenu() {
    this.#canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  setCursor(name) {
    this.#canvas.style.cursor = name;
  }

  clipboardText() {
    return this.#clipboard;
  }

  setClipboardText(text) {
    this.#clipboard = text;
    // Where the browser refuses, the text can still be pasted within the game.
    navigator.clipboard?.writeText(text).catch(() => {});
  }
}
