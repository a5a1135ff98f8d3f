// The page's files in a real Chromium: its own directory in the origin-private file system,
// kept across a reload and in a new tab, its campaigns listed with a Download and a Remove
// button each; leaving the page asks while a save is not downloaded; without that storage
// the page says its files last only while it is open. In the game's folder the program's
// own save runs on the folder: a campaign another program rewrote after the load is asked
// about, and a write the browser refuses shows the desktop's message on the message line.
//
// CREWDESK_SITE: the built site (build-web/web); CREWDESK_REPLAY, CREWDESK_DEMO: the
// Linux build's crewdesk-replay and crewdesk-demo. CHROMIUM: the browser, else chromium
// on PATH.
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');

const { openPage, waitIdle, press, expectPage } = require('./support/page.js');
const { dropFiles } = require('./support/session.js');
const { replay, required } = require('./support/reference.js');
const { chromiumSuite } = require('./support/chromium_suite.js');

const load = [' ', 'D', 'E', 'M', 'O', 'Enter'];
const edit = [...load, 'ArrowDown', '+'];

let demo;

const suite = chromiumSuite({
  prepare: ({ demoFile }) => {
    demo = fs.readFileSync(demoFile);
  },
});
const { site, skip } = suite;

// The campaigns the page lists: each one's name, whether its time is shown, and its buttons.
function listed(page) {
  return page.evaluate(() => ({
    count: document.getElementById('campaign-count').textContent,
    items: [...document.querySelectorAll('#campaign-list li')].map((item) => ({
      name: item.querySelector('.campaign-name').textContent,
      timed: item.querySelector('time').textContent.trim() !== '',
      buttons: [...item.querySelectorAll('button')].map((button) => button.getAttribute('aria-label')),
    })),
  }));
}

// What a directory of the origin-private file system holds: each file's bytes, or its kind.
function opfs(page, name) {
  return page.evaluate(async (directoryName) => {
    const getDirectory = window.crewdeskTestStorage || StorageManager.prototype.getDirectory;
    const directory = await (await getDirectory.call(navigator.storage))
      .getDirectoryHandle(directoryName, { create: true });
    const found = {};
    for await (const [entry, handle] of directory.entries()) {
      found[entry] = handle.kind === 'file'
        ? [...new Uint8Array(await (await handle.getFile()).arrayBuffer())] : handle.kind;
    }
    return found;
  }, name);
}

// Whether closing the page asks the browser's question; a question is dismissed, so the
// page stays.
async function asksOnLeaving(page) {
  let asked = false;
  const handler = (dialog) => {
    asked = dialog.type() === 'beforeunload';
    dialog.dismiss();
  };
  page.on('dialog', handler);
  await page.close({ runBeforeUnload: true });
  await new Promise((resolve) => setTimeout(resolve, 300));  // a question comes first, or never
  page.off('dialog', handler);
  return asked;
}

async function download(page, click) {
  const [file] = await Promise.all([page.waitForEvent('download'), click()]);
  return fs.readFileSync(await file.path());
}

