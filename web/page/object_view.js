// The live inspector: the picked object's dump as the game runs, its
// numbers as the game holds them (a float's shortest decimal, not the
// noise of its double), and each field and property editable in place.
// An edit is the scenario line `set field TARGET VALUE`, sent as the
// scenario box sends one, so it is carried out, refused (with the same
// message) and recorded as that line is. When the object's scene goes, the
// inspector finds the object by the target a scenario names it by, in the
// new scene, or says that it is gone.

const EVERY_MS = 250;
const GONE_EVERY_MS = 1000;

// A number as the game holds it: a float's shortest decimal; a number that
// is no float (the clock's seconds) as it is.
export function gameNumber(value) {
  if (Number.isInteger(value)) return String(value);
  const single = Math.fround(value);
  if (single !== value) return String(value);
  for (let digits = 1; digits <= 9; digits++) {
    const shorter = Number(value.toPrecision(digits));
    if (Math.fround(shorter) === single) return String(shorter);
  }
  return String(value);
}

const shortNumbers = (key, value) => (typeof value === 'number' ? Number(gameNumber(value)) : value);

// A text as the scenario language reads a quoted one.
export function quoteText(text) {
  return JSON.stringify(text).replace(/\\b/g, '\\u0008').replace(/\\f/g, '\\u000c');
}

