// A whole session of the editor, and the page driven the same way in every engine: each
// driver (Playwright for Chromium, Puppeteer over WebDriver BiDi for Firefox, Selenium over
// WebDriver for WebKitGTK) wrapped as one small interface, so that a test says once what
// it does and checks it in each engine.
'use strict';

const assert = require('node:assert/strict');

const { decodePng, differences } = require('./png.js');

// The title's key, the name typed at the prompt, the player's name typed anew (with a
// letter taken back), moves, changes by the main and the keypad's + and -, Tab, the next
// crew member and mission, the manual and back, two saves, and an edit left unsaved. Each
// step: the replay's key, and the key pressed in the browser when it is not the same
// character typed.
const session = [
  [' '], ['D'], ['E'], ['M'], ['O'], ['{Enter}', 'Enter'],
  ['+'], ['A'], ['c'], ['e'], ['{Bksp}', 'Backspace'], ['s'], ['{Enter}', 'Enter'],
  ['{Down}', 'ArrowDown'], ['+'], ['{Down}', 'ArrowDown'], ['{Down}', 'ArrowDown'],
  ['+', 'NumpadAdd'], ['+', 'NumpadAdd'], ['-', 'NumpadSubtract'], ['{Tab}', 'Tab'], ['P'],
  ['{F1}', 'F1'], ['{Down}', 'ArrowDown'], ['{Esc}', 'Escape'], ['M'], ['{Right}', 'ArrowRight'],
  ['+'], ['{F10}', 'F10'], ['{Up}', 'ArrowUp'], ['{Up}', 'ArrowUp'], ['{Left}', 'ArrowLeft'],
  ['+'], ['{Tab}', 'Tab'], ['+'], ['{F10}', 'F10'], ['{Down}', 'ArrowDown'], ['-'],
];
const sessionReplayKeys = session.map(([key]) => key).join('');

// In the page: an async function of one argument, run and its JSON-able result returned.
// Each wrapper: open(address), evaluate(fn, arg), press(name) (Playwright's key names, a
// modifier before a +: Control+F6), type(text), click(x, y): the mouse's left button at a
// point of the page, in CSS pixels, chooseFiles(path): the file chosen with
// "Open save files", reload() (the leave-page question answered yes), problems() (console
// errors and uncaught exceptions it saw), close().

function playwrightPage(page) {
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console error: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  return {
    raw: page,
    open: (address) => page.goto(address),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    press: (name) => page.keyboard.press(name),
    type: (text) => page.keyboard.type(text),
    click: (x, y) => page.mouse.click(x, y),
    chooseFiles: (path) => page.setInputFiles('#open-files', path),
    reload: async () => {
      const leave = (dialog) => dialog.accept();
      page.on('dialog', leave);
      await page.reload();
      page.off('dialog', leave);
    },
    problems: () => problems,
    close: () => page.close(),
  };
}

function puppeteerPage(page) {
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console error: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  return {
    raw: page,
    open: (address) => page.goto(address),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    press: async (name) => {
      const [last, ...modifiers] = name.split('+').reverse();
      const key = last === 'Space' ? ' ' : last;  // Puppeteer's name for it
      for (const modifier of modifiers) {
        await page.keyboard.down(modifier);
      }
      await page.keyboard.press(key);
      for (const modifier of modifiers.reverse()) {
        await page.keyboard.up(modifier);
      }
    },
    type: (text) => page.keyboard.type(text),
    click: (x, y) => page.mouse.click(x, y),
    chooseFiles: async (path) => (await page.$('#open-files')).uploadFile(path),
    reload: async () => {
      const leave = (dialog) => dialog.accept();
      page.on('dialog', leave);
      await page.reload();
      page.off('dialog', leave);
    },
    problems: () => problems,
    close: () => page.close(),
  };
}

