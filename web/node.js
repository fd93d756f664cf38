// Before the game starts under Node: the machine's own folders are mounted at their own paths, so
// the tests' paths mean what they say, and the game's data is the build's data folder.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var fs = require('fs');
  var path = require('path');
  fs.readdirSync('/').forEach(function (name) {
    if (['dev', 'proc', 'sys', 'data'].indexOf(name) >= 0) return;
    var where = '/' + name;
    try {
      if (!fs.statSync(where).isDirectory()) return;
    } catch (e) {
      return;
    }
    try {
      FS.mkdir(where);
    } catch (e) {}
    FS.mount(NODEFS, { root: where }, where);
  });
  FS.mkdir('/data');
  FS.mount(NODEFS, { root: path.join(__dirname, 'data') }, '/data');
  FS.chdir(process.cwd());
});
