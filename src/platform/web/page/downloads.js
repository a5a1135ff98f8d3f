// The saves offered for download, under their names, for the player to put back beside the
// game: links in the bar that replace those of the save before.
'use strict';

var crewdeskDownloads = (function () {
  // element: where the links go; files: the directory in memory (files.js); focus(): the
  // keys back to the editor.
  function create(element, files, focus) {
    var shownUrls = [];

    function offer(names) {
      shownUrls.forEach(function (url) { URL.revokeObjectURL(url); });
      shownUrls = [];
      element.textContent = '';
      names.forEach(function (name) {
        var url = URL.createObjectURL(new Blob([files.read(name)],
                                               { type: 'application/octet-stream' }));
        shownUrls.push(url);
        var link = document.createElement('a');
        link.href = url;
        link.download = name;
        link.textContent = name;
        link.tabIndex = -1;  // Tab belongs to the editor
        link.addEventListener('click', function () {
          setTimeout(focus, 0);  // the keys stay the editor's
        });
        element.appendChild(link);
      });
    }

    return { offer: offer };
  }

  return { create: create };
})();
