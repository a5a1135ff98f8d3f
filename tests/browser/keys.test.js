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
    ['a key an input method takes (keyCode 229)', press('Unidentified', 'KeyE', { keyCode: 229 }),
     [], false],
    ['a letter an input method takes', press('e', 'KeyE', { keyCode: 229 }), [], false],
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

// Dead keys as the window's input method composes them, on a layout whose dead keys give
// ^ (BracketLeft, as on AZERTY), ´ as a combining mark (Equal) and ¨ (Quote).
test('dead keys compose with the next letter as in the window', () => {
  const layout = { BracketLeft: '^', Equal: '\u0301', Quote: '¨', KeyE: 'e' };
  const dead = (code) => press('Dead', code);
  const shifted = (code) => press('Dead', code, { shiftKey: true });
  const letter = (key, code = `Key${key.toUpperCase()}`) => press(key, code);
  const cases = [
    // [what, the keydowns, what the program gets]
    ['^ e', [dead('BracketLeft'), letter('e')], [character(0xea)]],
    ['^ E', [dead('BracketLeft'), press('E', 'KeyE', { shiftKey: true })], [character(0xca)]],
    ['´ e, the layout naming a combining mark', [dead('Equal'), letter('e')], [character(0xe9)]],
    ['¨ u', [dead('Quote'), letter('u')], [character(0xfc)]],
    ['¨ y', [dead('Quote'), letter('y')], [character(0xff)]],
    ['^ z: no cp437 character, the program drops it', [dead('BracketLeft'), letter('z')],
     [character(0x1e91)]],
    ['^ q: no such character, nothing typed', [dead('BracketLeft'), letter('q')], []],
    ['^ 1: nothing either', [dead('BracketLeft'), press('1', 'Digit1')], []],
    ['^ space: the mark', [dead('BracketLeft'), press(' ', 'Space')], [character(0x5e)]],
    ['^ ^: the mark', [dead('BracketLeft'), dead('BracketLeft')], [character(0x5e)]],
    ['^ then ¨ then u: the last mark', [dead('BracketLeft'), dead('Quote'), letter('u')],
     [character(0xfc)]],
    ['Shift between them', [dead('BracketLeft'), press('Shift', 'ShiftLeft', { shiftKey: true }),
                             press('A', 'KeyA', { shiftKey: true })], [character(0xc2)]],
    ['^ Enter: the mark dropped, Enter acts', [dead('BracketLeft'), press('Enter', 'Enter')],
     [character(13)]],
    ['^ Backspace', [dead('BracketLeft'), press('Backspace', 'Backspace')], [character(8)]],
    ['^ F1', [dead('BracketLeft'), press('F1', 'F1')], [extended(59)]],
    ['^ then a letter the browser composed already', [dead('BracketLeft'), letter('ê', 'KeyE')],
     [character(0xea)]],
    ['a dead key the layout does not name: the bare letter', [dead('Backslash'), letter('e')],
     [character(0x65)]],
    ['a letter after the composed one is bare', [dead('BracketLeft'), letter('e'), letter('e')],
     [character(0xea), character(0x65)]],
    ['Shift with the ^ key: ¨, as on AZERTY', [shifted('BracketLeft'), letter('u')], [character(0xfc)]],
    ['Shift with the ´ key: `, as on QWERTZ', [shifted('Equal'), letter('a')], [character(0xe0)]],
    ['Shift with a dead key the table does not know: the bare letter', [shifted('Quote'), letter('a')],
     [character(0x61)]],
    ['AltGr with a dead key: the bare letter', [press('Dead', 'BracketLeft', { altGraph: true }), letter('e')],
     [character(0x65)]],
  ];
  for (const [what, presses, expected] of cases) {
    const composer = keys.createComposer((code) => layout[code] || null);
    const got = presses.flatMap((event) => composer.translate(event).events);
    assert.deepEqual(got.map((e) => (e & 0xffffff).toString(16)),
                     expected.map((e) => (e & 0xffffff).toString(16)), what);
    assert.deepEqual(got, expected, what);
  }
});

test('a dead key\'s own press types nothing and leaves the browser alone', () => {
  const composer = keys.createComposer(() => '^');
  const meaning = composer.translate(press('Dead', 'BracketLeft'));
  assert.deepEqual([meaning.events, meaning.prevent], [[], false]);
  assert.deepEqual(['^', '\u0302', '~', 'a', '^^', null].map(keys.markOf),
                   ['^', '^', '~', null, null, null]);
});
