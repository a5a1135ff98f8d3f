// The built page in a real Chromium, against what the Linux build does with the same keys:
// the canvas pixel for pixel with crewdesk-replay's page at scale 1 and 2 (by window size
// and by device pixels), the saved campaign and its backup downloaded byte for byte, the
// browser's own actions for the editor's keys kept from firing, the tones, the title, the
// leave-page question, the game's folder written in place, and no console error. Served
// from a loopback server and opened from file:// as the one-file page.
//
// CREWDESK_SITE: the built site (build-web/web); CREWDESK_REPLAY, CREWDESK_DEMO: the
// Linux build's crewdesk-replay and crewdesk-demo. CHROMIUM: the browser, else chromium
// on PATH.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const test = require('node:test');

const { replay } = require('./support/reference.js');
const { expectCanvas, session } = require('./support/session.js');
const { chromiumSuite } = require('./support/chromium_suite.js');

// A whole session (support/session.js), the same in every engine's test.
const replayKeys = session.map(([key]) => key).join('');
const browserOnlyKeys = ['F1', 'F10', 'Tab'];  // what the browser would act on

let reference;

const suite = chromiumSuite({
  prepare: ({ demoFile }) => {
    reference = replay(demoFile, replayKeys);
    assert.equal(reference.ended, false, 'the session leaves the editor waiting');
    assert.deepEqual(Object.keys(reference.files).sort(), ['DEMO.BSG', 'DEM}.BSG']);
  },
});
const { site, skip } = suite;

// Watches a page for what must not happen: console errors, uncaught exceptions, requests
// to anywhere but where the page came from, and records every keydown as the page left it.
async function openPage(context, address) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console error: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  const origin = address.startsWith('file:') ? 'file:' : new URL(address).origin;
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(origin) && !url.startsWith('data:') && !url.startsWith('blob:')) {
      problems.push(`request elsewhere: ${url}`);
    }
  });
  await page.addInitScript(() => {
    window.crewdeskTest = { keys: [], tones: [] };
    // After the page's own handler (it listens in the capture phase): whether it kept the
    // browser's action from firing.
    window.addEventListener('keydown', (event) => {
      window.crewdeskTest.keys.push({ code: event.code, prevented: event.defaultPrevented });
    });
    const create = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () {
      const tone = create.call(this);
      const start = tone.start.bind(tone);
      tone.start = (when) => {
        window.crewdeskTest.tones.push({ type: tone.type, frequency: tone.frequency.value });
        start(when);
      };
      return tone;
    };
  });
  await page.goto(address);
  await page.waitForFunction(() => document.documentElement.dataset.firstFrame !== undefined);
  return { page, problems };
}

async function waitIdle(page) {
  await page.waitForFunction(() => window.crewdeskPage && window.crewdeskPage.idle());
}

async function typeSession(page) {
  for (const [key, press] of session) {
    if (press) {
      await page.keyboard.press(press);
    } else {
      await page.keyboard.type(key);
    }
  }
  await waitIdle(page);
}

function expectPage(page, scale, png = reference.png) {
  return expectCanvas(page, png, scale, `at scale ${scale}`);
}

async function downloadOffered(page) {
  const links = await page.locator('#downloads a').all();
  const files = {};
  for (const link of links) {
    const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
    files[download.suggestedFilename()] = fs.readFileSync(await download.path());
  }
  return files;
}

async function expectNoBrowserAction(page, address, context) {
  const keys = await page.evaluate(() => window.crewdeskTest.keys);
  for (const code of browserOnlyKeys) {
    const presses = keys.filter((key) => key.code === code);
    assert.ok(presses.length > 0, `${code} was pressed`);
    assert.ok(presses.every((key) => key.prevented), `${code} reached the browser`);
  }
  assert.equal(page.url(), address, 'no navigation');
  assert.equal(context.pages().length, 1, 'no other page (help) opened');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'page', 'focus kept');
}

async function expectTones(page) {
  const tones = await page.evaluate(() => window.crewdeskTest.tones);
  const beeps = reference.events.filter((line) => line.startsWith('beep '))
    .map((line) => Number(line.split(' ')[1]));
  assert.ok(tones.length > 0 && tones.length <= beeps.length, `tones ${JSON.stringify(tones)}`);
  for (const tone of tones) {
    assert.equal(tone.type, 'square');
    assert.ok(beeps.some((beep) => Math.abs(beep - tone.frequency) < 0.01),
              `a tone of ${tone.frequency} Hz the replay did not sound`);
  }
}

