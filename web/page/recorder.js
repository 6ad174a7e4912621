// The recording of the session: every session of frostline serve is
// recorded from its first frame, and this control shows it (how many lines,
// the file it is written to as it goes) and saves the session so far as a
// scenario file, ended at this frame with what the page shows and the
// world's state (`expect state`). `frostline run` replays the file.

export class RecordControl {
  constructor(root, connection) {
    this.connection = connection;
    this.root = root;
    this.root.className = 'record-control';
    this.lamp = document.createElement('span');
    this.lamp.className = 'record-lamp';
    this.lamp.setAttribute('aria-hidden', 'true');
    this.label = document.createElement('span');
    this.label.className = 'record-label';
    this.save = document.createElement('button');
    this.save.type = 'button';
    this.save.id = 'save-scenario';
    this.save.textContent = 'Save as scenario';
    this.save.title = 'download the session so far as a .scn file; frostline run replays it';
    this.save.addEventListener('click', () => this.download());
    this.root.append(this.lamp, this.label, this.save);
    this.root.hidden = true;
  }

  show(state) {
    const r = state.recording;
    this.root.hidden = !r;
    if (!r) return;
    this.root.classList.toggle('full', r.full);
    this.label.textContent = r.full
      ? 'recording full: the game goes on unrecorded'
      : `recording · ${r.lines} lines${r.file ? ` → ${r.file}` : ''}`;
    this.root.title = 'the session is recorded from its first frame, as a scenario';
  }

  async download() {
    const { body } = await this.connection.get('/api/recording');
    if (!body) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([body.text], { type: 'text/plain' }));
    link.download = `frostline-session-frame-${body.frame}.scn`;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
  }
}
