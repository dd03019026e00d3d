// Run before the game's main(): the player's folders (settings, records) are mounted from the
// browser's storage and read in first, and "?classic" in the address is the command line's
// --classic, the plain game.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var home = ENV.HOME || '/home/web_user';
  addRunDependency('gobang-storage');
  [home + '/.config', home + '/.local/share'].forEach(function (folder) {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
  });
  FS.syncfs(true, function (e) {
    if (e) err("gobang: cannot read the settings and records from the browser's storage: " + e);
    removeRunDependency('gobang-storage');
  });
});
if (typeof location !== 'undefined' && new URLSearchParams(location.search).has('classic'))
  Module.arguments = ['--classic'];