const quoteToken = (token) => (/[\s"#\\]/.test(token) ? quoteText(token) : token);

const isPoint = (v) => Array.isArray(v) && v.length === 3 && v.every((n) => typeof n === 'number');

// How a value is shown in its input, and how what is typed there is written
// in a `set field` line.
function kindOf(value) {
  if (typeof value === 'boolean') return 'flag';
  if (typeof value === 'number') return 'number';
  if (typeof value === 'string') return 'text';
  if (value === null) return 'empty';
  return 'json';
}
function shownValue(value) {
  if (typeof value === 'number') return gameNumber(value);
  if (typeof value === 'string') return value;
  if (isPoint(value)) return `[${value.map(gameNumber).join(', ')}]`;
  return JSON.stringify(value, shortNumbers);
}
function literalOf(kind, typed) {
  const t = typed.trim();
  if (kind === 'text') return quoteText(typed);
  if (kind === 'empty' && !/^(null|true|false|@\S+|-?\d|\[|\{)/.test(t)) return quoteText(typed);
  return t;
}

// The object's own properties, in the dump's names and the language's.
const PROPERTIES = [
  ['position', 'position'], ['rotation', 'rotation'], ['scale', 'localScale'],
  ['active', 'active'], ['tag', 'tag'], ['layer', 'layer'],
];
const PROPERTY_DEFAULTS = { rotation: [0, 0, 0], scale: [1, 1, 1], active: true, tag: 'Untagged', layer: 0 };

export class Inspector {
  constructor(root, raw, connection) {
    this.root = root;
    this.raw = raw;
    this.connection = connection;
    this.id = null;
    this.target = null;
    this.gone = null;
    this.followed = null; // how the inspector came to the object it shows, when not by a pick
    this.editable = false;
    this.asking = false;
    this.refusals = new Map(); // field path -> its refusal
    this.closed = new Set(); // the component types folded away
    this.timer = setInterval(() => this.refresh(), EVERY_MS);
  }

  show(state) {
    this.editable = state.inspect && !state.replay;
  }

  pick(id) {
    this.id = id;
    this.target = null;
    this.gone = null;
    this.followed = null;
    this.refusals.clear();
    this.refresh(true);
  }

  async refresh(now = false) {
    if ((this.id === null && this.target === null) || this.asking || document.hidden) return;
    if (!now && this.gone && Date.now() - this.gone.at < GONE_EVERY_MS) return;
    this.asking = true;
    try {
      let answer = this.id !== null
        ? await this.connection.get(`/api/inspect?id=${encodeURIComponent(this.id)}`, { quiet: true })
        : { status: 404 };
      // Its scene has gone: the object is looked for by the target that named it.
      if (answer.status === 404 && this.target) {
        this.id = null;
        answer = await this.connection.get(`/api/inspect?target=${encodeURIComponent(this.target)}`, { quiet: true });
        if (answer.body) this.followed = `followed into ${answer.body.scene}`;
      }
      if (answer.body) {
        this.id = answer.body.id;
        this.target = answer.body.target;
        this.gone = null;
        this.render(answer.body);
      } else if (answer.status === 404) {
        this.gone = { at: Date.now(), why: answer.error };
        this.renderGone();
      }
    } finally {
      this.asking = false;
    }
  }

  renderGone() {
    this.root.classList.add('gone');
    const status = this.root.querySelector('.inspect-status');
    if (status) status.textContent = `gone: ${this.gone.why.replace(/^404: /, '')}`;
    else this.root.textContent = `gone: ${this.gone.why}`;
  }

  render(inspected) {
    this.root.classList.remove('gone');
    this.raw.textContent = JSON.stringify(inspected.dump, null, 2);
    // Fields being typed into keep what is typed; the rest waits for them.
    if (this.root.contains(document.activeElement) && document.activeElement.matches('input')) return;
    const head = document.createElement('div');
    head.className = 'inspect-head';
    const name = document.createElement('strong');
    name.textContent = inspected.target;
    name.title = inspected.path;
    const where = document.createElement('span');
    where.textContent = `${inspected.scene} · frame ${inspected.frame}`;
    const status = document.createElement('span');
    status.className = 'inspect-status';
    status.textContent = this.followed ? `live · ${this.followed}` : 'live';
    head.append(name, where, status);
    const parts = [head];
    if (!this.editable) {
      const note = document.createElement('p');
      note.className = 'note';
      note.textContent = 'Fields are edited with frostline serve --inspect, and not during a replay.';
      parts.push(note);
    }
    const dump = inspected.dump;
    const object = document.createElement('div');
    object.className = 'inspect-group';
    for (const [key, property] of PROPERTIES)
      object.append(this.row(key, dump[key] ?? PROPERTY_DEFAULTS[key], `${inspected.target}.${property}`));
    parts.push(object);
    for (const component of dump.components ?? []) {
      const group = document.createElement('details');
      group.open = !this.closed.has(component.type);
      group.className = 'inspect-group';
      group.addEventListener('toggle', () => {
        if (group.open) this.closed.delete(component.type);
        else this.closed.add(component.type);
      });
      const summary = document.createElement('summary');
      summary.textContent = component.type;
      group.append(summary, this.row('enabled', component.enabled ?? true,
        `${inspected.target}.${component.type}.enabled`));
      for (const [field, value] of Object.entries(component))
        if (field !== 'type' && field !== 'enabled')
          group.append(this.row(field, value, `${inspected.target}.${component.type}.${field}`));
      parts.push(group);
    }
    if (dump.children?.length) {
      const children = document.createElement('div');
      children.className = 'inspect-children';
      for (const child of dump.children) {
        const pick = document.createElement('button');
        pick.type = 'button';
        pick.textContent = child.name;
        pick.title = 'inspect this child';
        pick.addEventListener('click', () => {
          this.id = null;
          this.target = `${inspected.target}/${child.name}`;
          this.gone = null;
          this.followed = null;
          this.refresh(true);
        });
        children.append(pick);
      }
      parts.push(children);
    }
    this.root.replaceChildren(...parts);
  }

  row(label, value, path) {
    const kind = kindOf(value);
    const row = document.createElement('label');
    row.className = `inspect-field kind-${kind}`;
    const name = document.createElement('span');
    name.className = 'field-name';
    name.textContent = label;
    const input = document.createElement('input');
    input.dataset.field = path;
    input.disabled = !this.editable || label === 'name';
    if (kind === 'flag') {
      input.type = 'checkbox';
      input.checked = value;
      input.addEventListener('change', () => this.edit(path, String(input.checked)));
    } else {
      input.value = shownValue(value);
      input.spellcheck = false;
      input.addEventListener('keydown', (e) => {
        if (e.key === 'Enter') input.blur();
        if (e.key === 'Escape') {
          input.value = shownValue(value);
          input.blur();
        }
      });
      input.addEventListener('change', () => this.edit(path, literalOf(kind, input.value)));
    }
    row.append(name, input);
    const refusal = this.refusals.get(path);
    if (refusal) {
      const why = document.createElement('span');
      why.className = 'field-refusal';
      why.setAttribute('role', 'status');
      why.textContent = refusal;
      row.append(why);
    }
    return row;
  }

  // The same path as the scenario box's `set field`, refusals and all.
  async edit(path, literal) {
    const line = `set field ${quoteToken(path)} ${literal}`;
    const { error } = await this.connection.attempt({ op: 'scenario', line });
    if (error) this.refusals.set(path, error);
    else this.refusals.delete(path);
    this.refresh(true);
  }
}