// Closing with the edit left unsaved asks the browser's question.
async function expectLeaveQuestion(page) {
  assert.equal(await page.title(), 'CREWDESK - DEMO.BSG *');
  const asked = new Promise((resolve) => page.once('dialog', (dialog) => {
    resolve(dialog.type());
    dialog.accept();
  }));
  await page.close({ runBeforeUnload: true });
  assert.equal(await asked, 'beforeunload');
}

test('the served page: a whole session as the Linux build, scale 1 and 2, downloads',
     { skip }, async () => {
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page, problems } = await openPage(context, suite.server.address);
  assert.equal(await page.title(), 'CREWDESK');
  await page.setInputFiles('#open-files', suite.demoFile);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));
  await typeSession(page);

  await expectNoBrowserAction(page, suite.server.address, context);
  await expectPage(page, 1);
  assert.deepEqual(await downloadOffered(page), reference.files);
  await page.setViewportSize({ width: 1400, height: 1100 });
  await page.waitForFunction(() => document.getElementById('page').width === 1280);
  await waitIdle(page);
  await expectPage(page, 2);
  await expectTones(page);
  await expectLeaveQuestion(page);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the one-file page from file:// at twice the device pixels', { skip }, async () => {
  const context = await suite.chromium.browser.newContext({
    viewport: { width: 800, height: 600 }, deviceScaleFactor: 2,
  });
  const address = pathToFileURL(path.resolve(site, 'crewdesk.html')).href;
  const { page, problems } = await openPage(context, address);
  await page.setInputFiles('#open-files', suite.demoFile);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));
  await typeSession(page);

  await expectNoBrowserAction(page, address, context);
  await expectPage(page, 2);
  assert.deepEqual(await downloadOffered(page), reference.files);
  await expectLeaveQuestion(page);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the site is at most 1 MB and the one-file page needs nothing beside it', () => {
  assert.ok(site, 'CREWDESK_SITE must name the built site');
  const names = fs.readdirSync(site);
  const total = names.reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
  assert.ok(names.includes('index.html') && names.includes('crewdesk.html'), names.join(' '));
  assert.ok(total <= 1024 * 1024, `${total} bytes in ${site}`);
  const single = fs.readFileSync(path.join(site, 'crewdesk.html'), 'utf8');
  assert.doesNotMatch(single, /<script[^>]*\ssrc=/, 'no script from a file');
  assert.doesNotMatch(single, /(?:href|src)="(?!data:)[^"]/, 'nothing linked from elsewhere');
});

// The game's folder: a real directory of Chromium's File System Access (the origin's
// private one, as a picker's answer cannot be given headless), holding the campaign and a
// file of the game's. The session saves in place there; nothing else is touched, and no
// file of the browser's is left behind.
test('the game\'s folder: load and save in place', { skip }, async () => {
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page, problems } = await openPage(context, suite.server.address);
  const demo = [...fs.readFileSync(suite.demoFile)];
  await page.evaluate(async (bytes) => {
    const root = await navigator.storage.getDirectory();
    const folder = await root.getDirectoryHandle('game', { create: true });
    for (const [name, contents] of [['DEMO.BSG', bytes], ['B17.EXE', [1, 2, 3]]]) {
      const stream = await (await folder.getFileHandle(name, { create: true })).createWritable();
      await stream.write(new Uint8Array(contents));
      await stream.close();
    }
    window.showDirectoryPicker = async () => folder;
  }, demo);
  await page.click('#open-folder');
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('Working in the folder'));
  await typeSession(page);
  assert.match(await page.textContent('#note'), /Saved into the folder: DEMO\.BSG and DEM\}\.BSG/);
  const inFolder = await page.evaluate(async () => {
    const folder = await (await navigator.storage.getDirectory()).getDirectoryHandle('game');
    const files = {};
    for await (const [name, handle] of folder.entries()) {
      files[name] = [...new Uint8Array(await (await handle.getFile()).arrayBuffer())];
    }
    return files;
  });
  const expected = { 'B17.EXE': [1, 2, 3] };
  for (const [name, bytes] of Object.entries(reference.files)) {
    expected[name] = [...bytes];
  }
  assert.deepEqual(Object.keys(inFolder).sort(), Object.keys(expected).sort());
  assert.deepEqual(inFolder, expected);
  await expectPage(page, 1);
  assert.equal(await page.locator('#downloads a').count(), 0, 'nothing to download');
  assert.deepEqual(problems, []);
  await context.close();
});

