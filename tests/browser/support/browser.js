// Debian's chromium, headless, driven by playwright-core: found on PATH (or CHROMIUM),
// started with a fresh profile and no background networking, and checked up.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) {
        return candidate;
      }
    }
  }
  return null;
}

async function launchChromium() {
  const executablePath = findChromium();
  if (executablePath === null) {
    return null;  // the caller skips, saying so
  }
  // Playwright gives every launch a fresh, empty profile of its own.
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update',
                '--disable-sync',
                // A fresh system in a chroot may have no /dev/shm mounted.
                '--disable-dev-shm-usage'];
  // Chromium refuses to start as root with its sandbox; the project's users are not root.
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  const log = [];
  let browser;
  try {
    browser = await chromium.launch({
      executablePath, args, headless: true,
      logger: { isEnabled: () => true, log: (name, severity, message) => log.push(message) },
    });
  } catch (error) {
    throw new Error(`${executablePath} did not start: ${error.message}\n${log.join('\n')}`);
  }
  // Up means it runs a page.
  const probe = await browser.newPage();
  const shown = await probe.evaluate(() => 6 * 7).catch((error) => error.message);
  await probe.close();
  if (shown !== 42) {
    await browser.close();
    throw new Error(`${executablePath} started but runs no page: ${shown}\n${log.join('\n')}`);
  }
  return { browser, executablePath, log };
}

module.exports = { launchChromium, findChromium };
