// The page's tones (page/tones.js) on a stand-in for Web Audio: nothing before the first
// key, each tone after the one before for its ticks (capped), a tone beyond half a second
// of queued sound skipped, and a frequency the output cannot carry kept as silence; the
// audio closed once the last tone ends and a new one opened for the next, there and in
// Chromium.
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
    this.closed = false;
    this.destination = {};
    this.played = [];
    this.listeners = [];
    this.heldBack = FakeAudio.heldBack;  // a browser waiting to see the player act
  }

  addEventListener(type, listener) {
    assert.equal(type, 'statechange');
    this.listeners.push(listener);
  }

  become(state) {
    this.state = state;
    this.listeners.forEach((listener) => listener());
  }

  resume() {
    this.resumed++;
    if (!this.heldBack) {
      this.become('running');
    }
    return new Promise(() => {});  // done when it says so
  }

  createOscillator() {
    const tone = { frequency: { value: 0 }, connect() {} };
    tone.start = (at) => { tone.from = at; };
    tone.stop = (at) => this.played.push([tone.type, tone.frequency.value, tone.from, at]);
    return tone;
  }

  close() {
    this.closed = true;
    this.become('closed');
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
  player.start();
  player.start();
  assert.equal(FakeAudio.made.length, 0, 'no sound before the first key, no audio without a tone');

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
  player.beep(440, 0);  // no length: nothing
  assert.equal(FakeAudio.made.length, 0);
  let audio = null;  // opened by the first tone, its clock at 0
  for (const [now, frequency, ticks, expected] of steps) {
    if (audio !== null) {
      audio.currentTime = now;
    }
    const before = audio === null ? 0 : audio.played.length;
    player.beep(frequency, ticks);
    if (audio === null) {
      [audio] = FakeAudio.made;
      assert.equal(audio.resumed, 1, 'let run for its tones');
    }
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

test('the audio closed once the last tone has ended, a new one for the next', () => {
  FakeAudio.made = [];
  const timers = fakeTimers();
  const player = tones.create(FakeAudio, timers);
  player.start();
  assert.deepEqual([FakeAudio.made.length, timers.pending.size], [0, 0], 'a key alone opens nothing');

  player.beep(440, 18.2);  // one second
  const [audio] = FakeAudio.made;
  assert.deepEqual([audio.state, audio.resumed], ['running', 1]);
  assert.equal(timers.pending.size, 1);
  assert.ok([...timers.pending.values()][0].ms > 1000, 'not before the tone ends');
  audio.currentTime = 0.6;
  player.beep(880, 9.1);   // queued after it, to 1.5 s: the one timer moves on
  assert.equal(timers.pending.size, 1);
  assert.ok([...timers.pending.values()][0].ms > 900);
  audio.currentTime = 1.2;  // the clock started late: the second tone still plays
  timers.fire();
  assert.deepEqual([audio.closed, timers.pending.size], [false, 1]);
  audio.currentTime = 1.6;
  timers.fire();
  assert.deepEqual([audio.closed, timers.pending.size], [true, 0]);
  assert.equal(audio.played.length, 2);

  player.beep(0, 9.1);  // a silence is timed on an audio clock as well
  assert.equal(FakeAudio.made.length, 2);
  const [, next] = FakeAudio.made;
  player.beep(660, 1.82);
  assert.deepEqual(next.played.map(([, frequency, from]) => [frequency, from]), [[660, 0.5]],
                   'the new clock counts from its own start');
});

test('audio the browser holds back is closed all the same', () => {
  FakeAudio.made = [];
  FakeAudio.heldBack = true;
  const timers = fakeTimers();
  const player = tones.create(FakeAudio, timers);
  player.start();
  player.beep(440, 1.82);
  const [audio] = FakeAudio.made;
  timers.fire();
  assert.deepEqual([audio.state, audio.closed, timers.pending.size], ['closed', true, 0],
                   'no timer runs on while its clock stands still');
  FakeAudio.heldBack = false;
  player.beep(440, 1.82);
  assert.equal(FakeAudio.made.length, 2, 'the next tone tries a new one');
});

const skip = findChromium() === null ? 'no chromium on PATH (nor CHROMIUM): apt-get install chromium' : false;

// F10's save tone in Chromium: the audio runs for it (the tone plays to its end, which it
// does only on a running clock), and is closed after it, each time.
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
      window.crewdeskTest = { ended: 0, audios: [] };
      const create = AudioContext.prototype.createOscillator;
      AudioContext.prototype.createOscillator = function () {
        if (!window.crewdeskTest.audios.includes(this)) {
          window.crewdeskTest.audios.push(this);
        }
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
      await page.waitForFunction(() => window.crewdeskTest.audios.every((audio) => audio.state === 'closed'));
    }
    assert.equal(await page.evaluate(() => window.crewdeskTest.audios.length), 2);
    assert.deepEqual(problems, []);
    await context.close();
  } finally {
    await server.close();
    await chromium.browser.close();
  }
});
