// The program's tones as square waves of Web Audio, one after another as the window plays
// them. Browsers let a page make sound only once the user has done something on it: tones
// before the first key are not heard. An open audio context keeps the machine awake, sound
// or not (Firefox's audio graph runs on even while its context is suspended): each burst
// of tones gets a context of its own, closed once its last tone has ended.
'use strict';

var crewdeskTones = (function () {
  var TICKS_PER_SECOND = 18.2;
  var LONGEST_TONE = 10;        // seconds, as the window caps them
  var MOST_QUEUED_SOUND = 0.5;  // seconds; beyond, new tones are skipped
  var VOLUME = 0.1;             // a square wave is loud
  var CLOSE_AFTER = 0.1;        // seconds of silence after the last tone

  // AudioContext: the browser's constructor, or none where there is no Web Audio; timers:
  // setTimeout and clearTimeout (the window's by default).
  function create(AudioContext, timers) {
    timers = timers || {
      setTimeout: function (run, ms) { return setTimeout(run, ms); },
      clearTimeout: function (id) { clearTimeout(id); },
    };
    var allowed = false;  // a key was pressed: the browser lets the page sound
    var working = Boolean(AudioContext);  // false once there is no sound to be had
    var audio = null;     // the context of the tones playing, if any
    var free = 0;         // when the tones queued so far end, in its time
    var timer = null;     // until it is closed

    // A context whose clock has not started yet (the output still opening) plays its tones
    // late: it stays until they have played, by its own clock.
    function closeWhenSilent() {
      if (timer !== null) {
        timers.clearTimeout(timer);
      }
      var left = Math.max(0, free - audio.currentTime) + CLOSE_AFTER;
      timer = timers.setTimeout(function () {
        timer = null;
        if (audio.state === 'running' && audio.currentTime < free) {
          closeWhenSilent();
          return;
        }
        // Never started (a browser holding the sound back) or done: a fresh one next time.
        audio.close().catch(function () {});
        audio = null;
      }, left * 1000);
    }

    function opened() {
      if (audio === null && working) {
        try {
          audio = new AudioContext();
          free = 0;
        } catch (error) {
          working = false;  // no sound on this machine: the program runs silent
        }
      }
      return audio;
    }

    function beep(frequency, ticks) {
      if (!allowed || !(ticks > 0) || opened() === null) {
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
      closeWhenSilent();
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

    return {
      // On each key (the first lets the page sound).
      start: function () { allowed = true; },
      beep: beep,
    };
  }

  return { create: create };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskTones;
}
