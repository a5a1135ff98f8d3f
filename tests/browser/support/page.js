// The built page opened in a context, watched for console errors and uncaught exceptions,
// and its canvas read back: what the tests of the page's keys, touch and sizes share.
'use strict';

const assert = require('node:assert/strict');

const { decodePng, differences } = require('./png.js');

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
async function expectPage(page, scale, png, what = '') {
  const shown = await canvasPixels(page);
  assert.equal(shown.width, 640 * scale, `the canvas at scale ${scale} ${what}`);
  assert.deepEqual(shown.devicePixels, [shown.width, shown.height],
                   `one canvas pixel on one device pixel ${what}`);
  assert.deepEqual(differences(decodePng(png), shown, scale), [], `the page ${what}`);
}

module.exports = { openPage, waitIdle, canvasPixels, expectPage };
