// The page's own directory (directory.js, number 0): the save files the player opens or
// drops copied into it, read back for downloads, listed and removed.
'use strict';

var crewdeskFiles = (function () {
  // A *.BSG name of the directory itself, as the game names its campaigns.
  function isSaveFile(name) {
    return /\.bsg$/i.test(name) && name.indexOf('/') < 0;
  }

  // directory: the page's directories (directory.js); say(text): the page's note to the
  // player; changed(): after each copy in or removal.
  function create(directory, say, changed) {
    var OWN = 0;
    changed = changed || function () {};

    // Copies the save files among `files` (File objects) in. Chosen with the button, the
    // player then types a name at the prompt; dropped, open(name) asks the prompt to open
    // each file, the others too (the program refuses them as it refuses any such name).
    function copyIn(files, open) {
      var asDrop = typeof open === 'function';
      var list = Array.prototype.slice.call(files);
      var copied = [];
      // One after the other, in order: each is whole in the directory before it is opened.
      var done = list.reduce(function (before, file) {
        return before.then(function () {
          if (!isSaveFile(file.name)) {
            return null;
          }
          return file.arrayBuffer().then(function (buffer) {
            return directory.write(OWN, file.name, new Uint8Array(buffer));
          }).then(function () { copied.push(file.name); });
        });
      }, Promise.resolve());
      return done.then(function () {
        if (copied.length > 0) {
          say('Copied in: ' + copied.join(', ') +
              (asDrop ? '.' : '. Type the name at the prompt, without .BSG.'));
        } else {
          say('No *.BSG file among them.');
        }
        changed();
        if (asDrop) {
          list.forEach(function (file) { open(file.name); });
        }
      });
    }

    return {
      isSaveFile: isSaveFile,
      copyIn: copyIn,
      // A promise of the file's bytes, of the page's directory or another (a folder's).
      read: function (name, id) {
        return directory.read(id === undefined ? OWN : id, name)
          .then(function (file) { return file.bytes; });
      },
      exists: function (name, id) {
        return directory.stat(id === undefined ? OWN : id, name)
          .then(function (found) { return found !== null && found.kind === 'file'; });
      },
      // The save files the page holds, by name, with their times.
      campaigns: function () {
        return directory.list(OWN).then(function (entries) {
          return entries.filter(function (entry) {
            return entry.kind === 'file' && isSaveFile(entry.name);
          }).sort(function (a, b) { return a.name < b.name ? -1 : a.name > b.name ? 1 : 0; });
        });
      },
      remove: function (name) {
        return directory.remove(OWN, name).then(function () { changed(); });
      },
    };
  }

  return { create: create, isSaveFile: isSaveFile };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskFiles;
}