// WebDriver classic has no console of the page's to read: an error handler and a wrapper
// of console.error are put in after each load, and read back.
function seleniumPage(driver, webdriver) {
  const { Key } = webdriver;
  const keys = {
    Enter: Key.ENTER, Backspace: Key.BACK_SPACE, Tab: Key.TAB, Escape: Key.ESCAPE,
    ArrowDown: Key.ARROW_DOWN, ArrowUp: Key.ARROW_UP, ArrowLeft: Key.ARROW_LEFT,
    ArrowRight: Key.ARROW_RIGHT, NumpadAdd: Key.ADD, NumpadSubtract: Key.SUBTRACT,
    F1: Key.F1, F2: Key.F2, F6: Key.F6, F10: Key.F10, Control: Key.CONTROL, Shift: Key.SHIFT,
    Space: Key.SPACE,
  };
  const seen = [];
  const watch = () => driver.executeScript(() => {
    if (window.crewdeskProblems) {
      return;
    }
    window.crewdeskProblems = [];
    window.addEventListener('error', (event) => {
      window.crewdeskProblems.push(`uncaught: ${event.message}`);
    });
    const error = console.error;
    console.error = (...parts) => {
      window.crewdeskProblems.push(`console error: ${parts.join(' ')}`);
      error.apply(console, parts);
    };
  });
  const collect = async () => {
    seen.push(...(await driver.executeScript(() => window.crewdeskProblems || [])));
  };
  const evaluate = async (fn, arg) => {
    const answer = await driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => (${fn.toString()})(arguments[0]))
         .then((value) => done({ value }), (error) => done({ error: String(error) }));`, arg);
    if (answer.error !== undefined) {
      throw new Error(`in the page: ${answer.error}`);
    }
    return answer.value;
  };
  const send = (key) => driver.actions().sendKeys(key).perform();
  return {
    raw: driver,
    open: async (address) => {
      await driver.get(address);
      await watch();
    },
    evaluate,
    press: async (name) => {
      const [key, ...modifiers] = name.split('+').reverse().map((part) => {
        assert.ok(keys[part] !== undefined, `no WebDriver key for ${part} of ${name}`);
        return keys[part];
      });
      let actions = driver.actions();
      for (const modifier of modifiers) {
        actions = actions.keyDown(modifier);
      }
      actions = actions.keyDown(key).keyUp(key);
      for (const modifier of modifiers.reverse()) {
        actions = actions.keyUp(modifier);
      }
      await actions.perform();
    },
    type: (text) => send(text),
    click: (x, y) => driver.actions()
      .move({ x: Math.round(x), y: Math.round(y), origin: webdriver.Origin.VIEWPORT })
      .click().perform(),
    chooseFiles: async (path) => {
      await (await driver.findElement(webdriver.By.id('open-files'))).sendKeys(path);
    },
    reload: async () => {
      await collect();
      await driver.navigate().refresh();
      // Where the driver leaves the leave-page question open, yes.
      await driver.switchTo().alert().then((alert) => alert.accept(), () => {});
      await watch();
    },
    problems: () => seen,
    // Only the problems seen before it are kept.
    collect,
    close: async () => {
      await collect();
    },
  };
}

// Waits until fn(arg) in the page is true, asking every 50 ms.
async function waitFor(page, fn, arg, what, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await page.evaluate(fn, arg)) {
      return;
    }
    if (Date.now() > end) {
      throw new Error(`waited ${timeout} ms for ${what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const waitStarted = (page) => waitFor(
  page, () => document.documentElement.dataset.firstFrame !== undefined, null, 'the first frame');

const waitIdle = (page) => waitFor(
  page, () => Boolean(window.crewdeskPage && window.crewdeskPage.idle()), null, 'the editor idle');

async function typeSession(page, steps = session) {
  for (const [key, press] of steps) {
    if (press) {
      await page.press(press);
    } else {
      await page.type(key);
    }
  }
  await waitIdle(page);
}

// The canvas as RGBA, and the device pixels its box covers.
async function canvasPixels(page) {
  const shown = await page.evaluate(() => {
    const canvas = document.getElementById('page');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let at = 0; at < data.length; at += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(at, at + 0x8000));
    }
    const box = canvas.getBoundingClientRect();
    return {
      width: canvas.width, height: canvas.height, base64: btoa(text),
      devicePixels: [Math.round(box.width * devicePixelRatio),
                     Math.round(box.height * devicePixelRatio)],
    };
  });
  return { ...shown, rgba: Buffer.from(shown.base64, 'base64') };
}

// The canvas is the replay's page at `scale`, one canvas pixel on one device pixel.
async function expectCanvas(page, png, scale, what = '') {
  const shown = await canvasPixels(page);
  assert.equal(shown.width, 640 * scale, `the canvas at scale ${scale} ${what}`);
  assert.deepEqual(shown.devicePixels, [shown.width, shown.height],
                   `one canvas pixel on one device pixel ${what}`);
  assert.deepEqual(differences(decodePng(png), shown, scale), [], `the page ${what}`);
}

// A click in the middle of the text cell at row, column of the canvas.
async function clickCell(page, row, column) {
  const box = await page.evaluate(() => {
    const { left, top, width, height } = document.getElementById('page').getBoundingClientRect();
    return { left, top, width, height };
  });
  await page.click(box.left + ((column + 0.5) * box.width) / 80,
                   box.top + ((row + 0.5) * box.height) / 30);
}

// What the download links offer, read from their blobs in the page: name -> bytes.
async function offeredFiles(page) {
  const offered = await page.evaluate(async () => {
    const files = {};
    for (const link of document.querySelectorAll('#downloads a')) {
      const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
      files[link.download] = btoa(String.fromCharCode.apply(null, bytes));
    }
    return files;
  });
  const files = {};
  for (const [name, base64] of Object.entries(offered)) {
    files[name] = Buffer.from(base64, 'base64');
  }
  return files;
}

// Files given to the page as dropped, made in the page from their bytes.
async function dropFiles(page, files) {
  const list = Object.entries(files).map(([name, bytes]) => [name, [...bytes]]);
  await page.evaluate((given) => {
    const data = new DataTransfer();
    for (const [name, bytes] of given) {
      data.items.add(new File([new Uint8Array(bytes)], name));
    }
    const drop = new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true });
    document.getElementById('page').dispatchEvent(drop);
  }, list);
}

module.exports = {
  session, sessionReplayKeys, playwrightPage, puppeteerPage, seleniumPage, waitFor,
  waitStarted, waitIdle, typeSession, canvasPixels, expectCanvas, clickCell, offeredFiles,
  dropFiles,
};
