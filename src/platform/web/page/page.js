// The page around the editor, its parts put together: the keys and the events for the
// program (input.js), the canvas (canvas.js), the tones (tones.js), the directory in memory
// that "Open save files" and drops fill (files.js), the game's folder where the browser
// lets a page work on one (folder.js), and the saves offered for download (downloads.js);
// here the title, leaving the page and the end. The program reaches all this through
// crewdeskPage (src/platform/web/web_platform.cpp).
'use strict';

var crewdeskPage = (function () {
  var DIRECTORY = '/crewdesk';
  var UNSAVED_MARK = ' *';

  var note = document.getElementById('note');
  var fileInput = document.getElementById('open-files');
  var fileButton = document.getElementById('open-files-button');
  var canvasElement = document.getElementById('page');
  var folderButton = document.getElementById('open-folder');
  var coreReady = false;  // the module's own functions may be called

  function say(text) {
    note.textContent = text;
  }

  // What changed on the editor's page, in the program's words ("Health, 95 %", "Save ? Y/N"),
  // for a screen reader: the polite live region beside the editor.
  var spoken = document.getElementById('spoken');
  function announce(text) {
    // The same words again are still news: a changed text makes the region speak.
    spoken.textContent = spoken.textContent === text ? text + '\u00a0' : text;
  }

  var tones = crewdeskTones.create(window.AudioContext || window.webkitAudioContext);
  var files = crewdeskFiles.create(function () { return FS; }, DIRECTORY, say);
  var folder;
  var canvas;
  // The character the layout gives each physical key, where the browser says (for the
  // dead keys' marks); read once, as layouts rarely change under a page.
  var layout = null;
  if (navigator.keyboard && typeof navigator.keyboard.getLayoutMap === 'function') {
    navigator.keyboard.getLayoutMap().then(function (map) { layout = map; }, function () {});
  }
  var composer = crewdeskKeys.createComposer(function (code) {
    return layout !== null && layout.has(code) ? layout.get(code) : null;
  });
  // The keyboard is the editor's while the canvas has the focus, or nothing has.
  function editorFocused() {
    var focused = document.activeElement;
    return focused === null || focused === canvasElement || focused === document.body ||
        focused === document.documentElement;
  }
  function toControls() {
    var first = Array.prototype.find.call(
      document.querySelectorAll('#bar button, #bar a[href], #keybar button, #keybar input'),
      function (control) { return !control.hidden && control.offsetParent !== null; });
    if (first) {
      first.focus();
    }
  }
  var input = crewdeskInput.create({
    translate: composer.translate,
    translateRelease: function (event) { return crewdeskKeys.translate(event).prevent; },
    editorFocused: editorFocused,
    toControls: toControls,
    toEditor: function () { canvas.focus(); },
    // The program says which keys may save; until it is there, any may.
    maySave: function (event) {
      return !coreReady || Module['_crewdesk_event_may_save'](event) !== 0;
    },
    folderOpen: function () { return folder.isOpen(); },
    refreshFolder: function () { return folder.refresh(); },
    pressed: tones.start,
    toggleFullscreen: function () { canvas.toggleFullscreen(); },
    report: say,
  });
  canvas = crewdeskCanvas.create({
    canvas: canvasElement,
    stage: document.getElementById('stage'),
    bars: [document.getElementById('bar'), document.getElementById('keybar')],
  }, function () { return HEAPU8; }, input.wake);
  crewdeskTouch.create(document.getElementById('keybar'), input.send);
  // A tap or a click on a line: the editor is told the cell, as a window tells it a click.
  canvasElement.addEventListener('click', function (event) {
    var cell = canvas.cellAt(event.clientX, event.clientY);
    if (cell !== null) {
      input.pointed(cell.row, cell.column);
    }
  });
  var downloads = crewdeskDownloads.create(document.getElementById('downloads'), files,
                                           canvas.focus);
  folder = crewdeskFolder.create(files, say, downloads.offer);
  // The campaigns the system opens with the installed page (install.js), taken as a drop.
  var install = crewdeskInstall.create({
    copyIn: function (list, open) { files.copyIn(list, open).catch(reportCopyFailure); },
    dropped: input.dropped,
  });

  // --- the saves, the title and leaving ---

  function fileSaved(campaign, backup) {
    var names = [campaign];
    if (backup !== '' && files.exists(backup)) {
      names.push(backup);
    }
    if (folder.isOpen()) {
      folder.save(names);
      return;
    }
    downloads.offer(names);
    say('Saved. Download ' + names.join(' and ') + ' and put them beside the game:');
  }

  function onBeforeUnload(event) {
    if (document.title.slice(-UNSAVED_MARK.length) === UNSAVED_MARK) {
      event.preventDefault();
      event.returnValue = '';  // the browser asks its own question
    }
  }

  // Escape has been answered, yes or no: nothing is left unsaved that the player did not
  // choose to leave, so the title loses its mark and leaving asks nothing.
  function ended() {
    if (document.title.slice(-UNSAVED_MARK.length) === UNSAVED_MARK) {
      document.title = document.title.slice(0, -UNSAVED_MARK.length);
    }
    say('The editor has ended. Reload the page to start again.');
    canvas.ended();
  }

  // --- start ---

  function reportCopyFailure(error) {
    say('Cannot read the files: ' + error.message);
  }

  // The program's directory, made before its main starts.
  Module['preRun'] = [].concat(Module['preRun'] || [], function () { FS.mkdir(DIRECTORY); });
  var initialized = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function () {
    coreReady = true;
    if (initialized) {
      initialized();
    }
    // Once the program is there to take files, and its start no longer shares the network.
    install.listen(window.launchQueue);
    crewdeskInstall.registerWorker(window.location, navigator.serviceWorker);
  };
  window.addEventListener('keydown', input.keyDown, true);
  window.addEventListener('keyup', input.keyUp, true);
  window.addEventListener('beforeunload', onBeforeUnload);
  window.addEventListener('dragover', function (event) {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  window.addEventListener('drop', function (event) {
    event.preventDefault();
    files.copyIn(event.dataTransfer.files, input.dropped).catch(reportCopyFailure);
  });
  fileButton.addEventListener('click', function () { fileInput.click(); });
  fileInput.addEventListener('change', function () {
    files.copyIn(fileInput.files).catch(reportCopyFailure).then(function () {
      fileInput.value = '';  // the same file again is a new choice
      canvas.focus();
    });
  });
  if (typeof window.showDirectoryPicker === 'function') {
    folderButton.hidden = false;
    folderButton.addEventListener('click', function () {
      folder.pick(window.showDirectoryPicker.bind(window)).then(canvas.focus);
    });
  }
  canvas.focus();

  return {
    nextEvent: function () {
      var event = input.nextEvent();
      if (event !== -1) {
        install.eventTaken(event === crewdeskInput.EVENT_OPEN);
      }
      return event;
    },
    waitEvent: input.waitEvent,
    // Whether the program waits for a key, none is on the way and every save is written
    // (the tests wait for it).
    idle: function () { return input.idle() && !folder.writing(); },
    takeDrop: input.takeDrop,
    scale: canvas.scale,
    show: canvas.show,
    beep: tones.beep,
    setTitle: function (title) { document.title = title; },
    announce: announce,
    fileSaved: fileSaved,
    ended: ended,
    failed: function (reason) { say('The editor cannot start: ' + reason); },
  };
})();
