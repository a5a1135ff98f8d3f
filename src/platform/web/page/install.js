// What the served page has of an installed application: the service worker that keeps the
// site's files for opening without the network (service-worker.js, written by the build),
// and the campaigns the system opens with the installed page (the manifest's file
// handlers: Chromium hands them over through window.launchQueue). A page from file:// has
// neither; a browser without them simply goes without.
'use strict';

var crewdeskInstall = (function () {
  // Only a page served over http(s) may have a worker; 127.0.0.1 and localhost count as
  // secure for it.
  function registerWorker(location, serviceWorker) {
    if (!serviceWorker || !/^https?:$/.test(location.protocol)) {
      return Promise.resolve(null);
    }
    return serviceWorker.register('service-worker.js').catch(function (error) {
      // The page works without it, as it did before the worker was there.
      console.warn('No offline copy of the page: ' + error.message);
      return null;
    });
  }

  // options: copyIn(files, open): the File objects given copied into the page's directory
  // as a drop's are, open(name) then asking the prompt to open each; dropped(name): the
  // drop's open request. A drop would leave the title at once; the files given before
  // the program has taken a key are held until that key (the one that leaves the title)
  // and opened behind it, at the prompt, as a file named on the desktop's command line is.
  function create(options) {
    var pastTitle = false;
    var waiting = [];

    function open(name) {
      if (pastTitle) {
        options.dropped(name);
      } else {
        waiting.push(name);
      }
    }

    // The system's files, once the program can take them.
    function listen(launchQueue) {
      if (!launchQueue || typeof launchQueue.setConsumer !== 'function') {
        return false;
      }
      launchQueue.setConsumer(function (params) {
        var handles = params && params.files ? Array.prototype.slice.call(params.files) : [];
        if (handles.length === 0) {
          return;  // the page opened without a file
        }
        Promise.all(handles.map(function (handle) { return handle.getFile(); }))
          .then(function (files) { options.copyIn(files, open); }, function (error) {
            console.warn('Cannot read the files given: ' + error.message);
          });
      });
      return true;
    }

    // The program has taken an event: a key (the title is left) or an open request.
    function eventTaken(isOpenRequest) {
      if (pastTitle || isOpenRequest) {
        return;
      }
      pastTitle = true;
      waiting.splice(0).forEach(options.dropped);
    }

    return { listen: listen, eventTaken: eventTaken };
  }

  return { create: create, registerWorker: registerWorker };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskInstall;
}