// A file dropped on the page at the file-name prompt opens as though its name were typed;
// dropped while a campaign is edited, it is refused with the refusal tone.
test('a save file dropped on the page', { skip }, async () => {
  const typed = replay(suite.demoFile, ' DEMO{Enter}');
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page, problems } = await openPage(context, suite.server.address);
  const drop = async () => {
    const bytes = [...fs.readFileSync(suite.demoFile)];
    const transfer = await page.evaluateHandle((contents) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(contents)], 'DEMO.BSG'));
      return data;
    }, bytes);
    await page.dispatchEvent('#page', 'drop', { dataTransfer: transfer });
  };
  await page.keyboard.type(' ');
  await waitIdle(page);
  await drop();
  await page.waitForFunction(() => document.title === 'CREWDESK - DEMO.BSG');
  await waitIdle(page);
  await expectPage(page, 1, typed.png);
  await drop();
  await page.waitForFunction(() => window.crewdeskTest.tones.length > 0);
  assert.deepEqual(await page.evaluate(() => window.crewdeskTest.tones),
                   [{ type: 'square', frequency: 8000 }]);
  await waitIdle(page);
  await expectPage(page, 1, typed.png);
  assert.deepEqual(problems, []);
  await context.close();
});

// In the folder, as on the desktop: a campaign another program changed since it was loaded
// is saved over only after yes, and the newer file then becomes the backup.
test('the game\'s folder: a campaign changed there is saved over only after yes', { skip }, async () => {
  const saved = replay(suite.demoFile, ' DEMO{Enter}{Down}+{F10}');
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page, problems } = await openPage(context, suite.server.address);
  const demo = [...fs.readFileSync(suite.demoFile)];
  const newer = demo.map((byte, at) => (at === demo.length - 1 ? byte ^ 1 : byte));
  const folderFiles = () => page.evaluate(async () => {
    const folder = await (await navigator.storage.getDirectory()).getDirectoryHandle('game');
    const files = {};
    for await (const [name, handle] of folder.entries()) {
      files[name] = [...new Uint8Array(await (await handle.getFile()).arrayBuffer())];
    }
    return files;
  });
  await page.evaluate(async (bytes) => {
    const folder = await (await navigator.storage.getDirectory())
      .getDirectoryHandle('game', { create: true });
    window.crewdeskTest.put = async (contents) => {
      const stream = await (await folder.getFileHandle('DEMO.BSG', { create: true })).createWritable();
      await stream.write(new Uint8Array(contents));
      await stream.close();
    };
    await window.crewdeskTest.put(bytes);
    window.showDirectoryPicker = async () => folder;
  }, demo);
  await page.click('#open-folder');
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('Working in the folder'));
  for (const key of [' ', 'D', 'E', 'M', 'O', 'Enter', 'ArrowDown', '+']) {
    await page.keyboard.press(key);
  }
  await waitIdle(page);
  await page.evaluate((bytes) => window.crewdeskTest.put(bytes), newer);
  for (const key of ['F10', 'n']) {
    await page.keyboard.press(key);
  }
  await waitIdle(page);
  assert.deepEqual(await folderFiles(), { 'DEMO.BSG': newer }, 'no: nothing saved');
  for (const key of ['F10', 'y']) {
    await page.keyboard.press(key);
  }
  await waitIdle(page);
  assert.deepEqual(await folderFiles(), { 'DEMO.BSG': [...saved.files['DEMO.BSG']], 'DEM}.BSG': newer },
                   'yes: saved, and the newer file is the backup');
  assert.deepEqual(problems, []);
  await context.close();
});

