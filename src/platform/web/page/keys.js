// What one keydown means to the editor: the keys it types (as the window types them), and
// whether the browser's own action for it (help, menu, find, focus change, back) must not
// fire. Extended keys go by physical key (KeyboardEvent.code), as PC scan codes name keys;
// characters by what the layout typed (KeyboardEvent.key), so any layout is the system's
// business. Shortcuts with Ctrl or the Meta key stay the browser's.
//
// A browser composes a dead key with the next letter only in an editable element; on the
// canvas it reports "Dead" and then the bare letter. Where the browser has the Keyboard
// API's layout map (Chromium), the composer does what the window's input method does
// instead: the mark kept, then the letter with the mark if such a character exists, the
// mark alone after a space or the dead key again, and nothing when the two do not
// compose. Which mark the dead key is, the event does not say: it is the character the
// layout map gives that key, which is the unshifted one; with Shift, the mark the layouts
// that have that dead key put above it. Without a layout map (Firefox, Safari) the canvas
// is made editable and the browser's input method composes (input.js, composeOn); its keys
// while it does come as "Process" or with keyCode 229 and type nothing here.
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

  // The spacing marks of dead keys, with the combining mark each puts on a letter.
  var combiningOfMark = {
    '`': 0x300, '´': 0x301, "'": 0x301, '^': 0x302, '~': 0x303, '¯': 0x304, '˘': 0x306,
    '˙': 0x307, '¨': 0x308, '"': 0x308, '°': 0x30a, '˚': 0x30a, '˝': 0x30b, 'ˇ': 0x30c,
    '¸': 0x327, '˛': 0x328,
  };
  var spacingOfCombining = {
    0x300: '`', 0x301: '´', 0x302: '^', 0x303: '~', 0x304: '¯', 0x306: '˘', 0x307: '˙',
    0x308: '¨', 0x30a: '°', 0x30b: '˝', 0x30c: 'ˇ', 0x327: '¸', 0x328: '˛',
  };

  // With Shift, by the key and its unshifted mark: French and Belgian ^ (¨), Swiss ^ (`),
  // German and Nordic ´ (`), Nordic ¨ (^), Spanish ` (^) and ´ (¨), Portuguese ´ (`) and
  // ~ (^), US international ' (") and ` (~).
  var shiftedMark = {
    'BracketLeft ^': '¨', 'Equal ^': '`', 'Equal ´': '`', 'BracketRight ¨': '^',
    'BracketLeft `': '^', 'Quote ´': '¨', 'BracketRight ´': '`', 'Backslash ~': '^',
    "Quote '": '"', 'Backquote `': '~',
  };

  // The spacing mark of a dead key's character, or null: a spacing mark as it is, a
  // combining one as its spacing form.
  function markOf(text) {
    if (typeof text !== 'string' || Array.from(text).length !== 1) {
      return null;
    }
    if (Object.prototype.hasOwnProperty.call(combiningOfMark, text)) {
      return text;
    }
    var spacing = spacingOfCombining[text.codePointAt(0)];
    return spacing === undefined ? null : spacing;
  }

  // The one character a letter and a mark make, or null when none exists.
  function compose(letter, mark) {
    var composed = (letter + String.fromCodePoint(combiningOfMark[mark])).normalize('NFC');
    return Array.from(composed).length === 1 ? composed : null;
  }

  function character(code) { return EVENT_CHARACTER | code; }
  function extended(scan) { return EVENT_EXTENDED | scan; }

  function translate(event) {
    var result = { events: [], prevent: false, fullscreen: false };
    if (event.isComposing || event.keyCode === 229) {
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

  // translate with dead keys composed. layoutCharacter(code): the character the keyboard
  // layout gives a physical key (KeyboardEvent.code), or null where it is not known.
  function createComposer(layoutCharacter) {
    var pending = null;  // the mark of the dead key pressed last, waiting for its letter

    function composing(event) {
      if (event.isComposing || event.keyCode === 229) {
        return translate(event);
      }
      if (event.key === 'Dead') {
        var mark = markOf(layoutCharacter(event.code || ''));
        var altGraph = typeof event.getModifierState === 'function' &&
            event.getModifierState('AltGraph');
        if (mark !== null && altGraph) {
          mark = null;  // the layout map does not say
        } else if (mark !== null && event.shiftKey) {
          var shifted = shiftedMark[event.code + ' ' + mark];
          mark = shifted === undefined ? null : shifted;
        }
        var result = { events: [], prevent: false, fullscreen: false };
        if (mark !== null && pending === mark) {
          pending = null;  // twice: the mark itself
          result.events.push(character(mark.codePointAt(0)));
          result.prevent = true;
        } else {
          pending = mark;
        }
        return result;
      }
      var meaning = translate(event);
      if (pending === null || meaning.events.length === 0 && !meaning.prevent) {
        return meaning;  // nothing, or a modifier alone: the mark still waits
      }
      var waiting = pending;
      pending = null;
      var points = Array.from(event.key || '');
      var typed = meaning.events.length === 1 && points.length === 1 &&
          meaning.events[0] === character(points[0].codePointAt(0));
      if (!typed) {
        return meaning;  // Enter, Escape, an arrow: the mark is dropped, the key acts
      }
      if (Array.from(event.key.normalize('NFD')).length > 1) {
        return meaning;  // a browser that composed it already
      }
      var made = event.key === ' ' ? waiting : compose(event.key, waiting);
      meaning.events = made === null ? [] : [character(made.codePointAt(0))];
      return meaning;
    }

    return { translate: composing };
  }

  return {
    translate: translate, createComposer: createComposer, markOf: markOf,
    EVENT_CHARACTER: EVENT_CHARACTER, EVENT_EXTENDED: EVENT_EXTENDED,
  };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskKeys;
}
