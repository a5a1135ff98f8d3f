// What one keydown means to the editor: the keys it types (as the window types them), and
// whether the browser's own action for it (help, menu, find, focus change, back) must not
// fire. Extended keys go by physical key (KeyboardEvent.code), as PC scan codes name keys;
// characters by what the layout typed (KeyboardEvent.key), so any layout and dead keys
// are the system's business. Shortcuts with Ctrl or the Meta key stay the browser's.
'use strict';

var crewdeskKeys = (function () {
  var EVENT_CHARACTER = 1 << 24;
  var EVENT_EXTENDED = 2 << 24;

  // By physical key.
  var scanOfCode = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    F11: 87, F12: 88,
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77,
    Home: 71, PageUp: 73, End: 79, PageDown: 81, Insert: 82, Delete: 83,
  };
  // The keypad's digits with Num Lock off report the cursor key they stand for.
  var scanOfKeypadKey = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77,
    Home: 71, PageUp: 73, End: 79, PageDown: 81, Insert: 82, Delete: 83,
  };
  var controlOfKey = { Backspace: 8, Tab: 9, Escape: 27 };

  function character(code) { return EVENT_CHARACTER | code; }
  function extended(scan) { return EVENT_EXTENDED | scan; }

  function translate(event) {
    var result = { events: [], prevent: false, fullscreen: false };
    if (event.isComposing) {
      return result;  // an input method is composing: its result comes as characters
    }
    var key = event.key || '';
    var code = event.code || '';
    var altGraph = typeof event.getModifierState === 'function' &&
        event.getModifierState('AltGraph');
    if (event.metaKey || (event.ctrlKey && !altGraph)) {
      return result;
    }
    if (key === 'Enter') {
      result.prevent = true;
      if (event.altKey && !altGraph) {
        result.fullscreen = !event.repeat;  // held, it must not flip back and forth
      } else {
        result.events.push(character(13));
      }
      return result;
    }
    if (Object.prototype.hasOwnProperty.call(controlOfKey, key)) {
      result.prevent = true;
      result.events.push(character(controlOfKey[key]));
      return result;
    }
    if (code === 'NumpadAdd' || code === 'NumpadSubtract') {
      result.prevent = true;
      result.events.push(character(code === 'NumpadAdd' ? 43 : 45));
      return result;
    }
    if (Object.prototype.hasOwnProperty.call(scanOfCode, code)) {
      result.prevent = true;
      result.events.push(extended(scanOfCode[code]));
      return result;
    }
    if (code.indexOf('Numpad') === 0 && Object.prototype.hasOwnProperty.call(scanOfKeypadKey, key)) {
      result.prevent = true;
      result.events.push(extended(scanOfKeypadKey[key]));
      return result;
    }
    if (event.altKey && !altGraph) {
      return result;  // Alt with a letter is the system's menu key
    }
    var points = Array.from(key);
    if (points.length === 1) {
      var point = points[0].codePointAt(0);
      if (point >= 32 && point !== 127) {
        // Typed into the editor: not a quick find, not a page scroll.
        result.prevent = true;
        result.events.push(character(point));
      }
    }
    return result;
  }

  return { translate: translate, EVENT_CHARACTER: EVENT_CHARACTER, EVENT_EXTENDED: EVENT_EXTENDED };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskKeys;
}