// Escape and yes: saved, the program ends, its files stay to download, and the page closes
// without asking.
test('the end of the program: saved, downloads kept, no leave-page question', { skip }, async () => {
  const ending = replay(suite.demoFile, ' DEMO{Enter}{Down}+{Esc}y');
  assert.equal(ending.ended, true);
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page, problems } = await openPage(context, suite.server.address);
  await page.setInputFiles('#open-files', suite.demoFile);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));
  for (const key of [' ', 'D', 'E', 'M', 'O', 'Enter', 'ArrowDown', '+', 'Escape', 'y']) {
    await page.keyboard.press(key);
  }
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('ended'));
  await waitIdle(page);  // the links come once the saved files are read back
  assert.equal(await page.title(), 'CREWDESK - DEMO.BSG');
  assert.deepEqual(await downloadOffered(page), ending.files);
  let asked = false;
  page.on('dialog', (dialog) => {
    asked = true;
    dialog.dismiss();
  });
  await page.close({ runBeforeUnload: true });
  await new Promise((resolve) => setTimeout(resolve, 200));
  assert.equal(asked, false, 'nothing unsaved: no question');
  assert.deepEqual(problems, []);
  await context.close();
});

// The title before any key, at device pixel ratios whole and not: the canvas is sized in
// device pixels at the largest whole scale that fits, one canvas pixel on one device pixel.
test('the title screen at several device pixel ratios', { skip }, async () => {
  const title = replay(suite.demoFile, '');
  const cases = [
    // Each window leaves the bar above the canvas 160 CSS pixels or more, so that a bar
    // wrapped onto more lines in another font changes no scale.
    { ratio: 1, viewport: { width: 700, height: 640 }, scale: 1 },
    { ratio: 1, viewport: { width: 2000, height: 1600 }, scale: 3 },
    { ratio: 1.5, viewport: { width: 1000, height: 800 }, scale: 2 },
    { ratio: 2, viewport: { width: 1000, height: 880 }, scale: 3 },
    { ratio: 3, viewport: { width: 500, height: 480 }, scale: 2 },
  ];
  for (const { ratio, viewport, scale } of cases) {
    const context = await suite.chromium.browser.newContext({ viewport, deviceScaleFactor: ratio });
    const { page, problems } = await openPage(context, suite.server.address);
    await waitIdle(page);
    await expectPage(page, scale, title.png);
    assert.deepEqual(problems, [], `at ${ratio}`);
    await context.close();
  }
});

// A directory in the folder under the backup's name blocks the save there as on the
// desktop: the same page, and nothing written.
test('the game\'s folder: a directory under the backup\'s name blocks the save', { skip }, async () => {
  const keys = ' DEMO{Enter}{Down}+{F10}';
  const blocked = replay(suite.demoFile, keys, ['DEM}.BSG']);
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page, problems } = await openPage(context, suite.server.address);
  const demo = [...fs.readFileSync(suite.demoFile)];
  await page.evaluate(async (bytes) => {
    const folder = await (await navigator.storage.getDirectory())
      .getDirectoryHandle('game', { create: true });
    const stream = await (await folder.getFileHandle('DEMO.BSG', { create: true })).createWritable();
    await stream.write(new Uint8Array(bytes));
    await stream.close();
    await folder.getDirectoryHandle('DEM}.BSG', { create: true });
    window.showDirectoryPicker = async () => folder;
  }, demo);
  await page.click('#open-folder');
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('Working in the folder'));
  for (const key of [' ', 'D', 'E', 'M', 'O', 'Enter', 'ArrowDown', '+', 'F10']) {
    await page.keyboard.press(key);
  }
  await waitIdle(page);
  await expectPage(page, 1, blocked.png);
  const inFolder = await page.evaluate(async () => {
    const folder = await (await navigator.storage.getDirectory()).getDirectoryHandle('game');
    const found = {};
    for await (const [name, handle] of folder.entries()) {
      found[name] = handle.kind === 'file'
        ? [...new Uint8Array(await (await handle.getFile()).arrayBuffer())] : handle.kind;
    }
    return found;
  });
  assert.deepEqual(inFolder, { 'DEMO.BSG': demo, 'DEM}.BSG': 'directory' });
  assert.deepEqual(problems, []);
  await context.close();
});

// Alt+Enter switches fullscreen and back, as in the window, and types nothing.
test('Alt+Enter: fullscreen and back', { skip }, async () => {
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page, problems } = await openPage(context, suite.server.address);
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.equal(await page.evaluate(() => document.fullscreenElement.id), 'screen',
               'the editor and the touch bar go fullscreen');
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await waitIdle(page);
  await expectPage(page, 1, replay(suite.demoFile, '').png);  // still the title: no key typed
  assert.deepEqual(problems, []);
  await context.close();
});
