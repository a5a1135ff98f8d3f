// The directories the program's files live in, each a directory of the File System Access
// API's shape (FileSystemDirectoryHandle): number 0 the page's own, a directory of the
// origin-private file system that the browser keeps across reloads and closed tabs (or, where
// the browser gives the page none, a stand-in in memory of the same shape, kept in IndexedDB
// where the browser has that, else lasting only while the page is open); the game's folders
// the player picks, numbered from 1. The program's files layer (web_directory_files.cpp)
// calls these, each an await; so do the page's list of campaigns, its downloads and its
// copies of opened files.
'use strict';

var crewdeskDirectory = (function () {
  var OWN_NAME = 'crewdesk';  // the page's directory inside the origin's

  function domError(name, message) {
    var error = new Error(message);
    error.name = name;
    return error;
  }

  // A directory in memory with the shape of a FileSystemDirectoryHandle, as far as this page
  // uses it: files written whole on close, moves, directories (to stand in the way of a
  // backup, as on a disk).
  //
  // With a store (databaseStore), its entries are saved whole after each change and a change
  // is done only once they are: a reload then finds them as they were. `records` are the
  // entries it saved last.
  function memoryDirectory(name, store, records) {
    var entries = new Map();  // name -> file handle or directory
    var clock = 0;
    var saving = Promise.resolve();

    // A time for a change: the clock's, never the same twice.
    function tick() {
      clock = Math.max(clock + 1, Date.now());
      return clock;
    }

    // The entries saved as they are now, after the saves asked for before; a failed save
    // puts back what `undo` restores, so that memory never holds what the store lacks.
    function persist(undo) {
      if (!store) {
        return Promise.resolve();
      }
      var snapshot = [];
      entries.forEach(function (entry, entryName) {
        snapshot.push(entry.kind === 'file'
          ? { name: entryName, kind: 'file', bytes: entry.bytes, modified: entry.modified }
          : { name: entryName, kind: 'directory' });
      });
      var saved = saving.then(function () { return store.save(snapshot); });
      saving = saved.catch(function () {});
      return saved.catch(function (error) {
        undo();
        throw error;
      });
    }

    var directory = {
      kind: 'directory',
      name: name,
      getFileHandle: function (entryName, options) {
        var found = entries.get(entryName);
        if (found === undefined) {
          if (!(options && options.create)) {
            return Promise.reject(domError('NotFoundError', entryName + ' not found'));
          }
          var created = fileHandle(entryName, new Uint8Array(0), tick());
          entries.set(entryName, created);
          return persist(function () { entries.delete(entryName); })
            .then(function () { return created; });
        }
        if (found.kind !== 'file') {
          return Promise.reject(domError('TypeMismatchError', entryName + ' is a directory'));
        }
        return Promise.resolve(found);
      },
      getDirectoryHandle: function (entryName, options) {
        var found = entries.get(entryName);
        if (found === undefined) {
          if (!(options && options.create)) {
            return Promise.reject(domError('NotFoundError', entryName + ' not found'));
          }
          var made = memoryDirectory(entryName);
          entries.set(entryName, made);
          return persist(function () { entries.delete(entryName); })
            .then(function () { return made; });
        }
        if (found.kind !== 'directory') {
          return Promise.reject(domError('TypeMismatchError', entryName + ' is a file'));
        }
        return Promise.resolve(found);
      },
      removeEntry: function (entryName) {
        if (!entries.has(entryName)) {
          return Promise.reject(domError('NotFoundError', entryName + ' not found'));
        }
        var removed = entries.get(entryName);
        entries.delete(entryName);
        return persist(function () { entries.set(entryName, removed); });
      },
      entries: function () {
        var list = Array.from(entries.entries());
        var at = 0;
        return {
          next: function () {
            return Promise.resolve(at < list.length ? { done: false, value: list[at++] }
                                                    : { done: true, value: undefined });
          },
        };
      },
    };

    function fileHandle(fileName, initial, modified) {
      var handle = { kind: 'file', name: fileName, bytes: initial, modified: modified };
      handle.getFile = function () {
        var bytes = handle.bytes;
        return Promise.resolve({
          name: handle.name, size: bytes.length, lastModified: handle.modified,
          arrayBuffer: function () { return Promise.resolve(bytes.slice().buffer); },
        });
      };
      handle.createWritable = function () {
        var parts = [];
        return Promise.resolve({
          write: function (data) {
            parts.push(ArrayBuffer.isView(data)
              ? new Uint8Array(data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength))
              : new Uint8Array(data));
            return Promise.resolve();
          },
          close: function () {
            var size = parts.reduce(function (sum, part) { return sum + part.length; }, 0);
            var whole = new Uint8Array(size);
            var offset = 0;
            parts.forEach(function (part) { whole.set(part, offset); offset += part.length; });
            var before = { bytes: handle.bytes, modified: handle.modified };
            handle.bytes = whole;
            handle.modified = tick();
            return persist(function () {
              handle.bytes = before.bytes;
              handle.modified = before.modified;
            });
          },
          abort: function () { return Promise.resolve(); },
        });
      };
      // Takes the new name in one step, replacing a file there, as Chromium's does.
      handle.move = function (newName) {
        var there = entries.get(newName);
        if (there !== undefined && there.kind !== 'file') {
          return Promise.reject(domError('InvalidModificationError', newName + ' is a directory'));
        }
        var oldName = handle.name;
        var ownedOldName = entries.get(oldName) === handle;
        if (ownedOldName) {
          entries.delete(oldName);
        }
        handle.name = newName;
        entries.set(newName, handle);
        return persist(function () {
          if (there === undefined) {
            entries.delete(newName);
          } else {
            entries.set(newName, there);
          }
          handle.name = oldName;
          if (ownedOldName) {
            entries.set(oldName, handle);
          }
        });
      };
      return handle;
    }

    (records || []).forEach(function (record) {
      entries.set(record.name, record.kind === 'file'
        ? fileHandle(record.name, new Uint8Array(record.bytes), record.modified)
        : memoryDirectory(record.name));
      clock = Math.max(clock, record.modified || 0);
    });
    return directory;
  }

  // The page's own directory kept in IndexedDB, for browsers that give a page no
  // origin-private file system (or none it can write) but keep its databases, as
  // WebKitGTK's do: its entries under one key, each save one transaction, so that what a
  // reload reads is always one whole state. Null where the browser has no IndexedDB.
  function databaseStore(indexedDB) {
    if (!indexedDB) {
      return null;
    }
    var STORE = 'directory';
    var KEY = 'entries';
    var opened = null;

    function request(made) {
      return new Promise(function (resolve, reject) {
        made.onsuccess = function () { resolve(made.result); };
        made.onerror = function () { reject(made.error); };
      });
    }

    function database() {
      if (opened === null) {
        var asked = indexedDB.open('crewdesk', 1);
        asked.onupgradeneeded = function () { asked.result.createObjectStore(STORE); };
        opened = request(asked);
      }
      return opened;
    }

    return {
      load: function () {
        return database().then(function (db) {
          return request(db.transaction(STORE, 'readonly').objectStore(STORE).get(KEY));
        }).then(function (records) { return records || []; });
      },
      save: function (records) {
        return database().then(function (db) {
          return new Promise(function (resolve, reject) {
            var transaction = db.transaction(STORE, 'readwrite');
            transaction.objectStore(STORE).put(records, KEY);
            transaction.oncomplete = function () { resolve(); };
            transaction.onerror = function () { reject(transaction.error); };
            transaction.onabort = function () {
              reject(transaction.error || domError('AbortError', 'not saved'));
            };
          });
        });
      },
    };
  }

  // Whether the browser's files can be written whole (Safari before 26 and WebKitGTK give
  // the origin's directory without a writable stream).
  function writableFiles() {
    return typeof FileSystemFileHandle === 'undefined' ||
      typeof FileSystemFileHandle.prototype.createWritable === 'function';
  }

  // storage: navigator.storage, or nothing where the browser has none; store: a
  // databaseStore, or nothing, for a browser whose storage holds no directory of files.
  function create(storage, store) {
    var lasting = false;
    var own = Promise.resolve()
      .then(function () {
        if (!writableFiles()) {
          throw domError('NotSupportedError', 'no writable files');
        }
        return storage.getDirectory();
      })
      .then(function (root) { return root.getDirectoryHandle(OWN_NAME, { create: true }); })
      .catch(function () {
        if (!store) {
          throw domError('NotSupportedError', 'no database');
        }
        return store.load().then(function (records) {
          return memoryDirectory(OWN_NAME, store, records);
        });
      })
      .then(function (directory) {
        lasting = true;
        return directory;
      }, function () {
        return memoryDirectory(OWN_NAME);  // file://, a private window, no storage at all
      });
    var directories = [own];
    var kept = null;
    var lastError = '';

    function directory(id) {
      var found = directories[id];
      return found === undefined ? Promise.reject(domError('NotFoundError', 'no directory ' + id))
                                 : found;
    }

    // What the name is: null for nothing, or its kind, with a file's size and time.
    function stat(id, name) {
      return directory(id).then(function (dir) {
        return dir.getFileHandle(name).then(function (handle) {
          return handle.getFile();
        }).then(function (file) {
          return { kind: 'file', size: file.size, lastModified: file.lastModified };
        }, function (error) {
          if (error.name === 'NotFoundError') {
            return null;
          }
          if (error.name === 'TypeMismatchError') {
            return { kind: 'directory' };
          }
          throw error;
        });
      });
    }

    // The file read whole, with its time (a File cannot be read once its file changes).
    function read(id, name) {
      return directory(id)
        .then(function (dir) { return dir.getFileHandle(name); })
        .then(function (handle) { return handle.getFile(); })
        .then(function (file) {
          return file.arrayBuffer().then(function (buffer) {
            return { bytes: new Uint8Array(buffer), lastModified: file.lastModified };
          });
        });
    }

    // The file written whole: the browser's writable takes the file's place in one step
    // when it closes. Answers the file's size and time then.
    function write(id, name, bytes) {
      return directory(id)
        .then(function (dir) { return dir.getFileHandle(name, { create: true }); })
        .then(function (handle) { return handle.createWritable(); })
        .then(function (stream) {
          return stream.write(bytes).then(function () {
            return stream.close();
          }, function (error) {
            return Promise.resolve(stream.abort && stream.abort()).catch(function () {})
              .then(function () { throw error; });
          });
        })
        .then(function () { return stat(id, name); });
    }

    // A new empty file under a name nothing holds: false when something does.
    function createNew(id, name) {
      return stat(id, name).then(function (there) {
        if (there !== null) {
          return false;
        }
        return directory(id)
          .then(function (dir) { return dir.getFileHandle(name, { create: true }); })
          .then(function () { return true; });
      });
    }

    function remove(id, name) {
      return directory(id).then(function (dir) { return dir.removeEntry(name); });
    }

    // The file of `from` under the name `to`, replacing a file there: the browser's move
    // where it has one, else `to` written whole and `from` removed; `to` holds a whole file
    // at every moment either way.
    function move(id, from, to) {
      return directory(id).then(function (dir) {
        return dir.getFileHandle(from).then(function (handle) {
          var moved = typeof handle.move === 'function'
            ? handle.move(to).then(function () { return true; }, function (error) {
              if (error.name === 'NotFoundError' || error.name === 'NotAllowedError' ||
                  error.name === 'SecurityError') {
                throw error;
              }
              return false;  // a move that will not replace: the copy does it
            })
            : Promise.resolve(false);
          return moved.then(function (done) {
            if (done) {
              return null;
            }
            return read(id, from).then(function (file) { return write(id, to, file.bytes); })
              .then(function () { return remove(id, from); });
          });
        });
      }).then(function () { return stat(id, to); });
    }

    // The names of the directory's entries, nothing opened.
    function names(id) {
      return directory(id).then(function (dir) {
        var found = [];
        var iterator = dir.entries();
        var step = function () {
          return iterator.next().then(function (next) {
            if (next.done) {
              return found;
            }
            found.push(next.value[0]);
            return step();
          });
        };
        return step();
      });
    }

    // The names and kinds of the directory's entries, with each file's size and time.
    function list(id) {
      return directory(id).then(function (dir) {
        var found = [];
        var iterator = dir.entries();
        var step = function () {
          return iterator.next().then(function (next) {
            if (next.done) {
              return found;
            }
            var name = next.value[0];
            var handle = next.value[1];
            if (handle.kind !== 'file') {
              found.push({ name: name, kind: handle.kind });
              return step();
            }
            return handle.getFile().then(function (file) {
              found.push({ name: name, kind: 'file', size: file.size,
                           lastModified: file.lastModified });
              return step();
            });
          });
        };
        return step();
      });
    }

    // Runs `operation`, keeping the name of its failure for the program to ask for.
    function failing(operation) {
      return function () {
        var args = arguments;
        return Promise.resolve().then(function () { return operation.apply(null, args); })
          .catch(function (error) {
            lastError = (error && error.name) || 'Error';
            throw error;
          });
      };
    }

    return {
      ready: function () { return own; },
      // Whether the page's own directory outlasts the page.
      lasting: function () { return own.then(function () { return lasting; }); },
      // Asks the browser, once, to keep the page's storage when the disk runs short, as it
      // may evict a site's storage otherwise (Chromium answers at once, Firefox asks the
      // player). A promise of whether it will.
      keep: function () {
        if (kept === null) {
          kept = own.then(function () {
            if (!lasting || !storage || typeof storage.persist !== 'function') {
              return false;
            }
            return Promise.resolve(storage.persisted ? storage.persisted() : false)
              .then(function (already) { return already || storage.persist(); })
              .catch(function () { return false; });
          });
        }
        return kept;
      },
      // A folder the player picked: its number from now on.
      add: function (handle) {
        directories.push(Promise.resolve(handle));
        return directories.length - 1;
      },
      stat: failing(stat),
      read: failing(read),
      write: failing(write),
      createNew: failing(createNew),
      remove: failing(remove),
      move: failing(move),
      names: failing(names),
      list: failing(list),
      // The name of the last failure (a DOMException's: NotFoundError, QuotaExceededError...).
      lastError: function () { return lastError; },
    };
  }

  return { create: create, memoryDirectory: memoryDirectory, databaseStore: databaseStore };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskDirectory;
}
