// The stored folder (platform/storage/web/web_storage.h) on IndexedDB:
// mounted and filled before the game starts, which waits for it; written
// back when the game has committed a write and when the page is hidden or
// left. Writes asked for while one runs are folded into one more run after
// it, so none is lost and two never overlap.
//
// IndexedDB writes in the background: a tab closed right after a commit can
// end before the write lands. So each committed file and its side files are
// also copied at once into localStorage, which writes before it returns,
// with a count of commits; the folder keeps the count it was written with.
// The next visit restores any copy whose count is newer than the folder's.
Module['preRun'] = Module['preRun'] || [];
if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
Module['preRun'].push(function() {
  var folder = '/persist';
  var countFile = folder + '/.commit-count';
  var copyPrefix = 'stored-folder:';
  // A copy larger than this is left to IndexedDB alone (localStorage holds a
  // few megabytes per site, and every commit rewrites the copy).
  var copyLimit = 256 * 1024;

  function storage() {
    try { return window.localStorage; } catch (e) { return null; }  // blocked by the browser's settings
  }
  function readCount() {
    try { return parseInt(FS.readFile(countFile, { encoding: 'utf8' }), 10) || 0; } catch (e) { return 0; }
  }
  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text), bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  // The file and the files beside it whose names extend its name.
  function group(file) {
    var slash = file.lastIndexOf('/'), dir = file.slice(0, slash), name = file.slice(slash + 1), out = {};
    FS.readdir(dir).forEach(function(entry) {
      if (entry.indexOf(name) !== 0) return;
      var p = dir + '/' + entry;
      if (FS.isFile(FS.stat(p).mode)) out[p] = FS.readFile(p);
    });
    return out;
  }

  // Copies from an earlier visit that IndexedDB did not get.
  function restoreCopies() {
    var store = storage();
    if (!store) return false;
    var count = readCount(), newest = count, restored = [];
    for (var i = 0; i < store.length; ++i) {
      var key = store.key(i);
      if (key.indexOf(copyPrefix) !== 0) continue;
      var copy;
      try { copy = JSON.parse(store.getItem(key)); } catch (e) { copy = null; }
      var file = key.slice(copyPrefix.length);
      // Only a whole copy is used: the file itself, its side files and nothing else, all decoded.
      var files = null;
      try {
        if (copy && typeof copy.count === 'number' && copy.files && typeof copy.files === 'object' &&
            file.indexOf(folder + '/') === 0 && file.indexOf('/..') < 0 && typeof copy.files[file] === 'string') {
          files = {};
          Object.keys(copy.files).forEach(function(p) {
            if (p.indexOf(file) !== 0 || p.indexOf('/', file.length) >= 0 || typeof copy.files[p] !== 'string')
              throw new Error('it names ' + p);
            files[p] = fromBase64(copy.files[p]);
          });
        }
      } catch (e) {
        files = null;
      }
      if (!files) {
        console.warn('Stored settings: the copy ' + key + ' is unreadable and is left out');
        continue;
      }
      if (copy.count <= count) continue;
      try {
        // The copy is the whole group: side files it lacks are gone too.
        Object.keys(group(file)).forEach(function(p) { if (!(p in files)) FS.unlink(p); });
        Object.keys(files).forEach(function(p) { FS.writeFile(p, files[p]); });
      } catch (e) {
        console.warn('Stored settings: the copy of ' + file + ' could not be restored (' + e + ')');
        continue;
      }
      restored.push(file);
      newest = Math.max(newest, copy.count);
    }
    if (restored.length === 0) return false;
    FS.writeFile(countFile, String(newest));
    console.log('Stored settings: restored ' + restored.join(', ') + ', which IndexedDB had not kept');
    return true;
  }

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('stored-folder');
  FS.syncfs(true, function(error) {
    if (error) console.warn('Stored settings could not be read from IndexedDB (' + error + '); starting afresh');
    if (restoreCopies()) Module['flushStoredFolder']();
    removeRunDependency('stored-folder');
  });

  var warnedCopy = false;
  Module['keepCommittedFile'] = function(file) {
    var count = readCount() + 1;
    FS.writeFile(countFile, String(count));
    var store = storage();
    if (!store || file.indexOf(folder + '/') !== 0) return;
    var files = group(file), encoded = {}, size = 0;
    Object.keys(files).forEach(function(p) { size += files[p].length; encoded[p] = toBase64(files[p]); });
    try {
      if (size > copyLimit) throw new Error(size + ' bytes is over the ' + copyLimit + ' kept');
      store.setItem(copyPrefix + file, JSON.stringify({ count: count, files: encoded }));
    } catch (e) {
      store.removeItem(copyPrefix + file);  // an older copy must not win over IndexedDB
      if (!warnedCopy) console.warn('Stored settings: no quick copy of ' + file + ' (' + e + '); IndexedDB keeps it');
      warnedCopy = true;
    }
  };

  var running = false, again = false;
  Module['flushStoredFolder'] = function() {
    if (running) { again = true; return; }
    running = true;
    again = false;
    FS.syncfs(false, function(error) {
      running = false;
      if (error) console.error('Stored settings could not be written to IndexedDB: ' + error);
      else if (Module['onStoredFolderFlushed']) Module['onStoredFolderFlushed']();
      if (again) Module['flushStoredFolder']();
    });
  };
  // Whether a write back is running or waiting (the browser test waits for none).
  Module['storedFolderBusy'] = function() { return running || again; };
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') Module['flushStoredFolder']();
  });
  window.addEventListener('pagehide', function() { Module['flushStoredFolder'](); });
});
