// The page's side of the browser build (BrowserPage and BrowserStorage call these). Linked with --js-library.
mergeInto(LibraryManager.library, {
  // SDL's browser audio calls autoResumeAudioContext (which starts the sound on the first touch, click or key,
  // as browsers require) and dynCall without declaring them.
  inkfall_page_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  inkfall_page_needs: function () {},

  inkfall_query_json: function () {
    const text = JSON.stringify(Object.fromEntries(new URLSearchParams(window.location.search)));
    const bytes = lengthBytesUTF8(text) + 1;
    const copy = _malloc(bytes);
    stringToUTF8(text, copy, bytes);
    return copy;
  },

  // Writes the canvas's size in pixels to out[0], out[1]; the element's size on the page follows.
  inkfall_fit_canvas: function (fixedWidth, fixedHeight, out) {
    const ratio = window.devicePixelRatio || 1;
    const viewW = window.innerWidth;
    const viewH = window.innerHeight;
    let pixelsW = Math.max(1, Math.round(viewW * ratio));
    let pixelsH = Math.max(1, Math.round(viewH * ratio));
    let cssW = viewW;
    let cssH = viewH;
    if (fixedWidth > 0 && fixedHeight > 0) {
      pixelsW = fixedWidth;
      pixelsH = fixedHeight;
      const scale = Math.min(viewW / fixedWidth, viewH / fixedHeight);
      cssW = fixedWidth * scale;
      cssH = fixedHeight * scale;
    }
    const key = [pixelsW, pixelsH, cssW, cssH].join();
    if (Module.inkfallFit !== key) {
      Module.inkfallFit = key;
      const style = Module.canvas.style;
      style.width = cssW + 'px';
      style.height = cssH + 'px';
      style.left = (viewW - cssW) / 2 + 'px';
      style.top = (viewH - cssH) / 2 + 'px';
    }
    HEAP32[out >> 2] = pixelsW;
    HEAP32[(out >> 2) + 1] = pixelsH;
  },

  inkfall_open_tab: function (url) {
    // With noopener the browser returns null even when the tab opened; only a throw is a failure.
    try {
      window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
      return 1;
    } catch (e) {
      return 0;
    }
  },

  inkfall_publish: function (name, index) {
    window.inkfall = window.inkfall || {};
    window.inkfall[UTF8ToString(name)] = () => JSON.parse(UTF8ToString(Module._inkfall_published(index)));
  },

  inkfall_first_frame: function () {
    window.inkfall = window.inkfall || {};
    if (window.inkfall.firstFrameMs !== undefined) return;
    window.inkfall.firstFrameMs = performance.now();
    window.dispatchEvent(new Event('inkfall-first-frame'));
  },

  // Mounts the folder on its own database and loads it; calls inkfall_storage_loaded(ok) when done. Two tabs on
  // one folder would each sync their own copy over the other's (a sync also deletes what its copy lacks), so a
  // second tab waits, saying why, until the first closes.
  inkfall_storage_open__deps: ['$inkfallMountDataFolder'],
  inkfall_storage_open: function (folderPtr) {
    const folder = UTF8ToString(folderPtr);
    if (!navigator.locks) {
      inkfallMountDataFolder(folder);
      return;
    }
    const waiting = setTimeout(() => {
      const status = document.getElementById('status');
      if (status) status.textContent = 'Inkfall is open in another tab: close it to play here.';
    }, 1500);
    navigator.locks.request('inkfall:' + folder, () => {
      clearTimeout(waiting);
      inkfallMountDataFolder(folder);
      return new Promise(() => {});  // held while the page lives
    });
  },

  $inkfallMountDataFolder: function (folder) {
    Module.inkfallStorage = { syncing: false, again: false, syncs: 0, failures: 0 };
    let made = '';
    for (const part of folder.split('/').filter((p) => p)) {
      made += '/' + part;
      if (!FS.analyzePath(made).exists) FS.mkdir(made);
    }
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      console.error('STORE: cannot mount ' + folder + ': ' + e);
      setTimeout(() => Module._inkfall_storage_loaded(0));
      return;
    }
    FS.syncfs(true, (error) => Module._inkfall_storage_loaded(error ? 0 : 1));
  },

  // FS.syncfs must not overlap: a sync asked for while one runs becomes one more after it, which carries every
  // write made until it starts.
  inkfall_storage_sync: function () {
    const state = Module.inkfallStorage;
    if (!state) return;
    if (state.syncing) {
      state.again = true;
      return;
    }
    const run = () => {
      state.syncing = true;
      state.again = false;
      FS.syncfs(false, (error) => {
        state.syncing = false;
        state.syncs += 1;
        // Logged once, as the desktop logs a failing writer: the game goes on in memory.
        if (error && state.failures++ === 0) {
          console.error("STORE: cannot write the data folder to the page's database: " + error);
        }
        if (state.again) run();
      });
    };
    run();
  },
});
