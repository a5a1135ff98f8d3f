// The program's tones as square waves of Web Audio, one after another as the window plays
// them. Browsers let a page make sound only once the user has done something on it: the
// first key starts the tone generator, and tones before it are not heard. A running audio
// context wakes the machine all the time, sound or not: it is suspended once the last
// tone has ended and resumed for the next.
'use strict';

var crewdeskTones = (function () {
  var TICKS_PER_SECOND = 18.2;
  var LONGEST_TONE = 10;        // seconds, as the window caps them
  var MOST_QUEUED_SOUND = 0.5;  // seconds; beyond, new tones are skipped
  var VOLUME = 0.1;             // a square wave is loud
  var SUSPEND_AFTER = 0.1;      // seconds of silence after the last tone

  // AudioContext: the browser's constructor, or none where there is no Web Audio; timers:
  // setTimeout and clearTimeout (the window's by default).
  function create(AudioContext, timers) {
    timers = timers || {
      setTimeout: function (run, ms) { return setTimeout(run, ms); },
      clearTimeout: function (id) { clearTimeout(id); },
    };
    var audio = null;  // false once there is no sound to be had
    var free = 0;      // when the tones queued so far end, in the audio's time
    var timer = null;  // until the suspension

    // The audio's clock stands still while it is suspended, so a tone queued then starts
    // when the clock moves again.
    function suspendWhenSilent() {
      if (timer !== null) {
        timers.clearTimeout(timer);
      }
      var left = Math.max(0, free - audio.currentTime) + SUSPEND_AFTER;
      timer = timers.setTimeout(function () {
        timer = null;
        if (audio.currentTime < free) {
          suspendWhenSilent();  // the clock started late: not yet
        } else if (audio.state === 'running') {
          audio.suspend().catch(function () {});
        }
      }, left * 1000);
    }

    function start() {
      if (audio === null) {
        if (!AudioContext) {
          audio = false;
          return;
        }
        try {
          audio = new AudioContext();
        } catch (error) {
          audio = false;  // no sound on this machine: the program runs silent
          return;
        }
        suspendWhenSilent();  // it starts running: until a tone comes
      }
    }

    function beep(frequency, ticks) {
      if (!audio || !(ticks > 0)) {
        return;
      }
      var seconds = Math.min(ticks / TICKS_PER_SECOND, LONGEST_TONE);
      var begin = Math.max(audio.currentTime, free);
      if (begin - audio.currentTime > MOST_QUEUED_SOUND) {
        return;  // a held key must not leave the sound trailing behind it
      }
      free = begin + seconds;
      if (audio.state === 'suspended') {
        audio.resume().catch(function () {});
      }
      suspendWhenSilent();
      // A frequency the output cannot carry is silence of the same length, as on the window.
      if (!(frequency > 0) || frequency >= audio.sampleRate / 2) {
        return;
      }
      var tone = audio.createOscillator();
      tone.type = 'square';
      tone.frequency.value = frequency;
      var volume = audio.createGain();
      volume.gain.value = VOLUME;
      tone.connect(volume);
      volume.connect(audio.destination);
      tone.start(begin);
      tone.stop(begin + seconds);
    }

    return { start: start, beep: beep };
  }

  return { create: create };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskTones;
}
