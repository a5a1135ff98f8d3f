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
        link.addEventListener('click', function (event) {
          if (event.detail > 0) {
            setTimeout(focus, 0);  // clicked: the keys stay the editor's
          }
        });
        element.appendChild(link);
      });
    }

    return { offer: offer };
  }

  return { create: create };
})();
