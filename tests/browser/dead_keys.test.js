// Dead keys where the browser has no keyboard layout map (Firefox, WebKit, the engine of
// Safari): the canvas is editable there and the browser's own input method composes, the
// page taking what it commits. Each test types a name with dead keys into the name field
// and compares the page with crewdesk-replay's for the same name typed directly.
// - Firefox, headless over WebDriver BiDi, which presses no dead key: the events its input
//   method gives on X (read from Firefox ESR on X with the French layout) dispatched on the
//   canvas, the commit inserted through the browser's own editing (execCommand insertText,
//   which an element that is not editable refuses).
// - Firefox and WebKitGTK shown on an X server with the French layout, the keys typed as X
//   key events (xdotool): the browser's own composition, end to end.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');

const { findFirefox, launchFirefox, launchWebKit, webkitMissing } = require('./support/browser.js');
const { demoCampaign, replay } = require('./support/reference.js');
const { startServer } = require('./support/server.js');
const {
  puppeteerPage, seleniumPage, waitFor, waitStarted, waitIdle, expectCanvas,
} = require('./support/session.js');

const site = process.env.CREWDESK_SITE;
const noFirefox = findFirefox() === null
  ? 'no firefox-esr on PATH (nor FIREFOX): apt-get install firefox-esr' : false;
const xTools = ['Xvfb', 'setxkbmap', 'xdotool'];
const missingX = xTools.filter((tool) => !(process.env.PATH || '').split(path.delimiter)
  .some((dir) => fs.existsSync(path.join(dir, tool))));
const noX = missingX.length > 0
  ? `no ${missingX.join(', ')} (apt-get install xvfb x11-xkb-utils xdotool)` : false;

// The name typed: ^ e, ^ space (the mark itself), Shift+^ (¨ on AZERTY) u.
const NAME = 'Aê^ü';
const keysBefore = ' DEMO{Enter}+';

let demoFile;
let server;

test.before(async () => {
  assert.ok(site && fs.existsSync(path.join(site, 'index.html')),
            `CREWDESK_SITE must name the built site (${site})`);
  demoFile = demoCampaign();
  server = await startServer(path.resolve(site));
});

test.after(async () => {
  if (server) {
    await server.close();
  }
});

// The page opened, DEMO.BSG put in with "Open save files" (dropped at the title, it would
// open at once) and loaded at the prompt, the player's name emptied for typing.
async function openAtName(page) {
  await page.open(server.address);
  await waitStarted(page);
  await page.chooseFiles(demoFile);
  await waitFor(page, () => document.getElementById('note').textContent.includes('DEMO.BSG'),
                null, 'DEMO.BSG in the page');
  assert.equal(await page.evaluate(() => document.getElementById('page').isContentEditable), true,
               'the canvas is editable where the browser has no layout map');
}

async function expectName(page, what) {
  await waitFor(page, () => document.title.endsWith('*'), null, 'the name changed');
  await waitIdle(page);
  await expectCanvas(page, replay(demoFile, `${keysBefore}${NAME}{Enter}`).png, 1, what);
  assert.equal(await page.evaluate(() => document.getElementById('page').childNodes.length), 0,
               `nothing left inserted into the canvas ${what}`);
}

