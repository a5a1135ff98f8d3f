// The served page as an application: its manifest and icons as the build wrote them, Chromium
// finding it installable, the service worker keeping the site so that the page opens and
// runs a session with the server gone and the network off, a new build taking the place
// of the old, and the campaigns the system opens with the installed page (launchQueue)
// opened as a drop is.
//
// CREWDESK_SITE, CREWDESK_REPLAY, CREWDESK_DEMO as for page.test.js.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');

const { findChromium, launchChromium } = require('./support/browser.js');
const { decodePng } = require('./support/png.js');
const { demoCampaign, replay } = require('./support/reference.js');
const { startServer } = require('./support/server.js');
const {
  sessionReplayKeys, session, playwrightPage, waitFor, waitStarted, waitIdle, typeSession,
  expectCanvas, offeredFiles,
} = require('./support/session.js');

const site = process.env.CREWDESK_SITE;
const skip = findChromium() === null ? 'no chromium on PATH (nor CHROMIUM): apt-get install chromium' : false;
const pageSource = path.resolve(__dirname, '../../src/platform/web/page');

function siteFile(name) {
  assert.ok(site, 'CREWDESK_SITE must name the built site');
  return path.join(site, name);
}

function manifest() {
  return JSON.parse(fs.readFileSync(siteFile('crewdesk.webmanifest'), 'utf8'));
}

// The worker's cache name and files, as the build wrote them into it.
function workerSays(root = site) {
  const worker = fs.readFileSync(path.join(root, 'service-worker.js'), 'utf8');
  const cache = /var CACHE = '([^']*)';/.exec(worker);
  const files = /var FILES = \[([^\]]*)\];/.exec(worker);
  assert.ok(cache && files, 'the worker names its cache and files');
  return { cache: cache[1], files: files[1].split(',').map((name) => name.trim().slice(1, -1)) };
}

function colour(image, x, y) {
  const at = (y * image.width + x) * 4;
  return '#' + [...image.rgba.subarray(at, at + 3)]
    .map((value) => value.toString(16).padStart(2, '0')).join('');
}

test('the manifest: the name, the page, standalone, the icons, the save files it opens', () => {
  const app = manifest();
  assert.equal(app.name, 'CREWDESK');
  assert.equal(app.short_name, 'CREWDESK');
  for (const field of ['id', 'start_url', 'scope']) {
    assert.equal(app[field], './', field);
  }
  assert.equal(app.display, 'standalone');
  const { files } = workerSays();
  for (const handler of app.file_handlers) {
    assert.equal(new URL(handler.action, 'https://x/').pathname, '/', 'opens in the page');
    const extensions = Object.values(handler.accept).flat();
    assert.deepEqual(extensions.sort(), ['.BSG', '.bsg']);
  }
  assert.equal(app.file_handlers.length, 1);
  assert.equal(app.launch_handler.client_mode, 'focus-existing');

  const declared = app.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort();
  assert.deepEqual(declared, ['192x192 any', '512x512 any', '512x512 maskable']);
  const images = {};
  for (const icon of app.icons) {
    assert.equal(icon.type, 'image/png');
    const image = decodePng(fs.readFileSync(siteFile(icon.src)));
    assert.equal(`${image.width}x${image.height}`, icon.sizes, icon.src);
    assert.ok(files.includes(icon.src), `${icon.src} kept by the worker`);
    images[`${image.width} ${icon.purpose}`] = image;
  }
  // One drawing: the 512 icon is the 192's pixels enlarged, and the maskable one has it at
  // half the side in the middle, with nothing but the background around it, so that a
  // mask of the middle four fifths cuts nothing of it.
  const [small, large, maskable] = [images['192 any'], images['512 any'], images['512 maskable']];
  const palette = new Set();
  for (let y = 0; y < 512; y++) {
    for (let x = 0; x < 512; x++) {
      const drawing = colour(large, x, y);
      palette.add(drawing);
      assert.equal(colour(small, Math.floor((x * 3) / 8), Math.floor((y * 3) / 8)), drawing,
                   `icon-192 at ${x}, ${y} of icon-512`);
      const inMiddle = x >= 128 && x < 384 && y >= 128 && y < 384;
      const expected = inMiddle ? colour(large, (x - 128) * 2, (y - 128) * 2) : app.background_color;
      assert.equal(colour(maskable, x, y), expected, `maskable at ${x}, ${y}`);
    }
  }
  assert.ok(palette.has(app.theme_color), `${app.theme_color} among the icon's colours`);
  assert.ok(palette.has(app.background_color), `${app.background_color} among the icon's colours`);
});

