// A touch screen without a keyboard: a bar of the editor's keys under the canvas (and one
// for fullscreen, which keeps the bar), and a field the device's own keyboard types into,
// its text turned into the editor's characters and Backspace as it changes (an input
// method may rewrite a whole word).
'use strict';

var crewdeskTouch = (function () {
  var EVENT_CHARACTER = 1 << 24;
  var EVENT_EXTENDED = 2 << 24;
  var BACKSPACE = EVENT_CHARACTER | 8;
  var ENTER = EVENT_CHARACTER | 13;

  function character(text) { return EVENT_CHARACTER | text.codePointAt(0); }

  // The bar's keys: what each shows, its name for a screen reader (which holds the text
  // shown, as speech control expects), and its event.
  var KEYS = [
    ['←', 'Left', EVENT_EXTENDED | 75], ['↑', 'Up', EVENT_EXTENDED | 72],
    ['↓', 'Down', EVENT_EXTENDED | 80], ['→', 'Right', EVENT_EXTENDED | 77],
    ['Tab', 'Tab', EVENT_CHARACTER | 9], ['+', 'Plus', character('+')],
    ['-', 'Minus', character('-')], ['P', 'P', character('P')], ['M', 'M', character('M')],
    ['F10', 'F10, save', EVENT_EXTENDED | 68], ['F1', 'F1, manual', EVENT_EXTENDED | 59],
    ['F2', 'F2, history', EVENT_EXTENDED | 60], ['Esc', 'Esc, Escape', EVENT_CHARACTER | 27], ['Y', 'Y, yes', character('Y')],
    ['N', 'N, no', character('N')],
  ];

  // The events that take the editor's copy of a field from `before` to `after`: Backspace
  // over what no longer matches, then the new characters.
  function edits(before, after) {
    var was = Array.from(before);
    var now = Array.from(after);
    var same = 0;
    while (same < was.length && same < now.length && was[same] === now[same]) {
      same++;
    }
    var events = [];
    for (var i = same; i < was.length; i++) {
      events.push(BACKSPACE);
    }
    for (var j = same; j < now.length; j++) {
      events.push(character(now[j]));
    }
    return events;
  }

  // Whether the device has a touch screen.
  function isTouchDevice() {
    return (navigator.maxTouchPoints || 0) > 0 ||
        (typeof window.matchMedia === 'function' && window.matchMedia('(any-pointer: coarse)').matches);
  }

  // bar: the element the keys go into (shown on a touch device); send(events): to the
  // program; toggleFullscreen(): the editor and this bar to fullscreen and back, for a
  // touch screen has no Alt+Enter.
  function create(bar, send, toggleFullscreen) {
    if (!isTouchDevice()) {
      return;
    }
    KEYS.forEach(function (entry) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = entry[0];
      button.setAttribute('aria-label', entry[1]);
      // A tap on a key leaves the focus where it is, the device's keyboard up.
      button.addEventListener('pointerdown', function (event) { event.preventDefault(); });
      button.addEventListener('click', function () { send([entry[2]]); });
      bar.appendChild(button);
    });
    if (typeof bar.requestFullscreen === 'function') {
      var full = document.createElement('button');
      full.type = 'button';
      full.id = 'fullscreen-key';
      full.textContent = 'Full';
      full.setAttribute('aria-label', 'Full screen, on and off');
      full.addEventListener('pointerdown', function (event) { event.preventDefault(); });
      full.addEventListener('click', toggleFullscreen);
      bar.appendChild(full);
    }

    var field = document.createElement('input');
    field.type = 'text';
    field.id = 'type-field';
    field.placeholder = 'Type here';
    field.setAttribute('aria-label', 'Type into the editor with the device\'s keyboard');
    field.autocomplete = 'off';
    field.autocapitalize = 'characters';
    field.spellcheck = false;
    var sent = '';  // what the editor has of the field's text

    function clear() {
      field.value = '';
      sent = '';
    }

    field.addEventListener('input', function () {
      var events = edits(sent, field.value);
      sent = field.value;
      if (events.length > 0) {
        send(events);
      }
    });
    field.addEventListener('keydown', function (event) {
      if (event.isComposing) {
        return;
      }
      if (event.key === 'Enter') {
        event.preventDefault();
        clear();
        send([ENTER]);
      } else if (event.key === 'Backspace' && field.value === '') {
        event.preventDefault();  // nothing left here: the editor's own text
        send([BACKSPACE]);
      }
    });
    field.addEventListener('blur', clear);
    bar.appendChild(field);
    bar.hidden = false;
    document.documentElement.classList.add('touch');  // the page's layout for it
  }

  return { create: create, edits: edits, KEYS: KEYS };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskTouch;
}
