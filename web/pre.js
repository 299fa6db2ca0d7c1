// The page's side of the game: the stored values' mount, their copy to IndexedDB, the page hook.
// Runs inside the game's module, before main.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  // The data directory lives in IndexedDB; its files are read in before the game starts, so the
  // stores find them where the desktop keeps them.
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('courtline-data');
  FS.syncfs(true, function(error) {
    if (error) console.warn('courtline: the browser storage cannot be read: ' + error);
    removeRunDependency('courtline-data');
  });
  // Ask the browser not to clear the storage when it runs short of space.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
});

// Copies the data directory out to IndexedDB, one copy at a time: a request during a copy runs
// once more after it. `persisted` counts finished copies, for the browser test.
Module.courtlineStorage = {busy: false, again: false, persisted: 0};
Module.courtlinePersist = function() {
  var state = Module.courtlineStorage;
  if (state.busy) {
    state.again = true;
    return;
  }
  state.busy = true;
  FS.syncfs(false, function(error) {
    if (error) console.warn('courtline: saving to the browser storage failed: ' + error);
    state.busy = false;
    state.persisted++;
    if (state.again) {
      state.again = false;
      Module.courtlinePersist();
    }
  });
};

// The page hook, for tests and the curious: what the headless driver's state line holds, and
// where an active button is on the page (CSS pixels from the canvas's top-left).
Module.courtlineState = function() {
  if (!Module.courtlineGame) return null;
  return JSON.parse(UTF8ToString(Module._courtline_state(Module.courtlineGame)));
};
Module.courtlineWhere = function(button) {
  if (!Module.courtlineGame) return null;
  var at = JSON.parse(UTF8ToString(withStackSave(function() {
    return Module._courtline_where(Module.courtlineGame, allocateUTF8OnStack(button));
  })));
  if (!at) return null;
  var canvas = Module.canvas;
  return {x: at[0] / canvas.width * canvas.clientWidth,
          y: (1 - at[1] / canvas.height) * canvas.clientHeight};
};
