// Touch (and the mouse) on the 3D view as a phone game takes it: a drag
// that starts on the left of the screen is the stick, held where it began
// and pushed up to its rim; a drag on the right is a swipe across the touch
// pad, which turns the game's camera. Several fingers work at once.

const STICK_RIM_PX = 60;
// Swipes are sent at most this often, each the drag since the last one.
const SWIPE_EVERY_MS = 50;

export class TouchInput {
  constructor(surface, stickKnob, { input, swipe }) {
    this.surface = surface;
    this.knob = stickKnob;
    this.input = input;
    this.sendSwipe = swipe;
    this.stickPointer = null;
    this.stickFrom = null;
    this.swipers = new Map(); // pointer id -> last [x, y]
    this.pendingSwipe = [0, 0];
    this.swipeTimer = null;
    surface.addEventListener('pointerdown', (e) => this.down(e));
    surface.addEventListener('pointermove', (e) => this.move(e));
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) surface.addEventListener(type, (e) => this.up(e));
  }

  down(e) {
    if (e.button !== 0 && e.pointerType === 'mouse') return;
    const box = this.surface.getBoundingClientRect();
    this.surface.setPointerCapture?.(e.pointerId);
    if (e.clientX - box.left < box.width / 2 && this.stickPointer === null) {
      this.stickPointer = e.pointerId;
      this.stickFrom = [e.clientX, e.clientY];
      this.knob.hidden = false;
      this.placeKnob(0, 0);
    } else {
      this.swipers.set(e.pointerId, [e.clientX, e.clientY]);
    }
    e.preventDefault();
  }

  move(e) {
    if (e.pointerId === this.stickPointer) {
      let dx = e.clientX - this.stickFrom[0];
      let dy = e.clientY - this.stickFrom[1];
      const length = Math.hypot(dx, dy);
      if (length > STICK_RIM_PX) [dx, dy] = [(dx / length) * STICK_RIM_PX, (dy / length) * STICK_RIM_PX];
      this.placeKnob(dx, dy);
      // Up the screen is forward.
      this.input.setStick(dx / STICK_RIM_PX, -dy / STICK_RIM_PX);
    } else if (this.swipers.has(e.pointerId)) {
      const [x, y] = this.swipers.get(e.pointerId);
      this.swipers.set(e.pointerId, [e.clientX, e.clientY]);
      const height = this.surface.clientHeight || 1;
      this.pendingSwipe[0] += (e.clientX - x) / height;
      this.pendingSwipe[1] -= (e.clientY - y) / height;
      if (!this.swipeTimer) this.swipeTimer = setTimeout(() => this.flushSwipe(), SWIPE_EVERY_MS);
    }
  }

  up(e) {
    if (e.pointerId === this.stickPointer) {
      this.stickPointer = null;
      this.knob.hidden = true;
      this.input.setStick(0, 0);
    }
    this.swipers.delete(e.pointerId);
  }

  flushSwipe() {
    this.swipeTimer = null;
    const [right, up] = this.pendingSwipe.map((v) => Math.round(v * 1000) / 1000);
    this.pendingSwipe = [0, 0];
    if (right || up) this.sendSwipe([right, up]);
  }

  placeKnob(dx, dy) {
    this.knob.style.left = `${this.stickFrom[0] - this.surface.getBoundingClientRect().left + dx}px`;
    this.knob.style.top = `${this.stickFrom[1] - this.surface.getBoundingClientRect().top + dy}px`;
  }
}