test('the page\'s files outlast a reload and a tab; listed, downloaded and removed there',
     { skip }, async () => {
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page, problems } = await openPage(context, suite.server.address);
  await waitIdle(page);
  assert.deepEqual(await listed(page), { count: '0', items: [] }, 'a fresh profile holds none');
  await page.setInputFiles('#open-files', suite.demoFile);
  await page.waitForFunction(() => document.getElementById('campaign-count').textContent === '1');
  const one = { count: '1', items: [{ name: 'DEMO.BSG', timed: true,
                                      buttons: ['Download DEMO.BSG', 'Remove DEMO.BSG'] }] };
  assert.deepEqual(await listed(page), one);
  assert.deepEqual(await opfs(page, 'crewdesk'), { 'DEMO.BSG': [...demo] });

  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.firstFrame !== undefined);
  await page.waitForFunction(() => document.getElementById('campaign-count').textContent === '1');
  assert.deepEqual(await listed(page), one, 'after a reload');
  await press(page, load);  // nothing opened again: the campaign is still there
  assert.equal(await page.title(), 'CREWDESK - DEMO.BSG');
  await expectPage(page, 1, replay(suite.demoFile, ' DEMO{Enter}').png, 'loaded after the reload');

  const { page: tab, problems: tabProblems } = await openPage(context, suite.server.address);
  await tab.waitForFunction(() => document.getElementById('campaign-count').textContent === '1');
  assert.deepEqual(await listed(tab), one, 'in a new tab');
  // The list's buttons by keyboard alone: the summary opens it, Tab reaches its buttons.
  await tab.focus('#campaigns summary');
  await tab.keyboard.press('Enter');
  await tab.focus('#campaign-list button[aria-label="Download DEMO.BSG"]');
  assert.deepEqual(await download(tab, () => tab.keyboard.press('Enter')), demo, 'downloaded');
  await tab.keyboard.press('Tab');
  assert.equal(await tab.evaluate(() => document.activeElement.getAttribute('aria-label')),
               'Remove DEMO.BSG');
  await tab.keyboard.press('Space');
  await tab.waitForFunction(() => document.getElementById('campaign-count').textContent === '0');
  assert.deepEqual(await opfs(tab, 'crewdesk'), {}, 'removed from the browser\'s storage');
  await tab.close();
  assert.deepEqual([...problems, ...tabProblems], []);
  await context.close();
});

test('leaving asks while a save is not downloaded, after a reload too; not once it is',
     { skip }, async () => {
  const saved = replay(suite.demoFile, ' DEMO{Enter}{Down}+{F10}');
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page, problems } = await openPage(context, suite.server.address);
  await page.setInputFiles('#open-files', suite.demoFile);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));
  await press(page, [...edit, 'F10']);
  assert.equal(await page.title(), 'CREWDESK - DEMO.BSG', 'saved: no unsaved edit');
  assert.equal(await page.locator('#campaign-list .not-downloaded').count(), 1);
  assert.equal(await asksOnLeaving(page), true, 'the save not downloaded');
  assert.equal(page.isClosed(), false);

  page.once('dialog', (dialog) => dialog.accept());
  await page.reload();
  await page.waitForFunction(() => document.getElementById('campaign-count').textContent === '2');
  assert.equal(await asksOnLeaving(page), true, 'still not downloaded after the reload');
  await page.click('#campaigns summary');
  const got = await download(page, () => page.click('#campaign-list button[aria-label="Download DEMO.BSG"]'));
  assert.deepEqual(got, saved.files['DEMO.BSG'], 'the saved campaign, as the Linux build saves it');
  await waitIdle(page);
  assert.equal(await page.locator('#campaign-list .not-downloaded').count(), 0);
  assert.equal(await asksOnLeaving(page), false, 'downloaded: nothing to ask');
  assert.equal(page.isClosed(), true);
  assert.deepEqual(problems, []);
  await context.close();
});

// Names beyond ASCII, dropped at the prompt: found in the page's directory as the desktop
// finds them, saved under the name listed, the backup's last character replaced whole.
test('dropped campaigns of accented names open and are saved under their own names',
     { skip }, async () => {
  const saved = replay(suite.demoFile, ' DEMO{Enter}{Down}+{F10}').files['DEMO.BSG'];
  const cases = [['café.BSG', 'caf}.BSG'], ['NIÑO.BSG', 'NIÑ}.BSG'], ['ÉCLAIRÉ.bsg', 'ÉCLAIR}.bsg']];
  for (const [name, backup] of cases) {
    const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
    const { page, problems } = await openPage(context, suite.server.address);
    await press(page, [' ']);
    await dropFiles(page, { [name]: demo });
    await page.waitForFunction((title) => document.title === title, `CREWDESK - ${name}`,
                               { timeout: 5000 })
      .catch(async () => assert.fail(`${name} not opened: "${await page.title()}", ` +
                                     `the note "${await page.locator('#note').textContent()}"`));
    await press(page, ['ArrowDown', '+', 'F10']);
    assert.deepEqual(await opfs(page, 'crewdesk'), { [name]: [...saved], [backup]: [...demo] },
                     `${name} saved, its backup beside it`);
    assert.deepEqual(problems, []);
    await context.close();
  }
});

