// The page's events for the program (page/input.js): in order, straight through (in the
// game's folder too, which the program reads itself). The keyboard the editor's only while
// no control has the focus, Ctrl+F6 moving it between the two; taps and the touch bar's
// keys as events.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const input = require('../../src/platform/web/page/input.js');
const keys = require('../../src/platform/web/page/keys.js');

const F10 = keys.EVENT_EXTENDED | 68;
const letter = (c) => keys.EVENT_CHARACTER | c.codePointAt(0);

function press(key, code, modifiers = {}) {
  const event = {
    key, code, altKey: false, ctrlKey: false, metaKey: false, repeat: false, isComposing: false,
    getModifierState: () => false, prevented: false, ...modifiers,
  };
  event.preventDefault = () => { event.prevented = true; };
  return event;
}

function events() {
  const seen = { pressed: 0, fullscreen: 0, focus: 'editor', moves: [] };
  const queue = input.create({
    translate: keys.translate,
    translateRelease: (event) => keys.translate(event).prevent,
    editorFocused: () => seen.focus === 'editor',
    toControls: () => { seen.focus = 'controls'; seen.moves.push('controls'); },
    toEditor: () => { seen.focus = 'editor'; seen.moves.push('editor'); },
    pressed: () => seen.pressed++,
    toggleFullscreen: () => seen.fullscreen++,
  });
  const taken = () => {
    const got = [];
    for (let event = queue.nextEvent(); event !== -1; event = queue.nextEvent()) {
      got.push(event);
    }
    return got;
  };
  return { queue, seen, taken };
}

test('every event goes straight to the program, in order', async () => {
  const { queue, seen, taken } = events();
  let woken = queue.waitEvent().then(() => 'woken');
  assert.equal(queue.idle(), true, 'waiting, nothing on the way');
  const f10 = press('F10', 'F10');
  queue.keyDown(f10);
  assert.equal(await woken, 'woken');
  queue.keyDown(press('a', 'KeyA'));
  queue.dropped('DEMO.BSG');
  queue.keyDown(press('Enter', 'Enter', { altKey: true }));
  assert.deepEqual(taken(), [F10, letter('a'), input.EVENT_OPEN]);
  assert.equal(queue.takeDrop(), 'DEMO.BSG');
  assert.equal(queue.takeDrop(), null);
  assert.equal(f10.prevented, true);
  assert.deepEqual([seen.pressed, seen.fullscreen], [3, 1]);

  const f10Up = press('F10', 'F10');
  const altUp = press('Alt', 'AltLeft', { altKey: true });
  const shiftUp = press('Shift', 'ShiftLeft');
  [f10Up, altUp, shiftUp].forEach((event) => queue.keyUp(event));
  assert.deepEqual([f10Up.prevented, altUp.prevented, shiftUp.prevented], [true, true, false],
                   'the releases of F10 and Alt open no menu');

  woken = queue.waitEvent().then(() => 'woken');
  queue.wake();  // a new size: the program looks again, with no event
  assert.equal(await woken, 'woken');
  assert.deepEqual(taken(), []);
});

test('Ctrl+F6 moves the focus out and back; a control takes its own keys', () => {
  const { queue, seen, taken } = events();
  const out = press('F6', 'F6', { ctrlKey: true });
  queue.keyDown(out);
  assert.equal(out.prevented, true, 'the browser does not act on it');
  assert.deepEqual(seen.moves, ['controls']);
  queue.keyDown(press('F6', 'F6', { ctrlKey: true, repeat: true }));
  assert.deepEqual(seen.moves, ['controls'], 'held, it does not flip back and forth');

  let clicked = 0;
  const link = { tagName: 'A', click: () => clicked++ };
  const button = { tagName: 'BUTTON', click: () => assert.fail('the browser clicks a button') };
  const cases = [
    // [key, code, target, prevented: the page took the key from the browser]
    ['Enter', 'Enter', button, false],
    [' ', 'Space', button, false],
    ['Tab', 'Tab', button, false],
    ['Enter', 'Enter', link, false],
    [' ', 'Space', link, true],
    ['F10', 'F10', link, false],
    ['a', 'KeyA', link, false],
  ];
  for (const [key, code, target, prevented] of cases) {
    const event = press(key, code, { target });
    queue.keyDown(event);
    const release = press(key, code, { target });
    queue.keyUp(release);
    assert.equal(event.prevented, prevented, `${key} on ${target.tagName}`);
    assert.equal(release.prevented, false, `${key} released on ${target.tagName}`);
  }
  assert.equal(clicked, 1, 'Space on a link follows it');
  assert.deepEqual(taken(), [], 'nothing typed into the editor meanwhile');
  assert.equal(seen.pressed, 0);

  queue.keyDown(press('F6', 'F6', { ctrlKey: true }));
  assert.deepEqual(seen.moves, ['controls', 'editor']);
  queue.keyDown(press('F6', 'F6'));
  assert.deepEqual(taken(), [keys.EVENT_EXTENDED | 64], 'F6 alone is the editor\'s');
});

