// The keyboard and the mouse as the game's virtual input: keys (and the
// on-screen stick, added to them) drive the axes "Horizontal" and
// "Vertical" and press and let go of the player's buttons; the mouse aims
// at a point on the ground. Only changes are sent.

export const KEYS = {
  KeyW: { axis: 'Vertical', value: 1 },
  ArrowUp: { axis: 'Vertical', value: 1 },
  KeyS: { axis: 'Vertical', value: -1 },
  ArrowDown: { axis: 'Vertical', value: -1 },
  KeyA: { axis: 'Horizontal', value: -1 },
  ArrowLeft: { axis: 'Horizontal', value: -1 },
  KeyD: { axis: 'Horizontal', value: 1 },
  ArrowRight: { axis: 'Horizontal', value: 1 },
  Space: { button: 'Fire' },
  ShiftLeft: { button: 'AimHigh' },
  ShiftRight: { button: 'AimHigh' },
  KeyE: { button: 'Mount' },
  KeyR: { button: 'PickUp' },
  KeyF: { button: 'Melee' },
  KeyG: { button: 'Throw' },
};

// The aim is sent at most this often while the mouse moves.
const AIM_EVERY_MS = 50;

export class InputMap {
  constructor(send) {
    this.send = send;
    this.held = new Set();
    this.aimPoint = null;
    this.aimSentAt = 0;
    this.aimTimer = null;
    this.stick = { Horizontal: 0, Vertical: 0 };
  }

  // The axes as the held keys make them, each from -1 to 1.
  axes() {
    const axes = { ...this.stick };
    for (const code of this.held) {
      const key = KEYS[code];
      if (key.axis) axes[key.axis] = Math.max(-1, Math.min(1, axes[key.axis] + key.value));
    }
    return axes;
  }

  // Whether the key is one of the game's; a held key's repeats send nothing.
  keyDown(code) {
    const key = KEYS[code];
    if (!key) return false;
    if (this.held.has(code)) return true;
    this.held.add(code);
    this.changed(key, true);
    return true;
  }

  keyUp(code) {
    const key = KEYS[code];
    if (!key) return false;
    if (this.held.delete(code)) this.changed(key, false);
    return true;
  }

  // The on-screen stick's place, each axis from -1 to 1.
  setStick(horizontal, vertical) {
    const round = (v) => Math.round(Math.max(-1, Math.min(1, v)) * 100) / 100;
    const next = { Horizontal: round(horizontal), Vertical: round(vertical) };
    if (next.Horizontal === this.stick.Horizontal && next.Vertical === this.stick.Vertical) return;
    this.stick = next;
    this.send({ op: 'input', axes: this.axes() });
  }

  // A button of the player's held down or let go from the screen.
  button(name, down) {
    this.send({ op: 'input', buttons: { [name]: down } });
  }

  // Lets go of everything, as when the page loses the focus.
  releaseAll() {
    const codes = [...this.held];
    this.held.clear();
    if (this.stick.Horizontal || this.stick.Vertical) this.setStick(0, 0);
    for (const code of codes) this.changed(KEYS[code], false);
  }

  changed(key, down) {
    if (key.axis) {
      this.send({ op: 'input', axes: this.axes() });
    } else if (down && this.aimPoint) {
      // A shot goes where the mouse is now, not where it last was sent.
      this.send({ op: 'input', aim: this.aimPoint, buttons: { [key.button]: true } });
    } else {
      this.send({ op: 'input', buttons: { [key.button]: down } });
    }
  }

  aim(x, z) {
    this.aimPoint = [Math.round(x * 100) / 100, Math.round(z * 100) / 100];
    const wait = this.aimSentAt + AIM_EVERY_MS - performance.now();
    if (wait <= 0) return this.sendAim();
    if (!this.aimTimer) this.aimTimer = setTimeout(() => this.sendAim(), wait);
  }

  sendAim() {
    clearTimeout(this.aimTimer);
    this.aimTimer = null;
    this.aimSentAt = performance.now();
    this.send({ op: 'input', aim: this.aimPoint });
  }
}
