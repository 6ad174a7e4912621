// The page as a person who has never played sees it: `frostline serve` on a
// fresh store, the menu's first card, the world from behind their character,
// the goal in words, and level 1 won by walking to the final point with the
// stick, on a desktop (the keys) and on a phone-sized touch screen (a drag
// under the left thumb); then the last level's end with its banner, and the
// game's own pointer to an enemy out of sight.
//
//   node web/tests/player.test.mjs FROSTLINE [PICTURES_FOLDER]
//
// With a folder, the pictures of docs/front-end.md are written into it:
// the desktop (front-end-3d.png), the phone upright at the game's native
// 1080 x 2340 (front-end-phone.png) and on its side
// (front-end-phone-landscape.png), and the shop (front-end-shop.png).

import assert from 'node:assert/strict';
import { join } from 'node:path';
import test from 'node:test';
import { SOFTWARE_WEBGL } from './chromium_flags.mjs';
import { PNG } from './png.mjs';
import { stickToward } from '../page/input_map.js';
import { PATIENCE_MS, findChromium, loadPlaywright, startServer, step } from './support.mjs';

const [frostline, pictures] = process.argv.slice(2);
const picture = (name) => pictures && join(pictures, name);

// The player's coat as the 3D view draws it, lit: red well above green and blue.
const isCoat = ([r, g, b]) => r > 120 && r > 2 * g && r > 2 * b;

// Pixels of the coat in the middle of a picture (a third of its width, half its height).
function coatInMiddle(png) {
  let coat = 0;
  for (let y = Math.floor(png.height / 4); y < (png.height * 3) / 4; y++)
    for (let x = Math.floor(png.width / 3); x < (png.width * 2) / 3; x++) if (isCoat(png.pixel(x, y))) coat++;
  return coat;
}

// The stick's way toward the final point as the camera sees the ground:
// [right, up], of length 1, or null once the level is won or has no goal.
function stickToGoal(state) {
  const level = state.world.level;
  if (!level?.destination || level.won) return null;
  return stickToward(state, [level.destination[0], level.destination[2]]);
}

// Opens the page, plays the menu's first card as a newcomer does, and
// checks what they see before they move.
async function startLevelOne(page, url) {
  await page.goto(url);
  await page.click('[data-name="PlayButton"]');
  await page.click('[data-name="Level 1"]');
  await page.waitForFunction(() => {
    const s = window.frostline.state;
    return s?.scene === 'GamePlay' && s.world.items.some((i) => i.kind === 'player') && s.world.level;
  }, null, { timeout: PATIENCE_MS, polling: 100 });
  await page.waitForFunction(() => window.frostline.view?.scene.frameTimes.length > 10);
  await page.waitForTimeout(1000); // the camera eases onto its pose
  const coat = coatInMiddle(PNG.read(await page.locator('#view3d').screenshot()));
  assert.ok(coat > 100, `the player's coat is not in the middle of the view, seen from behind: ${coat} pixels`);
  assert.equal(await page.textContent('#play .objective'), 'Reach the final point');
  assert.match(await page.textContent('#play .distance'), /^Final point: \d+ m$/);
}

// Walks until the level is won: every quarter second the stick is set
// toward the final point as the camera now sees it.
async function walkToGoal(page, setStick) {
  const until = Date.now() + 2 * PATIENCE_MS;
  for (;;) {
    const way = stickToGoal(await page.evaluate(() => window.frostline.state));
    if (!way) break;
    assert.ok(Date.now() < until, 'the final point was not reached by walking');
    await setStick(way);
    await page.waitForTimeout(250);
  }
  await setStick(null);
  const banner = page.locator('#play .banner');
  await banner.waitFor({ state: 'visible' });
  assert.match(await banner.textContent(), /^Level 1 complete!\+\d+ coins$/);
}

// The keys a desktop's stick is: W A S D, two at a time for the diagonals.
function keyboardStick(page) {
  const held = new Set();
  return async (way) => {
    const want = new Set();
    if (way) {
      const [x, y] = way;
      if (y > 0.38) want.add('KeyW');
      if (y < -0.38) want.add('KeyS');
      if (x > 0.38) want.add('KeyD');
      if (x < -0.38) want.add('KeyA');
    }
    for (const k of [...held]) if (!want.has(k)) (await page.keyboard.up(k), held.delete(k));
    for (const k of want) if (!held.has(k)) (await page.keyboard.down(k), held.add(k));
  };
}

// A thumb on the touch screen's left half: down once, then moved about its
// first place as the way turns.
function touchStick(page, touch) {
  const origin = { x: 90, y: page.viewportSize().height - 180 };
  let down = false;
  return async (way) => {
    if (!way) {
      if (down) await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      down = false;
      return;
    }
    const at = { x: origin.x + way[0] * 50, y: origin.y - way[1] * 50, id: 1 };
    if (!down) {
      await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...origin, id: 1 }] });
      down = true;
    }
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at] });
  };
}

const scenario = (page, line) => page.evaluate((l) => window.frostline.connection.send({ op: 'scenario', line: l }), line);

