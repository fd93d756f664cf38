// The browser build's calls from C++ into the page (engine/platform/browser.cpp).
mergeInto(LibraryManager.library, {
  // Whether a page shows the game: under Node (the tests) there is none.
  stratum_shows_page: function () {
    return typeof window === 'object' ? 1 : 0;
  },
  // The data folder copied to IndexedDB by the page (web/page.js), which has it there only.
  stratum_persist_data_folder: function () {
    if (Module.persistDataFolder) Module.persistDataFolder();
  },
  // A file of the game's making downloaded by the page.
  stratum_offer_download: function (name, text, size) {
    Module.offerDownload(UTF8ToString(name), HEAPU8.slice(text, text + size));
  },
  // The page's file picker; the chosen file is copied to `copy`, then stratum_file_picked runs.
  stratum_pick_file: function (copy) {
    Module.pickFile(UTF8ToString(copy));
  },
  // The page is reloaded once the data folder is in IndexedDB.
  stratum_restart_from_data_folder: function () {
    Module.restartFromDataFolder();
  },
});
