// The program's directory in memory (MEMFS, made before the program starts), and the save
// files the player opens or drops copied into it.
'use strict';

var crewdeskFiles = (function () {
  // A *.BSG name of the directory itself, as the game names its campaigns.
  function isSaveFile(name) {
    return /\.bsg$/i.test(name) && name.indexOf('/') < 0;
  }

  // fs(): Emscripten's FS (there once the module's script has run); directory: the
  // program's; say(text): the page's note to the player.
  function create(fs, directory, say) {
    function path(name) {
      return directory + '/' + name;
    }

    function exists(name) {
      try {
        return fs().isFile(fs().stat(path(name)).mode);
      } catch (error) {
        return false;
      }
    }

    // Copies the save files among `files` (File objects) in. Chosen with the button, the
    // player then types a name at the prompt; dropped, open(name) asks the prompt to open
    // each file, the others too (the program refuses them as it refuses any such name).
    function copyIn(files, open) {
      var asDrop = typeof open === 'function';
      var list = Array.prototype.slice.call(files);
      return Promise.all(list.map(function (file) {
        if (!isSaveFile(file.name)) {
          return null;
        }
        return file.arrayBuffer().then(function (buffer) {
          fs().writeFile(path(file.name), new Uint8Array(buffer));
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
          list.forEach(function (file) { open(file.name); });
        }
      });
    }

    return {
      isSaveFile: isSaveFile,
      exists: exists,
      read: function (name) { return fs().readFile(path(name)); },
      write: function (name, bytes) { fs().writeFile(path(name), bytes); },
      // A directory under a save file's name, which blocks a backup as on the desktop.
      makeDirectory: function (name) {
        try { fs().mkdir(path(name)); } catch (error) { /* there already */ }
      },
      remove: function (name) { fs().unlink(path(name)); },
      copyIn: copyIn,
    };
  }

  return { create: create, isSaveFile: isSaveFile };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskFiles;
}
