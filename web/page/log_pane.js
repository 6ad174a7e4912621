// The game's log as it runs: each line with its level and frame, filtered
// by level (that level and the graver ones) and by a text it contains. The
// pane keeps the newest KEPT lines, so a noisy game cannot flood the page;
// lines the server did not send (it keeps its newest thousand, and a page
// that falls behind is told how many it missed) are counted.

const KEPT = 500;
const LEVELS = ['info', 'warning', 'error'];

export class LogPane {
  constructor(root) {
    this.lines = [];
    this.missed = 0;
    this.root = root;
    root.classList.add('log-pane');
    const title = document.createElement('h2');
    title.textContent = 'Log';
    this.level = document.createElement('select');
    this.level.id = 'log-level';
    this.level.title = 'the lines of this level and the graver ones';
    for (const [value, text] of [['info', 'all levels'], ['warning', 'warnings and errors'], ['error', 'errors']])
      this.level.append(new Option(text, value));
    this.text = document.createElement('input');
    this.text.id = 'log-text';
    this.text.type = 'search';
    this.text.placeholder = 'lines that contain…';
    this.text.spellcheck = false;
    const clear = document.createElement('button');
    clear.type = 'button';
    clear.textContent = 'Clear';
    clear.addEventListener('click', () => {
      this.lines = [];
      this.missed = 0;
      this.render();
    });
    const filters = document.createElement('div');
    filters.className = 'log-filters';
    filters.append(this.level, this.text, clear);
    this.note = document.createElement('p');
    this.note.className = 'note';
    this.list = document.createElement('ol');
    this.list.id = 'log-lines';
    this.list.className = 'log-lines';
    root.append(title, filters, this.note, this.list);
    this.level.addEventListener('change', () => this.render());
    this.text.addEventListener('input', () => this.render());
    this.pending = false;
  }

  // A "log" event of the stream: { lines: [{ level, frame, text }], skipped }.
  add(event) {
    this.missed += event.skipped;
    this.lines.push(...event.lines);
    if (this.lines.length > KEPT) {
      this.missed += this.lines.length - KEPT;
      this.lines.splice(0, this.lines.length - KEPT);
    }
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => {
      this.pending = false;
      this.render();
    });
  }

  shows(line) {
    const text = this.text.value.toLowerCase();
    return LEVELS.indexOf(line.level) >= LEVELS.indexOf(this.level.value) &&
      (!text || line.text.toLowerCase().includes(text));
  }

  render() {
    const atBottom = this.list.scrollTop + this.list.clientHeight >= this.list.scrollHeight - 4;
    const shown = this.lines.filter((l) => this.shows(l));
    this.list.replaceChildren(...shown.map((line) => {
      const item = document.createElement('li');
      item.className = `log-${line.level}`;
      const frame = document.createElement('span');
      frame.className = 'log-frame';
      frame.textContent = line.frame;
      const level = document.createElement('span');
      level.className = 'log-level';
      level.textContent = line.level;
      const text = document.createElement('span');
      text.className = 'log-text';
      text.textContent = line.text;
      item.append(frame, level, text);
      return item;
    }));
    this.note.textContent = `${shown.length} of ${this.lines.length} lines` +
      (this.missed ? ` (${this.missed} earlier lines not kept)` : '');
    if (atBottom) this.list.scrollTop = this.list.scrollHeight;
  }
}
