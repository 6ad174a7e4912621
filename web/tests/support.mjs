// What the browser tests share: Debian's Chromium, playwright-core, and
// `frostline serve` started on a free port of 127.0.0.1.

import { spawn } from 'node:child_process';
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';

// Generous, for a sanitizer build on a busy machine; nothing here is timed.
export const PATIENCE_MS = 90_000;

export function findChromium() {
  const candidates = process.env.CHROMIUM ? [process.env.CHROMIUM] : [];
  for (const dir of (process.env.PATH ?? '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser']) candidates.push(join(dir, name));
  for (const path of candidates) {
    try {
      accessSync(path, constants.X_OK);
      return path;
    } catch {}
  }
  throw new Error("Chromium was not found on PATH (nor in $CHROMIUM): install Debian's package chromium " +
    '(make test installs it); this test never downloads a browser');
}

export async function loadPlaywright() {
  try {
    return await import('playwright-core');
  } catch (e) {
    throw new Error(`playwright-core is not installed: run "npm ci" in web/ (make test does) (${e.message})`);
  }
}

// Chromium headless, as root without its sandbox (which refuses to start so).
export async function launchChromium() {
  const executablePath = findChromium();
  const { chromium } = await loadPlaywright();
  const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath, args, headless: true });
}

// Starts `frostline serve --port 0 ARGS...`; resolves with the process, its
// address once it listens, and a promise of its end ({ code, signal }).
export function startServer(frostline, args) {
  return new Promise((resolve, reject) => {
    const server = spawn(frostline, ['serve', '--port', '0', ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    const ended = new Promise((done) => server.on('exit', (code, signal) => done({ code, signal })));
    let out = '', err = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ server, url: m[0], ended, output: () => out + err });
    });
    server.stderr.on('data', (d) => (err += d));
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`frostline serve ended (${code}) before it listened:\n${out}${err}`)));
  });
}

// A named step, so that a failure says which part of the page let it down.
export async function step(name, run) {
  try {
    await run();
  } catch (e) {
    e.message = `${name}: ${e.message}`;
    throw e;
  }
}
