// The page in the three engines a player may have: Chromium (playwright-core), Firefox ESR
// (puppeteer-core over WebDriver BiDi) and WebKitGTK, the engine of Safari (selenium-webdriver
// through WebKitWebDriver, on an Xvfb display of its own). In each, one whole session
// against what the Linux build does with the same keys: the canvas pixel for pixel with
// crewdesk-replay's page, the saved campaign and its backup byte for byte as the download
// links give them, the live log's last words as the replay's, no console error the driver
// can see; then the keyboard alone, a click on a line, the files after a reload, the page
// opened again offline, the one-file page from disk, and what the engine lacks. Each browser is started once.
//
// CREWDESK_SITE, CREWDESK_REPLAY, CREWDESK_DEMO as for page.test.js; CHROMIUM, FIREFOX,
// WEBKIT_WEBDRIVER, WEBKIT_BROWSER, XVFB name the programs where they are not on PATH.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const test = require('node:test');

const { engines } = require('./support/engines.js');
const { demoCampaign, replay, replayAmong } = require('./support/reference.js');
const { startServer } = require('./support/server.js');
const {
  sessionReplayKeys, waitFor, waitStarted, waitIdle, typeSession, expectCanvas, clickCell,
  offeredFiles,
} = require('./support/session.js');

const site = process.env.CREWDESK_SITE;

let demoFile;
let reference;

const focused = () => {
  const element = document.activeElement;
  const style = getComputedStyle(element);
  return {
    id: element.id, tag: element.tagName, text: element.textContent,
    seen: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2,
  };
};

// Tab until `wanted` holds of the focused element ({ id } or { text }); at most 20 presses.
async function tabTo(page, wanted, what) {
  for (let i = 0; i < 20; i++) {
    await page.press('Tab');
    const now = await page.evaluate(focused);
    if (Object.entries(wanted).every(([key, value]) => now[key] === value)) {
      assert.ok(now.seen, `the focus on ${what} is seen`);
      return;
    }
  }
  assert.fail(`Tab never reached ${what}`);
}

// The keyboard alone, after the session: the focus key out of the editor to the first
// control, Tab to each download link and Enter or Space on it (the link followed: the
// test keeps it from downloading, so that no engine's own download question comes up),
// Tab back into the editor, where + then changes the campaign as one more key of the
// replay does; nothing typed into the editor meanwhile.
async function keyboardOnly(page) {
  const after = replay(demoFile, `${sessionReplayKeys}+`);
  await page.evaluate(() => {
    window.crewdeskFollowed = [];
    document.addEventListener('click', (event) => {
      const link = event.target.closest && event.target.closest('a[download]');
      if (link) {
        window.crewdeskFollowed.push(link.download);
        event.preventDefault();
      }
    }, true);
  });
  await page.press('Control+F6');
  const first = await page.evaluate(focused);
  assert.equal(first.id, 'open-files-button', 'the focus key: the first control');
  assert.ok(first.seen, 'the focus on the first control is seen');
  for (const [name, key] of [['DEMO.BSG', 'Enter'], ['DEM}.BSG', 'Space']]) {
    await tabTo(page, { tag: 'A', text: name }, `the link of ${name}`);
    await page.press(key);
  }
  await waitFor(page, () => window.crewdeskFollowed.length === 2, null, 'both links followed');
  assert.deepEqual(await page.evaluate(() => window.crewdeskFollowed), ['DEMO.BSG', 'DEM}.BSG']);
  await tabTo(page, { id: 'page' }, 'the editor');
  await page.type('+');
  await waitIdle(page);
  await expectCanvas(page, after.png, 1, 'after the controls and Tab back');
}

// A click on a line moves the star there, and + then changes that line, as the replay's
// pointer press does.
async function clickOnLine(page) {
  const before = `${sessionReplayKeys}+`;
  const clicked = replay(demoFile, `${before}{Click:5,10}+`);
  assert.notDeepEqual(clicked.png, replay(demoFile, `${before}+`).png, 'the click moves the star');
  await clickCell(page, 5, 10);
  await page.type('+');
  await waitIdle(page);
  await expectCanvas(page, clicked.png, 1, 'after the click and +');
}

