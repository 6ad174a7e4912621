// The page of `frostline sweep --html` in Debian's Chromium (headless),
// driven through playwright-core, which never downloads a browser of its
// own: the page opens from its file without a network, shows one chart
// per level and the whole run's histograms, stays readable in print, and
// the comparison's page shows what moved.
//
//   node web/tests/sweep_report.test.mjs FROSTLINE [SCREENSHOT.png]

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import test from 'node:test';

import { PATIENCE_MS, findChromium, loadPlaywright } from './support.mjs';

const [frostline, screenshot] = process.argv.slice(2);
// Runs a sweep and gives its text report; exit 0 or 1 (a run that did not complete) are both reports.
function sweep(...args) {
  const run = spawnSync(frostline, ['sweep', ...args], { encoding: 'utf8', timeout: 10 * PATIENCE_MS });
  assert.ok(run.status === 0 || run.status === 1, `frostline sweep ${args.join(' ')}: ${run.status}\n${run.stderr}`);
  return run.stdout;
}

// Opens a page from its file, refusing every request that would leave it.
async function open(browser, file, left) {
  const page = await browser.newPage({ viewport: { width: 1100, height: 1500 } });
  page.setDefaultTimeout(PATIENCE_MS);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith('file:')) return route.continue();
    left.push(url);
    return route.abort();
  });
  await page.goto(pathToFileURL(file).href);
  return { page, errors };
}

test('the sweep report opens without a network and shows one chart per level', { timeout: 10 * PATIENCE_MS },
  async () => {
    assert.ok(frostline, 'usage: sweep_report.test.mjs FROSTLINE [SCREENSHOT.png]');
    const executablePath = findChromium();
    const { chromium } = await loadPlaywright();
    const folder = mkdtempSync(join(tmpdir(), 'frostline-sweep-page-'));
    const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
    const browser = await chromium.launch({ executablePath, args, headless: true });
    try {
      const report = join(folder, 'report.html');
      const text = sweep('--seeds', '1..16', '--jobs', '2', '--json', '--html', report);
      const summary = JSON.parse(text.trim().split('\n').at(-1)).summary;
      const levels = summary.levels.map((l) => l.level);
      assert.ok(levels.length > 0, 'the sweep played no level');

      const left = [];
      const { page, errors } = await open(browser, report, left);
      const shown = await page.$$eval('figure.level', (figures) =>
        figures.map((f) => ({ level: Number(f.dataset.level), charts: f.querySelectorAll('svg.level-chart').length })));
      assert.deepEqual(shown.map((f) => f.level), levels, 'a figure for each level the runs played, in order');
      assert.ok(shown.every((f) => f.charts === 1), 'one chart in each level\'s figure');
      const boxes = await page.$$eval('svg.level-chart', (svgs) => svgs.map((s) => s.getBoundingClientRect().width));
      assert.ok(boxes.every((w) => w > 400), `a level's chart is drawn across the page: ${boxes}`);
      assert.equal(await page.locator('#whole-run svg.histogram').count(), 7, 'a histogram for each figure of the run');
      assert.match(await page.textContent('#swept'), /content\s*[0-9a-f]{16}/);
      assert.match(await page.textContent('#outliers'), /frostline play --seed \d+/);
      if (screenshot) await page.screenshot({ path: screenshot, clip: { x: 0, y: 0, width: 1100, height: 1500 } });

      // In print the charts stay, dark on white, and no level is cut across pages.
      await page.emulateMedia({ media: 'print' });
      const print = await page.evaluate(() => ({
        background: getComputedStyle(document.body).backgroundColor,
        ink: getComputedStyle(document.body).color,
        unbroken: [...document.querySelectorAll('figure.level')].every((f) =>
          getComputedStyle(f).breakInside === 'avoid'),
        drawn: [...document.querySelectorAll('svg.level-chart')].every((s) => s.getBoundingClientRect().width > 0),
      }));
      assert.equal(print.background, 'rgb(255, 255, 255)');
      assert.equal(print.ink, 'rgb(29, 35, 43)');
      assert.ok(print.unbroken && print.drawn, JSON.stringify(print));
      assert.deepEqual(errors, []);

      // The same seeds dying on the train level's rails, compared with the sweep above: that level moved.
      const before = join(folder, 'before.jsonl'), after = join(folder, 'after.jsonl');
      const compared = join(folder, 'compare.html');
      writeFileSync(before, sweep('--seeds', '1..6', '--jobs', '2', '--json'));
      writeFileSync(after, sweep('--seeds', '1..6', '--jobs', '2', '--json', '--die-at', '14'));
      const moved = sweep('--compare', before, after, '--html', compared);
      assert.match(moved, /level 14  game time .* \(\+/);
      const { page: comparison, errors: compareErrors } = await open(browser, compared, left);
      assert.equal(await comparison.locator('svg.compare-chart').count(), 4, 'a chart for each figure compared');
      assert.deepEqual(compareErrors, []);
      assert.deepEqual(left, [], 'the pages asked for nothing beyond their files');
    } finally {
      await browser.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
