// The browser test of `frostline serve`: the real game behind the page, in
// Debian's Chromium (headless) driven through playwright-core, which never
// downloads a browser of its own.
//
//   node web/tests/page.test.mjs FROSTLINE [SCREENSHOT.png]
//
// SCREENSHOT.png is the testers' map; beside it go the 3D view on a desktop
// (-3d.png), on a phone held upright at the game's native 1080 x 2340
// (-phone.png) and on its side (-phone-landscape.png). The 3D view runs on
// Chromium's software WebGL (SwiftShader), so no graphics card is needed.
//
// A machine without Chromium fails this test with a message saying so.

import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { delimiter, join } from 'node:path';
import { SOFTWARE_WEBGL } from './chromium_flags.mjs';
import { PNG } from './png.mjs';
import test from 'node:test';

import { PATIENCE_MS, findChromium, loadPlaywright, startServer, step } from './support.mjs';

const [frostline, screenshot] = process.argv.slice(2);

// Another origin on this machine: a server of its own on another local port,
// whose page tries to drive the game's server and to frame its page.
function startOtherOrigin(target) {
  const page = `<!doctype html><title>another origin</title>
    <iframe id="framed" src="${target}" onload="this.dataset.loaded = 'yes'"></iframe>`;
  return new Promise((resolve) => {
    const other = createServer((req, res) => res.writeHead(200, { 'Content-Type': 'text/html' }).end(page));
    other.listen(0, '127.0.0.1', () => resolve({ other, url: `http://127.0.0.1:${other.address().port}/` }));
  });
}

const playerOf = (state) => state.world.items.find((i) => i.kind === 'player');

const shotBeside = (path, suffix) => path.replace(/\.png$/, `${suffix}.png`);

// The player's coat as the 3D view draws it, lit: red well above green and blue.
const isCoat = ([r, g, b]) => r > 120 && r > 2 * g && r > 2 * b;

// What a picture of the 3D view holds: how many distinct colours, and how
// many pixels of the coat within its middle (a third of its width, half
// its height, where the camera looks).
function seen(png) {
  const colours = new Set();
  let coat = 0;
  for (let y = 0; y < png.height; y++)
    for (let x = 0; x < png.width; x++) {
      const p = png.pixel(x, y);
      colours.add((p[0] >> 3) * 1024 + (p[1] >> 3) * 32 + (p[2] >> 3));
      const middle = Math.abs(x - png.width / 2) < png.width / 6 && Math.abs(y - png.height / 2) < png.height / 4;
      if (middle && isCoat(p)) coat++;
    }
  return { colours: colours.size, coat };
}

