// The page around the editor, its parts put together: the keys and the events for the
// program (input.js), the canvas (canvas.js), the tones (tones.js), the program's
// directories (directory.js): the page's own in the browser's storage, which "Open save
// files" and drops fill (files.js) and whose campaigns are listed (campaigns.js), and the
// game's folder where the browser lets a page work on one (folder.js); the saves offered for
// download (downloads.js); the program's history of each campaign's versions (history.js);
// here the title, leaving the page and the end. The program reaches all this through
// crewdeskPage (src/platform/web/web_platform.cpp).
'use strict';

var crewdeskPage = (function () {
  var UNSAVED_MARK = ' *';

  var note = document.getElementById('note');
  var fileInput = document.getElementById('open-files');
  var fileButton = document.getElementById('open-files-button');
  var canvasElement = document.getElementById('page');
  var folderButton = document.getElementById('open-folder');

  function say(text) {
    note.textContent = text;
  }

  // What changed on the editor's page, in the program's words ("Health, 95 %", "Save ? Y/N"),
  // for a screen reader: a polite log beside the editor, each announcement a line of its
  // own, so that none replaces one not yet heard when keys come faster than speech.
  var SPOKEN_KEPT = 20;
  var spoken = document.getElementById('spoken');
  function announce(text) {
    var line = document.createElement('div');
    line.textContent = text;
    spoken.appendChild(line);
    while (spoken.childNodes.length > SPOKEN_KEPT) {
      spoken.removeChild(spoken.firstChild);
    }
  }

  var tones = crewdeskTones.create(window.AudioContext || window.webkitAudioContext);
  var directory = crewdeskDirectory.create(navigator.storage,
                                           crewdeskDirectory.databaseStore(window.indexedDB));
  // The program's history of each campaign's versions (web_user_files.cpp's history folder).
  var historyFolder = crewdeskHistory.create((function () {
    try {
      return window.indexedDB;
    } catch (error) {
      return null;  // storage off for the page
    }
  })());
  var campaigns;
  var files = crewdeskFiles.create(directory, say, function () {
    directory.keep();  // files the player put there: the browser is asked to keep them
    campaigns.refresh();
  });
  var folder = crewdeskFolder.create(directory, say);
  // Work of the page's own on the files still under way (a download offered, the list
  // read again): the tests wait for it.
  var busy = 0;
  function track(promise) {
    busy++;
    return Promise.resolve(promise).then(function () { busy--; }, function (error) {
      busy--;
      throw error;
    });
  }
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
    pressed: tones.start,
    toggleFullscreen: function () { canvas.toggleFullscreen(); },
  });
  // Without the layout map the page cannot know a dead key's mark (Firefox, Safari): the
  // browser's own input method composes it on the canvas, made editable for it.
  if (!(navigator.keyboard && typeof navigator.keyboard.getLayoutMap === 'function')) {
    input.composeOn(canvasElement);
  }
  canvas = crewdeskCanvas.create({
    canvas: canvasElement,
    stage: document.getElementById('stage'),
    screen: document.getElementById('screen'),
    bars: [document.getElementById('bar'), document.getElementById('keybar')],
  }, function () { return HEAPU8; }, input.wake);
  crewdeskTouch.create(document.getElementById('keybar'), input.send, canvas.toggleFullscreen);
  // A tap or a click on a line: the editor is told the cell, as a window tells it a click.
  canvasElement.addEventListener('click', function (event) {
    var cell = canvas.cellAt(event.clientX, event.clientY);
    if (cell !== null) {
      input.pointed(cell.row, cell.column);
    }
  });
  campaigns = crewdeskCampaigns.create({
    list: document.getElementById('campaign-list'),
    count: document.getElementById('campaign-count'),
    files: files,
    download: crewdeskDownloads.save,
    storage: (function () {
      try {
        return window.sessionStorage;
      } catch (error) {
        return null;  // storage off for the page
      }
    })(),
    say: say,
  });
  var downloads = crewdeskDownloads.create(document.getElementById('downloads'), files,
                                           canvas.focus, function (name) {
                                             campaigns.taken(name);
                                             track(campaigns.refresh());
                                           });
  // The list as the browser kept it, and whether it outlasts the page.
  track(campaigns.refresh());
  track(directory.lasting().then(function (lasting) {
    if (!lasting) {
      say('This browser keeps no files for the page here: they last only while it is open. ' +
          'Download each save.');
    }
  }));
  // The campaigns the system opens with the installed page (install.js), taken as a drop.
  var install = crewdeskInstall.create({
    copyIn: function (list, open) { files.copyIn(list, open).catch(reportCopyFailure); },
    dropped: input.dropped,
  });

  // --- the saves, the title and leaving ---

  // The program saved, in the directory it works in: in the game's folder, that is all;
  // in the page's own, the campaign and its backup are offered for download.
  function fileSaved(campaign, backup) {
    var names = backup === '' ? [campaign] : [campaign, backup];
    var folderName = folder.folderName();
    if (folderName !== null) {
      say('Saved into the folder: ' + names.join(' and ') + '.');
      return;
    }
    campaigns.saved(campaign);
    directory.keep();
    downloads.clear();
    track(downloads.offer(names).then(function () {
      if (!over) {  // else the end is what the note says
        say('Saved. Download ' + names.join(' and ') + ' and put them beside the game:');
      }
    }, function (error) {
      say('Saved, but cannot be offered for download (' + error.message + ').');
    }));
    track(campaigns.refresh());
  }

  // Unsaved edits, or a save neither downloaded nor in the game's folder, ask first.
  function onBeforeUnload(event) {
    if (document.title.slice(-UNSAVED_MARK.length) === UNSAVED_MARK || campaigns.unsecured()) {
      event.preventDefault();
      event.returnValue = '';  // the browser asks its own question
    }
  }

  // Escape has been answered, yes or no: nothing is left unsaved that the player did not
  // choose to leave, so the title loses its mark and leaving asks nothing.
  var over = false;
  function ended() {
    over = true;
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

  var initialized = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function () {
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
      folder.pick(window.showDirectoryPicker.bind(window), function () {
        return document.title !== 'CREWDESK';  // a campaign's name is in the title once loaded
      }).then(canvas.focus);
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
    // Whether the program waits for a key (or has ended), none is on the way and the
    // page's own work on the files is done (the tests wait for it).
    idle: function () { return (over || input.idle()) && busy === 0; },
    takeDrop: input.takeDrop,
    scale: canvas.scale,
    show: canvas.show,
    beep: tones.beep,
    setTitle: function (title) {
      if (document.title === 'CREWDESK' && title !== 'CREWDESK') {
        track(campaigns.refresh());  // a campaign loaded: the list as it is now
      }
      document.title = title;
    },
    announce: announce,
    fileSaved: fileSaved,
    // The program's files layer (web_directory_files.cpp): its directories, the one it is
    // to follow while no file is open, and the one it took.
    directory: directory,
    // The program's history folder (web_user_files.cpp).
    history: historyFolder,
    chosenDirectory: folder.chosen,
    directoryBound: folder.bound,
    ended: ended,
    failed: function (reason) { say('The editor cannot start: ' + reason); },
  };
})();
