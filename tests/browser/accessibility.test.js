// The page for a screen reader, in a real Chromium: the editor's canvas is a named
// application that says how to leave it, the page's main landmark; its polite live region says after each key what
// crewdesk-replay's --spoken output says for the same keys, and axe-core finds no
// violation in any state a session reaches (the title, the prompt, the roster, the manual,
// the downloads after F10, the save question).
//
// CREWDESK_SITE: the built site; CREWDESK_REPLAY, CREWDESK_DEMO: the Linux build's
// crewdesk-replay and crewdesk-demo. CHROMIUM: the browser, else chromium on PATH.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const test = require('node:test');

const { replay } = require('./support/reference.js');
const { chromiumSuite } = require('./support/chromium_suite.js');

const axeScript = require.resolve('axe-core/axe.min.js');

// Each state the session reaches: its name, then the keys to it, each as the replay's
// script has it and the key Chromium presses when it is not the same character typed.
const states = [
  ['title', []],
  ['prompt', [[' ']]],
  ['roster', [['D'], ['E'], ['M'], ['O'], ['{Enter}', 'Enter'], ['{Down}', 'ArrowDown'], ['+'],
              ['P']]],
  ['manual', [['{F1}', 'F1'], ['{Down}', 'ArrowDown']]],
  ['downloads after F10', [['{Esc}', 'Escape'], ['+'], ['{F10}', 'F10']]],
  ['the save question', [['{Esc}', 'Escape']]],
];
const replayKeys = states.flatMap(([, keys]) => keys.map(([key]) => key)).join('');

const suite = chromiumSuite();
const { site, skip } = suite;

async function waitIdle(page) {
  await page.waitForFunction(() => window.crewdeskPage && window.crewdeskPage.idle());
}

// axe-core's violations on the page as it stands, one line each: the rule, its impact and
// the elements.
async function violations(page) {
  const found = await page.evaluate(async () => {
    const results = await window.axe.run(document);
    return results.violations.map((violation) =>
      `${violation.id} (${violation.impact}): ${violation.help}: ` +
      violation.nodes.map((node) => node.target.join(' ')).join(', '));
  });
  return found;
}

test('the live region says what the replay says, and axe finds nothing in each state',
     { skip }, async () => {
  const expected = replay(suite.demoFile, replayKeys).spoken;
  const context = await suite.chromium.browser.newContext();
  try {
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') {
        problems.push(`console error: ${message.text()}`);
      }
    });
    // Every line the live log takes, in order, as a screen reader is given it.
    await page.addInitScript(() => {
      window.crewdeskSaid = [];
      new MutationObserver((changes) => {
        for (const change of changes) {
          if (change.target.id === 'spoken') {
            for (const line of change.addedNodes) {
              window.crewdeskSaid.push(line.textContent);
            }
          }
        }
      }).observe(document, { subtree: true, childList: true });
    });
    await page.goto(suite.server.address);
    await page.waitForFunction(() => document.documentElement.dataset.firstFrame !== undefined);
    await page.addScriptTag({ path: axeScript });
    await page.setInputFiles('#open-files', suite.demoFile);
    await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));

    const region = await page.evaluate(() => {
      const canvas = document.getElementById('page');
      const description = document.getElementById(canvas.getAttribute('aria-describedby'));
      const spoken = document.getElementById('spoken');
      return {
        role: canvas.getAttribute('role'),
        name: canvas.getAttribute('aria-label'),
        described: description ? description.textContent : null,
        live: spoken.getAttribute('aria-live'),
        log: spoken.getAttribute('role'),
        besideEditor: spoken.closest('main') === canvas.closest('main'),
      };
    });
    assert.equal(region.role, 'application', 'the editor takes the keys as an application');
    assert.equal(region.name, 'CREWDESK editor');
    assert.match(region.described || '', /\S/, 'the editor says how to leave it');
    assert.equal(region.live, 'polite');
    assert.equal(region.log, 'log', 'each announcement kept until heard');
    assert.ok(region.besideEditor, 'the live region is in the editor\'s landmark');

    await page.focus('#page');
    for (const [state, keys] of states) {
      for (const [key, press] of keys) {
        if (press) {
          await page.keyboard.press(press);
        } else {
          await page.keyboard.type(key);
        }
      }
      await waitIdle(page);
      if (state === 'downloads after F10') {
        await page.waitForSelector('#downloads a');
      }
      assert.deepEqual(await violations(page), [], `axe-core on ${state}`);
    }
    const said = await page.evaluate(() => window.crewdeskSaid);
    assert.deepEqual(said, expected, 'the live region against crewdesk-replay --spoken');
    for (const line of ['File *.BSG, DEMO', 'Missions started, 10',
                        'Position, Navigator. First name, Richard. Name, Davis', 'Save ? Y/N']) {
      assert.ok(expected.includes(line), `"${line}" among: ${expected.join(' | ')}`);
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// A touch screen: the bar of the editor's keys and the field the device's keyboard types
// into, at the prompt and on the roster.
test('axe finds nothing with the touch bar shown', { skip }, async () => {
  const context = await suite.chromium.browser.newContext({
    hasTouch: true, isMobile: true, viewport: { width: 412, height: 915 }, deviceScaleFactor: 2,
  });
  try {
    const page = await context.newPage();
    await page.goto(suite.server.address);
    await page.waitForFunction(() => document.documentElement.dataset.firstFrame !== undefined);
    await page.addScriptTag({ path: axeScript });
    await page.setInputFiles('#open-files', suite.demoFile);
    await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));
    assert.equal(await page.locator('#keybar').isVisible(), true, 'the bar is shown');
    assert.deepEqual(await violations(page), [], 'axe-core at the title');
    await page.tap('#keybar button[aria-label="Tab"]');  // any key leaves the title
    await page.fill('#type-field', 'DEMO');
    await page.press('#type-field', 'Enter');
    await waitIdle(page);
    assert.equal(await page.title(), 'CREWDESK - DEMO.BSG');
    assert.deepEqual(await violations(page), [], 'axe-core on the roster');
  } finally {
    await context.close();
  }
});