test('a tapped cell and the touch bar\'s keys reach the program in order', () => {
  const { queue, seen, taken } = events();
  queue.pointed(29, 79);
  queue.send([letter('+'), F10]);
  queue.pointed(4, 0);
  assert.deepEqual(taken(), [input.EVENT_POINTER | 29 << 8 | 79, letter('+'), F10,
                             input.EVENT_POINTER | 4 << 8]);
  assert.equal(input.EVENT_POINTER, 4 << 24);
  assert.equal(seen.pressed, 3, 'a tap lets the tones start too');
});

// An editable stand-in for the canvas: its listeners, and whether an insertion was kept
// from it.
function editable() {
  const listeners = {};
  const element = {
    firstChild: null, textContent: '', attributes: {},
    addEventListener: (type, listener) => { listeners[type] = listener; },
    setAttribute: (name, value) => { element.attributes[name] = value; },
  };
  Object.defineProperty(element, 'textContent', {
    get: () => (element.firstChild ? element.firstChild : ''),
    set: (text) => { element.firstChild = text === '' ? null : text; },
  });
  const fire = (type, fields = {}) => {
    const event = { cancelable: true, isComposing: false, prevented: false, ...fields };
    event.preventDefault = () => { event.prevented = true; };
    if (listeners[type]) {
      listeners[type](event);
    }
    return event;
  };
  return { element, listeners, fire };
}

// The events of input methods as browsers give them for a dead key and its letter (read
// from Firefox and WebKitGTK on X with the French layout), and what the editor gets.
test('an input method\'s composition on the editable canvas typed once', () => {
  const start = (fire, mark) => {
    fire('keydown', { key: 'Dead', keyCode: 0 });
    fire('compositionstart');
    fire('beforeinput', { inputType: 'insertCompositionText', data: mark, isComposing: true,
                          cancelable: false });
    fire('input', { isComposing: true });
  };
  const cases = [
    // [what, the events after the dead key, what the editor gets]
    ['Firefox: the composition ends empty, the letter inserted after it', (fire) => {
      fire('keydown', { key: 'e', keyCode: 69, isComposing: true });
      fire('compositionend', { data: '' });
      fire('input');
      fire('beforeinput', { inputType: 'insertText', data: 'ê' });
    }, ['ê']],
    ['WebKit: the letter at the composition\'s end', (fire) => {
      fire('keydown', { key: 'Unidentified', keyCode: 229 });
      fire('compositionend', { data: 'ê' });
    }, ['ê']],
    ['the end and an insertion of the same commit: once', (fire) => {
      fire('compositionend', { data: 'ê' });
      fire('beforeinput', { inputType: 'insertText', data: 'ê' });
    }, ['ê']],
    ['the same letter again after another key: twice', (fire) => {
      fire('compositionend', { data: 'ê' });
      fire('keydown', { key: 'e', keyCode: 69 });
      fire('beforeinput', { inputType: 'insertText', data: 'ê' });
    }, ['ê', 'ê']],
    ['a space: the mark', (fire) => {
      fire('compositionend', { data: '' });
      fire('beforeinput', { inputType: 'insertText', data: '^' });
    }, ['^']],
    ['a pair the input method commits whole', (fire) => {
      fire('compositionend', { data: '^q' });
    }, ['^', 'q']],
    ['a paste or a drop: nothing', (fire) => {
      fire('compositionend', { data: '' });
      fire('beforeinput', { inputType: 'insertFromPaste', data: 'DEMO' });
      fire('beforeinput', { inputType: 'insertFromDrop', data: 'DEMO' });
      fire('beforeinput', { inputType: 'insertText', data: '\n' });
    }, []],
  ];
  for (const [what, rest, expected] of cases) {
    const { queue, seen, taken } = events();
    const { element, fire } = editable();
    queue.composeOn(element);
    assert.equal(element.contentEditable, 'true', what);
    assert.equal(element.inputMode, 'none', `${what}: no soft keyboard over the editor`);
    start(fire, '^');
    element.firstChild = '^';  // the mark shown while the composition goes on
    assert.deepEqual(taken(), [], `${what}: nothing while composing`);
    const kept = [];
    const wrapped = (type, fields) => {
      const event = fire(type, fields);
      if (type === 'beforeinput') {
        kept.push(event.prevented);
      }
      return event;
    };
    rest(wrapped);
    fire('input');
    assert.deepEqual(taken(), expected.map(letter), what);
    assert.equal(seen.pressed > 0, expected.length > 0, `${what}: the tones may start`);
    assert.ok(kept.every((prevented) => prevented), `${what}: no insertion kept`);
    assert.equal(element.firstChild, null, `${what}: the canvas's content as before`);
  }
});
