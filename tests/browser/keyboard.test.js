// The page with the keyboard alone, in Chromium: Ctrl+F6 from the editor to the page's
// controls and Tab back, a campaign opened through the file chooser, edited, saved and
// its files downloaded by Enter and Space on the links, nothing typed into the editor
// while a control has the focus, the focus always seen; and a dead key composed with
// the next letter as the window composes it.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');

const { findChromium } = require('./support/browser.js');
const { openPage, waitIdle, expectPage } = require('./support/page.js');
const { replay } = require('./support/reference.js');
const { chromiumSuite } = require('./support/chromium_suite.js');

const suite = chromiumSuite();
const { site, skip } = suite;

const focused = (page) => page.evaluate(() => {
  const element = document.activeElement;
  const style = getComputedStyle(element);
  return {
    id: element.id, tag: element.tagName, text: element.textContent,
    outline: style.outlineStyle, width: parseFloat(style.outlineWidth),
  };
});

// The focus is seen: a solid outline at least two pixels wide.
async function expectFocusSeen(page) {
  const now = await focused(page);
  assert.ok(now.outline !== 'none' && now.width >= 2,
            `the focus on ${now.tag}#${now.id} is seen: ${now.outline} ${now.width}px`);
  return now;
}

// Tab (forward) until `wanted` holds of the focused element; at most 20 presses.
async function tabTo(page, wanted, what) {
  for (let i = 0; i < 20; i++) {
    await page.keyboard.press('Tab');
    if (wanted(await focused(page))) {
      return;
    }
  }
  assert.fail(`Tab never reached ${what}`);
}

test('the keyboard alone: open, edit, save and download; the focus key out and Tab back',
     { skip }, async () => {
  const keys = ' DEMO{Enter}{Down}+{F10}';
  const saved = replay(suite.demoFile, keys);
  const after = replay(suite.demoFile, `${keys}+`);
  const context = await suite.chromium.browser.newContext({
    viewport: { width: 800, height: 600 }, acceptDownloads: true,
  });
  const { page, problems } = await openPage(context, suite.server.address);
  // Playwright takes the file chooser only once told to, which takes a round trip.
  page.on('filechooser', () => {});
  await page.evaluate(() => 0);
  assert.equal((await expectFocusSeen(page)).id, 'page', 'the editor has the focus first');

  await page.keyboard.press('Control+F6');
  const first = await expectFocusSeen(page);
  assert.equal(first.id, 'open-files-button', 'Ctrl+F6: the first control');
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
                                       page.keyboard.press('Enter')]);
  await chooser.setFiles(suite.demoFile);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));
  assert.equal((await focused(page)).id, 'page', 'back in the editor once the files are in');
  for (const key of [' ', 'D', 'E', 'M', 'O', 'Enter', 'ArrowDown', '+', 'F10']) {
    await page.keyboard.press(key);
  }
  await waitIdle(page);
  await expectPage(page, 1, saved.png, 'after the save');

  // Out again; Space on the button opens the chooser as Enter did, and types nothing.
  await page.keyboard.press('Control+F6');
  const [again] = await Promise.all([page.waitForEvent('filechooser'),
                                     page.keyboard.press(' ')]);
  assert.equal(again.isMultiple(), true);
  const downloaded = {};
  for (const [name, key] of [['DEMO.BSG', ' '], ['DEM}.BSG', 'Enter']]) {
    await tabTo(page, (now) => now.tag === 'A' && now.text === name, `the link of ${name}`);
    await expectFocusSeen(page);
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press(key)]);
    downloaded[download.suggestedFilename()] = fs.readFileSync(await download.path());
  }
  assert.deepEqual(downloaded, saved.files, 'Space and Enter each downloaded their file');
  await waitIdle(page);
  await expectPage(page, 1, saved.png, 'with Enter and Space on the controls');

  await tabTo(page, (now) => now.id === 'page', 'the editor');
  await expectFocusSeen(page);
  await page.keyboard.press('+');
  await waitIdle(page);
  await expectPage(page, 1, after.png, 'a key in the editor after Tab back');
  await page.keyboard.press('Control+F6');
  await page.keyboard.press('Control+F6');
  assert.equal((await focused(page)).id, 'page', 'Ctrl+F6 from a control: back in the editor');
  assert.deepEqual(problems, []);
  await context.close();
});

