// The canvas's sizes (page/canvas.js): the scale for a room, a pixel ratio and a zoom, a
// zoom told from a move to another screen, and the text cell under a point (in Node);
// then in Chromium: a new window size, pixel ratio or zoom drawn at once at the right
// size with no key, a small window scrolling with its bar and links clear of the canvas,
// and fullscreen using the whole screen.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const canvas = require('../../src/platform/web/page/canvas.js');
const { openPage, waitIdle, expectPage } = require('./support/page.js');
const { replay } = require('./support/reference.js');
const { chromiumSuite } = require('./support/chromium_suite.js');

test('the largest whole scale of device pixels that fits, at least 1, larger when zoomed', () => {
  const cases = [
    // [what, room width, room height (CSS pixels), pixel ratio, zoom, scale]
    ['a desktop window', 800, 560, 1, 1, 1],
    ['fullscreen on 2560x1440: the whole screen', 2560, 1440, 1, 1, 3],
    ['the same screen with the bar above', 2560, 1400, 1, 1, 2],
    ['a window too small still shows the page whole, scrolled', 300, 200, 1, 1, 1],
    ['a fractional ratio: whole device pixels', 1280, 700, 1.25, 1, 1],
    ['1.5 device pixels to one', 1000, 700, 1.5, 1, 2],
    ['a phone upright, 390x844 at 3', 390, 720, 3, 1, 1],
    ['the phone on its side, the bars above and below', 844, 320, 3, 1, 2],
    ['a tablet at 2', 1024, 680, 2, 1, 2],
    // A zoom leaves the device pixels as they were: fewer CSS pixels at a higher ratio.
    ['800x560 zoomed to 200 %: twice the size', 400, 280, 2, 2, 2],
    ['800x560 zoomed to 150 %: not yet a whole step', 533, 373, 1.5, 1.5, 1],
    ['1300x980 zoomed to 150 %: from scale 2 to 3', 867, 653, 1.5, 1.5, 3],
    ['1300x980 zoomed out to 50 %: still as large as fits', 2600, 1960, 0.5, 0.5, 2],
  ];
  for (const [what, width, height, ratio, zoom, scale] of cases) {
    assert.equal(canvas.scaleFor(width, height, ratio, zoom), scale, what);
  }
});

test('a zoom changes the ratio with the device pixels kept; another screen does not', () => {
  const cases = [
    // [what, before, now, zoom after (from 1)]
    ['zoomed in to 200 %', { width: 800, ratio: 1 }, { width: 400, ratio: 2 }, 2],
    ['zoomed to 120 %, the width rounded', { width: 800, ratio: 1 }, { width: 667, ratio: 1.2 }, 1.2],
    ['zoomed back out', { width: 400, ratio: 2 }, { width: 800, ratio: 1 }, 0.5],
    ['moved to a screen of twice the density', { width: 800, ratio: 1 }, { width: 800, ratio: 2 }, 1],
    ['resized only', { width: 800, ratio: 1 }, { width: 500, ratio: 1 }, 1],
  ];
  for (const [what, before, now, zoom] of cases) {
    assert.ok(Math.abs(canvas.zoomAfter(1, before, now) - zoom) < 1e-9, what);
  }
});

test('the 80x30 text cell under a point of the canvas', () => {
  const atOne = { left: 10, top: 20, width: 640, height: 480 };
  const atTwo = { left: 0, top: 50, width: 1280, height: 960 };
  const cases = [
    // [what, x, y, box, cell or null]
    ['the top left pixel', 10, 20, atOne, { row: 0, column: 0 }],
    ['the bottom right pixel', 649.9, 499.9, atOne, { row: 29, column: 79 }],
    ['a cell\'s last pixel', 10 + 15.9, 20 + 31.9, atOne, { row: 1, column: 1 }],
    ['right of the canvas', 650, 30, atOne, null],
    ['left of it', 9.5, 30, atOne, null],
    ['above it', 100, 19, atOne, null],
    ['at scale 2', 5 * 16 + 1, 50 + 3 * 32 + 31, atTwo, { row: 3, column: 5 }],
  ];
  for (const [what, x, y, box, cell] of cases) {
    assert.deepEqual(canvas.cellAt(x, y, box), cell, what);
  }
});

let title;

