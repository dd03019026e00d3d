// The game's web page in Debian's Chromium, driven through playwright-core with real presses,
// keys and touches. Each case is a test of its own:
//   node page_test.js URL classic NATIVE_DIR OUT_DIR  the plain game's frames and console equal
//                                                     the native game's (native_game.sh)
//   node page_test.js URL play OUT_DIR                a whole game with the mouse and keys, then
//                                                     one with touches
//   node page_test.js URL storage OUT_DIR             a setting and a game in progress survive a
//                                                     reload
//   node page_test.js URL records OUT_DIR             a record downloaded, opened from the file
//                                                     picker and dropped, then continued
//   node page_test.js URL thinking BRAIN OUT_DIR      level 5 thinks while the page paints; a
//                                                     record dropped meanwhile opens after the
//                                                     reply, which is the native brain's
// Exit status 1 with a line saying what failed.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const [url, which, ...rest] = process.argv.slice(2);
const out = rest[rest.length - 1];
fs.mkdirSync(out, { recursive: true });

class Failure extends Error {}
function expect(ok, what) {
  if (!ok) throw new Failure(what);
}

// The board's cells at scale 1: the grid starts 40 pixels in, 30 apart on 19 x 19.
const cell19 = (row, col) => ({ x: 40 + 30 * col, y: 40 + 30 * row });

async function open(browser, query, options = {}) {
  const context = await browser.newContext({ viewport: { width: 800, height: 620 },
                                             acceptDownloads: true, ...options });
  // The canvas's pixels as the page shows them, for the checks below.
  await context.addInitScript(() => {
    window.framePixels = () => {
      const canvas = document.getElementById('canvas');
      const copy = document.createElement('canvas');
      copy.width = canvas.width;
      copy.height = canvas.height;
      const c = copy.getContext('2d');
      c.drawImage(canvas, 0, 0);
      return c.getImageData(0, 0, copy.width, copy.height);
    };
  });
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => page.lines.push({ type: 'pageerror', text: String(e) }));
  await load(page, url + query);
  return page;
}

async function load(page, address) {
  if (address) await page.goto(address);
  else await page.reload();
  await page.waitForFunction(() => window.Module && Module.gobangFirstFrame, null,
                             { timeout: 60000 });
  await atRest(page);
}

// Until the loop has nothing to do but wait for input (the caret's blink on the start screen
// keeps it waking) and the browser's storage has what the game wrote.
async function atRest(page, timeout = 120000) {
  await page.waitForFunction(() => Module.gobangAtRest &&
                                    !Module.gobangSyncing, null, { timeout, polling: 50 });
  await page.waitForTimeout(100);
}

// The canvas's pixels as a PNG file, and as RGBA bytes.
async function frame(page, name) {
  const data = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  fs.writeFileSync(path.join(out, name + '.png'), Buffer.from(data.split(',')[1], 'base64'));
  return data;
}

// How many pixels of the canvas differ from a PNG file's (compared inside the browser, which
// decodes both the same way), with a picture of where, in red.
async function differences(page, file, name) {
  const png = 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  const result = await page.evaluate(async (png) => {
    const img = new Image();
    img.src = png;
    await img.decode();
    const canvas = document.getElementById('canvas');
    if (img.width !== canvas.width || img.height !== canvas.height)
      return { count: -1, size: img.width + ' x ' + img.height };
    const theirs = document.createElement('canvas');
    theirs.width = img.width;
    theirs.height = img.height;
    const t = theirs.getContext('2d');
    t.drawImage(img, 0, 0);
    const a = t.getImageData(0, 0, img.width, img.height).data;
    const b = framePixels();
    let count = 0;
    for (let i = 0; i < a.length; i += 4) {
      if (a[i] !== b.data[i] || a[i + 1] !== b.data[i + 1] || a[i + 2] !== b.data[i + 2]) {
        ++count;
        b.data[i] = 255; b.data[i + 1] = 0; b.data[i + 2] = 0;
      }
    }
    const mine = document.createElement('canvas');
    mine.width = b.width;
    mine.height = b.height;
    mine.getContext('2d').putImageData(b, 0, 0);
    return { count, diff: mine.toDataURL('image/png') };
  }, png);
  if (result.diff)
    fs.writeFileSync(path.join(out, name + '-diff.png'),
                     Buffer.from(result.diff.split(',')[1], 'base64'));
  return result;
}

