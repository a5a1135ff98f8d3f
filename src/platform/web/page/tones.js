// The program's tones as square waves of Web Audio, one after another as the window plays
// them. Browsers let a page make sound only once the user has done something on it: the
// first key starts the tone generator, and tones before it are not heard.
'use strict';

var crewdeskTones = (function () {
  var TICKS_PER_SECOND = 18.2;
  var LONGEST_TONE = 10;        // seconds, as the window caps them
  var MOST_QUEUED_SOUND = 0.5;  // seconds; beyond, new tones are skipped
  var VOLUME = 0.1;             // a square wave is loud

  // AudioContext: the browser's constructor, or none where there is no Web Audio.
  function create(AudioContext) {
    var audio = null;  // false once there is no sound to be had
    var free = 0;      // when the tones queued so far end, in the audio's time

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
      }
      if (audio && audio.state === 'suspended') {
        audio.resume().catch(function () {});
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
