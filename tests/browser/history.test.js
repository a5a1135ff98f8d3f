// The history of each campaign's versions in the page's own storage, in the three engines:
// what a load and two saves keep is still there after a reload, and the history page (F2)
// after the same steps is crewdesk-replay's pixel for pixel, at the newest version and at
// the oldest, with what differs from each, and told to a screen reader in the runner's
// words; the oldest taken in (Enter) and saved (F10) gives back byte for byte the campaign
// first loaded, its backup the runner's. The page's clock stands in for the runner's: each
// of the program's readings a second on from the same start, in the same time zone. In
// Chromium, without the stand-in, a version is seen at the browser's time in its time
// zone; and a history that cannot be written leaves the load and the save as they were,
// the message line saying so once, as the runner's.
//
// CREWDESK_SITE, CREWDESK_REPLAY, CREWDESK_DEMO as for page.test.js; the engines' programs
// as for engines.test.js.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');

const { launchChromium } = require('./support/browser.js');
const { engines, viewport } = require('./support/engines.js');
const { demoCampaign, replaySessions } = require('./support/reference.js');
const { startServer } = require('./support/server.js');
const {
  playwrightPage, waitFor, waitStarted, typeSession, expectCanvas, offeredFiles,
} = require('./support/session.js');

const site = process.env.CREWDESK_SITE;

// Each session's clock, for the runner (--clock) and the page alike: where it starts, and
// the time zone's minutes east of UTC. The first starts two seconds before midnight, local
// time (22:29:58 UTC), so that the local date turns over between its versions; the second
// an hour later.
const clocks = [{ start: 1798756198, minutes: 90 }, { start: 1798759798, minutes: 90 }];
const clockArgs = ({ start, minutes }) => ['--clock', `${start},${minutes}`];

// Each step: the replay's key, and the key pressed in the browser when it is not the same
// character typed.
const loadDemo = [[' '], ['D'], ['E'], ['M'], ['O'], ['{Enter}', 'Enter']];
// The first session: loaded (kept), a change saved (the image it replaces is the one
// kept), two more saved (the first save's image kept as replaced).
const firstSession = [...loadDemo, ['{Down}', 'ArrowDown'], ['+'], ['{F10}', 'F10'],
                      ['{Down}', 'ArrowDown'], ['{Down}', 'ArrowDown'], ['+'], ['+'],
                      ['{F10}', 'F10']];
// After a reload: loaded again (the second save's image kept), the history page.
const historyPage = [...loadDemo, ['{F2}', 'F2']];
const toOldest = [['{Down}', 'ArrowDown'], ['{Down}', 'ArrowDown']];
const restoreOldest = [['{Enter}', 'Enter'], ['{F10}', 'F10']];
const keysOf = (steps) => steps.map(([key]) => key).join('');

// In the page, before the program reads the clock: Date.now gives the program (its
// reading, crewdesk_now) the runner's clock, a second on at each reading, and getTimezoneOffset
// the same zone for every date; the page's other uses of the time keep the real clock.
function standInClock({ start, minutes }) {
  const realNow = Date.now;
  window.crewdeskClockReadings = 0;
  Date.now = function now() {
    if (!/crewdesk_now/.test(new Error().stack || '')) {
      return realNow.call(Date);
    }
    return (start + window.crewdeskClockReadings++) * 1000;
  };
  Date.prototype.getTimezoneOffset = function getTimezoneOffset() { return -minutes; };
  return true;
}

let demoFile;
let demo;

test.before(() => {
  if (engines.every((engine) => engine.missing() !== null)) {
    return;
  }
  assert.ok(site && fs.existsSync(path.join(site, 'index.html')),
            `CREWDESK_SITE must name the built site (${site})`);
  demoFile = demoCampaign();
  demo = fs.readFileSync(demoFile);
});

// The runner's sessions: the first, then the second's steps; the second run's result.
function replayed(secondSteps) {
  const runs = replaySessions({ 'DEMO.BSG': demo },
                              [{ keys: keysOf(firstSession), args: clockArgs(clocks[0]) },
                               { keys: keysOf(secondSteps), args: clockArgs(clocks[1]) }]);
  return runs[1];
}

for (const engine of engines) {
  const skip = engine.missing() || false;
  test(`${engine.name}: the history kept across a reload, as the runner keeps it`, { skip },
       async (t) => {
    const run = await engine.start();
    t.after(() => engine.stop(run));
    const server = await startServer(path.resolve(site));
    t.after(() => server.close());
    const page = await engine.page(run);
    await page.open(server.address);
    await waitStarted(page);
    await page.evaluate(standInClock, clocks[0]);
    await page.chooseFiles(demoFile);
    await waitFor(page, () => document.getElementById('note').textContent.includes('DEMO.BSG'),
                  null, 'the campaign copied in');
    await typeSession(page, firstSession);
    assert.ok(await page.evaluate(() => window.crewdeskClockReadings) > 0,
              'the program read the clock (its reading named crewdesk_now)');
    const saved = await offeredFiles(page);

    await page.reload();  // the saves not downloaded: the page's question, answered yes
    await waitStarted(page);
    await page.evaluate(standInClock, clocks[1]);
    await typeSession(page, historyPage);
    await expectCanvas(page, replayed(historyPage).png, 1, 'the history page, newest first');
    await typeSession(page, toOldest);
    const oldest = replayed([...historyPage, ...toOldest]);
    await expectCanvas(page, oldest.png, 1, 'at the oldest');
    const said = await page.evaluate(() => [...document.getElementById('spoken').children]
      .map((line) => line.textContent));
    assert.ok(said.length > 0, 'the page said something');
    assert.deepEqual(said, oldest.spoken.slice(-said.length), 'the words for a screen reader');
    await typeSession(page, restoreOldest);
    const restored = replayed([...historyPage, ...toOldest, ...restoreOldest]);
    await expectCanvas(page, restored.png, 1, 'the oldest taken in and saved');
    const offered = await offeredFiles(page);
    assert.deepEqual(offered, restored.files, 'the campaign and its backup as the runner\'s');
    assert.ok(offered['DEMO.BSG'].equals(demo), 'the campaign as first loaded, byte for byte');
    assert.ok(offered['DEM}.BSG'].equals(saved['DEMO.BSG']),
              'the backup: what the second save had written');
    await page.close();
    assert.deepEqual(page.problems(), []);
  });
}