const suite = chromiumSuite({
  prepare: ({ demoFile }) => {
    title = replay(demoFile, '').png;
  },
});
const { site, skip } = suite;

// The next frame the browser paints: whatever is drawn by then was drawn at once.
const nextFrame = (page) => page.evaluate(() => new Promise((shown) => requestAnimationFrame(() => shown())));

test('a new size, pixel ratio or zoom: drawn at once at the right size, no key pressed',
     { skip }, async () => {
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page, problems } = await openPage(context, suite.server.address);
  await waitIdle(page);
  await expectPage(page, 1, title, 'at first');
  const client = await context.newCDPSession(page);
  const steps = [
    // [what, CSS viewport and ratio, the scale]
    ['a larger window', { width: 1400, height: 1100, deviceScaleFactor: 1 }, 2],
    ['back', { width: 800, height: 600, deviceScaleFactor: 1 }, 1],
    // The window moved to a screen of another density (Chromium's emulation tells the
    // page of a new ratio only with a new size: a pixel taller).
    ['a screen at 1.25: the same scale, not stretched', { width: 800, height: 601, deviceScaleFactor: 1.25 }, 1],
    ['a screen at 2', { width: 800, height: 600, deviceScaleFactor: 2 }, 2],
    ['back to 1', { width: 800, height: 601, deviceScaleFactor: 1 }, 1],
    // A zoom: the device pixels stay, fewer CSS pixels each of more of them.
    ['zoomed to 200 %: twice as large, the page scrolls', { width: 400, height: 300, deviceScaleFactor: 2 }, 2],
    ['zoomed to 300 %', { width: 267, height: 200, deviceScaleFactor: 3 }, 3],
    ['zoomed back to 100 %', { width: 800, height: 600, deviceScaleFactor: 1 }, 1],
  ];
  for (const [what, metrics, scale] of steps) {
    await client.send('Emulation.setDeviceMetricsOverride', { ...metrics, mobile: false });
    await nextFrame(page);
    await expectPage(page, scale, title, what);
    await waitIdle(page);
  }
  assert.deepEqual(problems, []);
  await context.close();
});

// At 600x520 the download links wrap the bar onto more lines after F10: the page scrolls,
// and neither the bar nor a link is ever under the canvas.
test('a small window: the bar and the links never under the canvas', { skip }, async () => {
  const saved = replay(suite.demoFile, ' DEMO{Enter}{Down}+{F10}');
  const context = await suite.chromium.browser.newContext({ viewport: { width: 600, height: 520 } });
  const { page, problems } = await openPage(context, suite.server.address);
  await page.setInputFiles('#open-files', suite.demoFile);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));
  for (const key of [' ', 'D', 'E', 'M', 'O', 'Enter', 'ArrowDown', '+', 'F10']) {
    await page.keyboard.press(key);
  }
  await waitIdle(page);
  const layout = await page.evaluate(() => ({
    canvas: document.getElementById('page').getBoundingClientRect().toJSON(),
    bar: document.getElementById('bar').getBoundingClientRect().toJSON(),
    links: [...document.querySelectorAll('#downloads a')]
      .map((link) => link.getBoundingClientRect().toJSON()),
    scrolls: document.documentElement.scrollHeight > innerHeight,
  }));
  assert.equal(layout.links.length, 2);
  for (const box of [layout.bar, ...layout.links]) {
    assert.ok(box.bottom <= layout.canvas.top, `${JSON.stringify(box)} above the canvas ${layout.canvas.top}`);
  }
  assert.equal(layout.scrolls, true, 'the page scrolls to the rest of the editor');
  await expectPage(page, 1, saved.png);
  assert.deepEqual(problems, []);
  await context.close();
});

// Fullscreen on a 2560x1440 screen: the stage alone, the page at scale 3.
test('fullscreen uses the whole screen', { skip }, async () => {
  const context = await suite.chromium.browser.newContext({ viewport: { width: 2560, height: 1440 } });
  const { page, problems } = await openPage(context, suite.server.address);
  await waitIdle(page);
  await expectPage(page, 2, title, 'with the bar');
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.waitForFunction(() => document.getElementById('page').width === 1920);
  await waitIdle(page);
  await expectPage(page, 3, title, 'in fullscreen');
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.waitForFunction(() => document.getElementById('page').width === 1280);
  assert.deepEqual(problems, []);
  await context.close();
});
