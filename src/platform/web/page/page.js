// The page around the editor: the canvas it draws on, the keys, the tones, the title, and
// its directory in memory (MEMFS at /crewdesk), which "Open save files" and drops fill, and
// whose saves the page hands back as downloads, or writes into the game's folder where the
// browser lets a page work on one (the File System Access API). The program reaches this
// through crewdeskPage (src/platform/web/web_platform.cpp).
'use strict';

var crewdeskPage = (function () {
  var DIRECTORY = '/crewdesk';
  var PAGE_WIDTH = 640;
  var PAGE_HEIGHT = 480;
  var EVENT_OPEN = 3 << 24;
  var TICKS_PER_SECOND = 18.2;
  var LONGEST_TONE = 10;     // seconds, as the window caps them
  var MOST_QUEUED_SOUND = 0.5;  // seconds; beyond, new tones are skipped
  var UNSAVED_MARK = ' *';

  var canvas = document.getElementById('page');
  var context = canvas.getContext('2d', { alpha: false });
  var stage = document.getElementById('stage');
  var bar = document.getElementById('bar');
  var note = document.getElementById('note');
  var downloads = document.getElementById('downloads');
  var fileInput = document.getElementById('open-files');
  var folderButton = document.getElementById('open-folder');

  var events = [];       // for the program: characters, extended keys, open requests
  var drops = [];        // the names of the open requests, in order
  var wakeProgram = null;
  var inputBusy = 0;     // events waiting behind a read of the game's folder
  var inputChain = Promise.resolve();
  var audio = null;
  var audioFree = 0;
  var folder = null;     // the game's folder, once the player picked one
  var fromFolder = {};   // names copied in from it
  var writes = Promise.resolve();
  var writesBusy = 0;    // saves still being written into the folder
  var shownUrls = [];
  var firstFrame = -1;

  function say(text) {
    note.textContent = text;
  }

  // --- events for the program ---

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

  // In the folder's mode the keys that may save (F10, and Y for the save questions) wait
  // until the program's copy of the folder is as the folder is now, so that the program
  // sees a campaign another program changed or removed, as on the desktop; every later
  // event waits behind them, in order.
  function deliver(event, refreshFirst) {
    if (inputBusy === 0 && !(refreshFirst && folder !== null)) {
      push(event);
      return;
    }
    inputBusy++;
    inputChain = inputChain
      .then(function () {
        // After the page's own writes of earlier saves: those are no other program's.
        return refreshFirst && folder !== null ? writes.then(function () { return readFolder(false); })
                                               : null;
      })
      .catch(function (error) { say('Cannot read the folder: ' + error.message); })
      .then(function () {
        inputBusy--;
        push(event);
      });
  }

  function maySave(event) {
    var F10 = crewdeskKeys.EVENT_EXTENDED | 68;
    var y = crewdeskKeys.EVENT_CHARACTER | 121;
    var Y = crewdeskKeys.EVENT_CHARACTER | 89;
    return event === F10 || event === y || event === Y;
  }

  function onKeyDown(event) {
    var meaning = crewdeskKeys.translate(event);
    if (meaning.prevent) {
      event.preventDefault();
    }
    startAudio();
    if (meaning.fullscreen) {
      toggleFullscreen();
    }
    meaning.events.forEach(function (e) { deliver(e, maySave(e)); });
  }

  // The menu bar of some systems opens on F10's release, and Alt's.
  function onKeyUp(event) {
    if (crewdeskKeys.translate(event).prevent || event.key === 'Alt') {
      event.preventDefault();
    }
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(function () {});
    }
  }

  // --- the canvas ---

  // The largest whole number of times the page fits the room in device pixels, at least 1.
  function scale() {
    var ratio = window.devicePixelRatio || 1;
    var width = Math.floor(document.documentElement.clientWidth * ratio);
    var height = Math.floor((window.innerHeight - bar.offsetHeight) * ratio);
    return Math.max(1, Math.min(Math.floor(width / PAGE_WIDTH), Math.floor(height / PAGE_HEIGHT)));
  }

  // A window moved to a screen of another pixel density may get no resize: the program
  // looks at the scale again all the same.
  function watchPixelRatio() {
    if (!window.matchMedia) {
      return;
    }
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () {
      wake();
      watchPixelRatio();
    }, { once: true });
  }

  function show(pixels, width, height, x, y, w, h) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    // One canvas pixel on one device pixel: never stretched, never blurred.
    var ratio = window.devicePixelRatio || 1;
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                              width, height);
    context.putImageData(image, 0, 0, x, y, w, h);
    if (firstFrame < 0) {
      firstFrame = performance.now();
      document.documentElement.dataset.firstFrame = String(firstFrame);
    }
  }

  // --- tones ---

  // Browsers let a page make sound only once the user has done something on it: the
  // first key starts the tone generator, and tones before it are not heard.
  function startAudio() {
    if (audio === null) {
      var AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) {
        audio = false;
        return;
      }
      try {
        audio = new AudioContext();
      } catch (error) {
        audio = false;  // no sound on this machine: the program runs silent
        return;
      }
    }
    if (audio && audio.state === 'suspended') {
      audio.resume().catch(function () {});
    }
  }

  function beep(frequency, ticks) {
    if (!audio || !(ticks > 0)) {
      return;
    }
    var seconds = Math.min(ticks / TICKS_PER_SECOND, LONGEST_TONE);
    var start = Math.max(audio.currentTime, audioFree);
    if (start - audio.currentTime > MOST_QUEUED_SOUND) {
      return;  // a held key must not leave the sound trailing behind it
    }
    audioFree = start + seconds;
    // A frequency the output cannot carry is silence of the same length, as on the window.
    if (!(frequency > 0) || frequency >= audio.sampleRate / 2) {
      return;
    }
    var tone = audio.createOscillator();
    tone.type = 'square';
    tone.frequency.value = frequency;
    var volume = audio.createGain();
    volume.gain.value = 0.1;  // a square wave is loud
    tone.connect(volume);
    volume.connect(audio.destination);
    tone.start(start);
    tone.stop(start + seconds);
  }

  // --- the title and leaving ---

  function setTitle(title) {
    document.title = title;
  }

  function onBeforeUnload(event) {
    if (document.title.slice(-UNSAVED_MARK.length) === UNSAVED_MARK) {
      event.preventDefault();
      event.returnValue = '';  // the browser asks its own question
    }
  }

  // --- the directory in memory ---

  function isSaveFile(name) {
    return /\.bsg$/i.test(name) && name.indexOf('/') < 0;
  }

  function path(name) {
    return DIRECTORY + '/' + name;
  }

  function exists(name) {
    try {
      return FS.isFile(FS.stat(path(name)).mode);
    } catch (error) {
      return false;
    }
  }

  // Copies the save files among `files` in; a drop asks the prompt to open each file.
  function copyIn(files, asDrop) {
    var list = Array.prototype.slice.call(files);
    return Promise.all(list.map(function (file) {
      if (!isSaveFile(file.name)) {
        return null;
      }
      return file.arrayBuffer().then(function (buffer) {
        FS.writeFile(path(file.name), new Uint8Array(buffer));
        return file.name;
      });
    })).then(function (names) {
      var copied = names.filter(function (name) { return name !== null; });
      if (copied.length > 0) {
        say('Copied in: ' + copied.join(', ') +
            (asDrop ? '.' : '. Type the name at the prompt, without .BSG.'));
      } else {
        say('No *.BSG file among them.');
      }
      if (asDrop) {
        list.forEach(function (file) {
          drops.push(file.name);
          deliver(EVENT_OPEN, false);
        });
      }
    });
  }

  function onFilesChosen() {
    copyIn(fileInput.files, false).catch(function (error) {
      say('Cannot read the files: ' + error.message);
    }).then(function () {
      fileInput.value = '';  // the same file again is a new choice
      canvas.focus();
    });
  }

  function onDragOver(event) {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  }

  function onDrop(event) {
    event.preventDefault();
    copyIn(event.dataTransfer.files, true).catch(function (error) {
      say('Cannot read the files: ' + error.message);
    });
  }

  // --- downloads ---

  function offer(names) {
    shownUrls.forEach(function (url) { URL.revokeObjectURL(url); });
    shownUrls = [];
    downloads.textContent = '';
    names.forEach(function (name) {
      var url = URL.createObjectURL(new Blob([FS.readFile(path(name))],
                                             { type: 'application/octet-stream' }));
      shownUrls.push(url);
      var link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.textContent = name;
      link.tabIndex = -1;  // Tab belongs to the editor
      link.addEventListener('click', function () {
        setTimeout(function () { canvas.focus(); }, 0);  // the keys stay the editor's
      });
      downloads.appendChild(link);
    });
  }

  function fileSaved(campaign, backup) {
    var names = [campaign];
    if (backup !== '' && exists(backup)) {
      names.push(backup);
    }
    if (folder !== null) {
      var contents = names.map(function (name) { return FS.readFile(path(name)); });
      writesBusy++;
      writes = writes.then(function () { return writeBack(names, contents); })
        .then(function () { writesBusy--; });
      return;
    }
    offer(names);
    say('Saved. Download ' + names.join(' and ') + ' and put them beside the game:');
  }

  // --- the game's folder ---

  // The folder's save files into the directory in memory (and a directory there with a
  // save file's name, which blocks a backup as on the desktop). With `all`, every one; else
  // only what changed, and a file gone from the folder goes from memory too.
  function readFolder(all) {
    var seen = {};
    var reads = [];
    var iterate = function (entries) {
      return entries.next().then(function (step) {
        if (step.done) {
          return null;
        }
        var name = step.value[0];
        var handle = step.value[1];
        if (isSaveFile(name)) {
          seen[name] = true;
          if (handle.kind === 'directory') {
            try { FS.mkdir(path(name)); } catch (error) { /* there already */ }
          } else {
            reads.push(handle.getFile().then(function (file) { return file.arrayBuffer(); })
              .then(function (buffer) {
                var bytes = new Uint8Array(buffer);
                if (all || !exists(name) || !sameBytes(FS.readFile(path(name)), bytes)) {
                  FS.writeFile(path(name), bytes);
                }
                fromFolder[name] = true;
              }));
          }
        }
        return iterate(entries);
      });
    };
    return iterate(folder.entries()).then(function () { return Promise.all(reads); })
      .then(function () {
        Object.keys(fromFolder).forEach(function (name) {
          if (!seen[name] && exists(name)) {
            FS.unlink(path(name));
            delete fromFolder[name];
          }
        });
      });
  }

  function sameBytes(a, b) {
    if (a.length !== b.length) {
      return false;
    }
    for (var i = 0; i < a.length; i++) {
      if (a[i] !== b[i]) {
        return false;
      }
    }
    return true;
  }

  // Each file is written whole under the browser's own name beside it, which takes the
  // file's name in one step when it is closed: the backup first, holding what the campaign
  // held, then the campaign. Nothing else in the folder is touched.
  function writeBack(names, contents) {
    var written = Promise.resolve();
    for (var i = names.length - 1; i >= 0; i--) {
      (function (name, bytes) {
        written = written.then(function () {
          return folder.getFileHandle(name, { create: true })
            .then(function (handle) { return handle.createWritable(); })
            .then(function (stream) {
              return stream.write(bytes).then(function () { return stream.close(); });
            });
        });
      })(names[i], contents[i]);
    }
    return written.then(function () {
      names.forEach(function (name) { fromFolder[name] = true; });
      say('Saved into the folder: ' + names.join(' and ') + '.');
    }, function (error) {
      say('Not written into the folder (' + error.message + '): ' +
          'download ' + names.join(' and ') + ' instead:');
      offer(names);
    });
  }

  function onOpenFolder() {
    window.showDirectoryPicker({ id: 'crewdesk-game', mode: 'readwrite' })
      .then(function (picked) {
        folder = picked;
        fromFolder = {};
        return readFolder(true).then(function () {
          say('Working in the folder ' + picked.name + ': saves go straight into it.');
        });
      })
      .catch(function (error) {
        if (error.name !== 'AbortError') {
          say('Cannot open the folder: ' + error.message);
        }
      })
      .then(function () { canvas.focus(); });
  }

  // --- the end ---

  // Escape has been answered, yes or no: nothing is left unsaved that the player did not
  // choose to leave, so the title loses its mark and leaving asks nothing.
  function ended() {
    if (document.title.slice(-UNSAVED_MARK.length) === UNSAVED_MARK) {
      document.title = document.title.slice(0, -UNSAVED_MARK.length);
    }
    say('The editor has ended. Reload the page to start again.');
    canvas.classList.add('ended');
  }

  function failed(reason) {
    say('The editor cannot start: ' + reason);
  }

  // --- start ---

  // The program's directory, made before its main starts.
  Module['preRun'] = [].concat(Module['preRun'] || [], function () { FS.mkdir(DIRECTORY); });
  window.addEventListener('keydown', onKeyDown, true);
  window.addEventListener('keyup', onKeyUp, true);
  window.addEventListener('beforeunload', onBeforeUnload);
  window.addEventListener('resize', wake);
  watchPixelRatio();
  window.addEventListener('dragover', onDragOver);
  window.addEventListener('drop', onDrop);
  fileInput.addEventListener('change', onFilesChosen);
  if (typeof window.showDirectoryPicker === 'function') {
    folderButton.hidden = false;
    folderButton.addEventListener('click', onOpenFolder);
  }
  canvas.focus();

  return {
    nextEvent: function () { return events.length > 0 ? events.shift() : -1; },
    waitEvent: function () {
      return new Promise(function (resume) {
        if (events.length > 0) {
          resume();
        } else {
          wakeProgram = resume;
        }
      });
    },
    // Whether the program waits for a key, none is on the way and every save is written
    // (the tests wait for it).
    idle: function () {
      return wakeProgram !== null && events.length === 0 && inputBusy === 0 && writesBusy === 0;
    },
    takeDrop: function () { return drops.length > 0 ? drops.shift() : null; },
    scale: scale,
    show: show,
    beep: beep,
    setTitle: setTitle,
    fileSaved: fileSaved,
    ended: ended,
    failed: failed,
  };
})();
