// The events for the program, in order: the keys of each keydown (keys.js says which),
// the cells tapped or clicked on the canvas, the keys of the touch bar and the open
// requests of dropped files. The keyboard is the editor's while it has the focus (or no
// control has it); Ctrl+F6 moves the focus to the page's controls, which then take their
// own keys (Enter and Space act on them), and back. The program takes the events one at a
// time and, when none is left, waits, the page given back to the browser, until the next
// comes or it is woken to look at the page's size again. In the game's folder the keys that may save (the
// program says which) wait until the program's copy of the folder is as the folder is now,
// so that it sees a campaign another program changed or removed, as on the desktop; every
// later event waits behind them, in order.
'use strict';

var crewdeskInput = (function () {
  var EVENT_OPEN = 3 << 24;
  var EVENT_POINTER = 4 << 24;  // the row above the column, a byte each

  function isFocusKey(event) {
    return event.ctrlKey && !event.altKey && !event.metaKey && event.code === 'F6';
  }

  // options: translate (crewdeskKeys.translate), maySave(event): whether the program may
  // save on it, folderOpen(): whether the files are the game's folder's, refreshFolder():
  // a promise of the folder read again, pressed(): on each keydown, toggleFullscreen(),
  // report(text): a failure to tell the player; editorFocused(): whether the keyboard is
  // the editor's, toEditor() and toControls(): the focus moved there.
  function create(options) {
    var events = [];
    var drops = [];        // the names of the open requests, in order
    var wakeProgram = null;
    var busy = 0;          // events waiting behind a read of the game's folder
    var chain = Promise.resolve();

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

    function deliver(event, refreshFirst) {
      if (busy === 0 && !(refreshFirst && options.folderOpen())) {
        push(event);
        return;
      }
      busy++;
      chain = chain
        .then(function () {
          return refreshFirst && options.folderOpen() ? options.refreshFolder() : null;
        })
        .catch(function (error) { options.report('Cannot read the folder: ' + error.message); })
        .then(function () {
          busy--;
          push(event);
        });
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
      meaning.events.forEach(function (e) { deliver(e, options.maySave(e)); });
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

    return {
      keyDown: keyDown,
      keyUp: keyUp,
      // A tap or click on the cell at row, column of the text grid.
      pointed: function (row, column) {
        options.pressed();
        deliver(EVENT_POINTER | row << 8 | column, false);
      },
      // Events from elsewhere than the keyboard (the touch bar, the device's keyboard).
      send: function (list) {
        options.pressed();
        list.forEach(function (e) { deliver(e, options.maySave(e)); });
      },
      dropped: function (name) {
        drops.push(name);
        deliver(EVENT_OPEN, false);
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
      idle: function () { return wakeProgram !== null && events.length === 0 && busy === 0; },
    };
  }

  return { create: create, EVENT_OPEN: EVENT_OPEN, EVENT_POINTER: EVENT_POINTER };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskInput;
}