test('a newcomer wins level 1 by walking there, on a desktop and on a phone', { timeout: 12 * PATIENCE_MS }, async () => {
  assert.ok(frostline, 'usage: player.test.mjs FROSTLINE [PICTURES_FOLDER]');
  const executablePath = findChromium();
  const { chromium } = await loadPlaywright();
  const args = [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), ...SOFTWARE_WEBGL];
  const browser = await chromium.launch({ executablePath, args, headless: true });
  try {
    await step('on a desktop, with the keys', async () => {
      const { server, url } = await startServer(frostline, []);
      const page = await browser.newPage({ viewport: { width: 1280, height: 760 } });
      page.setDefaultTimeout(PATIENCE_MS);
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      try {
        await startLevelOne(page, url);
        if (pictures) await page.screenshot({ path: picture('front-end-3d.png') });
        await step('the shop tells its prices and what the player has', async () => {
          await page.click('#play .round[data-action="Shop"]');
          const rounds = page.locator('[data-name="BuyRevolverRounds"]');
          await rounds.waitFor({ state: 'visible' });
          assert.match(await rounds.locator('.price').textContent(), /^\d+ coins$/);
          assert.match(await rounds.locator('.owned').textContent(), /^You have \d+$/);
          assert.equal(await page.locator('[data-name="BuyFood"] .owned').textContent(), '');
          if (pictures) await page.screenshot({ path: picture('front-end-shop.png') });
          await page.click('[data-name="CloseShop"]');
          await rounds.waitFor({ state: 'detached' });
        });
        await walkToGoal(page, keyboardStick(page));
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
        server.kill('SIGTERM');
      }
    });

    await step('on a phone held upright, by touch', async () => {
      const { server, url } = await startServer(frostline, []);
      // 360 x 780 at three pixels a point: the game's native 1080 x 2340.
      const phone = await browser.newContext({ viewport: { width: 360, height: 780 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
      const page = await phone.newPage();
      page.setDefaultTimeout(PATIENCE_MS);
      try {
        await startLevelOne(page, url);
        await step('the HUD\'s parts do not overlap', async () => {
          const boxes = await page.evaluate(() => Object.fromEntries(
            ['.status', '.corner', '.goal', '.actions'].map((s) => {
              const r = document.querySelector(`#play ${s}`).getBoundingClientRect();
              return [s, { left: r.left, right: r.right, top: r.top, bottom: r.bottom }];
            })));
          const names = Object.keys(boxes);
          for (const a of names)
            for (const b of names) {
              if (a >= b) continue;
              const [p, q] = [boxes[a], boxes[b]];
              const overlap = p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
              assert.ok(!overlap, `${a} overlaps ${b}: ${JSON.stringify(p)} and ${JSON.stringify(q)}`);
            }
          const fire = await page.locator('#play .round[data-action="Fire"]').boundingBox();
          assert.ok(fire.width <= 80, `the fire button is ${fire.width} points wide on a phone`);
        });
        if (pictures) await page.screenshot({ path: picture('front-end-phone.png') });
        await step('turned on its side, the fire button is still there', async () => {
          await page.setViewportSize({ width: 780, height: 360 });
          await page.waitForTimeout(1000);
          assert.ok(await page.locator('#play .round[data-action="Fire"]').isVisible());
          if (pictures) await page.screenshot({ path: picture('front-end-phone-landscape.png') });
          await page.setViewportSize({ width: 360, height: 780 });
        });
        const touch = await phone.newCDPSession(page);
        await walkToGoal(page, touchStick(page, touch));
      } finally {
        await phone.close();
        server.kill('SIGTERM');
      }
    });

    await step('the last level ends the game with its banner', async () => {
      const { server, url } = await startServer(frostline, ['--inspect']);
      const page = await browser.newPage({ viewport: { width: 1280, height: 760 } });
      page.setDefaultTimeout(PATIENCE_MS);
      try {
        await page.goto(url);
        await page.waitForFunction(() => window.frostline.connection.token && window.frostline.state);
        const playLevel = async (index) => {
          for (const line of [`set pref CurrentLevel ${index}`, 'load GamePlay']) {
            const answer = await scenario(page, line);
            assert.ok(answer?.ok, `${line}: ${await page.textContent('#error')}`);
          }
          await page.waitForFunction((n) => window.frostline.state.world.level?.number === n, index + 1);
        };
        await step('the game\'s pointer in level 19 shows the boss out of sight', async () => {
          await playLevel(18);
          // The boss behind the camera: the pointer's script turns to it, and the arrow shows.
          const answer = await scenario(page, 'set field "@Gang Boss.position" [720, 0, -40]');
          assert.ok(answer?.ok, await page.textContent('#error'));
          const arrow = page.locator('#play .edge-arrow.enemy');
          await arrow.waitFor({ state: 'visible' });
          const box = await arrow.boundingBox();
          assert.ok(box.y + box.height / 2 > 760 / 2, `the arrow toward the boss behind is not low on the screen: ${JSON.stringify(box)}`);
        });
        await playLevel(19);
        // The last level's final point reached, as its trigger reports it.
        for (const line of ['call LevelController.FinalPositionArrived']) {
          const answer = await scenario(page, line);
          assert.ok(answer?.ok, `${line}: ${await page.textContent('#error')}`);
        }
        const banner = page.locator('#play .banner.game-end');
        await banner.waitFor({ state: 'visible' });
        assert.match(await banner.textContent(), /^The End/);
      } finally {
        await page.close();
        server.kill('SIGTERM');
      }
    });
  } finally {
    await browser.close();
  }
});
