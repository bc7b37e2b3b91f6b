// Runs before the app starts: keeps the documents folder in the browser's storage.
//
// The folder lives in memory; an IndexedDB database keeps a copy of it. The stored files
// are read back before `main` runs, so the app starts with the progress of the last
// visit. A save writes a temporary file and renames it over the old one; each rename into
// the folder sends, in one IndexedDB transaction, every file whose contents differ from
// what this page last read from storage or stored there, so storage holds either the old
// or the new state of every file, never a torn one, and a page writes only what it
// changed itself: two tabs of one game do not put back each other's older records. Saves
// that come while one is being stored are stored together right after it.
//
// The database is laid out as earlier builds left it (database "/documents", version 21,
// store "FILE_DATA": each file under its path as {timestamp, mode, contents}), so their
// progress is read.
//
// Where the browser has no storage, refuses it, is full, or gives no answer within a few
// seconds, the app plays on with the folder in memory and the page says nothing (a file
// that cannot be saved is skipped, as everywhere in the app). A failed save is not retried
// by itself, but every later save sends all that is not stored yet.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/documents', storeName = 'FILE_DATA', answerMs = 5000;
  FS.mkdir(folder);

  // Said once on the console, for support; the page shows nothing.
  var said = false;
  function notKept(error) {
    if (!said) err('progress not stored: ' + (error && error.message ? error.message : error));
    said = true;
  }
  function timeoutError() {
    var error = new Error('no answer in ' + answerMs / 1000 + ' s');
    error.name = 'TimeoutError';
    return error;
  }
  // Calls `callback` once: with the first answer, or with a timeout error when none came
  // in time (`finish.waiting` is false from then on, so a late answer can be let go).
  function answerOnce(callback, onTimeout) {
    var timer = setTimeout(function () {
      if (onTimeout) onTimeout();
      finish(timeoutError());
    }, answerMs);
    function finish(error) {
      if (!finish.waiting) return;
      finish.waiting = false;
      clearTimeout(timer);
      callback(error);
    }
    finish.waiting = true;
    return finish;
  }

  var db = null;
  function open(done) {
    if (db) return done(null);
    var request;
    try {
      // Reading the property itself throws where storage is blocked.
      if (!window.indexedDB) return done(new Error('no IndexedDB in this browser'));
      request = window.indexedDB.open(folder, 21);
    } catch (e) {
      return done(e);
    }
    var finish = answerOnce(done);
    request.onupgradeneeded = function () {
      var upgrading = request.result;
      var store = upgrading.objectStoreNames.contains(storeName) ? request.transaction.objectStore(storeName)
                                                                : upgrading.createObjectStore(storeName);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onsuccess = function () {
      var opened = request.result;
      // An answer after the timeout: that connection is not used.
      if (!finish.waiting) return opened.close();
      opened.onversionchange = opened.onclose = function () {
        opened.close();
        if (db === opened) db = null;
      };
      db = opened;
      finish(null);
    };
    request.onerror = function (event) {
      event.preventDefault();
      finish(request.error);
    };
  }

  // What storage holds, as far as this page knows: path -> {mode, contents}. A file whose
  // mode alone differs is the same file: a file read back from storage gets the file
  // system's default mode, not the stored one, and the app never reads a mode.
  var stored = {};
  function same(a, b) {
    if (!a || FS.isDir(a.mode) !== FS.isDir(b.mode) || a.contents.length !== b.contents.length) return false;
    for (var i = 0; i < a.contents.length; i++) if (a.contents[i] !== b.contents[i]) return false;
    return true;
  }
  function local() {
    var files = {}, check = [folder];
    while (check.length) {
      var dir = check.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name, stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          check.push(path);
          files[path] = {timestamp: stat.mtime, mode: stat.mode, contents: new Uint8Array(0)};
        } else if (FS.isFile(stat.mode)) {
          files[path] = {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)};
        }
      });
    }
    return files;
  }

  var storing = false, again = false;
  Module.documentsStored = 0;
  Module.documentsPending = function () { return storing || again; };
  function store() {
    if (storing) { again = true; return; }
    storing = true;
    var transaction = null;
    var finish = answerOnce(function (error) {
      storing = false;
      if (error) notKept(error);
      else Module.documentsStored++;
      if (again) { again = false; store(); }
    }, function () {
      // A store that does not answer is let go: the next save opens it again.
      try { if (transaction) transaction.abort(); } catch (e) {}
      if (db) db.close();
      db = null;
    });
    open(function (error) {
      if (error) return finish(error);
      var files = local(), sent = {};
      try {
        transaction = db.transaction([storeName], 'readwrite');
        var objects = transaction.objectStore(storeName);
        Object.keys(files).forEach(function (path) {
          if (same(stored[path], files[path])) return;
          objects.put(files[path], path);
          sent[path] = files[path];
        });
        Object.keys(stored).forEach(function (path) {
          if (files[path]) return;
          objects.delete(path);
          sent[path] = null;
        });
      } catch (e) {
        try { if (transaction) transaction.abort(); } catch (ignored) {}
        if (e.name === 'InvalidStateError') db = null;  // the connection had closed
        return finish(e);
      }
      // A request that fails aborts the whole transaction: every file lands, or none.
      transaction.oncomplete = function () {
        Object.keys(sent).forEach(function (path) {
          if (sent[path]) stored[path] = sent[path];
          else delete stored[path];
        });
        finish(null);
      };
      transaction.onabort = function () { finish(transaction.error || new Error('the save was cut off')); };
    });
  }
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename(from, to);
    if (String(to).indexOf(folder + '/') === 0) store();
  };

  addRunDependency('documents');
  var started = answerOnce(function (error) {
    if (error) notKept(error);
    // What the folder held before the app touched it (for tests and support).
    Module.documentsAtStart = {};
    FS.readdir(folder).forEach(function (name) {
      if (name === '.' || name === '..') return;
      try { Module.documentsAtStart[name] = FS.readFile(folder + '/' + name, {encoding: 'utf8'}); } catch (e) {}
    });
    removeRunDependency('documents');
  });
  open(function (error) {
    if (error) return started(error);
    try {
      var transaction = db.transaction([storeName], 'readonly');
      var cursor = transaction.objectStore(storeName).openCursor();
      var found = {};
      cursor.onsuccess = function () {
        var at = cursor.result;
        if (at) {
          found[at.key] = at.value;
          return at.continue();
        }
      };
      transaction.oncomplete = function () {
        // Too late: the app started without it and may have saved since.
        if (!started.waiting) return;
        // Folders first, so the files inside them have somewhere to go.
        Object.keys(found).sort().forEach(function (path) {
          var entry = found[path];
          if (String(path).indexOf(folder + '/') !== 0 || !entry || typeof entry.mode !== 'number') return;
          try {
            if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
            else if (FS.isFile(entry.mode)) FS.writeFile(path, new Uint8Array(entry.contents));
            else return;
            var time = entry.timestamp instanceof Date ? entry.timestamp.getTime() : Date.now();
            FS.utime(path, time, time);
            stored[path] = {mode: entry.mode, contents: FS.isDir(entry.mode) ? new Uint8Array(0) : FS.readFile(path)};
          } catch (e) {}
        });
        started(null);
      };
      transaction.onabort = function () { started(transaction.error || new Error('the reading was cut off')); };
    } catch (e) {
      started(e);
    }
  });
});

