// The events for the program, in order: the keys of each keydown (keys.js says which),
// the cells tapped or clicked on the canvas, the keys of the touch bar and the open
// requests of dropped files. The keyboard is the editor's while it has the focus (or no
// control has it); Ctrl+F6 moves the focus to the page's controls, which then take their
// own keys (Enter and Space act on them), and back. The program takes the events one at a
// time and, when none is left, waits, the page given back to the browser, until the next
// comes or it is woken to look at the page's size again.
'use strict';

var crewdeskInput = (function () {
  var EVENT_CHARACTER = 1 << 24;
  var EVENT_OPEN = 3 << 24;
  var EVENT_POINTER = 4 << 24;  // the row above the column, a byte each

  function isFocusKey(event) {
    return event.ctrlKey && !event.altKey && !event.metaKey && event.code === 'F6';
  }

  // options: translate (crewdeskKeys.translate), pressed(): on each keydown,
  // toggleFullscreen(); editorFocused(): whether the keyboard is
  // the editor's, toEditor() and toControls(): the focus moved there.
  function create(options) {
    var events = [];
    var drops = [];        // the names of the open requests, in order
    var wakeProgram = null;

    function wake() {
      if (wakeProgram !== null) {
        var resume = wakeProgram;
        wakeProgram = null;
        resume();
      }
    }

    function push(event) {
      events.push(event);
      wake();
    }

    function keyDown(event) {
      if (isFocusKey(event)) {
        event.preventDefault();
        if (!event.repeat) {
          (options.editorFocused() ? options.toControls : options.toEditor)();
        }
        return;
      }
      if (!options.editorFocused()) {
        // A control's own keys; a link, which acts on Enter alone, acts on Space too.
        var target = event.target;
        if (event.key === ' ' && target && target.tagName === 'A' && !event.repeat) {
          event.preventDefault();
          target.click();
        }
        return;
      }
      var meaning = options.translate(event);
      if (meaning.prevent) {
        event.preventDefault();
      }
      options.pressed();
      if (meaning.fullscreen) {
        options.toggleFullscreen();
      }
      meaning.events.forEach(push);
    }

    // The menu bar of some systems opens on F10's release, and Alt's.
    function keyUp(event) {
      if (!options.editorFocused()) {
        return;
      }
      if (options.translateRelease(event) || event.key === 'Alt') {
        event.preventDefault();
      }
    }

    // The characters an input method gave, each one a key of the window's.
    function typed(text) {
      var list = [];
      Array.from(text).forEach(function (point) {
        var code = point.codePointAt(0);
        if (code >= 32 && code !== 127) {
          list.push(EVENT_CHARACTER | code);
        }
      });
      if (list.length > 0) {
        options.pressed();
        list.forEach(push);
      }
    }

    // The element made editable, so that the browser's input method composes dead keys
    // with their letters there, as it does in a text field: what it would insert is taken
    // as typed into the editor, and the element's content never changes (the keys the
    // editor takes are kept from it at their keydown already). An input method commits its
    // text either at the composition's end or as an insertion right after it; one commit
    // seen twice is typed once.
    function composeOn(element) {
      var committed = null;  // the text of the composition ended last, until the next key
      var composing = false;
      // A caret in the editor blinks, and Firefox wakes for it for ever, transparent or
      // not; an input method needs none to compose, so none is left there.
      var owner = element.ownerDocument;
      function dropCaret() {
        var selection = owner && owner.getSelection ? owner.getSelection() : null;
        if (!composing && selection && selection.rangeCount > 0 &&
            element.contains(selection.anchorNode)) {
          selection.removeAllRanges();
        }
      }
      if (owner) {
        owner.addEventListener('selectionchange', dropCaret);
      }
      element.addEventListener('focus', function () { setTimeout(dropCaret, 0); });
      element.addEventListener('compositionstart', function () { composing = true; });
      element.contentEditable = 'true';
      element.inputMode = 'none';  // no soft keyboard over the editor: the touch bar has one
      element.spellcheck = false;
      element.setAttribute('autocapitalize', 'off');
      element.setAttribute('autocorrect', 'off');
      element.addEventListener('keydown', function (event) {
        if (!event.isComposing && event.keyCode !== 229) {
          committed = null;
        }
      });
      element.addEventListener('compositionend', function (event) {
        composing = false;
        setTimeout(dropCaret, 0);  // after the insertion that may follow at once
        committed = event.data || null;
        if (committed !== null) {
          typed(committed);
        }
      });
      element.addEventListener('beforeinput', function (event) {
        if (event.cancelable) {
          event.preventDefault();
        }
        if (event.inputType !== 'insertText' || event.isComposing || !event.data) {
          return;
        }
        if (event.data === committed) {
          committed = null;
          return;
        }
        typed(event.data);
      });
      // What a composition showed while it went on (the mark alone) is taken out after it.
      element.addEventListener('input', function (event) {
        if (!event.isComposing && element.firstChild) {
          element.textContent = '';
        }
      });
    }

    return {
      keyDown: keyDown,
      composeOn: composeOn,
      keyUp: keyUp,
      // A tap or click on the cell at row, column of the text grid.
      pointed: function (row, column) {
        options.pressed();
        push(EVENT_POINTER | row << 8 | column);
      },
      // Events from elsewhere than the keyboard (the touch bar, the device's keyboard).
      send: function (list) {
        options.pressed();
        list.forEach(push);
      },
      dropped: function (name) {
        drops.push(name);
        push(EVENT_OPEN);
      },
      wake: wake,
      nextEvent: function () { return events.length > 0 ? events.shift() : -1; },
      takeDrop: function () { return drops.length > 0 ? drops.shift() : null; },
      waitEvent: function () {
        return new Promise(function (resume) {
          if (events.length > 0) {
            resume();
          } else {
            wakeProgram = resume;
          }
        });
      },
      // The program waits for an event and none is on the way.
      idle: function () { return wakeProgram !== null && events.length === 0; },
    };
  }

  return { create: create, EVENT_OPEN: EVENT_OPEN, EVENT_POINTER: EVENT_POINTER };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskInput;
}