test('the service worker keeps this build\'s files under a name made of them', () => {
  const { cache, files } = workerSays();
  assert.deepEqual(files.slice(0, 5),
                   ['./', 'index.html', 'crewdesk.js', 'crewdesk.wasm', 'crewdesk.webmanifest']);
  let digests = '';
  for (const name of files.slice(1)) {
    const digest = crypto.createHash('sha256').update(fs.readFileSync(siteFile(name))).digest('hex');
    digests += `${digest} ${name}\n`;
  }
  const name = crypto.createHash('sha256').update(digests).digest('hex').slice(0, 16);
  assert.equal(cache, `crewdesk-${name}`, 'the name of the files as they are now');
  const page = fs.readFileSync(siteFile('index.html'), 'utf8');
  assert.match(page, /<link rel="manifest" href="crewdesk\.webmanifest">/);
  const single = fs.readFileSync(siteFile('crewdesk.html'), 'utf8');
  assert.doesNotMatch(single, /rel="(?:manifest|apple-touch-icon)"/, 'the one-file page has none');
});

let demoFile;
let chromium;
let profile;

test.before(async () => {
  if (skip) {
    return;
  }
  assert.ok(site && fs.existsSync(path.join(site, 'index.html')),
            `CREWDESK_SITE must name the built site (${site})`);
  demoFile = demoCampaign();
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crewdesk-chromium-'));
  chromium = await launchChromium({ profile });
});

test.after(async () => {
  if (chromium) {
    await chromium.close();
  }
  if (profile) {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// The worker in charge of the page, its cache filled.
async function workerActive(page) {
  await waitFor(page, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return Boolean(registration && registration.active &&
                   registration.active.state === 'activated' && navigator.serviceWorker.controller);
  }, null, 'the service worker in charge');
}

test('installable in Chromium; opened again with no server and no network, a whole session',
     { skip }, async (t) => {
  const reference = replay(demoFile, sessionReplayKeys);
  const server = await startServer(path.resolve(site));
  t.after(() => server.close());
  const context = chromium.context;
  const raw = await context.newPage();
  await raw.setViewportSize({ width: 800, height: 600 });
  const page = playwrightPage(raw);
  await page.open(server.address);
  await waitStarted(page);
  const cdp = await context.newCDPSession(raw);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const read = await cdp.send('Page.getAppManifest');
  assert.deepEqual(read.errors, [], 'the manifest read without a complaint');
  assert.equal(read.manifest.name, 'CREWDESK');
  await workerActive(page);
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return { names, urls: (await cache.keys()).map((request) => new URL(request.url).pathname) };
  });
  assert.deepEqual(kept.names, [workerSays().cache]);
  assert.deepEqual(kept.urls.sort(),
                   workerSays().files.map((name) => (name === './' ? '/' : `/${name}`)).sort());

  await server.close();
  await context.setOffline(true);
  const served = server.log.length;
  await page.reload();
  await waitStarted(page);
  await page.chooseFiles(demoFile);
  await waitFor(page, () => document.getElementById('note').textContent.includes('DEMO.BSG'),
                null, 'the campaign copied in');
  await typeSession(page, session);
  await expectCanvas(page, reference.png, 1, 'offline');
  assert.deepEqual(await offeredFiles(page), reference.files);
  assert.equal(server.log.length, served, 'nothing asked of the server');
  assert.deepEqual(page.problems(), []);
  await context.setOffline(false);
  await raw.close();
});

