// What the Chromium test files share: one Chromium and one server of the built site
// (CREWDESK_SITE) for all of a file's tests, and the demo campaign, made in the file's
// before hook and ended in its after hook; `skip` says why there are none (no Chromium).
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');

const { findChromium, launchChromium } = require('./browser.js');
const { demoCampaign } = require('./reference.js');
const { startServer } = require('./server.js');

// prepare(suite): what the file makes besides, in the before hook once the demo campaign is
// there and before the browser starts (reference pages from the runner, say). Node starts
// a file's before hook as it is declared, before chromiumSuite returns: prepare takes what
// it needs from its argument, not from the file's own name for the suite.
function chromiumSuite({ prepare = null } = {}) {
  const suite = {
    site: process.env.CREWDESK_SITE,
    skip: findChromium() === null
      ? 'no chromium on PATH (nor CHROMIUM): apt-get install chromium' : false,
    demoFile: null,
    chromium: null,
    server: null,
  };
  test.before(async () => {
    if (suite.skip) {
      return;
    }
    assert.ok(suite.site && fs.existsSync(path.join(suite.site, 'index.html')),
              `CREWDESK_SITE must name the built site (${suite.site})`);
    suite.demoFile = demoCampaign();
    if (prepare) {
      await prepare(suite);
    }
    suite.chromium = await launchChromium();
    suite.server = await startServer(path.resolve(suite.site));
  });
  test.after(async () => {
    if (suite.chromium) {
      await suite.chromium.browser.close();
    }
    if (suite.server) {
      await suite.server.close();
    }
  });
  return suite;
}

module.exports = { chromiumSuite };
