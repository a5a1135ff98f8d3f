#!/usr/bin/env node
// Page load to the first title frame in headless Chromium: from the navigation's start
// (performance.now's origin) to the first time the page puts the program's picture on the
// canvas, which is the title screen. The served site (index.html, crewdesk.js and
// crewdesk.wasm over loopback HTTP) and the one-file page from file://, RUNS fresh
// contexts each (no cache shared).
//
// usage: bench/web/first_frame.js SITE_DIR [RUNS]   (tests/browser's npm packages installed)
'use strict';

const path = require('node:path');
const { pathToFileURL } = require('node:url');

const browserTests = path.join(__dirname, '..', '..', 'tests', 'browser');
const { launchChromium } = require(path.join(browserTests, 'support', 'browser.js'));
const { startServer } = require(path.join(browserTests, 'support', 'server.js'));

async function firstFrames(browser, address, runs) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const page = await context.newPage();
    await page.goto(address);
    const shown = await page.waitForFunction(() => document.documentElement.dataset.firstFrame);
    times.push(Number(await shown.jsonValue()));
    await context.close();
  }
  return times.sort((a, b) => a - b);
}

function summary(times) {
  const median = times[Math.floor(times.length / 2)];
  return `median ${median.toFixed(1)} ms, min ${times[0].toFixed(1)}, ` +
         `max ${times[times.length - 1].toFixed(1)} (${times.length} runs)`;
}

async function main() {
  const [site, runsText = '10'] = process.argv.slice(2);
  if (!site) {
    console.error('usage: first_frame.js SITE_DIR [RUNS]');
    process.exit(2);
  }
  const runs = Number(runsText);
  const chromium = await launchChromium();
  if (chromium === null) {
    console.error('first_frame.js: no chromium on PATH (nor CHROMIUM)');
    process.exit(1);
  }
  const server = await startServer(path.resolve(site));
  try {
    console.log(`chromium ${chromium.browser.version()}, headless`);
    console.log(`index.html over loopback HTTP: ${summary(await firstFrames(chromium.browser, server.address, runs))}`);
    const single = pathToFileURL(path.resolve(site, 'crewdesk.html')).href;
    console.log(`crewdesk.html from file://:    ${summary(await firstFrames(chromium.browser, single, runs))}`);
  } finally {
    await server.close();
    await chromium.browser.close();
  }
}

main().catch((error) => {
  console.error(`first_frame.js: ${error.message}`);
  process.exit(1);
});