// As WebKitGTK's browsers are: no origin directory for the page, but a database.
test('without the origin\'s directory the page keeps its files in its database, across a reload',
     { skip }, async () => {
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  await context.addInitScript(() => {
    window.crewdeskTestStorage = StorageManager.prototype.getDirectory;
    StorageManager.prototype.getDirectory = () => Promise.reject(new DOMException('no', 'SecurityError'));
  });
  const { page, problems } = await openPage(context, suite.server.address);
  await waitIdle(page);
  await page.setInputFiles('#open-files', suite.demoFile);
  await page.waitForFunction(() => document.getElementById('campaign-count').textContent === '1');
  await press(page, [...edit, 'F10']);
  await page.waitForFunction(() => document.getElementById('campaign-count').textContent === '2');
  page.once('dialog', (dialog) => dialog.accept());  // the save is not downloaded
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.firstFrame !== undefined);
  await page.waitForFunction(() => document.getElementById('campaign-count').textContent === '2');
  assert.equal(await page.locator('#note').textContent().then((note) => note.includes('only while')),
               false, 'nothing said of files lasting only while the page is open');
  await page.click('#campaigns summary');
  const saved = replay(suite.demoFile, ' DEMO{Enter}{Down}+{F10}').files;
  for (const name of ['DEMO.BSG', 'DEM}.BSG']) {
    const got = await download(page, () => page.click(`#campaign-list button[aria-label="Download ${name}"]`));
    assert.deepEqual(got, saved[name], `${name} as the Linux build saves it, after the reload`);
  }
  assert.deepEqual(await opfs(page, 'crewdesk'), {}, 'nothing in the origin\'s directory');
  assert.deepEqual(problems, []);
  await context.close();
});

test('without the browser\'s storage the page says its files last only while it is open',
     { skip }, async () => {
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  await context.addInitScript(() => {
    window.crewdeskTestStorage = StorageManager.prototype.getDirectory;
    StorageManager.prototype.getDirectory = () => Promise.reject(new DOMException('no', 'SecurityError'));
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  });
  const { page, problems } = await openPage(context, suite.server.address);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('only while it is open'));
  await page.setInputFiles('#open-files', suite.demoFile);
  await page.waitForFunction(() => document.getElementById('campaign-count').textContent === '1');
  await press(page, [...edit, 'F10']);
  const links = await page.locator('#downloads a').all();
  const files = {};
  for (const link of links) {
    files[await link.textContent()] = await download(page, () => link.click());
  }
  assert.deepEqual(files, replay(suite.demoFile, ' DEMO{Enter}{Down}+{F10}').files, 'saved in memory');
  assert.deepEqual(await opfs(page, 'crewdesk'), {}, 'nothing in the origin\'s storage');
  assert.deepEqual(problems, []);
  await context.close();
});

// The game's folder: an OPFS directory the picker stands in with (a picker's answer cannot
// be given headless), holding the campaign; `failWrites` makes the browser's writable
// refuse with a DOMException of that name once set.
async function inFolder(context) {
  await context.addInitScript(() => {
    const create = FileSystemFileHandle.prototype.createWritable;
    FileSystemFileHandle.prototype.createWritable = function (...args) {
      if (window.crewdeskTestFailWrites) {
        return Promise.reject(new DOMException('refused', window.crewdeskTestFailWrites));
      }
      return create.apply(this, args);
    };
  });
  const { page, problems } = await openPage(context, suite.server.address);
  await page.evaluate(async (bytes) => {
    const folder = await (await navigator.storage.getDirectory())
      .getDirectoryHandle('game', { create: true });
    window.crewdeskTestPut = async (contents) => {
      const stream = await (await folder.getFileHandle('DEMO.BSG', { create: true })).createWritable();
      await stream.write(new Uint8Array(contents));
      await stream.close();
    };
    await window.crewdeskTestPut(bytes);
    window.showDirectoryPicker = async () => folder;
  }, [...demo]);
  await page.click('#open-folder');
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('Working in the folder'));
  return { page, problems };
}

