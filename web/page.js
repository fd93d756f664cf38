// The page around the game: it checks what the browser offers, takes the save's lock, brings the
// saved files back from IndexedDB, and starts the game on them.
'use strict';

(function () {
  const SAVE_DIR = '/save';
  const LOCK_NAME = 'stratum-save';
  const noticeBox = document.getElementById('notice');
  const screenBox = document.getElementById('screen');

  function notice(text) {
    noticeBox.textContent = text;
    noticeBox.hidden = false;
  }

  // A screen instead of the game, for a browser that cannot play it or a save another tab plays.
  function stop(text) {
    screenBox.textContent = text;
    screenBox.hidden = false;
    document.getElementById('game').hidden = true;
  }

  if (typeof WebAssembly !== 'object') {
    stop('Stratum cannot run in this browser: it has no WebAssembly. Open the game in an up-to-date browser.');
    return;
  }

  // Several copies of the data folder's copy to IndexedDB asked for while one runs make one more
  // after it, which takes everything written up to then.
  let persisting = false;
  let persistAgain = false;
  let storageWorks = true;
  function persistDataFolder() {
    if (!storageWorks) return;
    if (persisting) {
      persistAgain = true;
      return;
    }
    persisting = true;
    Module.FS.syncfs(false, (error) => {
      persisting = false;
      if (error) {
        storageWorks = false;
        notice('This browser stopped keeping the game\'s files: progress from now on will not be kept.');
        return;
      }
      if (persistAgain) {
        persistAgain = false;
        persistDataFolder();
      }
    });
  }

  // The save's files come back from IndexedDB before the game opens them; without IndexedDB
  // (private browsing, storage refused) the game plays on in memory, and says so.
  function mountSave(start) {
    const FS = Module.FS;
    FS.mkdir(SAVE_DIR);
    let indexedDbOpens = false;
    try {
      indexedDbOpens = typeof indexedDB === 'object' && indexedDB !== null;
    } catch (e) {
      indexedDbOpens = false;
    }
    if (!indexedDbOpens) {
      storageWorks = false;
      notice('This browser keeps no files for the game (private browsing or storage refused): progress will not be kept.');
      start();
      return;
    }
    FS.mount(Module.IDBFS, {}, SAVE_DIR);
    FS.syncfs(true, (error) => {
      if (error) {
        storageWorks = false;
        notice('This browser keeps no files for the game (private browsing or storage refused): progress will not be kept.');
      }
      start();
    });
  }

  function startGame() {
    mountSave(() => {
      Module.callMain(['--data-dir', SAVE_DIR]);
      // The game's first frame is drawn in the next animation frame, before this one runs.
      requestAnimationFrame(() => performance.mark('stratum-first-frame'));
    });
  }

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // Silent while another app or tab is in front; the game itself pauses through SDL's events.
  document.addEventListener('visibilitychange', () => {
    const context = audioContext();
    if (!context) return;
    if (document.hidden) context.suspend();
    else context.resume();
  });

  // The saved game exported from the settings panel, as a file in the browser's downloads.
  function offerDownload(name, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/json'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // A saved game to import, chosen by the player and copied into the game's memory at `copy`; the
  // game checks it there.
  function pickFile(copy) {
    // The imported game would live in memory only, and the page's restart on it would lose it.
    if (!storageWorks) {
      notice('This browser keeps no files for the game, so a saved game cannot be imported here.');
      return;
    }
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.addEventListener('change', () => {
      const file = input.files && input.files[0];
      if (!file) return;
      file.arrayBuffer().then((contents) => {
        Module.FS.writeFile(copy, new Uint8Array(contents));
        Module.ccall('stratum_file_picked', null, [], []);
      });
    });
    input.click();
  }

  // After an import the game has stopped writing its store: the page starts again on the imported
  // one once it is in IndexedDB.
  function restartFromDataFolder() {
    const reload = () => location.reload();
    const waitForCopy = () => {
      if (persisting) {
        setTimeout(waitForCopy, 20);
        return;
      }
      Module.FS.syncfs(false, reload);
    };
    waitForCopy();
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    persistDataFolder: persistDataFolder,
    offerDownload: offerDownload,
    pickFile: pickFile,
    restartFromDataFolder: restartFromDataFolder,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: () => {
      window.stratumReady = true;
      takeLockAndStart();
    },
    onExit: (code) => {
      if (code !== 0) stop('Stratum stopped (code ' + code + '). Reload the page to play again.');
    },
  };

  // One game on one save: a second tab on the same save is turned away while the first holds the
  // lock, which the browser lets go when that tab closes.
  function takeLockAndStart() {
    if (!navigator.locks) {
      startGame();
      return;
    }
    navigator.locks.request(LOCK_NAME, {ifAvailable: true}, (lock) => {
      if (!lock) {
        stop('Stratum is already open in another tab or window of this browser. Play it there, or close it and reload this page.');
        return undefined;
      }
      startGame();
      return new Promise(() => {});
    });
  }

  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().catch(() => {});
  }
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }

  // The data's loader first: it registers the data with the game, which then waits for it.
  function load(names) {
    if (!names.length) return;
    const script = document.createElement('script');
    script.src = names[0];
    script.onload = () => load(names.slice(1));
    script.onerror = () => stop('Stratum could not be loaded. Check the connection and reload the page.');
    document.body.appendChild(script);
  }
  load(['stratum-data.js', 'stratum.js']);
})();
