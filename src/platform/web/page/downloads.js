// The saves offered for download, under their names, for the player to put back beside the
// game: links in the bar that replace those of the save before. A download of a campaign
// tells taken(name), so that leaving the page no longer asks about it.
'use strict';

var crewdeskDownloads = (function () {
  // element: where the links go; files: the page's directory (files.js); focus(): the keys
  // back to the editor; taken(name): a campaign downloaded.
  function create(element, files, focus, taken) {
    var shownUrls = [];
    var offers = 0;  // the offer shown; an older one still reading is dropped

    // A promise of the links shown.
    function offer(names) {
      var offered = ++offers;
      return Promise.all(names.map(function (name) { return files.read(name); }))
        .then(function (contents) {
          if (offered !== offers) {
            return;
          }
          shownUrls.forEach(function (url) { URL.revokeObjectURL(url); });
          shownUrls = [];
          element.textContent = '';
          names.forEach(function (name, at) {
            var url = URL.createObjectURL(new Blob([contents[at]],
                                                   { type: 'application/octet-stream' }));
            shownUrls.push(url);
            var link = document.createElement('a');
            link.href = url;
            link.download = name;
            link.textContent = name;
            // A click of a pointer's gives the keys back to the editor; Enter or Space on
            // the link leaves the focus among the controls, where the keyboard is (Firefox
            // counts Enter's click as a pointer's, detail 1, so the press itself is watched).
            var pointed = false;
            link.addEventListener('pointerdown', function () { pointed = true; });
            link.addEventListener('click', function () {
              taken(name);
              if (pointed) {
                pointed = false;
                setTimeout(focus, 0);
              }
            });
            element.appendChild(link);
          });
        });
    }

    return {
      offer: offer,
      clear: function () {
        offers++;
        element.textContent = '';
      },
    };
  }

  // The bytes saved under the name, as the browser's download of a file.
  function save(name, bytes) {
    var url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 0);
  }

  return { create: create, save: save };
})();
