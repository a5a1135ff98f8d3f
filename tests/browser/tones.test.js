// The page's tones (page/tones.js) on a stand-in for Web Audio: nothing before the first
// key, each tone after the one before for its ticks (capped), a tone beyond half a second
// of queued sound skipped, and a frequency the output cannot carry kept as silence; the
// audio suspended once the last tone ends and resumed for the next, there and in Chromium.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');

const { findChromium, launchChromium } = require('./support/browser.js');
const { openPage, waitIdle } = require('./support/page.js');
const { demoCampaign } = require('./support/reference.js');
const { startServer } = require('./support/server.js');

const tones = require('../../src/platform/web/page/tones.js');

// Web Audio as the tones use it: the clock, the sample rate, and the tones started.
class FakeAudio {
  constructor() {
    FakeAudio.made.push(this);
    this.currentTime = 0;
    this.sampleRate = 8000;
    this.state = 'suspended';
    this.resumed = 0;
    this.suspended = 0;
    this.destination = {};
    this.played = [];
  }

  resume() {
    this.resumed++;
    this.state = 'running';
    return Promise.resolve();
  }

  createOscillator() {
    const tone = { frequency: { value: 0 }, connect() {} };
    tone.start = (at) => { tone.from = at; };
    tone.stop = (at) => this.played.push([tone.type, tone.frequency.value, tone.from, at]);
    return tone;
  }

  suspend() {
    this.suspended++;
    this.state = 'suspended';
    return Promise.resolve();
  }

  createGain() {
    return { gain: { value: 1 }, connect() {} };
  }
}

// A stand-in for the window's timers: each timeout fired by the test, in order.
function fakeTimers() {
  const pending = new Map();
  let next = 1;
  return {
    setTimeout: (run, ms) => { pending.set(next, { run, ms }); return next++; },
    clearTimeout: (id) => pending.delete(id),
    pending,
    fire() {
      const [[id, { run }]] = pending;
      pending.delete(id);
      run();
    },
  };
}

test('tones one after another, held keys and silences as the window plays them', () => {
  FakeAudio.made = [];
  const player = tones.create(FakeAudio, fakeTimers());
  player.beep(440, 18.2);
  assert.equal(FakeAudio.made.length, 0, 'no sound before the first key');
  player.start();
  player.start();
  const [audio] = FakeAudio.made;
  assert.deepEqual([FakeAudio.made.length, audio.resumed], [1, 0], 'resumed by a tone only');

  const steps = [
    // [the clock, frequency, ticks, the tone played: [from, to], or none]
    [0, 440, 18.2, [0, 1]],
    [0.6, 880, 9.1, [1, 1.5]],    // after the one before
    [0.6, 660, 1, null],          // 0.9 s queued: a held key's tone is skipped
    [1.2, 660, 1.82, [1.5, 1.6]],
    [5, 0, 9.1, null],            // no frequency: half a second of silence
    [5, 4000, 1.82, null],        // the output's limit: silence too
    [5.2, 500, 18.2 * 60, [5.6, 15.6]],  // after the silences, at most ten seconds
    [20, 500, 0, null],           // no length, no tone
  ];
  for (const [now, frequency, ticks, expected] of steps) {
    audio.currentTime = now;
    const before = audio.played.length;
    player.beep(frequency, ticks);
    const played = audio.played.slice(before);
    const what = `${frequency} Hz for ${ticks} ticks at ${now} s`;
    if (expected === null) {
      assert.deepEqual(played, [], what);
    } else {
      assert.equal(played.length, 1, what);
      const [type, playedFrequency, from, to] = played[0];
      assert.deepEqual([type, playedFrequency], ['square', frequency], what);
      assert.ok(Math.abs(from - expected[0]) < 1e-9 && Math.abs(to - expected[1]) < 1e-9,
                `${what}: ${from} to ${to}`);
    }
  }
});

test('without Web Audio, or when it cannot start, the program runs silent', () => {
  for (const AudioContext of [undefined, function () { throw new Error('no device'); }]) {
    const player = tones.create(AudioContext);
    player.start();
    assert.doesNotThrow(() => player.beep(440, 18.2));
  }
});

test('the audio sleeps once the last tone has ended and wakes for the next', async () => {
  FakeAudio.made = [];
  const timers = fakeTimers();
  const player = tones.create(FakeAudio, timers);
  player.start();
  const [audio] = FakeAudio.made;
  audio.state = 'running';  // made on a key, it runs at once
  assert.equal(timers.pending.size, 1, 'a key without a tone: asleep soon');
  timers.fire();
  assert.deepEqual([audio.state, audio.suspended], ['suspended', 1]);

  player.beep(440, 18.2);  // one second
  assert.deepEqual([audio.state, audio.resumed], ['running', 1], 'woken for the tone');
  assert.equal(timers.pending.size, 1);
  assert.ok([...timers.pending.values()][0].ms > 1000, 'not before the tone ends');
  audio.currentTime = 0.6;
  player.beep(880, 9.1);   // queued after it, to 1.5 s: the one timer moves on
  assert.equal(timers.pending.size, 1);
  assert.ok([...timers.pending.values()][0].ms > 900);
  audio.currentTime = 1.2;  // the clock started late: the second tone still plays
  timers.fire();
  assert.deepEqual([audio.state, audio.suspended, timers.pending.size], ['running', 1, 1]);
  audio.currentTime = 1.6;
  timers.fire();
  assert.deepEqual([audio.state, audio.suspended, timers.pending.size], ['suspended', 2, 0]);
  player.start();  // a key: no tone, no waking
  assert.deepEqual([audio.state, audio.resumed], ['suspended', 1]);
  player.beep(0, 9.1);  // a silence is timed on the audio's clock as well
  assert.deepEqual([audio.state, audio.resumed], ['running', 2]);
});

const skip = findChromium() === null ? 'no chromium on PATH (nor CHROMIUM): apt-get install chromium' : false;

// F10's save tone in Chromium: the audio runs for it (the tone plays to its end, which it
// does only on a running clock), and is suspended after it, each time.
test('the page\'s audio sleeps after each tone', { skip }, async () => {
  const site = process.env.CREWDESK_SITE;
  assert.ok(site && fs.existsSync(path.join(site, 'index.html')),
            `CREWDESK_SITE must name the built site (${site})`);
  const demoFile = demoCampaign();
  const chromium = await launchChromium();
  const server = await startServer(path.resolve(site));
  try {
    const context = await chromium.browser.newContext({ viewport: { width: 800, height: 600 } });
    await context.addInitScript(() => {
      window.crewdeskTest = { ended: 0 };
      const create = AudioContext.prototype.createOscillator;
      AudioContext.prototype.createOscillator = function () {
        window.crewdeskTest.audio = this;
        const tone = create.call(this);
        tone.addEventListener('ended', () => window.crewdeskTest.ended++);
        return tone;
      };
    });
    const { page, problems } = await openPage(context, server.address);
    await page.setInputFiles('#open-files', demoFile);
    await page.waitForFunction(() => document.getElementById('note').textContent.includes('DEMO.BSG'));
    for (const key of [' ', 'D', 'E', 'M', 'O', 'Enter']) {
      await page.keyboard.press(key);
    }
    await waitIdle(page);
    for (const tones of [1, 2]) {
      await page.keyboard.press('F10');
      await page.waitForFunction((count) => window.crewdeskTest.ended === count, tones);
      await page.waitForFunction(() => window.crewdeskTest.audio.state === 'suspended');
    }
    assert.deepEqual(problems, []);
    await context.close();
  } finally {
    await server.close();
    await chromium.browser.close();
  }
});
