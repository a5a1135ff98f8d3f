// The three engines a player may have, each as the browser tests start it: Chromium
// (playwright-core), Firefox ESR (puppeteer-core over WebDriver BiDi) and WebKitGTK, the
// engine of Safari (selenium-webdriver through WebKitWebDriver, on an Xvfb display of its
// own); with what the page finds lacking in each.
'use strict';

const {
  findChromium, launchChromium, findFirefox, launchFirefox, launchWebKit, webkitMissing,
} = require('./browser.js');
const { playwrightPage, puppeteerPage, seleniumPage } = require('./session.js');

const viewport = { width: 800, height: 600 };

// Each engine: why it is skipped (null when installed), how it starts, a page of it
// `viewport` large, and what the page finds of the browser's features.
const engines = [
  {
    name: 'Chromium',
    missing: () => (findChromium() === null
      ? 'no chromium on PATH (nor CHROMIUM): apt-get install chromium' : null),
    start: () => launchChromium(),
    stop: (run) => run.close(),
    page: async (run) => playwrightPage(await run.browser.newPage({ viewport })),
    lacks: [],
    keepsFiles: true,
  },
  {
    name: 'Firefox',
    missing: () => (findFirefox() === null
      ? 'no firefox-esr on PATH (nor FIREFOX): apt-get install firefox-esr' : null),
    start: () => launchFirefox(),
    stop: (run) => run.browser.close(),
    page: async (run) => {
      const page = await run.browser.newPage();
      await page.setViewport(viewport);
      return puppeteerPage(page);
    },
    lacks: ['showDirectoryPicker', 'launchQueue'],
    keepsFiles: true,
  },
  {
    name: 'WebKitGTK',
    missing: webkitMissing,
    start: () => launchWebKit(),
    stop: (run) => run.close(),
    page: async (run) => {
      // The window's outer size: the page inside it is smaller, still at scale 1.
      await run.driver.manage().window().setRect({ ...viewport, x: 0, y: 0 });
      return seleniumPage(run.driver, run.webdriver);
    },
    // WebKitGTK leaves the Storage API and the origin-private file system off (its
    // features StorageAPI and FileSystem): the page keeps its directory in IndexedDB.
    lacks: ['showDirectoryPicker', 'launchQueue', 'getDirectory'],
    keepsFiles: true,
  },
];

module.exports = { engines, viewport };
