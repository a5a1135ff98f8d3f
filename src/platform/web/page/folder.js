// The game's folder, where the browser lets a page work on one (the File System Access
// API): once picked, it is one of the program's directories (directory.js), and the
// program loads and saves there itself, through its files layer, as in a folder on disk.
'use strict';

var crewdeskFolder = (function () {
  // directory: the page's directories; say(text): the page's note.
  function create(directory, say) {
    var current = 0;   // the directory the program is to use: 0, the page's own, or a folder
    var bound = 0;     // the one it uses
    var names = {};    // the folders' names by number

    // picker: the browser's showDirectoryPicker. A refusal of the player's is no failure.
    // loaded(): whether the program has a campaign open, which keeps it where it is.
    function pick(picker, loaded) {
      return picker({ id: 'crewdesk-game', mode: 'readwrite' })
        .then(function (picked) {
          var id = directory.add(picked);
          names[id] = picked.name;
          current = id;
          if (loaded()) {
            say('The campaign open stays where it is: reload the page, open the folder, ' +
                'then type the name at the prompt.');
          } else {
            say('Working in the folder ' + picked.name + ': saves go straight into it. ' +
                'Type the name at the prompt, without .BSG.');
          }
        })
        .catch(function (error) {
          if (error.name !== 'AbortError') {
            say('Cannot open the folder: ' + error.message);
          }
        });
    }

    return {
      pick: pick,
      // For the files layer: the directory to follow while no file is open, and the one it
      // took.
      chosen: function () { return current; },
      bound: function (id) {
        bound = id;
        current = id;
      },
      // The name of the folder the program works in, or null in the page's own directory.
      folderName: function () { return bound === 0 ? null : names[bound]; },
    };
  }

  return { create: create };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskFolder;
}