// A Chromium context of the page's own: viewport large, with the options given, the page
// opened and DEMO.BSG copied in. init: a script run in the page before its own.
async function chromiumPage(chromium, address, options = {}, init = null) {
  const context = await chromium.browser.newContext({ viewport, ...options });
  if (init) {
    await context.addInitScript(init);
  }
  const page = playwrightPage(await context.newPage());
  await page.open(address);
  await waitStarted(page);
  await page.chooseFiles(demoFile);
  await waitFor(page, () => document.getElementById('note').textContent.includes('DEMO.BSG'),
                null, 'the campaign copied in');
  return { context, page };
}

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov',
                'Dec'];

// A moment as the history page writes it: the local day, month, year and time.
function localTime(seconds, minutesEast) {
  const local = new Date((seconds + minutesEast * 60) * 1000);
  const two = (number) => String(number).padStart(2, '0');
  return `${two(local.getUTCDate())} ${MONTHS[local.getUTCMonth()]} ${local.getUTCFullYear()} ` +
    `${two(local.getUTCHours())}:${two(local.getUTCMinutes())}:${two(local.getUTCSeconds())}`;
}

const chromiumMissing = engines.find((engine) => engine.name === 'Chromium').missing();
test('Chromium: the page\'s own clock, and a history that cannot be kept',
     { skip: chromiumMissing || false }, async (t) => {
  const chromium = await launchChromium();
  t.after(() => chromium.close());
  const server = await startServer(path.resolve(site));
  t.after(() => server.close());

  // No stand-in: the version is seen at the browser's time, in its time zone (Nepal's,
  // 5 hours 45 minutes east of UTC all year), as the screen reader is told it.
  await t.test('the browser\'s clock and time zone', async () => {
    const { context, page } = await chromiumPage(chromium, server.address,
                                                 { timezoneId: 'Asia/Kathmandu' });
    assert.equal(await page.evaluate(() => new Date().getTimezoneOffset()), -345);
    const before = Math.floor(Date.now() / 1000);
    await typeSession(page, historyPage);
    const after = Math.floor(Date.now() / 1000);
    const said = await page.evaluate(() => document.getElementById('spoken').lastChild.textContent);
    const seen = /^History of DEMO\.BSG, 1 version kept\. 1, (.+), loaded, same as now$/.exec(said);
    assert.ok(seen, `the one version told: ${said}`);
    const moments = [];
    for (let second = before; second <= after; second++) {
      moments.push(localTime(second, 345));
    }
    assert.ok(moments.includes(seen[1]), `${seen[1]} is one of ${moments.join(', ')}`);
    await page.close();
    assert.deepEqual(page.problems(), []);
    await context.close();
  });

  // The history's store refused: IndexedDB opens nothing, as where the browser keeps no
  // storage for the page; the runner's history folder is a file, so that no folder can be
  // made there. The page's own directory is the origin-private file system, which stays.
  await t.test('a history that cannot be kept changes nothing else', async () => {
    const { context, page } = await chromiumPage(chromium, server.address, {}, () => {
      IDBFactory.prototype.open = function open() {
        throw new DOMException('storage is off for this page', 'SecurityError');
      };
    });
    const blocked = fs.mkdtempSync(path.join(os.tmpdir(), 'crewdesk-no-history-'));
    t.after(() => fs.rmSync(blocked, { recursive: true, force: true }));
    const notAFolder = path.join(blocked, 'data');
    fs.writeFileSync(notAFolder, '');
    const runner = (steps, dataHome = notAFolder) =>
      replaySessions({ 'DEMO.BSG': demo }, [keysOf(steps)], { dataHome })[0];
    const edit = [['{Down}', 'ArrowDown'], ['+']];
    const save = [['{F10}', 'F10']];
    const afterLoad = runner(loadDemo);
    const afterSave = runner([...loadDemo, ...edit, ...save]);
    assert.notDeepEqual(afterLoad.png, runner(loadDemo, null).png,
                        'the runner says so where a history is kept');
    assert.notDeepEqual(afterSave.files['DEMO.BSG'], demo, 'the runner saved the edit');

    await typeSession(page, loadDemo);
    await expectCanvas(page, afterLoad.png, 1, 'loaded, the message line saying so');
    await typeSession(page, [...edit, ...save]);
    await expectCanvas(page, afterSave.png, 1, 'saved');
    assert.deepEqual(await offeredFiles(page), afterSave.files, 'the save as the runner\'s');
    await page.close();
    assert.deepEqual(page.problems(), []);
    await context.close();
  });
});