// The service worker in charge, then the server gone: the page opens again from what the
// worker kept, and its title is the replay's.
async function offline(page, server) {
  await waitFor(page, () => Boolean(navigator.serviceWorker.controller), null,
                'the service worker in charge');
  await server.close();
  const served = server.log.length;
  await page.reload();
  await waitStarted(page);
  await waitIdle(page);
  await expectCanvas(page, replay(demoFile, '').png, 1, 'the title, offline');
  assert.equal(server.log.length, served, 'nothing asked of the server');
}

// After a reload the saves are still in the page's directory where the engine keeps it
// (the backup loads at the prompt as the Linux build loads it), gone where it cannot;
// the engines tested here all keep it.
async function reloadKeepsFiles(page, keeps) {
  const keys = ' DEM}{Enter}';
  const expected = keeps
    ? replayAmong({ 'DEM}.BSG': reference.files['DEM}.BSG'] }, keys)
    : replayAmong({}, keys);
  await page.reload();
  await waitStarted(page);
  await typeSession(page, [[' '], ['D'], ['E'], ['M'], ['}'], ['{Enter}', 'Enter']]);
  await expectCanvas(page, expected.png, 1, keeps ? 'the backup kept' : 'nothing kept');
}

test.before(async () => {
  if (engines.every((engine) => engine.missing() !== null)) {
    return;
  }
  assert.ok(site && fs.existsSync(path.join(site, 'index.html')),
            `CREWDESK_SITE must name the built site (${site})`);
  demoFile = demoCampaign();
  reference = replay(demoFile, sessionReplayKeys);
  assert.deepEqual(Object.keys(reference.files).sort(), ['DEMO.BSG', 'DEM}.BSG']);
});

// What the page can use of the engine, as the page itself tests for it.
function features() {
  return {
    showDirectoryPicker: typeof window.showDirectoryPicker === 'function',
    launchQueue: 'launchQueue' in window,
    getDirectory: Boolean(navigator.storage && typeof navigator.storage.getDirectory === 'function'),
    serviceWorker: 'serviceWorker' in navigator,
  };
}

// The one-file page opened from disk, as a player who downloaded it opens it: its module,
// carried compressed, unpacked by the engine and started, showing the title as the replay.
async function oneFilePage(page) {
  await page.open(pathToFileURL(path.resolve(site, 'crewdesk.html')).href);
  await waitStarted(page);
  await waitIdle(page);
  await expectCanvas(page, replay(demoFile, '').png, 1, 'the one-file page at the title');
}

for (const engine of engines) {
  const skip = engine.missing() || false;
  test(`${engine.name}: a whole session as the Linux build`, { skip }, async (t) => {
    const run = await engine.start();
    t.after(() => engine.stop(run));
    // A server of the engine's own, whose end the offline check is.
    const server = await startServer(path.resolve(site));
    t.after(() => server.close());
    const page = await engine.page(run);
    await page.open(server.address);
    await waitStarted(page);

    const found = await page.evaluate(features);
    for (const feature of engine.lacks) {
      assert.equal(found[feature], false, `${engine.name} has no ${feature}`);
    }
    assert.equal(await page.evaluate(() => document.getElementById('open-folder').hidden),
                 !found.showDirectoryPicker, 'the folder button only where a folder can be picked');
    t.diagnostic(`${engine.name} has ${JSON.stringify(found)}`);

    await page.chooseFiles(demoFile);
    await waitFor(page, () => document.getElementById('note').textContent.includes('DEMO.BSG'),
                  null, 'the campaign copied in');
    await typeSession(page);
    assert.equal(await page.evaluate(() => document.title), 'CREWDESK - DEMO.BSG *');
    await expectCanvas(page, reference.png, 1, engine.name);
    assert.deepEqual(await offeredFiles(page), reference.files, 'the downloads');
    // The live log keeps the last lines the page said: those the replay said last.
    const said = await page.evaluate(() => [...document.getElementById('spoken').children]
      .map((line) => line.textContent));
    assert.ok(said.length > 0, 'the page said something');
    assert.deepEqual(said, reference.spoken.slice(-said.length), 'the words for a screen reader');

    await t.test('the keyboard alone', () => keyboardOnly(page));
    await t.test('a click on a line', () => clickOnLine(page));
    await t.test('a reload', () => reloadKeepsFiles(page, engine.keepsFiles));
    await t.test('offline', () => offline(page, server));
    await t.test('the one-file page from disk', () => oneFilePage(page));
    await page.close();
    assert.deepEqual(page.problems(), []);
  });
}
