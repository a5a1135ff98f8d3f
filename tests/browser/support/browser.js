// The system's browsers, each started with a fresh profile and checked up (up means it
// runs a page): Debian's chromium, headless, driven by playwright-core (CHROMIUM, else
// on PATH); firefox-esr, headless, by puppeteer-core over WebDriver BiDi (FIREFOX, else
// on PATH); WebKitGTK's MiniBrowser through Debian's WebKitWebDriver (WEBKIT_WEBDRIVER,
// else on PATH) by selenium-webdriver, on an Xvfb display of its own, for WebKitGTK draws
// only on a display. Each finder gives null when the browser is not installed (the
// caller skips, saying so); a browser there that fails to start is an error, with its log.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

function findOnPath(variable, names) {
  if (process.env[variable]) {
    return process.env[variable];
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) {
        return candidate;
      }
    }
  }
  return null;
}

function findChromium() {
  return findOnPath('CHROMIUM', ['chromium', 'chromium-browser']);
}

// profile: a folder for a profile kept on disk (launchPersistentContext), which Chromium
// wants before it calls a page installable: a context of launch() is off the record.
async function launchChromium({ profile = null } = {}) {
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
  const options = {
    executablePath, args, headless: true,
    logger: { isEnabled: () => true, log: (name, severity, message) => log.push(message) },
  };
  let browser;
  let context = null;
  try {
    if (profile === null) {
      browser = await chromium.launch(options);
    } else {
      context = await chromium.launchPersistentContext(profile, options);
      browser = context.browser();
    }
  } catch (error) {
    throw new Error(`${executablePath} did not start: ${error.message}\n${log.join('\n')}`);
  }
  // Up means it runs a page.
  const probe = await (context || browser).newPage();
  const shown = await probe.evaluate(() => 6 * 7).catch((error) => error.message);
  await probe.close();
  if (shown !== 42) {
    await (context || browser).close();
    throw new Error(`${executablePath} started but runs no page: ${shown}\n${log.join('\n')}`);
  }
  return { browser, context, executablePath, log, close: () => (context || browser).close() };
}

function findFirefox() {
  return findOnPath('FIREFOX', ['firefox-esr', 'firefox']);
}

async function launchFirefox() {
  const executablePath = findFirefox();
  if (executablePath === null) {
    return null;
  }
  const puppeteer = require('puppeteer-core');
  // Puppeteer gives every launch a fresh profile of its own in the temporary folder.
  const log = [];
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: 'firefox', protocol: 'webDriverBiDi', executablePath, headless: true,
      extraPrefsFirefox: {
        // No updates, reports or first-run pages reaching out while a test runs.
        'app.update.disabledForTesting': true,
        'datareporting.policy.dataSubmissionEnabled': false,
        'browser.aboutwelcome.enabled': false,
      },
    });
  } catch (error) {
    throw new Error(`${executablePath} did not start: ${error.message}`);
  }
  const child = browser.process();
  if (child && child.stderr) {
    child.stderr.on('data', (data) => log.push(String(data)));
  }
  const probe = await browser.newPage();
  const shown = await probe.evaluate(() => 6 * 7).catch((error) => error.message);
  await probe.close();
  if (shown !== 42) {
    await browser.close();
    throw new Error(`${executablePath} started but runs no page: ${shown}\n${log.join('')}`);
  }
  return { browser, executablePath, log };
}

// The MiniBrowser WebKitWebDriver starts: WebKitGTK's own small browser, beside its
// helper processes.
function findMiniBrowser() {
  if (process.env.WEBKIT_BROWSER) {
    return process.env.WEBKIT_BROWSER;
  }
  for (const lib of ['/usr/lib', '/usr/libexec']) {
    if (!fs.existsSync(lib)) {
      continue;
    }
    for (const dir of [lib, ...fs.readdirSync(lib).map((name) => path.join(lib, name))]) {
      for (const version of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
        const candidate = path.join(dir, version, 'MiniBrowser');
        if (fs.existsSync(candidate)) {
          return candidate;
        }
      }
    }
  }
  return null;
}

// What WebKitGTK needs and is missing, or null when it can be started.
function webkitMissing() {
  if (findOnPath('WEBKIT_WEBDRIVER', ['WebKitWebDriver']) === null) {
    return 'no WebKitWebDriver on PATH (nor WEBKIT_WEBDRIVER): apt-get install webkit2gtk-driver';
  }
  if (findMiniBrowser() === null) {
    return 'no WebKitGTK MiniBrowser (nor WEBKIT_BROWSER): apt-get install libwebkit2gtk-4.1-0';
  }
  if (findOnPath('XVFB', ['Xvfb']) === null) {
    return 'no Xvfb on PATH (nor XVFB) for WebKitGTK to draw on: apt-get install xvfb';
  }
  return null;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

function stop(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) {
      resolve();
      return;
    }
    child.once('exit', () => resolve());
    child.kill('SIGTERM');
  });
}

