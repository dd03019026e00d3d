// Measures the page in headless Chromium: the time to its first frame, and at each level and
// board size, over a game of up to MOVES stones of the player's, who plays the engine's hints:
// the longest search, the longest time a search held the page at once (the page answers nothing
// meanwhile; a long search gives the browser the thread every 25 ms or so), both as the page
// counts them, and the longest task Chromium itself saw during the searches (it reports only
// tasks of 50 ms or more); how often the searches gave the thread away, and the share of their
// time the browser kept it. The engine's own time is as the machine's load lets it be: measure
// on a machine at rest.
//   NODE_PATH=<node_modules with playwright-core> node web/measure.js http://127.0.0.1:8000/ [MOVES [LEVELS]]
// LEVELS: which, as 1,2,5 (all five by default).
'use strict';
const { chromium } = require('playwright-core');

const url = process.argv[2] || 'http://127.0.0.1:8000/';
const moves = Number(process.argv[3] || 12);
const levels = (process.argv[4] || '1,2,3,4,5').split(',').map(Number);
// Where the options screen's levels and the start screen's standards are at scale 1.
const LEVELS = { 1: [319, 116], 2: [385, 116], 3: [451, 116], 4: [517, 116], 5: [583, 116] };
const STANDARDS = { 15: [240, 435], 19: [400, 435], 20: [565, 435] };
const ORIGIN = 40, BOARD = 540;

async function atRest(page) {
  await page.waitForFunction(() => Module.gobangAtRest && !Module.gobangSyncing, null,
                             { timeout: 600000, polling: 20 });
}

async function firstFrames(browser, times) {
  const ms = [];
  for (let i = 0; i < times; ++i) {
    const context = await browser.newContext({ viewport: { width: 800, height: 620 } });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.gobangFirstFrame, null,
                               { timeout: 60000 });
    ms.push(await page.evaluate(() => Module.gobangFirstFrame));
    await context.close();
  }
  return ms;
}

async function longestSearch(browser, level, order) {
  const context = await browser.newContext({ viewport: { width: 800, height: 620 } });
  await context.addInitScript(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => list.getEntries().forEach((e) => {
      longestTask = Math.max(longestTask, e.duration);
    })).observe({ type: 'longtask', buffered: true });
  });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.gobangFirstFrame);
  await atRest(page);
  await page.keyboard.press('F2');
  await page.mouse.click(...LEVELS[level]);
  await page.keyboard.press('Escape');
  await page.mouse.click(...STANDARDS[order]);
  await page.keyboard.press('Enter');
  await atRest(page);
  const spacing = BOARD / (order - 1);
  const centre = Math.floor(order / 2);
  // The player's stones spiral out from the centre onto free cells.
  const cells = [];
  for (let ring = 0; ring < order; ++ring)
    for (let r = centre - ring; r <= centre + ring; ++r)
      for (let k = centre - ring; k <= centre + ring; ++k)
        if (Math.max(Math.abs(r - centre), Math.abs(k - centre)) === ring &&
            r >= 0 && k >= 0 && r < order && k < order)
          cells.push([r, k]);
  let played = 0, searches = [], held = 0, longestTask = 0, breaks = 0, away = 0;
  // The player plays the engine's hint (H), so that the games go on into the middle game; where
  // none shows, the next free cell of a spiral from the centre.
  const hinted = async () => {
    await page.keyboard.press('h');
    await page.waitForTimeout(30);
    await atRest(page);
    return page.evaluate(([origin, spacing]) => {
      const c = document.getElementById('canvas');
      const copy = document.createElement('canvas');
      copy.width = c.width; copy.height = c.height;
      const g = copy.getContext('2d'); g.drawImage(c, 0, 0);
      const px = g.getImageData(0, 0, copy.width, copy.height).data;
      for (let i = 0; i < px.length; i += 4)
        if (px[i] === 0 && px[i + 1] === 160 && px[i + 2] === 60) {
          const x = (i / 4) % copy.width, y = Math.floor(i / 4 / copy.width);
          return [Math.round((y - origin) / spacing), Math.round((x - origin) / spacing)];
        }
      return null;
    }, [ORIGIN, spacing]);
  };
  for (let i = 0; played < moves && i < cells.length; ++i) {
    const [r, k] = (await hinted()) || cells[i];
    const x = Math.round(ORIGIN + spacing * k), y = Math.round(ORIGIN + spacing * r);
    await page.evaluate(() => { Module.gobangSearchMs = -1; window.longestTask = 0; });
    await page.mouse.click(x, y);
    await page.waitForTimeout(30);
    await atRest(page);
    const m = await page.evaluate(() => ({
      took: Module.gobangSearchMs,
      // A page of before the search gave the thread away held it for the whole search.
      held: Module.gobangSearchHeldMs === undefined ? Module.gobangSearchMs : Module.gobangSearchHeldMs,
      task: window.longestTask,
      breaks: Module.gobangSearchBreaks || 0,
      away: Module.gobangSearchAwayMs || 0,
    }));
    if (m.took >= 0) {
      searches.push(m.took);
      held = Math.max(held, m.held);
      longestTask = Math.max(longestTask, m.task);
      breaks += m.breaks;
      away += m.away;
      ++played;
    }
    // A result shows RESTART: the game is over.
    const over = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const copy = document.createElement('canvas');
      copy.width = c.width; copy.height = c.height;
      const g = copy.getContext('2d'); g.drawImage(c, 0, 0);
      const p = g.getImageData(700, 560, 1, 1).data;
      return p[0] === 253 && p[1] === 151 && p[2] === 87;
    });
    if (over) break;
  }
  await context.close();
  const total = searches.reduce((a, b) => a + b, 0);
  return { level, order, replies: searches.length, longest: Math.max(0, ...searches), held,
           longestTask, breaks, away: total > 0 ? 100 * away / total : 0,
           mean: total / Math.max(1, searches.length) };
}

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                          args: ['--no-sandbox'] });
  const first = await firstFrames(browser, 5);
  console.log('first frame (ms after navigation):', first.map((v) => v.toFixed(0)).join(' '));
  for (const level of levels)
    for (const order of [15, 19, 20]) {
      const m = await longestSearch(browser, level, order);
      console.log(`level ${m.level} ${m.order} x ${m.order}: longest search ${m.longest.toFixed(0)} ms, ` +
                  `mean ${m.mean.toFixed(0)} ms over ${m.replies} replies; page held at most ` +
                  `${m.held.toFixed(0)} ms, longest task ${m.longestTask.toFixed(0)} ms; ` +
                  `${m.breaks} breaks, ${m.away.toFixed(0)} % of the searches' time away`);
    }
  await browser.close();
})();
