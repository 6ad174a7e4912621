// The page's line to the game: the stream of snapshots (which also gives the
// page its id and token) and the commands, whose refusals are reported.

export class Connection {
  constructor({ onHello, onState, onRefusal, onLost }) {
    this.id = null;
    this.token = null;
    this.handlers = { onHello, onState, onRefusal, onLost };
  }

  open() {
    // The browser opens the stream again by itself after a loss; each
    // opening is a new page to the server, with a new token.
    const source = new EventSource('/api/stream');
    source.addEventListener('hello', (e) => {
      const hello = JSON.parse(e.data);
      this.id = hello.id;
      this.token = hello.token;
      this.handlers.onHello(hello);
    });
    source.addEventListener('state', (e) => this.handlers.onState(JSON.parse(e.data)));
    source.addEventListener('error', () => this.handlers.onLost());
    this.source = source;
  }

  // Sends a command; the answer's body, or null when it was refused.
  async send(command) {
    if (!this.token) {
      this.handlers.onRefusal('not connected yet');
      return null;
    }
    return this.answerOf(fetch('/api/command', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ token: this.token, ...command }),
    }));
  }

  async dump(id) {
    return this.answerOf(fetch(`/api/dump?id=${encodeURIComponent(id)}`));
  }

  async answerOf(request) {
    let response;
    try {
      response = await request;
    } catch (e) {
      this.handlers.onRefusal(`the server cannot be reached (${e.message})`);
      return null;
    }
    const body = await response.json().catch(() => ({ error: response.statusText }));
    if (!response.ok) {
      this.handlers.onRefusal(`${response.status}: ${body.error}`);
      return null;
    }
    return body;
  }
}
