// The 3D view's frame time: `frostline serve` behind the page in headless
// Chromium at 1280 x 720 on its software WebGL (SwiftShader), level 1
// started from the menu, then the times between the page's frames over a
// stretch of play, as the median and the 95th percentile.
//
//   node bench/view3d_frame_time.mjs FROSTLINE [SECONDS]
//
// Needs `npm ci` in web/ (playwright-core and three.js) and Debian's chromium.

import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [frostline, seconds = '10'] = process.argv.slice(2);
if (!frostline) throw new Error('usage: view3d_frame_time.mjs FROSTLINE [SECONDS]');
const web = join(dirname(fileURLToPath(import.meta.url)), '..', 'web');
const { chromium } = createRequire(join(web, 'package.json'))('playwright-core');
const { SOFTWARE_WEBGL } = await import(join(web, 'tests', 'chromium_flags.mjs'));

const server = spawn(frostline, ['serve', '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((resolve, reject) => {
  server.stdout.on('data', (d) => {
    const m = String(d).match(/http:\/\/127\.0\.0\.1:\d+\//);
    if (m) resolve(m[0]);
  });
  server.on('exit', (code) => reject(new Error(`frostline serve ended (${code})`)));
});
const args = [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), ...SOFTWARE_WEBGL];
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args, headless: true });
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  await page.goto(url);
  await page.click('[data-name="PlayButton"]');
  await page.click('[data-name="Level 1"]');
  await page.waitForFunction(() => window.frostline.view?.scene.frameTimes.length > 30);
  // The player walks north-east the while, so that the figures move and the camera follows.
  await page.keyboard.down('KeyW');
  await page.keyboard.down('KeyD');
  await page.evaluate(() => (window.frostline.view.scene.frameTimes.length = 0));
  await page.waitForTimeout(Number(seconds) * 1000);
  const times = await page.evaluate(() => [...window.frostline.view.scene.frameTimes]);
  times.sort((a, b) => a - b);
  const at = (share) => times[Math.min(times.length - 1, Math.floor(share * times.length))];
  console.log(`3D view at 1280x720, ${times.length} frames in ${seconds} s: ` +
    `median ${at(0.5).toFixed(1)} ms, 95th percentile ${at(0.95).toFixed(1)} ms (${(1000 / at(0.5)).toFixed(0)} frames a second)`);
} finally {
  await browser.close();
  server.kill('SIGTERM');
}
