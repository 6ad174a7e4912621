// The page's line to the game: the stream of snapshots (which also gives the
// page its id and token) and the commands, whose refusals are reported.
//
// The stream is read with fetch rather than EventSource, which would only
// say that it failed: a refusal comes with the server's reason, which the
// page shows. A stream that cannot be opened, or that breaks, is opened
// again after a wait that doubles each time, up to ATTEMPTS times; a
// refusal that no wait would change (403: the server does not take this
// page) is not tried again.

const FIRST_WAIT_MS = 1000;
const LONGEST_WAIT_MS = 30000;
const ATTEMPTS = 8;

export class Connection {
  constructor({ onHello, onState, onRefusal, onLost, onLog }) {
    this.id = null;
    this.token = null;
    this.handlers = { onHello, onState, onRefusal, onLost, onLog };
    this.failures = 0;
    this.timer = null;
  }

  // Opens the stream (again, after a loss the page gave up on).
  open() {
    clearTimeout(this.timer);
    this.failures = 0;
    this.connect();
  }

  async connect() {
    this.id = null;
    this.token = null;
    let why;
    try {
      const response = await fetch('/api/stream', { headers: { Accept: 'text/event-stream' }, cache: 'no-store' });
      if (!response.ok) {
        why = `${response.status}: ${await reasonOf(response)}`;
        if (response.status === 403) return this.handlers.onLost({ why, retryInMs: null });
      } else {
        await this.read(response.body);
        why = 'the server ended the stream (has frostline serve stopped?)';
      }
    } catch (e) {
      why = `the server cannot be reached (${e.message}); is frostline serve running?`;
    }
    this.retry(why);
  }

  retry(why) {
    this.id = null;
    this.token = null;
    if (this.failures >= ATTEMPTS) return this.handlers.onLost({ why, retryInMs: null });
    const wait = Math.min(FIRST_WAIT_MS * 2 ** this.failures, LONGEST_WAIT_MS);
    this.failures += 1;
    this.handlers.onLost({ why, retryInMs: wait });
    this.timer = setTimeout(() => this.connect(), wait);
  }

  // Server-Sent Events, as the server writes them: "event: NAME\ndata: JSON\n\n",
  // and comments (": ...") while nothing changes.
  async read(body) {
    const reader = body.pipeThrough(new TextDecoderStream()).getReader();
    let buffered = '';
    for (;;) {
      const { value, done } = await reader.read();
      if (done) return;
      buffered += value;
      for (let end = buffered.indexOf('\n\n'); end >= 0; end = buffered.indexOf('\n\n')) {
        this.event(buffered.slice(0, end));
        buffered = buffered.slice(end + 2);
      }
    }
  }

  event(text) {
    let name = 'message';
    let data = '';
    for (const line of text.split('\n')) {
      if (line.startsWith('event: ')) name = line.slice(7);
      else if (line.startsWith('data: ')) data += line.slice(6);
    }
    if (name === 'hello') {
      const hello = JSON.parse(data);
      this.id = hello.id;
      this.token = hello.token;
      this.failures = 0;
      this.handlers.onHello(hello);
    } else if (name === 'state') {
      this.handlers.onState(JSON.parse(data));
    } else if (name === 'log') {
      this.handlers.onLog?.(JSON.parse(data));
    }
  }

  // Sends a command; the answer's body, or null when it was refused.
  async send(command) {
    return (await this.attempt(command)).body ?? null;
  }

  // The same, with a refusal's reason: { body } or { error } (also reported).
  async attempt(command) {
    if (!this.token) {
      this.handlers.onRefusal('not connected yet');
      return { error: 'not connected yet' };
    }
    return this.outcomeOf(fetch('/api/command', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ token: this.token, ...command }),
    }));
  }

  async dump(id) {
    return (await this.outcomeOf(fetch(`/api/dump?id=${encodeURIComponent(id)}`))).body ?? null;
  }

  // A GET of the API: { status, body } or { status, error }; `quiet` leaves
  // a refusal unreported (an object that is gone is news, not an error).
  async get(path, { quiet = false } = {}) {
    return this.outcomeOf(fetch(path, { cache: 'no-store' }), quiet);
  }

  async outcomeOf(request, quiet = false) {
    let response;
    try {
      response = await request;
    } catch (e) {
      const error = `the server cannot be reached (${e.message})`;
      if (!quiet) this.handlers.onRefusal(error);
      return { status: 0, error };
    }
    if (!response.ok) {
      const error = `${response.status}: ${await reasonOf(response)}`;
      if (!quiet) this.handlers.onRefusal(error);
      return { status: response.status, error };
    }
    return { status: response.status, body: await response.json() };
  }
}

async function reasonOf(response) {
  const body = await response.json().catch(() => ({}));
  return body.error ?? response.statusText;
}
