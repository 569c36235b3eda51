// The game's data folder (preferences and saves) is kept in the browser's IndexedDB, so it
// survives closing the tab. It is read before the game starts, and the whole folder is stored
// again each time the game has replaced a file (the engine calls Module.persistData after
// every atomic write). The records are those emscripten's IDBFS kept the folder in before (the
// database named after the folder, its FILE_DATA store, a record per path), so a player's
// stored progress carries over.
//
// A store is one IndexedDB transaction that either replaces the stored folder whole or, when
// anything in it fails (a full disk, a browser that refuses), is undone: what was stored stays.
// The page then says so briefly and the next save tries again. Without IndexedDB (some private
// modes), or when the stored folder cannot be read, the game plays on with a folder in memory,
// the page says once that progress cannot be kept, and nothing is stored: a visit that could
// not read the stored progress never writes over it.
(function () {
  var folder = '/data';
  Module['arguments'] = ['--data-dir', folder].concat(Module['arguments'] || []);
  var DB_VERSION = 21;
  var STORE = 'FILE_DATA';
  var database = null; // open once the stored folder was read; null: nothing is stored

  function notice(text) {
    console.warn('typedrop: ' + text);
    if (Module['notice']) Module['notice'](text);
  }

  function openDatabase(done) {
    if (typeof indexedDB == 'undefined' || !indexedDB) {
      done(new Error('this browser has no IndexedDB'));
      return;
    }
    var request;
    try {
      request = indexedDB.open(folder, DB_VERSION);
    } catch (error) {
      done(error);
      return;
    }
    request.onupgradeneeded = function () {
      var db = request.result;
      var store = db.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE) :
        db.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () { done(null, request.result); };
    request.onerror = function (event) {
      event.preventDefault();
      done(request.error);
    };
  }

  // Runs fill(store) in one transaction; done(error) once, after it committed or was undone.
  function transact(db, mode, fill, done) {
    var finished = false;
    function finish(error) {
      if (!finished) {
        finished = true;
        done(error);
      }
    }
    var transaction;
    try {
      transaction = db.transaction([STORE], mode);
      transaction.oncomplete = function () { finish(null); };
      transaction.onabort = function () { finish(transaction.error || new Error('the transaction was aborted')); };
      transaction.onerror = function (event) { event.preventDefault(); };
      fill(transaction.objectStore(STORE), function fail(error) {
        finish(error);
        try { transaction.abort(); } catch (e) { /* already over */ }
      });
    } catch (error) {
      finish(error);
      try { if (transaction) transaction.abort(); } catch (e) { /* already over */ }
    }
  }

  function readFolder(db, done) {
    transact(db, 'readonly', function (store) {
      // Paths come in order, so a folder is made before what it holds.
      store.openCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (!cursor) return;
        var path = cursor.key;
        var entry = cursor.value;
        if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
        else FS.writeFile(path, entry.contents, { canOwn: true });
        FS.chmod(path, entry.mode);
        FS.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
        cursor.continue();
      };
    }, done);
  }

  // Every path under the folder with its record.
  function localEntries() {
    var entries = {};
    var pending = [folder];
    while (pending.length) {
      var dir = pending.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          entries[path] = { timestamp: stat.mtime, mode: stat.mode };
          pending.push(path);
        } else if (FS.isFile(stat.mode)) {
          entries[path] = { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) };
        }
      });
    }
    return entries;
  }

  function storeFolder(db, done) {
    var entries = localEntries();
    transact(db, 'readwrite', function (store, fail) {
      var keys = store.getAllKeys();
      keys.onsuccess = function () {
        try {
          keys.result.forEach(function (path) {
            if (!entries[path]) store.delete(path);
          });
          Object.keys(entries).forEach(function (path) { store.put(entries[path], path); });
        } catch (error) {
          fail(error);
        }
      };
    }, done);
  }

  var writing = false;
  var writeAgain = false;
  Module['persistData'] = function persistData() {
    if (!database) return;
    if (writing) {
      writeAgain = true;
      return;
    }
    writing = true;
    storeFolder(database, function (error) {
      writing = false;
      if (error) {
        console.error('typedrop: the data folder could not be stored: ' + error);
        notice('Progress could not be saved just now; it is tried again at the next save.');
      }
      if (writeAgain) {
        writeAgain = false;
        persistData();
      } else if (!error) {
        console.log('typedrop: data folder stored');
      }
    });
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir(folder);
    addRunDependency('typedrop-data-folder');
    openDatabase(function (error, db) {
      if (error) {
        console.error('typedrop: the data folder cannot be kept: ' + error);
        notice('Progress cannot be kept in this browser mode.');
        removeRunDependency('typedrop-data-folder');
        return;
      }
      readFolder(db, function (error) {
        if (error) {
          console.error('typedrop: the stored data folder could not be read: ' + error);
          notice('The saved progress could not be read; progress cannot be kept in this visit.');
        } else {
          database = db;
        }
        removeRunDependency('typedrop-data-folder');
      });
    });
  });
})();