// The Linux build's page when the campaign is rewritten between the edit and F10: its keys
// from a pipe, the campaign changed once the edit's recovery file shows the edit was taken.
function replayRewrittenBeforeF10(newer) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'crewdesk-rewritten-'));
  fs.copyFileSync(suite.demoFile, path.join(dir, 'DEMO.BSG'));
  const state = path.join(dir, 'state');
  const child = spawn(required('CREWDESK_REPLAY'), ['--keys-file', '-', '--png', 'page.png'],
                      { cwd: dir, env: { ...process.env, XDG_STATE_HOME: state,
                                             XDG_DATA_HOME: path.join(dir, 'data') } });
  let output = '';
  child.stdout.on('data', (data) => { output += data; });
  child.stderr.on('data', (data) => { output += data; });
  child.stdin.write(' DEMO{Enter}{Down}+');
  return new Promise((resolve, reject) => {
    const recoveries = path.join(state, 'crewdesk');
    const look = setInterval(() => {
      if (fs.existsSync(recoveries) && fs.readdirSync(recoveries).length > 0) {
        clearInterval(look);
        fs.writeFileSync(path.join(dir, 'DEMO.BSG'), Buffer.from(newer));
        child.stdin.end('{F10}');
      }
    }, 20);
    child.on('exit', (status) => {
      clearInterval(look);
      if (status !== 0 || output.trim() !== 'waiting') {
        reject(new Error(`crewdesk-replay: ${status} ${output}`));
        return;
      }
      const png = fs.readFileSync(path.join(dir, 'page.png'));
      fs.rmSync(dir, { recursive: true, force: true });
      resolve(png);
    });
  });
}

function spoken(page) {
  return page.textContent('#spoken');
}

test('the game\'s folder: a campaign rewritten after the load is asked about at F10',
     { skip }, async () => {
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page, problems } = await inFolder(context);
  await press(page, edit);
  const newer = [...demo].map((byte, at) => (at === demo.length - 1 ? byte ^ 1 : byte));
  await page.evaluate((bytes) => window.crewdeskTestPut(bytes), newer);
  await press(page, ['F10']);
  assert.match(await spoken(page), /Changed on disk! Save\?Y\/N/);
  await expectPage(page, 1, await replayRewrittenBeforeF10(newer), 'the question');
  await press(page, ['n']);
  assert.deepEqual(await opfs(page, 'game'), { 'DEMO.BSG': newer }, 'no: nothing saved');
  assert.deepEqual(await opfs(page, 'crewdesk'), {}, 'nothing in the page\'s own directory');
  assert.deepEqual(problems, []);
  await context.close();
});

test('the game\'s folder: a write the browser refuses gives the desktop\'s message',
     { skip }, async () => {
  const cases = [['QuotaExceededError', 'Not saved: disk full'],
                 ['NotAllowedError', 'Not saved: read-only'],
                 ['InvalidStateError', 'Not saved: write error']];
  for (const [name, message] of cases) {
    const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
    const { page, problems } = await inFolder(context);
    await press(page, edit);
    await page.evaluate((error) => { window.crewdeskTestFailWrites = error; }, name);
    await press(page, ['F10']);
    assert.match(await spoken(page), new RegExp(message), name);
    assert.equal(await page.title(), 'CREWDESK - DEMO.BSG *', `${name}: the edit kept unsaved`);
    assert.deepEqual(await opfs(page, 'game'), { 'DEMO.BSG': [...demo] },
                     `${name}: the folder as it was, no file of the save's left`);
    await page.evaluate(() => { window.crewdeskTestFailWrites = null; });
    await press(page, ['F10']);
    assert.deepEqual(Object.keys(await opfs(page, 'game')).sort(), ['DEMO.BSG', 'DEM}.BSG'],
                     `${name}: F10 again saves once the browser writes`);
    assert.deepEqual(problems, [], name);
    await context.close();
  }
});
