// A recording played back (frostline serve --replay FILE) with a video's
// controls: play and pause, a frame at a time, the speed (the testers' own
// select), and a jump to any frame, which the server makes by replaying
// from the start (or playing on, for a frame ahead). It says which line of
// the file runs, and where and why the replay stopped if a line failed.

export class ReplayBar {
  constructor(root, send) {
    this.send = send;
    this.root = root;
    this.root.className = 'replay-bar';
    this.root.hidden = true;
    const button = (text, title, run) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = text;
      b.title = title;
      b.addEventListener('click', run);
      return b;
    };
    this.title = document.createElement('strong');
    this.restart = button('⏮', 'back to the first frame', () => this.seek(0));
    this.play = button('Play', 'play or pause (P)', () => this.send({ op: 'time', paused: !this.state?.paused }));
    this.play.dataset.replay = 'play';
    this.step = button('Step', 'one frame of a paused replay (N)', () => this.send({ op: 'step' }));
    this.timeline = document.createElement('input');
    this.timeline.type = 'range';
    this.timeline.min = 0;
    this.timeline.title = 'drag to jump to a frame';
    this.timeline.addEventListener('change', () => this.seek(Number(this.timeline.value)));
    this.frame = document.createElement('input');
    this.frame.type = 'number';
    this.frame.min = 0;
    this.frame.id = 'replay-frame';
    this.frame.title = 'the frame to jump to';
    this.jump = button('Jump', 'jump to the frame', () => this.seek(Number(this.frame.value)));
    this.jump.id = 'replay-jump';
    this.where = document.createElement('span');
    this.where.className = 'replay-where';
    this.failure = document.createElement('span');
    this.failure.className = 'replay-failure';
    this.failure.setAttribute('role', 'status');
    this.root.append(this.title, this.restart, this.play, this.step, this.timeline, this.frame, this.jump,
      this.where, this.failure);
  }

  seek(frame) {
    if (Number.isInteger(frame) && frame >= 0) this.send({ op: 'seek', frame });
  }

  show(state) {
    this.state = state;
    const r = state.replay;
    this.root.hidden = !r;
    if (!r) return;
    this.title.textContent = `Replay of ${r.file}`;
    this.play.textContent = state.paused ? 'Play' : 'Pause';
    this.step.disabled = !state.paused || r.ended;
    this.timeline.max = Math.max(r.frames, state.frame);
    if (document.activeElement !== this.timeline) this.timeline.value = state.frame;
    this.where.textContent = r.seeking !== null
      ? `jumping to frame ${r.seeking}… (frame ${state.frame})`
      : `line ${r.line} of ${r.lines} · frame ${state.frame} of ${r.frames}${r.ended ? ' · ended' : ''}`;
    this.failure.textContent = r.failure ?? '';
    this.failure.hidden = !r.failure;
  }
}
