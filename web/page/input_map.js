// The keyboard and the mouse as the game's virtual input: keys (and the
// on-screen stick, added to them) drive the axes "Horizontal" and
// "Vertical" and press and let go of the player's buttons; the mouse aims
// at a point on the ground. Only changes are sent.
//
// No button of the game picks a thing up: the kit collects a pickup the
// player walks onto. Pick up (R) is the page's thumb on the stick: held, it
// walks the player to the nearest pickup within reach, as the camera sees
// the ground, by the axes alone.

// The page's own button, which walks to a pickup rather than pressing one of the game's.
export const PICK_UP = 'PickUp';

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
  KeyR: { button: PICK_UP },
  KeyF: { button: 'Melee' },
  KeyG: { button: 'Throw' },
};

// How far a pickup may lie for Pick up to walk to it, metres.
export const PICK_UP_REACH = 3;

// The stick's tilt toward the ground point [x, z] from the player, as the
// camera of `state` sees the ground (up the stick is ahead of the camera):
// [right, up] of length 1, or null without a player or a camera.
export function stickToward(state, [x, z]) {
  const player = state.world.items.find((i) => i.kind === 'player');
  const camera = state.world.camera;
  if (!player || !camera) return null;
  const [dx, dz] = [x - player.x, z - player.z];
  const yaw = (camera.yaw * Math.PI) / 180;
  const up = dx * Math.sin(yaw) + dz * Math.cos(yaw);
  const right = dx * Math.cos(yaw) - dz * Math.sin(yaw);
  const length = Math.hypot(up, right);
  return length > 0 ? [right / length, up / length] : null;
}

// The nearest pickup within reach of the player, or null.
function pickupNear(state) {
  const player = state.world.items.find((i) => i.kind === 'player');
  if (!player) return null;
  let best = null;
  for (const item of state.world.items) {
    if (item.kind !== 'pickup') continue;
    const far = Math.hypot(item.x - player.x, item.z - player.z);
    if (far < PICK_UP_REACH && (!best || far < best.far)) best = { item, far };
  }
  return best?.item ?? null;
}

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
    this.reaching = false; // Pick up held
    this.toward = { Horizontal: 0, Vertical: 0 }; // its walk
  }

  // The axes as the held keys make them, each from -1 to 1.
  axes() {
    const held = (v) => Math.max(-1, Math.min(1, v));
    const axes = {
      Horizontal: held(this.stick.Horizontal + this.toward.Horizontal),
      Vertical: held(this.stick.Vertical + this.toward.Vertical),
    };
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
    if (name === PICK_UP) return this.reach(down);
    this.send({ op: 'input', buttons: { [name]: down } });
  }

  reach(down) {
    this.reaching = down;
    if (!down) this.walk(null);
  }

  // Each snapshot: while Pick up is held, the walk toward the nearest
  // pickup within reach as the camera now sees it; none, and it stops.
  follow(state) {
    if (!this.reaching) return;
    const item = pickupNear(state);
    this.walk(item && stickToward(state, [item.x, item.z]));
  }

  walk(way) {
    const round = (v) => Math.round(v * 100) / 100;
    const next = way ? { Horizontal: round(way[0]), Vertical: round(way[1]) } : { Horizontal: 0, Vertical: 0 };
    if (next.Horizontal === this.toward.Horizontal && next.Vertical === this.toward.Vertical) return;
    this.toward = next;
    this.send({ op: 'input', axes: this.axes() });
  }

  // Lets go of everything, as when the page loses the focus.
  releaseAll() {
    const codes = [...this.held];
    this.held.clear();
    if (this.stick.Horizontal || this.stick.Vertical) this.setStick(0, 0);
    this.reach(false);
    for (const code of codes) this.changed(KEYS[code], false);
  }

  changed(key, down) {
    if (key.button === PICK_UP) {
      this.reach(down);
    } else if (key.axis) {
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