test('the page plays the game on the real game logic', { timeout: 10 * PATIENCE_MS }, async () => {
  assert.ok(frostline, 'usage: page.test.mjs FROSTLINE [SCREENSHOT.png]');
  const executablePath = findChromium();
  const { chromium } = await loadPlaywright();
  const { server, url } = await startServer(frostline, ['--inspect']);
  const serverEnded = new Promise((resolve) => server.on('exit', (code, signal) => resolve({ code, signal })));
  // Chromium's sandbox refuses to start as root; elsewhere it stays on.
  const args = [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), ...SOFTWARE_WEBGL];
  const browser = await chromium.launch({ executablePath, args, headless: true });
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 760 } });
    page.setDefaultTimeout(PATIENCE_MS);
    const pageErrors = [];
    page.on('pageerror', (e) => pageErrors.push(e.message));
    const state = () => page.evaluate(() => window.frostline.state);
    const waitForState = (predicate, arg) =>
      page.waitForFunction(predicate, arg, { timeout: PATIENCE_MS, polling: 100 });

    await step('the menu shows its level cards', async () => {
      await page.goto(url);
      await page.click('[data-name="PlayButton"]');
      const cards = page.locator('[data-role="card"]');
      await cards.first().waitFor();
      assert.equal(await cards.count(), 20);
      assert.equal(await page.getAttribute('[data-name="Level 1"]', 'aria-disabled'), 'false');
      assert.equal(await page.getAttribute('[data-name="Level 2"]', 'aria-disabled'), 'true');
    });

    await step('the page shows the error of a refused request', async () => {
      // A locked card can still be clicked: the server refuses the press and says why.
      await page.click('[data-name="Level 2"]', { force: true });
      await page.locator('#error').waitFor({ state: 'visible' });
      const error = await page.textContent('#error');
      assert.match(error, /^403: .*Level 2 is not interactable/);
      assert.equal((await state()).scene, 'MainMenu');
    });

    await step('clicking the first card starts level 1', async () => {
      await page.click('[data-name="Level 1"]');
      await waitForState(() => {
        const s = window.frostline.state;
        return s.scene === 'GamePlay' && s.world.items.some((i) => i.kind === 'player') &&
          s.world.items.some((i) => i.kind === 'final');
      });
      const answer = await page.evaluate(
        (line) => window.frostline.connection.send({ op: 'scenario', line }), 'expect pref CurrentLevel 0');
      assert.ok(answer?.ok, `the stored level is not the first one: ${await page.textContent('#error')}`);
    });

    await step('the 3D view shows the player\'s figure where the camera looks', async () => {
      await page.waitForFunction(() => window.frostline.view?.scene.frameTimes.length > 10);
      await page.waitForTimeout(1000); // the camera eases onto its pose
      const picture = seen(PNG.read(await page.locator('#view3d').screenshot()));
      assert.ok(picture.colours > 50, `the 3D view is blank: ${picture.colours} colours`);
      assert.ok(picture.coat > 200, `the player's coat is not in the middle of the view: ${picture.coat} pixels`);
      assert.match(await page.textContent('#play .objective'), /^Reach the final point$/);
      if (screenshot) await page.screenshot({ path: shotBeside(screenshot, '-3d') });
    });

    await step('driving forward with the stick moves the camera', async () => {
      const box = await page.locator('#view3d').boundingBox();
      const before = (await state()).world.camera;
      // A drag up from the left of the screen: the stick pushed forward.
      await page.mouse.move(box.x + 200, box.y + box.height - 150);
      await page.mouse.down();
      await page.mouse.move(box.x + 200, box.y + box.height - 260, { steps: 4 });
      await waitForState((z) => window.frostline.state.world.camera.z > z + 3, before.z);
      await page.mouse.up();
    });

    await step('the M key brings the testers\' map and its inspector', async () => {
      await page.keyboard.press('KeyM');
      await page.locator('#world').waitFor({ state: 'visible' });
      await page.locator('#inspector').waitFor({ state: 'visible' });
    });

    await step('pressing keys moves the player on the canvas and in the dumped state', async () => {
      const canvas = page.locator('#world');
      const box = await canvas.boundingBox();
      const drawnAt = async () => {
        const [x, y] = await Promise.all([canvas.getAttribute('data-player-x'), canvas.getAttribute('data-player-y')]);
        return [Number(x), Number(y)];
      };
      const dumpedX = async () => {
        const [px, py] = await drawnAt();
        await page.evaluate(() => (document.getElementById('inspector').textContent = ''));
        await page.mouse.click(box.x + px, box.y + py);
        await page.locator('#inspector', { hasText: '"name": "Player"' }).waitFor();
        return JSON.parse(await page.textContent('#inspector')).position[0];
      };
      const startX = await dumpedX();
      const [startPx] = await drawnAt();
      await page.keyboard.down('KeyD');
      await waitForState((x) => window.frostline.state.world.items.find((i) => i.kind === 'player').x > x + 4, startX);
      await page.keyboard.up('KeyD');
      const [endPx] = await drawnAt();
      assert.ok(endPx > startPx, `the player was drawn at x ${startPx} px and then at ${endPx} px`);
      const endX = await dumpedX();
      assert.ok(endX > startX + 4, `the dump put the player at x ${startX} and then at ${endX}`);
    });

    await step('a HUD button press runs its bound action: the pause panel appears', async () => {
      await page.click('[data-name="PauseButton"]');
      await page.locator('[data-name="PauseMenu"]').waitFor({ state: 'visible' });
      await waitForState(() => window.frostline.state.timeScale === 0);
      await page.click('[data-name="ResumeButton"]');
      await page.locator('[data-name="PauseMenu"]').waitFor({ state: 'detached' });
    });

    await step('the coin counter follows a pickup', async () => {
      const coins = page.locator('[data-role="coins"]').first();
      const before = Number(await coins.textContent());
      const player = playerOf(await state());
      await page.fill('#console-line', `spawn pickups/coin_pouch at ${player.x + 2} 0 ${player.z} as TestPouch`);
      await page.click('#console-form button');
      await waitForState(() => window.frostline.state.world.items.some((i) => i.name === 'TestPouch'));
      // R held walks the player onto it by the stick, as the kit collects it.
      await page.keyboard.down('KeyR');
      await page.locator('[data-role="coins"]', { hasText: String(before + 50) }).first().waitFor();
      await page.keyboard.up('KeyR');
    });

    await step('a page of another origin cannot drive the server, read its stream or frame its page', async () => {
      const { other, url: otherUrl } = await startOtherOrigin(url);
      const intruder = await browser.newPage();
      try {
        // The page's own token, as if it had leaked: even with it, another origin's requests are refused.
        const token = await page.evaluate(() => window.frostline.connection.token);
        await intruder.goto(otherUrl);
        const tried = await intruder.evaluate(async ({ target, token }) => {
          const body = JSON.stringify({ token, op: 'time', paused: true });
          // What the other page could read of the answer: nothing, when its browser blocks it.
          const outcome = (request) => request.then((r) => r.status, () => 'blocked');
          return {
            // A "simple" post, which the browser sends without asking the server first (and
            // whose answer it then hides: the server's answers are for its own origin alone).
            plain: await outcome(fetch(`${target}api/command`, {
              method: 'POST', mode: 'no-cors', headers: { 'Content-Type': 'text/plain' }, body })),
            // JSON: the browser asks first (OPTIONS), and the server does not say yes.
            json: await outcome(fetch(`${target}api/command`, {
              method: 'POST', headers: { 'Content-Type': 'application/json' }, body })),
            stream: await outcome(fetch(`${target}api/stream`)),
          };
        }, { target: url, token });
        assert.deepEqual(tried, { plain: 'blocked', json: 'blocked', stream: 'blocked' });
        await intruder.waitForFunction(() => document.getElementById('framed').dataset.loaded === 'yes');
        const framed = intruder.frames().find((f) => f !== intruder.mainFrame());
        assert.equal(await framed.evaluate(() => document.getElementById('world')), null,
          `the page was shown in a frame of another origin (${framed.url()})`);
        // The game went on as the page left it, which is still the only page open.
        const frame = (await state()).frame;
        await waitForState((f) => window.frostline.state.frame > f + 1, frame);
        const after = await state();
        assert.equal(after.paused, false, 'the other origin paused the game');
        assert.equal(after.pages, 1, 'the other origin opened a stream');
      } finally {
        await intruder.close();
        other.close();
      }
    });

    if (screenshot) await page.screenshot({ path: screenshot });

    await step('on a phone-sized touch screen the stick moves the player', async () => {
      const phone = await browser.newContext({ viewport: { width: 360, height: 780 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
      const touchPage = await phone.newPage();
      touchPage.setDefaultTimeout(PATIENCE_MS);
      try {
        await touchPage.goto(url);
        await touchPage.waitForFunction(() => window.frostline.connection.token && window.frostline.view);
        await touchPage.evaluate(() => window.frostline.connection.send({ op: 'drive' }));
        await touchPage.waitForFunction(() => window.frostline.state?.driver === window.frostline.connection.id);
        const from = playerOf(await state());
        const touch = await touchPage.context().newCDPSession(touchPage);
        const at = (x, y) => ({ touchPoints: [{ x, y, id: 1 }] });
        await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', ...at(90, 600) });
        for (const y of [580, 560, 540, 520]) await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', ...at(90, y) });
        // Up on the stick is ahead of the camera, wherever the camera was turned before.
        await waitForState(([x, z]) => {
          const p = window.frostline.state.world.items.find((i) => i.kind === 'player');
          return Math.hypot(p.x - x, p.z - z) > 3;
        }, [from.x, from.z]);
        await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await touchPage.waitForTimeout(1500);
        if (screenshot) await touchPage.screenshot({ path: shotBeside(screenshot, '-phone') });
        await touchPage.setViewportSize({ width: 780, height: 360 });
        await touchPage.waitForTimeout(1500);
        if (screenshot) await touchPage.screenshot({ path: shotBeside(screenshot, '-phone-landscape') });
        assert.ok(await touchPage.locator('#play .round[data-action="Fire"]').isVisible(), 'no fire button on its side');
      } finally {
        await phone.close();
      }
      await page.bringToFront();
      await page.evaluate(() => window.frostline.connection.send({ op: 'drive' }));
      await waitForState(() => window.frostline.state.driver === window.frostline.connection.id);
    });

    await step('a won level shows its banner with the coins it earned', async () => {
      await page.click('#mode');
      await page.locator('#view3d').waitFor({ state: 'visible' });
      const answer = await page.evaluate(
        (line) => window.frostline.connection.send({ op: 'scenario', line }), 'set field @Player.position [140, 0, 20]');
      assert.ok(answer?.ok, `the player was not put on the final point: ${await page.textContent('#error')}`);
      const banner = page.locator('#play .banner');
      await banner.waitFor({ state: 'visible' });
      assert.match(await banner.textContent(), /^Level 1 complete!\+50 coins$/);
    });

    await step('a page whose server has stopped says why and tries again later and later', async () => {
      await page.keyboard.press('KeyM'); // the testers' bar says how the connection stands
      await page.locator('#seat').waitFor({ state: 'visible' });
      server.kill('SIGTERM');
      const seat = page.locator('#seat');
      await seat.filter({ hasText: /^cannot connect: .*; trying again in 1 s$/ }).waitFor();
      await seat.filter({ hasText: /^cannot connect: the server cannot be reached .*; trying again in 2 s$/ }).waitFor();
    });
    assert.deepEqual(pageErrors, []);
  } finally {
    await browser.close();
    server.kill('SIGTERM');
  }
  const { code, signal } = await serverEnded;
  assert.equal(signal, null, `frostline serve was ended by ${signal}`);
  assert.equal(code, 0);
});
