#!/usr/bin/env node
// How often the page wakes the machine while idle: the context switches (voluntary and
// not) of every thread of every process of the browser, over SECONDS of nothing done, at
// the title and then after tones (three saves' tones, the last ended); per second. In
// headless Chromium (playwright-core) and, where firefox-esr is installed, headless
// Firefox (puppeteer-core over WebDriver BiDi). The browser's processes are this script's
// descendants, read from /proc.
//
// usage: bench/web/wakeups.js SITE_DIR DEMO_BSG [SECONDS]   (tests/browser's npm packages)
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const browserTests = path.join(__dirname, '..', '..', 'tests', 'browser');
const { launchChromium } = require(path.join(browserTests, 'support', 'browser.js'));
const { startServer } = require(path.join(browserTests, 'support', 'server.js'));

// Every process below this one, by the parent each names in /proc/PID/stat.
function descendants() {
  const children = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) {
      continue;
    }
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) {
        children.set(parent, []);
      }
      children.get(parent).push(Number(name));
    } catch (error) {
      // gone meanwhile
    }
  }
  const found = [];
  const todo = [process.pid];
  while (todo.length > 0) {
    for (const child of children.get(todo.pop()) || []) {
      found.push(child);
      todo.push(child);
    }
  }
  return found;
}

// The context switches so far of each thread of the browser, by process and thread.
function switches() {
  const counts = new Map();
  for (const pid of descendants()) {
    let tasks = [];
    try {
      tasks = fs.readdirSync(`/proc/${pid}/task`);
    } catch (error) {
      continue;
    }
    for (const tid of tasks) {
      try {
        const status = fs.readFileSync(`/proc/${pid}/task/${tid}/status`, 'utf8');
        const count = (field) => Number((status.match(new RegExp(`^${field}:\\s+(\\d+)`, 'm')) || [0, 0])[1]);
        counts.set(`${pid}/${tid}`, count('voluntary_ctxt_switches') + count('nonvoluntary_ctxt_switches'));
      } catch (error) {
        // ended meanwhile
      }
    }
  }
  return counts;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Wake-ups per second over `seconds` of nothing done; a thread started meanwhile counts
// from nothing.
async function idleRate(seconds) {
  const before = switches();
  await sleep(seconds * 1000);
  const after = switches();
  let total = 0;
  for (const [thread, count] of after) {
    total += count - (before.get(thread) || 0);
  }
  return total / seconds;
}

// page: press(key), waitFor(function source), setFile(path) — the two drivers' common ground.
async function measure(page, seconds) {
  await page.waitFor('document.documentElement.dataset.firstFrame !== undefined');
  await sleep(5000);  // the start settled
  const title = await idleRate(seconds);
  await page.setFile();
  await page.waitFor("document.getElementById('note').textContent.includes('DEMO.BSG')");
  for (const key of [' ', 'D', 'E', 'M', 'O', 'Enter', 'F10', 'F10', 'F10']) {
    await page.press(key);
    await sleep(100);
  }
  await page.waitFor('window.crewdeskPage.idle()');
  await sleep(2000);  // the last tone ended
  const tones = await idleRate(seconds);
  return { title, tones };
}

async function chromium(address, demo, seconds) {
  const launched = await launchChromium();
  if (launched === null) {
    return null;
  }
  try {
    const context = await launched.browser.newContext({ viewport: { width: 800, height: 600 } });
    const page = await context.newPage();
    await page.goto(address);
    const figures = await measure({
      press: (key) => page.keyboard.press(key),
      waitFor: (source) => page.waitForFunction(source),
      setFile: () => page.setInputFiles('#open-files', demo),
    }, seconds);
    return { name: `chromium ${launched.browser.version()}, headless`, ...figures };
  } finally {
    await launched.browser.close();
  }
}

async function firefox(address, demo, seconds) {
  const executablePath = ['/usr/bin/firefox-esr', '/usr/bin/firefox'].find((file) => fs.existsSync(file));
  if (!executablePath) {
    return null;
  }
  const puppeteer = require(path.join(browserTests, 'node_modules', 'puppeteer-core'));
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath, headless: true, protocol: 'webDriverBiDi',
    extraPrefsFirefox: { 'media.autoplay.default': 0 },
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(address);
    const figures = await measure({
      press: (key) => page.keyboard.press(key),
      waitFor: (source) => page.waitForFunction(source),
      setFile: async () => (await page.$('#open-files')).uploadFile(demo),
    }, seconds);
    return { name: `firefox ${(await browser.version()).replace(/^firefox\//i, '')}, headless`, ...figures };
  } finally {
    await browser.close();
  }
}

async function main() {
  const [site, demo, secondsText = '30'] = process.argv.slice(2);
  if (!site || !demo) {
    console.error('usage: wakeups.js SITE_DIR DEMO_BSG [SECONDS]');
    process.exit(2);
  }
  const seconds = Number(secondsText);
  const server = await startServer(path.resolve(site));
  try {
    console.log(`seconds ${seconds}`);
    for (const run of [chromium, firefox]) {
      const figures = await run(server.address, path.resolve(demo), seconds);
      if (figures === null) {
        console.error(`wakeups.js: no ${run.name}: left out`);
        continue;
      }
      console.log(`${figures.name}: title ${figures.title.toFixed(1)}, after tones ${figures.tones.toFixed(1)}`);
    }
  } finally {
    await server.close();
  }
}

main().catch((error) => {
  console.error(`wakeups.js: ${error.stack || error.message}`);
  process.exit(1);
});