async function pixel(page, x, y) {
  return page.evaluate(([x, y]) => {
    const frame = framePixels();
    return Array.from(frame.data.slice((y * frame.width + x) * 4, (y * frame.width + x) * 4 + 3));
  }, [x, y]);
}
const dark = (rgb) => rgb[0] < 90 && rgb[1] < 90 && rgb[2] < 90;
const light = (rgb) => rgb[0] > 150 && rgb[1] > 150 && rgb[2] > 150;  // the board's blue is 75
const same = (a, b) => a.every((v, i) => v === b[i]);

// The engine's stones: a board's pixels that are black stones' centres.
async function stonesOn(page, order = 19) {
  return page.evaluate((order) => {
    const frame = framePixels();
    const px = frame.data;
    const stones = { black: 0, white: 0 };
    for (let r = 0; r < order; ++r)
      for (let k = 0; k < order; ++k) {
        // Below the move number drawn on the stone.
        const i = ((40 + 30 * r + 9) * frame.width + 40 + 30 * k + 5) * 4;
        if (px[i] < 90 && px[i + 1] < 90 && px[i + 2] < 90) ++stones.black;
        if (px[i] > 150 && px[i + 1] > 150 && px[i + 2] > 150) ++stones.white;
      }
    return stones;
  }, order);
}

// Whether a stone lies on the cell: a pixel of the stone off the grid's lines and below its move
// number.
async function occupied(page, at) {
  const p = await pixel(page, at.x + 5, at.y + 9);
  return dark(p) || light(p);
}

async function click(page, x, y) {
  await page.mouse.click(x, y);
  await page.waitForTimeout(50);
  await atRest(page);
}

async function tap(page, x, y) {
  await page.touchscreen.tap(x, y);
  await page.waitForTimeout(50);
  await atRest(page);
}

async function press(page, key) {
  await page.keyboard.press(key);
  await page.waitForTimeout(50);
  await atRest(page);
}

const elapsed = /^[0-9][0-9.e+-]*$/;  // the engine's seconds, which differ from run to run

async function classic(browser, nativeDir) {
  const page = await open(browser, '?classic');
  // The start screen, in either phase of the caret.
  let start = { count: -2 };
  for (let i = 0; i < 6 && start.count !== 0; ++i) {
    await frame(page, 'page-start');
    const a = await differences(page, path.join(nativeDir, 'start-a.png'), 'start-a');
    const b = await differences(page, path.join(nativeDir, 'start-b.png'), 'start-b');
    start = a.count <= b.count && a.count >= 0 ? a : b;
    if (start.count !== 0) await page.waitForTimeout(230);
  }
  expect(start.count === 0, `the start screen differs from the native one in ${start.count} pixels` +
                            ` (see ${out}/start-a-diff.png, start-b-diff.png)`);
  // The native game's moves (native_game.sh).
  await page.keyboard.type('kem 42', { delay: 30 });
  await click(page, 460, 345);
  await click(page, 240, 435);
  await press(page, 'Enter');
  await click(page, 430, 313);
  await click(page, 118, 118);
  await frame(page, 'page-game');
  const game = await differences(page, path.join(nativeDir, 'game.png'), 'game');
  expect(game.count === 0,
         `the game in progress differs from the native one in ${game.count} pixels (see ${out}/game-diff.png)`);
  // The console, less the elapsed seconds, is the native standard output.
  const errors = page.lines.filter((l) => l.type === 'error' || l.type === 'pageerror');
  expect(errors.length === 0, 'errors on the console: ' + JSON.stringify(errors));
  const mine = page.lines.filter((l) => l.type === 'log').map((l) => l.text);
  const native = fs.readFileSync(path.join(nativeDir, 'stdout.txt'), 'utf8').split('\n');
  if (native[native.length - 1] === '') native.pop();
  fs.writeFileSync(path.join(out, 'console.txt'), mine.join('\n') + '\n');
  const a = mine.filter((l) => !elapsed.test(l)), b = native.filter((l) => !elapsed.test(l));
  expect(mine.length === native.length && a.length === b.length && a.every((l, i) => l === b[i]),
         `the console (${out}/console.txt) differs from the native standard output`);
  console.log(`classic: frames equal; ${mine.length} console lines, ` +
              `${mine.length - a.length} of them elapsed times, the rest equal`);
}

