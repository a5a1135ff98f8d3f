// The game's folder, where the browser lets a page work on one (the File System Access
// API): its save files copied into the directory in memory, read again before a key that
// may save, and each save written back into it in place.
'use strict';

var crewdeskFolder = (function () {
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

  // files: the directory in memory (files.js); say(text): the page's note; offer(names):
  // the downloads, for saves the folder would not take.
  function create(files, say, offer) {
    var folder = null;     // the folder's handle, once the player picked one
    var fromFolder = {};   // names copied in from it
    var writes = Promise.resolve();
    var writing = 0;       // saves still being written into the folder

    // The folder's save files into memory (and a directory there with a save file's
    // name). With `all`, every one; else only what changed, and a file gone from the
    // folder goes from memory too.
    function read(all) {
      var seen = {};
      var reads = [];
      var iterate = function (entries) {
        return entries.next().then(function (step) {
          if (step.done) {
            return null;
          }
          var name = step.value[0];
          var handle = step.value[1];
          if (files.isSaveFile(name)) {
            seen[name] = true;
            if (handle.kind === 'directory') {
              files.makeDirectory(name);
            } else {
              reads.push(handle.getFile().then(function (file) { return file.arrayBuffer(); })
                .then(function (buffer) {
                  var bytes = new Uint8Array(buffer);
                  if (all || !files.exists(name) || !sameBytes(files.read(name), bytes)) {
                    files.write(name, bytes);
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
            if (!seen[name] && files.exists(name)) {
              files.remove(name);
              delete fromFolder[name];
            }
          });
        });
    }

    // Each file is written whole under the browser's own name beside it, which takes the
    // file's name in one step when it is closed: the backup first, holding what the
    // campaign held, then the campaign. Nothing else in the folder is touched.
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

    // picker: the browser's showDirectoryPicker. A refusal of the player's is no failure.
    function pick(picker) {
      return picker({ id: 'crewdesk-game', mode: 'readwrite' })
        .then(function (picked) {
          folder = picked;
          fromFolder = {};
          return read(true).then(function () {
            say('Working in the folder ' + picked.name + ': saves go straight into it.');
          });
        })
        .catch(function (error) {
          if (error.name !== 'AbortError') {
            say('Cannot open the folder: ' + error.message);
          }
        });
    }

    return {
      pick: pick,
      isOpen: function () { return folder !== null; },
      // After the page's own writes of earlier saves: those are no other program's.
      refresh: function () { return writes.then(function () { return read(false); }); },
      // The files as they are now, written in the order the saves came.
      save: function (names) {
        var contents = names.map(function (name) { return files.read(name); });
        writing++;
        writes = writes.then(function () { return writeBack(names, contents); })
          .then(function () { writing--; });
      },
      writing: function () { return writing > 0; },
    };
  }

  return { create: create };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskFolder;
}
