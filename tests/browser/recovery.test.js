// The recovery of unsaved edits in the page's own storage, in a real Chromium: an edit
// left unsaved survives closing the tab and reloading the page, and loading the same
// campaign again asks `Recover unsaved edits?Y/N` as the Linux build does (its page pixel
// for pixel); yes brings the edit back, marked unsaved, and no gives it up for good.
//
// CREWDESK_SITE: the built site (build-web/web); CREWDESK_REPLAY, CREWDESK_DEMO: the
// Linux build's crewdesk-replay and crewdesk-demo. CHROMIUM: the browser, else chromium
// on PATH.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');

const { press, expectPage } = require('./support/page.js');
const { required } = require('./support/reference.js');
const { chromiumSuite } = require('./support/chromium_suite.js');

const STORE_PREFIX = 'crewdesk/state/';
const edit = [' ', 'D', 'E', 'M', 'O', 'Enter', 'ArrowDown', '+'];
const load = [' ', 'D', 'E', 'M', 'O', 'Enter'];

const pages = {};

// The Linux build's pages: a run killed after the edit (its keys used up), then the same
// campaign loaded again by runs that answer nothing, yes and no; all in one state folder.
function referencePages(demoFile) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'crewdesk-recovery-'));
  const run = (keys, png) => {
    fs.mkdirSync(path.join(dir, 'state'), { recursive: true });
    fs.copyFileSync(demoFile, path.join(dir, 'DEMO.BSG'));
    const args = ['--keys', keys].concat(png ? ['--png', png] : []);
    execFileSync(required('CREWDESK_REPLAY'), args,
                 { cwd: dir, env: { ...process.env, XDG_STATE_HOME: path.join(dir, 'state'),
                                         XDG_DATA_HOME: path.join(dir, 'data') } });
    return png ? fs.readFileSync(path.join(dir, png)) : null;
  };
  run(' DEMO{Enter}{Down}+');
  pages.asked = run(' DEMO{Enter}', 'asked.png');
  pages.recovered = run(' DEMO{Enter}y', 'recovered.png');
  fs.rmSync(dir, { recursive: true, force: true });
}

const suite = chromiumSuite({
  prepare: ({ demoFile }) => {
    referencePages(demoFile);
  },
});
const { site, skip } = suite;

async function openPage(context, problems) {
  const page = await context.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console error: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  await page.goto(suite.server.address);
  await page.waitForFunction(() => document.documentElement.dataset.firstFrame !== undefined);
  await openDemo(page);
  return page;
}

async function openDemo(page) {
  await page.setInputFiles('#open-files', suite.demoFile);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));
}

function storedRecoveries(page) {
  return page.evaluate((prefix) => Object.keys(window.localStorage)
    .filter((key) => key.startsWith(prefix)), STORE_PREFIX);
}

test('the page: an unsaved edit survives closing the tab and reloading, and is offered back',
     { skip }, async () => {
  // A window of the page's scale 1: the Linux pages are compared at it.
  const context = await suite.chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
  const problems = [];

  const first = await openPage(context, problems);
  assert.deepEqual(await storedRecoveries(first), [], 'a fresh profile holds none');
  await press(first, edit);
  assert.equal(await first.title(), 'CREWDESK - DEMO.BSG *');
  assert.equal((await storedRecoveries(first)).length, 1, 'the edit is kept at once');
  await first.close();  // the tab closed: no unload handler runs to the end

  const second = await openPage(context, problems);
  await press(second, load);
  await expectPage(second, 1, pages.asked, 'after the tab was closed: the question');
  await press(second, ['y']);
  await expectPage(second, 1, pages.recovered, 'yes: the edit back');
  assert.equal(await second.title(), 'CREWDESK - DEMO.BSG *', 'marked unsaved');

  // Reloaded while the recovered edit is still unsaved: the browser's own question
  // first, which the player accepts.
  second.once('dialog', (dialog) => dialog.accept());
  await second.reload();
  await second.waitForFunction(() => document.documentElement.dataset.firstFrame !== undefined);
  await openDemo(second);
  await press(second, load);
  await expectPage(second, 1, pages.asked, 'after a reload: the question again');
  await press(second, ['n']);
  assert.deepEqual(await storedRecoveries(second), [], 'no gives the edit up');
  assert.equal(await second.title(), 'CREWDESK - DEMO.BSG');

  await second.close();
  assert.deepEqual(problems, []);
  await context.close();
});