// An X server of the caller's own: Xvfb picks a free display and writes its number on a
// pipe once it accepts clients, which is what up means here.
async function startXvfb() {
  const log = [];
  const xvfb = spawn(findOnPath('XVFB', ['Xvfb']),
                     ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'pipe', 'pipe', 'pipe'] });
  xvfb.stdout.on('data', (data) => log.push(String(data)));
  xvfb.stderr.on('data', (data) => log.push(String(data)));
  const display = await new Promise((resolve, reject) => {
    let written = '';
    const timer = setTimeout(() => reject(new Error('Xvfb gave no display in 10 s')), 10000);
    xvfb.stdio[3].on('data', (data) => {
      written += String(data);
      if (written.includes('\n')) {
        clearTimeout(timer);
        resolve(`:${written.trim()}`);
      }
    });
    xvfb.once('exit', (code, signal) => {
      clearTimeout(timer);
      reject(new Error(`Xvfb ended (${signal || code}) before giving a display`));
    });
  }).catch(async (error) => {
    await stop(xvfb);
    throw new Error(`${error.message}\n${log.join('')}`);
  });
  const socket = `/tmp/.X11-unix/X${display.slice(1)}`;
  if (!fs.existsSync(socket)) {
    await stop(xvfb);
    throw new Error(`Xvfb said ${display} but has no ${socket}\n${log.join('')}`);
  }
  return { display, log, stop: () => stop(xvfb) };
}

async function launchWebKit() {
  if (webkitMissing() !== null) {
    return null;
  }
  const webdriver = require('selenium-webdriver');
  const xvfb = await startXvfb();
  const log = [];
  const port = await freePort();
  // Its own state folders: a run as root, or in a fresh system, finds them empty.
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'crewdesk-webkit-'));
  const driverPath = findOnPath('WEBKIT_WEBDRIVER', ['WebKitWebDriver']);
  const service = spawn(driverPath, [`--port=${port}`, '--host=127.0.0.1'], {
    stdio: ['ignore', 'pipe', 'pipe'],
    env: {
      ...process.env, DISPLAY: xvfb.display, HOME: home,
      XDG_CACHE_HOME: path.join(home, 'cache'), XDG_DATA_HOME: path.join(home, 'data'),
      XDG_CONFIG_HOME: path.join(home, 'config'), XDG_RUNTIME_DIR: home,
      // No session bus to find: none is asked for.
      DBUS_SESSION_BUS_ADDRESS: 'disabled:',
    },
  });
  service.stdout.on('data', (data) => log.push(String(data)));
  service.stderr.on('data', (data) => log.push(String(data)));
  const end = async () => {
    await stop(service);
    await xvfb.stop();
    // WebKit's helper processes may still be writing their caches as the driver ends; a
    // folder they keep filling is left in the temporary folder rather than failing a test.
    try {
      fs.rmSync(home, { recursive: true, force: true, maxRetries: 10 });
    } catch (error) {
      log.push(`${home} left: ${error.message}\n`);
    }
  };
  const fail = async (message) => {
    await end();
    throw new Error(`${message}\nWebKitWebDriver:\n${log.join('')}\nXvfb:\n${xvfb.log.join('')}`);
  };
  const url = `http://127.0.0.1:${port}`;
  // Up means it answers that it is ready for a session.
  const deadline = Date.now() + 10000;
  for (;;) {
    const status = await fetch(`${url}/status`).then((answer) => answer.json()).catch(() => null);
    if (status && status.value && status.value.ready) {
      break;
    }
    if (service.exitCode !== null || Date.now() > deadline) {
      await fail(`${driverPath} is not ready at ${url}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  // The driver waits for its browser to call back without an end of its own: a browser
  // that never does is a failure after 30 s.
  let driver;
  let timer;
  try {
    driver = await Promise.race([
      new webdriver.Builder().usingServer(url).withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: findMiniBrowser(), args: ['--automation'] },
      }).build(),
      new Promise((resolve, reject) => {
        timer = setTimeout(() => reject(new Error('no session after 30 s')), 30000);
      }),
    ]);
  } catch (error) {
    await fail(`${driverPath} started no browser: ${error.message}`);
  } finally {
    clearTimeout(timer);
  }
  const shown = await driver.executeScript('return 6 * 7').catch((error) => error.message);
  if (shown !== 42) {
    await driver.quit().catch(() => {});
    await fail(`WebKitGTK started but runs no page: ${shown}`);
  }
  const capabilities = await driver.getCapabilities();
  return {
    driver, webdriver, log, display: xvfb.display,
    version: capabilities.get('browserVersion'),
    close: async () => {
      await driver.quit().catch(() => {});
      await end();
    },
  };
}

module.exports = {
  launchChromium, findChromium, launchFirefox, findFirefox, launchWebKit, webkitMissing,
};