// A whole game on the installed defaults: a name, Enter, stones until the engine answers, FF and
// the question's Yes, RESTART. `act` is a press (mouse) or a tap (touch).
async function wholeGame(page, act, keyboard) {
  expect(dark(await pixel(page, 5, 5)) === false, 'no start screen');
  if (keyboard) {
    await page.keyboard.type('Ann', { delay: 30 });
    await press(page, 'Enter');
  } else {
    // A touch screen has no Enter: a tap on the hint starts the game.
    await act(page, 400, 485);
  }
  const moves = [[9, 9], [9, 10], [10, 9], [8, 12]];
  let played = 0;
  for (const [r, k] of moves) {
    const at = cell19(r, k);
    if (!(await occupied(page, at))) {
      await act(page, at.x, at.y);
      ++played;
    }
    if (played === 3) break;
  }
  const stones = await stonesOn(page);
  expect(stones.black === 3 && stones.white === 3,
         `after three stones the board shows ${JSON.stringify(stones)}, expected 3 and 3`);
  await frame(page, keyboard ? 'play-mouse' : 'play-touch');
  // FF, then Yes to the question (the confirm option), then RESTART.
  await act(page, 650, 170);
  await frame(page, keyboard ? 'question-mouse' : 'question-touch');
  return stones;
}

async function play(browser) {
  const page = await open(browser, '');
  await wholeGame(page, click, true);
  // The question's Yes: the button left of No in the question box.
  const yes = await findYes(page);
  await click(page, yes.x, yes.y);
  await frame(page, 'over-mouse');
  await click(page, 700, 560);  // RESTART
  await frame(page, 'restarted-mouse');
  expect(same(await pixel(page, 5, 5), [140, 109, 81]), 'RESTART did not bring the start screen');
  await page.context().close();

  const touch = await open(browser, '', { hasTouch: true, isMobile: false });
  await wholeGame(touch, tap, false);
  const yes2 = await findYes(touch);
  await tap(touch, yes2.x, yes2.y);
  await tap(touch, 700, 560);
  expect(same(await pixel(touch, 5, 5), [140, 109, 81]), 'a tap on RESTART did not bring the start screen');
  const errors = touch.lines.filter((l) => l.type === 'error' || l.type === 'pageerror');
  expect(errors.length === 0, 'errors on the console: ' + JSON.stringify(errors));
  console.log('play: a whole game with the mouse and keys, and one with touches');
}

// The question box's Yes button: its face colour, left of the middle of the board.
async function findYes(page) {
  const spot = await page.evaluate(() => {
    const frame = framePixels();
    const px = frame.data;
    // The first pixel of the buttons' face colour inside the board, left half.
    for (let y = 200; y < 450; ++y)
      for (let x = 100; x < 300; ++x) {
        const i = (y * frame.width + x) * 4;
        if (px[i] === 253 && px[i + 1] === 151 && px[i + 2] === 87) return { x: x + 10, y: y + 10 };
      }
    return null;
  });
  expect(spot, 'no question with a Yes button after FF');
  return spot;
}

// A setting made on the options screen and a game under way are there again after a reload.
async function storage(browser) {
  const page = await open(browser, '');
  await press(page, 'F2');
  await frame(page, 'options');
  // Level 2: the options screen's first row.
  await click(page, ...LEVEL_2);
  await press(page, 'Escape');
  const conf = () => page.evaluate(() => {
    try {
      return Module.FS.readFile('/home/web_user/.config/gobang/gobang.conf', { encoding: 'utf8' });
    } catch (e) {
      return String(e);
    }
  });
  expect(/^level = 2$/m.test(await conf()), 'the options screen saved no level 2: ' + await conf());
  await page.keyboard.type('Bo', { delay: 30 });
  await press(page, 'Enter');
  await click(page, cell19(9, 9).x, cell19(9, 9).y);
  const at = (await occupied(page, cell19(9, 10))) ? cell19(8, 8) : cell19(9, 10);
  await click(page, at.x, at.y);
  const before = await stonesOn(page);
  expect(before.black === 2 && before.white === 2, 'two turns show ' + JSON.stringify(before));
  const shown = await frame(page, 'before-reload');
  await load(page);
  expect(/^level = 2$/m.test(await conf()), 'the level was lost in the reload');
  const after = await stonesOn(page);
  const again = await frame(page, 'after-reload');
  expect(after.black === 2 && after.white === 2,
         'after the reload the board shows ' + JSON.stringify(after) + ', not the game under way');
  expect(again === shown, `the game after the reload is drawn otherwise (${out}/before-reload.png, after-reload.png)`);
  // It goes on: a third stone is answered.
  const third = cell19(11, 11);
  await click(page, third.x, third.y);
  const on = await stonesOn(page);
  expect(on.black === 3 && on.white === 3, 'the continued game did not go on: ' + JSON.stringify(on));
  const errors = page.lines.filter((l) => l.type === 'error' || l.type === 'pageerror');
  expect(errors.length === 0, 'errors on the console: ' + JSON.stringify(errors));
  console.log('storage: level 2 and a game of two turns kept over a reload, the game continued');
}

