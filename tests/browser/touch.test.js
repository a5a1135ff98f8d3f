// The page on a touch screen: the field the device's keyboard types into turned into the
// editor's characters and Backspace (in Node), then in Chromium as a phone: the bar of the
// editor's keys shown and working, a tap on a line moving the star as crewdesk-replay's
// click does, a name typed with the device's keyboard, and the page whole on the screen
// in both orientations at the largest whole scale that fits.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const touch = require('../../src/platform/web/page/touch.js');
const { openPage, waitIdle, expectPage } = require('./support/page.js');
const { replay } = require('./support/reference.js');
const { chromiumSuite } = require('./support/chromium_suite.js');

const BACKSPACE = (1 << 24) | 8;
const typed = (text) => Array.from(text, (c) => (1 << 24) | c.codePointAt(0));

test('the field\'s changes as the editor\'s keys', () => {
  const cases = [
    // [what, the field before, after, the events]
    ['a letter typed', 'Ac', 'Ace', typed('e')],
    ['a word put in whole', '', 'Aces', typed('Aces')],
    ['a letter taken back', 'Ace', 'Ac', [BACKSPACE]],
    ['a word corrected by the input method', 'Acse', 'Aces', [BACKSPACE, BACKSPACE, ...typed('es')]],
    ['the field emptied', 'DEMO', '', [BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE]],
    ['a character beyond 16 bits, one key', '', '😀', [(1 << 24) | 0x1f600]],
    ['no change', 'A', 'A', []],
  ];
  for (const [what, before, after, events] of cases) {
    assert.deepEqual(touch.edits(before, after), events, what);
  }
  assert.deepEqual(touch.KEYS.map(([shown]) => shown),
                   ['←', '↑', '↓', '→', 'Tab', '+', '-', 'P', 'M', 'F10', 'F1', 'F2', 'Esc', 'Y', 'N']);
});

const phone = { width: 390, height: 844 };

const suite = chromiumSuite();
const { site, skip } = suite;

async function newPhone(viewport = phone) {
  const context = await suite.chromium.browser.newContext({
    viewport, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  const opened = await openPage(context, suite.server.address);
  return { context, ...opened };
}

// Where, in CSS pixels, the middle of a text cell is on the canvas.
async function cellPoint(page, row, column) {
  const box = await page.locator('#page').boundingBox();
  return { x: box.x + (column + 0.5) * box.width / 80, y: box.y + (row + 0.5) * box.height / 30 };
}

async function tapCell(page, row, column) {
  const { x, y } = await cellPoint(page, row, column);
  await page.touchscreen.tap(x, y);
}

test('without a touch screen there is no key bar', { skip }, async () => {
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page, problems } = await openPage(context, suite.server.address);
  assert.equal(await page.locator('#keybar').isVisible(), false);
  assert.equal(await page.locator('#keybar button').count(), 0);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a phone: taps on the title and a line, the key bar, a name from the device\'s keyboard',
     { skip }, async () => {
  const keys = '{Click:0,0}DEMO{Enter}{Click:5,10}{Down}+{Up}+Acse{Bksp}{Bksp}es{Enter}';
  const expected = replay(suite.demoFile, keys);
  const moved = replay(suite.demoFile, '{Click:0,0}DEMO{Enter}{Click:5,10}');
  assert.notDeepEqual(moved.png, replay(suite.demoFile, '{Click:0,0}DEMO{Enter}').png,
                      'the tapped cell is a line\'s: the star moves');
  const { context, page, problems } = await newPhone();
  await page.setInputFiles('#open-files', suite.demoFile);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));
  assert.equal(await page.locator('#keybar').isVisible(), true, 'the key bar is shown');
  assert.equal(await page.locator('#keybar button').count(), touch.KEYS.length + 1,
               'the editor\'s keys and the fullscreen one');

  await tapCell(page, 0, 0);  // the title takes a tap as any key
  const field = page.locator('#type-field');
  await field.tap();
  await page.keyboard.insertText('DEMO');  // as a device's keyboard puts text in
  await page.keyboard.press('Enter');
  await waitIdle(page);
  await tapCell(page, 5, 10);
  await waitIdle(page);
  await expectPage(page, 1, moved.png, 'after the tap on a line');

  const key = (label) => page.locator('#keybar button', { hasText: label }).first();
  for (const label of ['↓', '+', '↑', '+']) {
    await key(label).tap();
  }
  await field.tap();
  await page.keyboard.insertText('Acse');
  // The input method corrects the word: the field's text replaced in one change.
  await field.evaluate((element) => {
    element.value = 'Aces';
    element.dispatchEvent(new InputEvent('input', { inputType: 'insertReplacementText' }));
  });
  await page.keyboard.press('Enter');
  await waitIdle(page);
  await expectPage(page, 1, expected.png, 'after the key bar and the name');
  assert.equal(await field.inputValue(), '', 'the field is emptied by Enter');
  // F2 opens the history, whose Escape gives back the roster as it was (on the roster
  // itself Escape would ask whether to save).
  for (const label of ['F2', 'Esc']) {
    await key(label).tap();
    await waitIdle(page);
  }
  await expectPage(page, 1, expected.png, 'after the history and back');
  assert.deepEqual(problems, []);
  await context.close();
});

