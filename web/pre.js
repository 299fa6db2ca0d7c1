// The page's side of the game: the stored values' mount, their copy to IndexedDB, the page hook.
// Runs inside the game's module, before main.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  // The data directory lives in IndexedDB; its files are read in before the game starts, so the
  // stores find them where the desktop keeps them.
  // When the start's steps ended, for the load figures (WebMain.cpp adds main's).
  Module.courtlineStart = {preRun: performance.now()};
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('courtline-data');
  FS.syncfs(true, function(error) {
    if (error) console.warn('courtline: the browser storage cannot be read: ' + error);
    Module.courtlineStart.storage = performance.now();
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

// The page hook, for tests and the curious: what the headless driver's state line holds, where
// an active button is on the page and where any element of the interface is (CSS pixels from
// the page's top-left).
Module.courtlineState = function() {
  if (!Module.courtlineGame) return null;
  return JSON.parse(UTF8ToString(Module._courtline_state(Module.courtlineGame)));
};
function courtlineOnPage(hook, name) {
  if (!Module.courtlineGame) return null;
  var at = JSON.parse(UTF8ToString(withStackSave(function() {
    return hook(Module.courtlineGame, allocateUTF8OnStack(name));
  })));
  if (!at) return null;
  var canvas = Module.canvas, box = canvas.getBoundingClientRect();
  var x = function(px) { return box.left + px / canvas.width * box.width; };
  var y = function(px) { return box.top + (1 - px / canvas.height) * box.height; };
  return {left: x(at[0]), bottom: y(at[1]), right: x(at[2]), top: y(at[3]),
          x: x((at[0] + at[2]) / 2), y: y((at[1] + at[3]) / 2)};
}
Module.courtlineWhere = function(button) { return courtlineOnPage(Module._courtline_where, button); };
Module.courtlineRect = function(element) { return courtlineOnPage(Module._courtline_rect, element); };
Module.courtlineSetInt = function(key, value) {
  if (!Module.courtlineGame) return;
  withStackSave(function() { Module._courtline_set_int(Module.courtlineGame, allocateUTF8OnStack(key), value); });
};
Module.courtlineRestart = function() {
  if (Module.courtlineGame) Module._courtline_restart(Module.courtlineGame);
};

// The phone's own features (engine/backend/web/WebPhone.cpp). `vibrations` lists the patterns
// sent to the motor and `awake` the wake lock's story, for the browser test.
Module.courtlinePhone = {
  vibrations: [],
  awake: {wanted: false, lock: null, asking: false, requests: 0, releases: 0},
  // A motor on a touch screen: desktop browsers have the call but nothing that buzzes.
  vibrates: function() {
    return typeof navigator.vibrate === 'function' && matchMedia('(pointer: coarse)').matches;
  },
  vibrate: function(pattern) {
    Module.courtlinePhone.vibrations.push(pattern);
    try {
      navigator.vibrate(pattern);
    } catch (error) {
      // Refused (no touch on the page yet): the pulse is lost, the game goes on.
    }
  },
  // The browser gives the lock back by itself when the page is hidden; the game asks again
  // when it is shown.
  stayAwake: function(wanted) {
    var awake = Module.courtlinePhone.awake;
    awake.wanted = wanted;
    if (!wanted) {
      if (awake.lock) {
        var lock = awake.lock;
        awake.lock = null;
        awake.releases++;
        lock.release().catch(function() {});
      }
      return;
    }
    if (awake.lock || awake.asking || !navigator.wakeLock) return;
    awake.asking = true;
    awake.requests++;
    navigator.wakeLock.request('screen').then(function(lock) {
      awake.asking = false;
      lock.addEventListener('release', function() {
        if (awake.lock === lock) awake.lock = null;
      });
      awake.lock = lock;
      if (!awake.wanted) Module.courtlinePhone.stayAwake(false);
    }, function(error) {
      awake.asking = false;
      console.warn('courtline: the screen may sleep (' + error.message + ')');
    });
  },
};

// What a phone's notch, rounded corners and home bar cover of the canvas, in CSS pixels from
// each of its edges (left, right, top, bottom): the page's safe-area insets less what lies
// outside the canvas anyway (a court standing in the middle of a sideways phone).
Module.courtlineInsets = function() {
  var safe = document.getElementById('safe');
  if (!safe) return [0, 0, 0, 0];
  var style = getComputedStyle(safe);
  var box = Module.canvas.getBoundingClientRect();
  var width = window.innerWidth, height = window.innerHeight;
  var inset = function(side) { return parseFloat(style['padding' + side]) || 0; };
  return [Math.max(0, inset('Left') - box.left), Math.max(0, box.right - (width - inset('Right'))),
          Math.max(0, inset('Top') - box.top), Math.max(0, box.bottom - (height - inset('Bottom')))];
};

// The soft keyboard (engine/backend/web/WebCanvas.cpp): a focused text field of the game focuses
// the page's hidden input, which is what makes a phone open its keyboard, and whatever the
// keyboard does to the input (typing, deleting, a word from its suggestions) comes back as the
// field's whole text.
Module.courtlineKeys = {
  element: null,
  changed: false,
  input: function() {
    var keys = Module.courtlineKeys;
    if (!keys.element) {
      keys.element = document.getElementById('keys');
      if (keys.element) keys.element.addEventListener('input', function() { keys.changed = true; });
    }
    return keys.element;
  },
  show: function(text) {
    var input = Module.courtlineKeys.input();
    if (!input) return;
    input.value = text;
    Module.courtlineKeys.changed = false;
    if (document.activeElement !== input) input.focus({preventScroll: true});
  },
  hide: function() {
    var input = Module.courtlineKeys.input();
    if (input && document.activeElement === input) input.blur();
  },
  focused: function() {
    var input = Module.courtlineKeys.input();
    return !!input && document.activeElement === input;
  },
};