// The downloaded record of a game, opened from the file picker on a fresh page and continued, and
// dropped on another.
async function records(browser) {
  const page = await open(browser, '');
  await press(page, 'Enter');
  for (const [r, k] of [[9, 9], [10, 10], [8, 11]]) {
    const at = cell19(r, k);
    if (!(await occupied(page, at))) await click(page, at.x, at.y);
  }
  const played = await stonesOn(page);
  await click(page, 650, 170);  // FF
  const yes = await findYes(page);
  await click(page, yes.x, yes.y);
  await page.click('#menu-button');
  const link = page.locator('#records a').first();
  await link.waitFor({ timeout: 10000 });
  const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
  const file = path.join(out, download.suggestedFilename());
  await download.saveAs(file);
  expect(/\.psq$/.test(file), 'the download is not a .psq file: ' + file);
  const text = fs.readFileSync(file, 'utf8');
  expect(text.split(/\r?\n/).filter((l) => /^\d+,\d+,\d+$/.test(l)).length ===
         played.black + played.white, 'the downloaded record does not hold the game\'s moves:\n' + text);
  await page.context().close();

  // The file picker, on a page that has never seen the game.
  const picker = await open(browser, '');
  await picker.click('#menu-button');
  await picker.setInputFiles('#file', file);
  await picker.waitForTimeout(200);
  await atRest(picker);
  const shown = await stonesOn(picker);
  expect(shown.black === played.black && shown.white === played.white,
         'the opened record shows ' + JSON.stringify(shown) + ', not ' + JSON.stringify(played));
  await frame(picker, 'opened');
  // One turn back, then the game goes on from there: the engine replays its moves, then answers
  // a new stone.
  await press(picker, 'ArrowLeft');
  await press(picker, 'ArrowLeft');
  await press(picker, 'Enter');
  const back = await stonesOn(picker);
  expect(back.black + back.white === played.black + played.white - 2,
         'stepping back two moves shows ' + JSON.stringify(back));
  const free = await freeCell(picker);
  await click(picker, free.x, free.y);
  const on = await stonesOn(picker);
  await frame(picker, 'continued');
  expect(on.black + on.white === back.black + back.white + 2,
         'the continued game did not go on: ' + JSON.stringify(on));
  await picker.context().close();

  // Dropped on the page.
  const drop = await open(browser, '');
  const bytes = fs.readFileSync(file).toString('base64');
  await drop.evaluate(([bytes, name]) => {
    const data = Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([data], name));
    document.getElementById('canvas').dispatchEvent(
        new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, [bytes, path.basename(file)]);
  await drop.waitForTimeout(200);
  await atRest(drop);
  const dropped = await stonesOn(drop);
  expect(dropped.black === played.black && dropped.white === played.white,
         'the dropped record shows ' + JSON.stringify(dropped));
  await frame(drop, 'dropped');
  console.log(`records: a record of ${played.black + played.white} moves downloaded, opened, continued and dropped`);
}

async function freeCell(page) {
  for (let r = 3; r < 16; ++r)
    for (let k = 3; k < 16; ++k) {
      const at = cell19(r, k);
      if (!(await occupied(page, at))) return at;
    }
  throw new Failure('no free cell');
}

// The native brain's replies at `level` to the player's stones [row, col] on 19 x 19, as
// [row, col].
function brainReplies(brain, level, stones) {
  const input = ['START 19', ...stones.map(([r, k]) => `TURN ${k},${r}`), 'END', ''].join('\n');
  const output = childProcess.execFileSync(brain, ['--level', String(level)], { input });
  return output.toString().split('\n').filter((l) => /^\d+,\d+$/.test(l))
      .map((l) => l.split(',').map(Number).reverse());
}

// Level 5's search gives the page back now and then: it paints while the engine thinks, and a
// record dropped meanwhile waits for the reply, which is the one the engine finds without a
// break.
async function thinking(browser, brain) {
  const page = await open(browser, '');
  await page.evaluate(() => {
    // Animation frames the browser ran while a search was under way.
    window.framesWhileSearching = 0;
    const tick = () => {
      if (Module.gobangSearching) ++framesWhileSearching;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    // Whatever the machine's speed: a break at every call of the search's hook.
    Module.gobangHoldMs = 0;
  });
  await press(page, 'F2');
  await click(page, ...LEVEL_5);
  await press(page, 'Escape');
  await press(page, 'Enter');
  const stones = [[9, 9], [10, 10], [8, 10]];
  for (const [r, k] of stones.slice(0, -1)) await click(page, cell19(r, k).x, cell19(r, k).y);
  // The last stone: the engine thinks, and a record is dropped meanwhile.
  const last = cell19(...stones[stones.length - 1]);
  await page.mouse.click(last.x, last.y);
  await page.waitForFunction(() => Module.gobangSearching, null, { timeout: 30000, polling: 5 });
  const record = 'Piskvorky 19x19, 1:1, 0\n4,4,0\n5,5,0\n4,5,0\nAnn\nBo\n-1\n';
  await page.evaluate((text) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], 'dropped.psq'));
    document.getElementById('canvas').dispatchEvent(
        new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, record);
  const waited = await page.waitForFunction(() => {
    if (!Module.gobangSearching) return 'ended';
    return (Module.gobangAfterSearch || []).length > 0 && 'queued';
  }, null, { timeout: 120000, polling: 5 });
  expect(await waited.jsonValue() === 'queued',
         'the search ended before the dropped record reached the page: it waited for nothing');
  await atRest(page);
  await page.waitForTimeout(200);
  await atRest(page);
  const m = await page.evaluate(() => ({ frames: framesWhileSearching, took: Module.gobangSearchMs,
                                         held: Module.gobangSearchHeldMs }));
  // One frame may fall between the turn that starts the search and the search's first stretch.
  expect(m.frames >= 2, `the page painted ${m.frames} frames while the engine thought ` +
                       `(${m.took.toFixed(0)} ms, held at most ${m.held.toFixed(0)} ms)`);
  await frame(page, 'dropped');
  const shown = await stonesOn(page);
  expect(shown.black === 2 && shown.white === 1,
         'after the reply the dropped record shows ' + JSON.stringify(shown));
  // The game's record, written before the dropped one opened, holds the engine's replies.
  const game = await page.evaluate(() => {
    const names = Module.FS.readdir(Module.gobangRecords).filter((n) => /\.psq$/.test(n) && n[0] !== '.');
    return names.map((n) => Module.FS.readFile(Module.gobangRecords + '/' + n, { encoding: 'utf8' }));
  });
  expect(game.length === 1, `${game.length} records, expected the game's one`);
  const moves = game[0].split(/\r?\n/).filter((l) => /^\d+,\d+,\d+$/.test(l))
      .map((l) => l.split(',').slice(0, 2).map((v) => Number(v) - 1).reverse());
  const replies = moves.filter((_, i) => i % 2 === 1);
  const expected = brainReplies(brain, 5, stones);
  expect(JSON.stringify(replies) === JSON.stringify(expected),
         `the page's replies ${JSON.stringify(replies)} are not the native brain's ` +
         `${JSON.stringify(expected)} (record:\n${game[0]})`);
  const errors = page.lines.filter((l) => l.type === 'error' || l.type === 'pageerror');
  expect(errors.length === 0, 'errors on the console: ' + JSON.stringify(errors));
  console.log(`thinking: ${m.frames} frames painted during a level-5 search of ${m.took.toFixed(0)} ms ` +
              `with breaks at every hook; the record dropped meanwhile opened after the reply, ` +
              `and the replies ${JSON.stringify(replies)} are the native brain's`);
}

// The options screen's levels 2 and 5.
const LEVEL_2 = [385, 116];
const LEVEL_5 = [583, 116];

async function main() {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                          args: ['--no-sandbox'] });
  try {
    if (which === 'classic') await classic(browser, rest[0]);
    else if (which === 'play') await play(browser);
    else if (which === 'storage') await storage(browser);
    else if (which === 'records') await records(browser);
    else if (which === 'thinking') await thinking(browser, rest[0]);
    else throw new Failure('unknown case ' + which);
  } finally {
    await browser.close();
  }
}
main().catch((e) => {
  console.error('FAIL: ' + (e instanceof Failure ? e.message : e.stack));
  process.exit(1);
});
