// The page's key translation against the window's: for each keydown, the character or
// scan code the program gets and whether the browser's own action is kept from firing.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const keys = require('../../src/platform/web/page/keys.js');

const character = (code) => keys.EVENT_CHARACTER | code;
const extended = (scan) => keys.EVENT_EXTENDED | scan;

function press(key, code, modifiers = {}) {
  return {
    key, code, altKey: false, ctrlKey: false, metaKey: false, shiftKey: false, repeat: false,
    isComposing: false, ...modifiers,
    getModifierState: (name) => name === 'AltGraph' && Boolean(modifiers.altGraph),
  };
}

test('each key as the window types it, and the browser kept out of it', () => {
  const cases = [
    ['a letter', press('a', 'KeyA'), [character(97)], true],
    ['a capital', press('A', 'KeyA', { shiftKey: true }), [character(65)], true],
    ['the space bar (no page scroll)', press(' ', 'Space'), [character(32)], true],
    ['+ on the main keys', press('+', 'Equal', { shiftKey: true }), [character(43)], true],
    ['a character of another layout', press('é', 'Digit2'), [character(0xe9)], true],
    ['a character of an AltGr layer', press('@', 'KeyQ', { ctrlKey: true, altKey: true, altGraph: true }),
     [character(64)], true],
    ['a character outside the code page (the program drops it)', press('€', 'KeyE'),
     [character(0x20ac)], true],
    ['Enter', press('Enter', 'Enter'), [character(13)], true],
    ['keypad Enter', press('Enter', 'NumpadEnter'), [character(13)], true],
    ['Backspace (no history back)', press('Backspace', 'Backspace'), [character(8)], true],
    ['Tab (no focus change)', press('Tab', 'Tab'), [character(9)], true],
    ['Shift+Tab', press('Tab', 'Tab', { shiftKey: true }), [character(9)], true],
    ['Escape', press('Escape', 'Escape'), [character(27)], true],
    ['keypad +', press('+', 'NumpadAdd'), [character(43)], true],
    ['keypad -', press('-', 'NumpadSubtract'), [character(45)], true],
    ['F1 (no help)', press('F1', 'F1'), [extended(59)], true],
    ['F5 (no reload)', press('F5', 'F5'), [extended(63)], true],
    ['F10 (no menu)', press('F10', 'F10'), [extended(68)], true],
    ['F11', press('F11', 'F11'), [extended(87)], true],
    ['F12', press('F12', 'F12'), [extended(88)], true],
    ['F3 by its place, whatever it is labelled', press('Unidentified', 'F3'), [extended(61)], true],
    ['up', press('ArrowUp', 'ArrowUp'), [extended(72)], true],
    ['down', press('ArrowDown', 'ArrowDown'), [extended(80)], true],
    ['left', press('ArrowLeft', 'ArrowLeft'), [extended(75)], true],
    ['right', press('ArrowRight', 'ArrowRight'), [extended(77)], true],
    ['Page Down', press('PageDown', 'PageDown'), [extended(81)], true],
    ['keypad 8 without Num Lock', press('ArrowUp', 'Numpad8'), [extended(72)], true],
    ['keypad 8 with Num Lock', press('8', 'Numpad8'), [character(56)], true],
    ['a dead key (its letter comes next)', press('Dead', 'BracketLeft'), [], false],
    ['Shift alone', press('Shift', 'ShiftLeft', { shiftKey: true }), [], false],
    ['Ctrl+R stays the browser\'s', press('r', 'KeyR', { ctrlKey: true }), [], false],
    ['Alt+F stays the system\'s', press('f', 'KeyF', { altKey: true }), [], false],
    ['an input method composing', press('a', 'KeyA', { isComposing: true }), [], false],
  ];
  for (const [what, event, events, prevented] of cases) {
    const meaning = keys.translate(event);
    assert.deepEqual(meaning.events, events, what);
    assert.equal(meaning.prevent, prevented, what);
    assert.equal(meaning.fullscreen, false, what);
  }
});

test('Alt+Enter switches fullscreen once, however long it is held, and types nothing', () => {
  const first = keys.translate(press('Enter', 'Enter', { altKey: true }));
  const held = keys.translate(press('Enter', 'Enter', { altKey: true, repeat: true }));
  assert.deepEqual([first.events, first.prevent, first.fullscreen], [[], true, true]);
  assert.deepEqual([held.events, held.prevent, held.fullscreen], [[], true, false]);
});
