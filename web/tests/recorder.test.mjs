// From a session in the browser to a scenario in CI: a session played by
// keyboard is saved from the page and replays with `frostline run` as a
// passing scenario, and so does the file `serve --record` wrote once the
// server is stopped with SIGINT; the live inspector edits a field and the
// game changes, follows its object across a scene change, and picks the HUD
// control under the pointer; the scenario box's history, completion and
// lines; the log pane's filters; and the saved file played back in the page
// with a video's controls.
//
//   node web/tests/recorder.test.mjs FROSTLINE

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import test from 'node:test';

import { PATIENCE_MS, launchChromium, startServer, step } from './support.mjs';

const [frostline] = process.argv.slice(2);

// `frostline run ARGS...`: its exit code and what it printed.
function run(args) {
  return new Promise((resolve) => {
    execFile(frostline, ['run', ...args], (error, stdout, stderr) =>
      resolve({ code: error ? error.code : 0, told: stdout + stderr }));
  });
}

async function openPage(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 760 }, acceptDownloads: true });
  page.setDefaultTimeout(PATIENCE_MS);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(url);
  const waitForState = (predicate, arg) => page.waitForFunction(predicate, arg, { timeout: PATIENCE_MS, polling: 100 });
  await waitForState(() => window.frostline.state !== null);
  // The recorder, the log pane, the inspector and the scenario box are the
  // testers' tools, shown with the testers' map.
  await page.waitForFunction(() => window.frostline.view || document.body.classList.contains('testers'));
  await page.evaluate(() => document.body.classList.contains('testers') || window.frostline.view.hud.mapButton.click());
  return { page, errors, waitForState, state: () => page.evaluate(() => window.frostline.state) };
}

const player = () => window.frostline.state.world.items.find((i) => i.kind === 'player');
// The same, inside a predicate of the page's (the page's own policy runs no text as code).
const playerX = (x) => window.frostline.state.world.items.find((i) => i.kind === 'player').x > x;
const playerHealth = (h) => window.frostline.state.world.items.find((i) => i.kind === 'player').health === h;

