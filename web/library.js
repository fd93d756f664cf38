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
});
