// The game's data folder (preferences and saves) lives in the browser's IndexedDB, so it
// survives closing the tab. It is read before the game starts, and written back each time the
// game has replaced a file (the engine calls Module.persistData after every atomic write).
// IDBFS writes every change of one sync in a single IndexedDB transaction, so the stored
// folder holds either the old file or the new one, never a part.
(function () {
  var folder = '/data';
  Module['arguments'] = ['--data-dir', folder].concat(Module['arguments'] || []);

  var writing = false;
  var writeAgain = false;
  Module['persistData'] = function persistData() {
    if (writing) {
      writeAgain = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) {
        console.error('typedrop: the data folder could not be stored: ' + error);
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
    FS.mount(IDBFS, {}, folder);
    addRunDependency('typedrop-data-folder');
    FS.syncfs(true, function (error) {
      if (error) {
        console.error('typedrop: the stored data folder could not be read: ' + error);
      }
      removeRunDependency('typedrop-data-folder');
    });
  });
})();