test('a session played in the page becomes a passing scenario', { timeout: 10 * PATIENCE_MS }, async () => {
  assert.ok(frostline, 'usage: recorder.test.mjs FROSTLINE');
  const folder = mkdtempSync(join(tmpdir(), 'frostline-recorder-'));
  const recorded = join(folder, 'live.scn');
  const saved = join(folder, 'saved.scn');
  const served = await startServer(frostline, ['--inspect', '--record', recorded]);
  const browser = await launchChromium();
  try {
    const { page, errors, waitForState } = await openPage(browser, served.url);

    await step('the page shows that the session is recorded', async () => {
      await page.locator('#record', { hasText: 'recording' }).waitFor();
      assert.match(await page.textContent('#record'), /→ live\.scn/);
    });

    await step('a level is played by keyboard: walk, fire, pause', async () => {
      await page.click('[data-name="PlayButton"]');
      await page.click('[data-name="Level 1"]');
      await waitForState(() => window.frostline.state.scene === 'GamePlay' &&
        window.frostline.state.world.items.some((i) => i.kind === 'player'));
      const startX = (await page.evaluate(player)).x;
      await page.keyboard.down('KeyD');
      await waitForState(playerX, startX + 2);
      await page.keyboard.up('KeyD');
      const canvas = await page.locator('#world').boundingBox();
      await page.mouse.move(canvas.x + canvas.width * 0.75, canvas.y + canvas.height / 2);
      await page.keyboard.press('Space');
      await page.locator('#did', { hasText: 'fired' }).waitFor();
      await page.keyboard.press('KeyP');
      await waitForState(() => window.frostline.state.paused);
      await page.keyboard.press('KeyN');
      await page.keyboard.press('KeyP');
      await waitForState(() => !window.frostline.state.paused);
      await page.click('[data-name="PauseButton"]');
      await waitForState(() => window.frostline.state.timeScale === 0);
      await page.click('[data-name="ResumeButton"]');
      await waitForState(() => window.frostline.state.timeScale === 1);
    });

    await step('the saved session replays with frostline run --trace-state and passes', async () => {
      const download = page.waitForEvent('download');
      await page.click('#save-scenario');
      await (await download).saveAs(saved);
      const text = readFileSync(saved, 'utf8');
      for (const line of [/^load MainMenu$/m, /^press @PlayButton {2}# state [0-9a-f]{16}$/m, /^axis Horizontal 1 {2}# state/m,
        /^press Fire\b/m, /^press @PauseButton {2}# state/m, /^# {3}scene GamePlay, level 1$/m])
        assert.match(text, line);
      assert.match(text, /\nexpect state [0-9a-f]{16}\n$/);
      const replayed = await run(['--trace-state', saved]);
      assert.equal(replayed.code, 0, replayed.told);
      assert.match(replayed.told, /^PASS {2}.*saved\.scn/m);
    });

    await step('the server stopped by SIGINT ends the file it recorded, which replays too', async () => {
      served.server.kill('SIGINT');
      const { code, signal } = await served.ended;
      assert.equal(signal, null);
      assert.equal(code, 0, served.output());
      const text = readFileSync(recorded, 'utf8');
      assert.match(text, /\n# At frame \d+ the page showed:\n#   scene GamePlay, level 1\n/);
      assert.match(text, /\nexpect state [0-9a-f]{16}\n$/);
      const replayed = await run(['--trace-state', recorded]);
      assert.equal(replayed.code, 0, replayed.told);
    });
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    served.server.kill('SIGTERM');
  }

  const watched = await startServer(frostline, ['--replay', saved]);
  const watcher = await launchChromium();
  try {
    const { page, errors, waitForState, state } = await openPage(watcher, watched.url);
    await step('the saved file plays back in the page to its end', async () => {
      await page.locator('.replay-bar', { hasText: 'Replay of saved.scn' }).waitFor();
      await page.selectOption('#speed', 'max');
      await waitForState(() => window.frostline.state.replay.ended);
      const s = await state();
      assert.equal(s.replay.failure, undefined, s.replay.failure);
      assert.equal(s.frame, s.replay.frames);
      assert.equal(s.scene, 'GamePlay');
    });
    await step('a jump to a frame replays from the start, and a step plays one frame', async () => {
      await page.fill('#replay-frame', '50');
      await page.click('#replay-jump');
      await waitForState(() => window.frostline.state.frame === 50 && window.frostline.state.paused &&
        window.frostline.state.replay.seeking === null);
      assert.equal((await state()).replay.ended, false);
      await page.keyboard.press('KeyN');
      await waitForState(() => window.frostline.state.frame === 51);
      assert.match(await page.textContent('.replay-where'), /frame 51 of/);
      const refused = await page.evaluate(() => window.frostline.connection.attempt({ op: 'input', axes: { Horizontal: 1 } }));
      assert.match(refused.error, /^409: the game plays saved\.scn back/);
    });
    assert.deepEqual(errors, []);
  } finally {
    await watcher.close();
    watched.server.kill('SIGTERM');
    rmSync(folder, { recursive: true, force: true });
  }
});

test('the inspector, the scenario box and the log pane', { timeout: 10 * PATIENCE_MS }, async () => {
  const served = await startServer(frostline, ['--inspect']);
  const browser = await launchChromium();
  try {
    const { page, errors, waitForState, state } = await openPage(browser, served.url);
    const field = (path) => page.locator(`#inspector-fields input[data-field="${path}"]`);
    const runLines = async (text) => {
      await page.fill('#console-line', text);
      await page.press('#console-line', 'Enter');
    };
    await runLines('set pref CurrentLevel 0\nload GamePlay');
    await waitForState(() => window.frostline.state.scene === 'GamePlay' &&
      window.frostline.state.world.items.some((i) => i.kind === 'player'));

    await step('a field edited in the inspector changes the game', async () => {
      const at = await page.evaluate(() => {
        const canvas = document.getElementById('world');
        return [Number(canvas.dataset.playerX), Number(canvas.dataset.playerY)];
      });
      const box = await page.locator('#world').boundingBox();
      await page.mouse.click(box.x + at[0], box.y + at[1]);
      await page.locator('.inspect-head', { hasText: '@Player' }).waitFor();
      await field('@Player.PlayerController.health').fill('42');
      await field('@Player.PlayerController.health').press('Enter');
      await waitForState(playerHealth, 42);
      await page.locator('[data-name="HealthBar"][title="HealthBar: 42"]').waitFor();
    });

    await step('an edit is refused as the same set field line is', async () => {
      const line = 'set field @Player.PlayerController.health lots';
      const refused = await page.evaluate((l) => window.frostline.connection.attempt({ op: 'scenario', line: l }), line);
      assert.match(refused.error, /^422: /);
      await field('@Player.PlayerController.health').fill('lots');
      await field('@Player.PlayerController.health').press('Enter');
      await page.locator('.field-refusal', { hasText: refused.error }).waitFor();
    });

    await step('the fields follow the game as it runs, numbers as the game holds them', async () => {
      const before = await field('@Player.position').inputValue();
      await page.keyboard.down('KeyD');
      await page.waitForFunction((b) => document.querySelector('input[data-field="@Player.position"]').value !== b,
        before, { timeout: PATIENCE_MS });
      await page.keyboard.up('KeyD');
      // The capsule is 1.8 m tall: a float, whose double the dump writes as 1.7999999523162842.
      assert.equal(await field('@Player.CapsuleCollider.height').inputValue(), '1.8');
      assert.equal(await field('@Player.CapsuleCollider.center').inputValue(), '[0, 0.9, 0]');
      assert.match(await page.textContent('#inspector'), /1\.7999999523162842/, 'the dump itself is as the game wrote it');
    });

    await step('the inspector follows its object into a new scene, or says it is gone', async () => {
      await runLines('load GamePlay');
      await page.locator('.inspect-status', { hasText: 'followed into GamePlay' }).waitFor();
      await runLines('load MainMenu');
      await page.locator('.inspect-status', { hasText: 'gone: no object of MainMenu is @Player' }).waitFor();
    });

    await step('Alt-click picks the HUD control under the pointer, not the HUD', async () => {
      await page.click('[data-name="PlayButton"]', { modifiers: ['Alt'] });
      await page.locator('.inspect-head strong', { hasText: /^@PlayButton$/ }).waitFor();
      const frame = (await state()).frame;
      await waitForState((f) => window.frostline.state.frame > f + 10, frame);
      assert.equal(await page.locator('[data-name="LevelSelection"]').count(), 0, 'the Alt-click pressed the button');
    });

    await step('the scenario box runs several lines, keeps a history and completes', async () => {
      await runLines('set pref Coins 77\nexpect pref Coins 77\nexpect pref Coins 78\nmark');
      await page.locator('#console-out', { hasText: 'were not run' }).waitFor();
      const out = await page.textContent('#console-out');
      assert.match(out, /> set pref Coins 77\ndone\n> expect pref Coins 77\ndone\n> expect pref Coins 78\nrefused: 422: /);
      assert.match(out, /the 1 lines after it were not run/);
      assert.equal(await page.inputValue('#console-line'), 'mark', 'the line not run is left in the box');
      await page.fill('#console-line', '');
      await page.press('#console-line', 'ArrowUp');
      assert.equal(await page.inputValue('#console-line'), 'expect pref Coins 78');
      await page.press('#console-line', 'ArrowUp');
      assert.equal(await page.inputValue('#console-line'), 'expect pref Coins 77');
      await page.press('#console-line', 'ArrowDown');
      await page.press('#console-line', 'ArrowDown');
      assert.equal(await page.inputValue('#console-line'), '');
      const boxHolds = (text) => page.waitForFunction((t) => document.getElementById('console-line').value === t, text,
        { timeout: PATIENCE_MS });
      await page.fill('#console-line', 'expect sce');
      await page.press('#console-line', 'Tab');
      await boxHolds('expect scene ');
      await page.press('#console-line', 'M');
      await page.press('#console-line', 'Tab');
      await boxHolds('expect scene MainMenu ');
    });

    await step('the log pane shows the game\'s lines and filters them by level and text', async () => {
      await page.locator('#log-lines li', { hasText: 'AdsCallingManager.LevelStart(1)' }).first().waitFor();
      await page.fill('#log-text', 'LevelStart');
      const shown = await page.locator('#log-lines li').allTextContents();
      assert.ok(shown.length > 0 && shown.every((l) => l.includes('LevelStart')), shown.join('\n'));
      await page.fill('#log-text', '');
      await page.selectOption('#log-level', 'warning');
      const levels = await page.locator('#log-lines li').evaluateAll((items) => items.map((i) => i.className));
      assert.ok(levels.every((c) => c === 'log-warning' || c === 'log-error'), levels.join(' '));
      assert.match(await page.textContent('.log-pane .note'), /^\d+ of \d+ lines/);
    });
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    served.server.kill('SIGTERM');
  }
});