// Upright and on its side, the page fits the phone's screen whole (no scrolling), the
// canvas clear of the bars (beside it on its side, where height is short), at the largest
// whole scale the room left for it holds, one canvas pixel on one device pixel.
test('a phone in both orientations: the editor whole at the largest whole scale', { skip }, async () => {
  const title = replay(suite.demoFile, '');
  for (const [viewport, scale] of [[phone, 1], [{ width: phone.height, height: phone.width }, 2]]) {
    const { context, page, problems } = await newPhone(viewport);
    await waitIdle(page);
    const layout = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
      const style = getComputedStyle(document.getElementById('stage'));
      const stage = box('stage');
      return {
        canvas: box('page'), bars: [box('bar'), box('keybar')],
        room: [stage.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
               stage.height - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom)],
        scrolls: document.documentElement.scrollHeight > innerHeight ||
                 document.documentElement.scrollWidth > document.documentElement.clientWidth,
      };
    });
    const what = `${viewport.width}x${viewport.height}`;
    assert.equal(layout.scrolls, false, `${what}: nothing scrolls`);
    for (const bar of layout.bars) {
      const apart = bar.bottom <= layout.canvas.top || bar.top >= layout.canvas.bottom ||
                    bar.right <= layout.canvas.left || bar.left >= layout.canvas.right;
      assert.ok(apart, `${what}: the canvas ${JSON.stringify(layout.canvas)} clear of ${JSON.stringify(bar)}`);
    }
    const larger = [640, 480].map((size) => size * (scale + 1) / 3);
    assert.ok(larger[0] > layout.room[0] || larger[1] > layout.room[1],
              `${what}: scale ${scale + 1} would not fit ${layout.room}`);
    await expectPage(page, scale, title.png, what);
    assert.deepEqual(problems, [], what);
    await context.close();
  }
});

// Fullscreen on a tablet held sideways: the editor and the touch bar go fullscreen together,
// the page at the scale the whole screen holds less the bar's room (3 where the page's bars
// left room for 2), and the bar's keys and field work there.
test('a tablet in fullscreen: the key bar shown and working, the scale of the screen less the bar',
     { skip }, async () => {
  const keys = '{Click:0,0}DEMO{Enter}{Down}+';
  const expected = replay(suite.demoFile, keys);
  const context = await suite.chromium.browser.newContext({
    viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  const { page, problems } = await openPage(context, suite.server.address);
  await page.setInputFiles('#open-files', suite.demoFile);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));
  await waitIdle(page);
  const canvasWidth = () => page.evaluate(() => document.getElementById('page').width);
  assert.equal(await canvasWidth(), 640 * 2, 'scale 2 beside the page\'s bars');

  await page.locator('#fullscreen-key').tap();  // a tap: the gesture fullscreen asks for
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.equal(await page.evaluate(() => document.fullscreenElement.id), 'screen');
  await page.waitForFunction(() => document.getElementById('page').width === 640 * 3);
  const layout = await page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    return { canvas: box('page'), keybar: box('keybar'), width: innerWidth, height: innerHeight };
  });
  assert.ok(layout.keybar.height > 0 && layout.keybar.top >= layout.canvas.bottom &&
            layout.keybar.bottom <= layout.height,
            `the key bar ${JSON.stringify(layout.keybar)} on the screen under the canvas ` +
            `${JSON.stringify(layout.canvas)}`);
  assert.ok((layout.height - layout.keybar.height) * 2 < 480 * 4,
            'scale 4 would not fit the height the bar leaves: 3 is the largest');

  await tapCell(page, 0, 0);
  const field = page.locator('#type-field');
  await field.tap();
  await page.keyboard.insertText('DEMO');
  await page.keyboard.press('Enter');
  await waitIdle(page);
  for (const label of ['↓', '+']) {
    await page.locator('#keybar button', { hasText: label }).first().tap();
  }
  await waitIdle(page);
  assert.notEqual(await page.evaluate(() => document.fullscreenElement), null, 'still fullscreen');
  await expectPage(page, 3, expected.png, 'in fullscreen, typed with the bar');

  await page.locator('#fullscreen-key').tap();
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.waitForFunction(() => document.getElementById('page').width === 640 * 2);
  assert.deepEqual(problems, []);
  await context.close();
});