test('Firefox over BiDi: its input method\'s events for dead keys type the composed letters',
     { skip: noFirefox }, async () => {
  const run = await launchFirefox();
  try {
    const raw = await run.browser.newPage();
    await raw.setViewport({ width: 800, height: 600 });
    const page = puppeteerPage(raw);
    await openAtName(page);
    await page.type(' DEMO');
    await page.press('Enter');
    await page.type('+A');
    // A dead key and its letter as Firefox's input method gives them on X: the dead key's
    // keydown (keyCode 0), a composition showing the mark, the letter's keydown while it
    // composes, the composition ended empty, then the letter inserted.
    const composed = await page.evaluate(async (pairs) => {
      const canvas = document.getElementById('page');
      const fire = (event) => canvas.dispatchEvent(event);
      const inserted = [];
      for (const [code, shift, mark, letter, result] of pairs) {
        fire(new KeyboardEvent('keydown', { key: 'Dead', code, shiftKey: shift, bubbles: true,
                                            cancelable: true }));
        fire(new CompositionEvent('compositionstart', { bubbles: true }));
        // The input method's composition at the focus, where the browser puts its caret
        // (the page keeps none there while nothing composes).
        getSelection().collapse(canvas, 0);
        fire(new CompositionEvent('compositionupdate', { data: mark, bubbles: true }));
        fire(new KeyboardEvent('keydown', { key: letter, code: `Key${letter.toUpperCase()}`,
                                            isComposing: true, bubbles: true, cancelable: true }));
        fire(new CompositionEvent('compositionupdate', { data: '', bubbles: true }));
        fire(new CompositionEvent('compositionend', { data: '', bubbles: true }));
        inserted.push(document.execCommand('insertText', false, result));
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      return inserted;
    }, [['BracketLeft', false, '^', 'e', 'ê'], ['BracketLeft', false, '^', ' ', '^'],
        ['BracketLeft', true, '¨', 'u', 'ü']]);
    assert.deepEqual(composed, [true, true, true], 'the browser took each insertion');
    await page.press('Enter');
    await expectName(page, 'in headless Firefox');
    // No caret is left in the editable canvas, focused or clicked: Firefox wakes for a
    // caret's blinking as long as one is there, even a transparent one.
    await raw.click('#page');
    await new Promise((resolve) => setTimeout(resolve, 100));
    assert.equal(await page.evaluate(() => {
      const selection = getSelection();
      return selection.rangeCount > 0 &&
        document.getElementById('page').contains(selection.anchorNode);
    }), false, 'no caret in the canvas');
    assert.deepEqual(page.problems(), []);
  } finally {
    await run.browser.close();
  }
});

// An X server of its own, with the French layout.
async function frenchX() {
  const log = [];
  const xServer = spawn('Xvfb', ['-displayfd', '1', '-noreset', '-nolisten', 'tcp', '-screen', '0',
                                 '1024x768x24'], { stdio: ['ignore', 'pipe', 'pipe'] });
  xServer.stderr.on('data', (data) => log.push(String(data)));
  const display = await new Promise((resolve, reject) => {
    xServer.stdout.once('data', (data) => resolve(`:${String(data).trim()}`));
    xServer.once('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${log.join('')}`)));
  });
  return { display, log, stop: () => xServer.kill() };
}

function frenchLayout(display) {
  const env = { ...process.env, DISPLAY: display };
  const x = (tool, args) => execFileSync(tool, args, { env, encoding: 'utf8' });
  x('setxkbmap', ['-layout', 'fr']);
  assert.match(x('setxkbmap', ['-print']), /\+fr\+/, 'the X server has the French layout');
  return x;
}

// The keys of the name typed on the French layout, after the prompt's.
const xKeys = ['space', 'D', 'E', 'M', 'O', 'Return', 'plus', 'A', 'dead_circumflex', 'e',
               'dead_circumflex', 'space', 'dead_diaeresis', 'u', 'Return'];

// The window of `name` (its X class) given the X focus, the editor the page's, and the keys
// typed into it.
async function typeInto(x, name, page, clickNote) {
  // The page's window, by its title: Firefox may show a small one of its own beside it
  // (the question whether the site's storage is kept).
  const windows = x('xdotool', ['search', '--onlyvisible', '--class', name]).trim().split('\n');
  const window = windows.find((id) => x('xdotool', ['getwindowname', id]).includes('CREWDESK'));
  assert.ok(window, `the page's window among those of ${name} on the X server`);
  x('xdotool', ['windowfocus', '--sync', window]);
  // A click on the page's note, which does nothing, and the editor given the focus.
  await clickNote();
  await page.evaluate(() => document.getElementById('page').focus());
  x('xdotool', ['key', '--delay', '60', ...xKeys]);
}

test('Firefox on X: dead keys of the French layout compose with the next letter',
     { skip: noFirefox || noX }, async () => {
  const puppeteer = require('puppeteer-core');
  const xServer = await frenchX();
  let browser;
  try {
    const x = frenchLayout(xServer.display);
    browser = await puppeteer.launch({
      browser: 'firefox', protocol: 'webDriverBiDi', executablePath: findFirefox(),
      headless: false, env: { ...process.env, DISPLAY: xServer.display },
      extraPrefsFirefox: {
        // The automation's focus stand-in gives the input method no focus: the real one.
        'focusmanager.testmode': false,
        'app.update.disabledForTesting': true,
        'datareporting.policy.dataSubmissionEnabled': false,
        'browser.aboutwelcome.enabled': false,
      },
    });
    const raw = await browser.newPage();
    await raw.setViewport({ width: 800, height: 600 });
    const page = puppeteerPage(raw);
    await openAtName(page);
    await typeInto(x, 'firefox', page, () => raw.click('#note'));
    await expectName(page, 'in Firefox on X');
    assert.deepEqual(page.problems(), []);
  } catch (error) {
    error.message += `\nXvfb: ${xServer.log.join('')}`;
    throw error;
  } finally {
    if (browser) {
      await browser.close();
    }
    xServer.stop();
  }
});

test('WebKitGTK on X: dead keys of the French layout compose with the next letter',
     { skip: webkitMissing() || noX }, async () => {
  const run = await launchWebKit();
  try {
    const x = frenchLayout(run.display);
    await run.driver.manage().window().setRect({ width: 800, height: 600, x: 0, y: 0 });
    const page = seleniumPage(run.driver, run.webdriver);
    await openAtName(page);
    await typeInto(x, 'MiniBrowser', page,
                   () => run.driver.findElement(run.webdriver.By.id('note')).click());
    await expectName(page, 'in WebKitGTK on X');
    assert.deepEqual(await page.collect().then(() => page.problems()), []);
  } finally {
    await run.close();
  }
});
