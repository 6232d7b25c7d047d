// The stored folder (platform/storage/web/web_storage.h) on IndexedDB:
// mounted and filled before the game starts, which waits for it; written
// back when the game has committed a write and when the page is hidden or
// left. Writes asked for while one runs are folded into one more run after
// it, so none is lost and two never overlap.
Module['preRun'] = Module['preRun'] || [];
if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
Module['preRun'].push(function() {
  var folder = '/persist';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('stored-folder');
  FS.syncfs(true, function(error) {
    if (error) console.warn('Stored settings could not be read from IndexedDB (' + error + '); starting afresh');
    removeRunDependency('stored-folder');
  });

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