// Headless Chromium has the US layout; the page reads a dead key's mark from the layout
// map, here a French one's.
test('a dead key composes with the next letter in the name field', { skip }, async () => {
  const composed = replay(suite.demoFile, ' DEMO{Enter}+Aê^{Enter}');
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  await context.addInitScript(() => {
    navigator.keyboard.getLayoutMap = async () => new Map([['BracketLeft', '^'], ['KeyQ', 'a']]);
  });
  const { page, problems } = await openPage(context, suite.server.address);
  await page.setInputFiles('#open-files', suite.demoFile);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));
  const client = await context.newCDPSession(page);
  const dead = async () => {
    for (const type of ['keyDown', 'keyUp']) {
      await client.send('Input.dispatchKeyEvent',
                        { type, key: 'Dead', code: 'BracketLeft', windowsVirtualKeyCode: 219 });
    }
  };
  for (const key of [' ', 'D', 'E', 'M', 'O', 'Enter', '+', 'A']) {
    await page.keyboard.press(key);
  }
  await dead();
  await page.keyboard.press('e');      // ê
  await dead();
  await page.keyboard.press('q');      // no such letter: nothing
  await dead();
  await page.keyboard.press(' ');      // the mark itself
  await dead();
  await page.keyboard.press('Shift+E');  // Ê, which code page 437 lacks: refused
  await page.keyboard.press('Enter');
  await waitIdle(page);
  await expectPage(page, 1, composed.png, 'the name typed with dead keys');
  assert.deepEqual(problems, []);
  await context.close();
});

// The same on a real keyboard layout: Chromium in a window on an X server with the French
// layout, the keys typed as X key events (xdotool), so that the dead keys' marks come from
// the browser's own layout map: ^ then e, and Shift with ^ (¨) then u.
const xTools = ['Xvfb', 'setxkbmap', 'xdotool'];
const missingX = xTools.filter((tool) => !process.env.PATH.split(path.delimiter)
  .some((dir) => fs.existsSync(path.join(dir, tool))));
const skipX = skip || (missingX.length > 0 ? `no ${missingX.join(', ')} (apt-get install xvfb x11-xkb-utils xdotool)` : false);

test('dead keys of the French layout on X compose with the next letter', { skip: skipX }, async () => {
  const { spawn, execFileSync } = require('node:child_process');
  const { chromium: playwright } = require('playwright-core');
  const composed = replay(suite.demoFile, ' DEMO{Enter}+Aêü{Enter}');
  const log = [];
  const xServer = spawn('Xvfb', ['-displayfd', '1', '-noreset', '-screen', '0', '1024x768x24'],
                       { stdio: ['ignore', 'pipe', 'pipe'] });
  xServer.stderr.on('data', (data) => log.push(String(data)));
  let browser;
  try {
    const display = await new Promise((resolve, reject) => {
      xServer.stdout.once('data', (data) => resolve(`:${String(data).trim()}`));
      xServer.once('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${log.join('')}`)));
    });
    const env = { ...process.env, DISPLAY: display };
    const x = (tool, args) => execFileSync(tool, args, { env, encoding: 'utf8' });
    x('setxkbmap', ['-layout', 'fr']);
    assert.match(x('setxkbmap', ['-print']), /\+fr\+/, 'the X server has the French layout');
    const args = ['--no-first-run', '--disable-gpu', '--window-position=0,0', '--window-size=800,700',
                  '--disable-background-networking', '--disable-component-update'];
    if (process.getuid && process.getuid() === 0) {
      args.push('--no-sandbox');
    }
    browser = await playwright.launch({ executablePath: findChromium(), headless: false, env, args });
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const { page, problems } = await openPage(context, suite.server.address);
    await page.setInputFiles('#open-files', suite.demoFile);
    await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));
    await page.waitForFunction(() => navigator.keyboard.getLayoutMap()
      .then((map) => map.get('BracketLeft') === '^'));
    const chromiumWindow = x('xdotool', ['search', '--onlyvisible', '--class', 'chromium']).trim().split('\n').pop();
    x('xdotool', ['windowfocus', '--sync', chromiumWindow]);
    x('xdotool', ['key', '--window', chromiumWindow, '--delay', '30', 'space', 'D', 'E', 'M', 'O', 'Return',
                  'plus', 'A', 'dead_circumflex', 'e', 'dead_diaeresis', 'u', 'Return']);
    await page.waitForFunction(() => document.title.endsWith('*'));
    await waitIdle(page);
    await expectPage(page, 1, composed.png, 'the name typed on the French layout');
    assert.deepEqual(problems, []);
  } finally {
    if (browser) {
      await browser.close();
    }
    xServer.kill();
  }
});
