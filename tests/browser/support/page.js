// The built page opened in a context, watched for console errors and uncaught exceptions,
// and its canvas read back: what the tests of the page's keys, touch and sizes share.
'use strict';

const { canvasPixels, expectCanvas } = require('./session.js');

async function openPage(context, address) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console error: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  await page.goto(address);
  await page.waitForFunction(() => document.documentElement.dataset.firstFrame !== undefined);
  return { page, problems };
}

async function waitIdle(page) {
  await page.waitForFunction(() => window.crewdeskPage && window.crewdeskPage.idle());
}

// Chromium's keys pressed in turn, then the editor idle.
async function press(page, keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
  }
  await waitIdle(page);
}

// The canvas is the replay's page at `scale`, one canvas pixel on one device pixel (read
// back as every engine's tests read it).
function expectPage(page, scale, png, what = '') {
  return expectCanvas(page, png, scale, what);
}

module.exports = { openPage, waitIdle, press, canvasPixels, expectPage };
