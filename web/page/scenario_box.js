// The scenario box (frostline serve --inspect): scenario lines typed or
// pasted, several at once, run one after the other until one is refused;
// Enter runs them (Shift+Enter starts another line), the up and down arrows
// go through the lines run before (kept in the browser), and Tab completes
// the word at the caret as the shell does, from the live world.

const HISTORY_KEY = 'frostline.scenarioHistory';
const HISTORY_KEPT = 200;

export class ScenarioBox {
  constructor({ form, line, out, connection }) {
    this.form = form;
    this.line = line;
    this.out = out;
    this.connection = connection;
    this.history = load();
    this.at = this.history.length; // where the arrows are in the history
    this.typed = '';
    form.addEventListener('submit', (e) => {
      e.preventDefault();
      this.run();
    });
    line.addEventListener('keydown', (e) => this.key(e));
  }

  key(e) {
    const caret = this.line.selectionStart;
    const text = this.line.value;
    if (e.key === 'Enter' && !e.shiftKey) {
      e.preventDefault();
      this.run();
    } else if (e.key === 'Tab' && !e.shiftKey) {
      e.preventDefault();
      this.complete();
    } else if (e.key === 'ArrowUp' && !text.slice(0, caret).includes('\n')) {
      e.preventDefault();
      this.walk(-1);
    } else if (e.key === 'ArrowDown' && !text.slice(caret).includes('\n')) {
      e.preventDefault();
      this.walk(1);
    }
  }

  walk(step) {
    if (this.at === this.history.length) this.typed = this.line.value;
    this.at = Math.max(0, Math.min(this.history.length, this.at + step));
    this.line.value = this.at === this.history.length ? this.typed : this.history[this.at];
    this.line.selectionStart = this.line.selectionEnd = this.line.value.length;
  }

  remember(line) {
    if (this.history[this.history.length - 1] !== line) this.history.push(line);
    this.history.splice(0, Math.max(0, this.history.length - HISTORY_KEPT));
    try {
      localStorage.setItem(HISTORY_KEY, JSON.stringify(this.history));
    } catch {} // a browser that keeps nothing keeps the history for this page
  }

  async run() {
    const lines = this.line.value.split(/\r?\n/).filter((l) => l.trim() !== '');
    if (!lines.length) return;
    this.line.value = '';
    this.at = this.history.length + lines.length;
    const shown = [];
    for (const [i, line] of lines.entries()) {
      this.remember(line);
      this.at = this.history.length;
      const { body, error } = await this.connection.attempt({ op: 'scenario', line });
      shown.push(`> ${line}`);
      if (error) {
        shown.push(`refused: ${error}`);
        if (i + 1 < lines.length) {
          shown.push(`(the ${lines.length - i - 1} lines after it were not run)`);
          this.line.value = lines.slice(i + 1).join('\n');
        }
        break;
      }
      shown.push(body.output ? body.output.replace(/\n$/, '') : 'done');
    }
    this.out.textContent = shown.join('\n');
  }

  async complete() {
    const caret = this.line.selectionStart;
    const before = this.line.value.slice(0, caret);
    const lineBefore = before.slice(before.lastIndexOf('\n') + 1);
    const { body } = await this.connection.get(`/api/complete?line=${encodeURIComponent(lineBefore)}`);
    if (!body?.words.length) return;
    const word = lineBefore.match(/\S*$/)[0];
    const common = body.words.reduce((a, b) => {
      let n = 0;
      while (n < a.length && n < b.length && a[n] === b[n]) n++;
      return a.slice(0, n);
    });
    const whole = body.words.length === 1;
    const insert = common.slice(word.length) + (whole && !body.targets ? ' ' : '');
    this.line.setRangeText(insert, caret, caret, 'end');
    if (!whole) this.out.textContent = body.words.join('  ');
  }
}

function load() {
  try {
    const kept = JSON.parse(localStorage.getItem(HISTORY_KEY) ?? '[]');
    return Array.isArray(kept) ? kept.filter((l) => typeof l === 'string').slice(-HISTORY_KEPT) : [];
  } catch {
    return [];
  }
}
