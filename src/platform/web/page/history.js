// The program's history folder (every version of each campaign it has seen) in the site's
// IndexedDB, one record per file, its bytes whole. A full history is some 840 KB, which
// localStorage (5 MB of text for the whole site in Chromium, Firefox and WebKit, and
// base64 on top) would hold only four of, and the recovery of unsaved edits there would
// then fail; IndexedDB keeps gigabytes, in every engine the page runs in (WebKitGTK's
// included, whose origin-private file system is off). Each write is one transaction: a
// name holds the old file or the new one, and the promise settles once the browser has
// it, so that a reload or a closed tab after it keeps it. The program's files layer
// (web_user_files.cpp) awaits each call.
'use strict';

var crewdeskHistory = (function () {
  var DATABASE = 'crewdesk-history';
  var STORE = 'files';

  function settled(request) {
    return new Promise(function (resolve, reject) {
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  }

  function done(transaction) {
    return new Promise(function (resolve, reject) {
      transaction.oncomplete = function () { resolve(); };
      transaction.onerror = function () { reject(transaction.error); };
      transaction.onabort = function () {
        reject(transaction.error || new Error('the transaction was aborted'));
      };
    });
  }

  // indexedDB: the browser's, or nothing where it has none (then every call fails).
  function create(indexedDB) {
    var opened = null;

    // The database, opened once; opened again after a failure or after another tab asked
    // for a newer version (which this one then lets go of).
    function database() {
      if (opened === null) {
        opened = Promise.resolve().then(function () {
          if (!indexedDB) {
            throw new Error('no IndexedDB');
          }
          var asked = indexedDB.open(DATABASE, 1);
          asked.onupgradeneeded = function () { asked.result.createObjectStore(STORE); };
          return settled(asked);
        }).then(function (db) {
          db.onversionchange = function () {
            db.close();
            opened = null;
          };
          return db;
        });
        opened.catch(function () { opened = null; });
      }
      return opened;
    }

    return {
      // The file's bytes, or null when there is none.
      read: function (name) {
        return database().then(function (db) {
          return settled(db.transaction(STORE, 'readonly').objectStore(STORE).get(name));
        }).then(function (found) {
          if (found === undefined) {
            return null;
          }
          if (!(found instanceof Uint8Array)) {
            throw new TypeError(name + ' holds no file');
          }
          return found;
        });
      },
      write: function (name, bytes) {
        return database().then(function (db) {
          var transaction = db.transaction(STORE, 'readwrite');
          transaction.objectStore(STORE).put(bytes, name);
          return done(transaction);
        });
      },
      // Settles once no file of that name is left, also when there was none.
      remove: function (name) {
        return database().then(function (db) {
          var transaction = db.transaction(STORE, 'readwrite');
          transaction.objectStore(STORE).delete(name);
          return done(transaction);
        });
      },
    };
  }

  return { create: create };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskHistory;
}