// A new build on the server: the worker sees its new name, fetches the new files and takes
// over, the old cache is removed, and the page then opens as the new build.
test('a new build replaces the old', { skip }, async (t) => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'crewdesk-site-'));
  for (const name of fs.readdirSync(site)) {
    fs.copyFileSync(path.join(site, name), path.join(copy, name));
  }
  const server = await startServer(copy);
  t.after(async () => {
    await server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  });
  const raw = await chromium.context.newPage();
  const page = playwrightPage(raw);
  await page.open(server.address);
  await waitStarted(page);
  await workerActive(page);
  const before = workerSays(copy).cache;
  assert.deepEqual(await page.evaluate(() => caches.keys()), [before]);

  const mark = '<meta name="build" content="the next">';
  const index = path.join(copy, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</title>', `</title>${mark}`));
  execFileSync('cmake', [`-DSITE=${copy}`, `-DFILES=${workerSays(copy).files.slice(1).join(',')}`,
                         `-DTEMPLATE=${path.join(pageSource, 'service-worker.js.in')}`,
                         `-DOUTPUT=${path.join(copy, 'service-worker.js')}`,
                         '-P', path.join(pageSource, 'service_worker.cmake')]);
  const after = workerSays(copy).cache;
  assert.notEqual(after, before, 'the build names the new files anew');

  await page.reload();
  await waitFor(page, async (name) => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === name;
  }, after, 'the new cache alone');
  await page.reload();
  await waitStarted(page);
  assert.equal(await page.evaluate(() => document.querySelector('meta[name="build"]') !== null),
               true, 'the page is the new build');
  assert.deepEqual(page.problems(), []);
  await raw.close();
});

// A stand-in for Chromium's launchQueue, which only an installed page's window has: the
// consumer the page sets is kept and given a campaign's file handle, as the system gives
// it. Given at the title, the campaign opens at the prompt behind the key that leaves it;
// given at the prompt, it opens at once.
test('a campaign the system opens with the installed page', { skip }, async (t) => {
  const opened = replay(demoFile, ' DEMO{Enter}');
  const server = await startServer(path.resolve(site));
  t.after(() => server.close());
  const bytes = [...fs.readFileSync(demoFile)];
  const cases = [
    { when: 'at the title', before: [], after: [' '] },
    { when: 'at the prompt', before: [' '], after: [] },
  ];
  for (const { when, before, after } of cases) {
    const raw = await chromium.context.newPage();
    await raw.setViewportSize({ width: 800, height: 600 });
    // Chromium's own launchQueue is a property of every window, read-only: this one is
    // put in its place.
    await raw.addInitScript(() => {
      Object.defineProperty(window, 'launchQueue', {
        configurable: true,
        value: { setConsumer: (consumer) => { window.crewdeskTestLaunch = consumer; } },
      });
    });
    const page = playwrightPage(raw);
    await page.open(server.address);
    await waitStarted(page);
    await waitFor(page, () => typeof window.crewdeskTestLaunch === 'function', null,
                  'the page taking launches');
    for (const key of before) {
      await page.type(key);
    }
    await waitIdle(page);
    await page.evaluate((contents) => window.crewdeskTestLaunch({
      files: [{
        kind: 'file', name: 'DEMO.BSG',
        getFile: async () => new File([new Uint8Array(contents)], 'DEMO.BSG'),
      }],
    }), bytes);
    await waitFor(page, () => document.getElementById('note').textContent.includes('DEMO.BSG'),
                  null, `the campaign copied in ${when}`);
    for (const key of after) {
      await page.type(key);
    }
    await waitFor(page, () => document.title === 'CREWDESK - DEMO.BSG', null, `opened ${when}`);
    await waitIdle(page);
    await expectCanvas(page, opened.png, 1, when);
    assert.deepEqual(page.problems(), [], when);
    await raw.close();
  }
});
