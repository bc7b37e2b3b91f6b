// Runs before the app starts: keeps the documents folder in the browser's storage.
//
// The folder is an IndexedDB-backed file system. Its stored files are read back before
// `main` runs, so the app starts with the progress of the last visit. A save writes a
// temporary file and renames it over the old one; each rename into the folder sends the
// folder to storage in one IndexedDB transaction, so storage holds either the old or the
// new state of every file, never a torn one. Saves that come while one is being stored
// are stored together right after it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/documents';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);

  var storing = false, again = false;
  Module.documentsStored = 0;
  Module.documentsPending = function () { return storing || again; };
  function store() {
    if (storing) { again = true; return; }
    storing = true;
    FS.syncfs(false, function (error) {
      storing = false;
      if (error) err('progress not stored: ' + error);
      else Module.documentsStored++;
      if (again) { again = false; store(); }
    });
  }
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename(from, to);
    if (String(to).indexOf(folder + '/') === 0) store();
  };

  addRunDependency('documents');
  FS.syncfs(true, function (error) {
    if (error) err('stored progress not read: ' + error);
    // What the folder held before the app touched it (for tests and support).
    Module.documentsAtStart = {};
    FS.readdir(folder).forEach(function (name) {
      if (name === '.' || name === '..') return;
      try { Module.documentsAtStart[name] = FS.readFile(folder + '/' + name, {encoding: 'utf8'}); } catch (e) {}
    });
    removeRunDependency('documents');
  });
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