// A start that fails returns from `main` (where a good start goes on in the main loop),
// and the page would show its full loading bar for good: it is said as an abort is.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  if (EXITSTATUS && Module.onAbort) Module.onAbort('the app stopped at its start (' + EXITSTATUS + ')');
});

// The same picture under several names is packed once; its other names are links to it.
Module.preRun.push(function () {
  var aliases = Module.assetAliases || {};
  FS.mkdirTree('/assets');
  Object.keys(aliases).forEach(function (name) { FS.symlink('/assets/' + aliases[name], '/assets/' + name); });
});

// Sound starts with the first touch. A browser lets a page start sound only from an event
// that counts as the user's gesture, and a finger's touchstart does not (its touchend
// does); SDL's own resume listens to touchstart once, so on a tablet sound would wait
// for a key or a mouse button. Every gesture end tries until the sound runs.
(function () {
  var events = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function resume() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'running') {
      events.forEach(function (e) { document.removeEventListener(e, resume, true); });
      return;
    }
    context.resume();
  }
  events.forEach(function (e) { document.addEventListener(e, resume, true); });
})();

// The state dump and frame timings as objects, for tests.
Module.gtState = function () { return JSON.parse(UTF8ToString(Module._gt_state())); };
Module.gtSetRecord = function (k, value) { return Module._gt_set_record(k, value) === 1; };
Module.gtFrameTimes = function () { return JSON.parse(UTF8ToString(Module._gt_frame_times())); };

// A hidden tab is silent and costs no sound work: the sound is suspended while the page
// is hidden and resumed when it is shown again, if it was running.
(function () {
  var resumeWhenShown = false;
  document.addEventListener('visibilitychange', function () {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (document.hidden) {
      resumeWhenShown = context.state === 'running';
      if (resumeWhenShown) context.suspend();
    } else if (resumeWhenShown) {
      resumeWhenShown = false;
      context.resume();
    }
  });
})();

// The first drawn frame takes the loading picture away, and then the page's files are
// kept for starts without a network (the browser's cache answers the copies, so nothing
// is downloaded twice).
(function () {
  var first;
  Object.defineProperty(Module, 'firstFrameMs', {
    configurable: true,
    get: function () { return first; },
    set: function (ms) {
      first = ms;
      var loading = document.getElementById('loading');
      if (loading) loading.hidden = true;
      if ('serviceWorker' in navigator && window.isSecureContext) {
        navigator.serviceWorker.register('sw.js').catch(function (error) { err('no offline copy: ' + error); });
      }
    },
  });
})();
