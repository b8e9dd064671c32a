// The page's side of the game, run before the game starts (emcc --pre-js). It names the art's
// folder, keeps the two settings in the browser's storage, starts the sound at the first touch,
// hands the browser's Back to the game, keeps the page still under the player's fingers, and keeps
// the frame times for the benchmark and the tests.

// A page has no program folder to find the art beside: the art is packed at /assets.
Module.arguments = ['--assets', '/'];

// The folder where the game keeps its settings file under Emscripten's home folder. It is mounted
// from IndexedDB before main runs; after any frame that changed the file, it is saved back. The
// game reads and writes the file as on the desktop, so damaged or missing values read as there.
const settingsFolder = '/home/web_user/.config/winter-sandbox';
const settingsFile = settingsFolder + '/settings.txt';
Module.settingsFile = settingsFile;
let savedSettings = null;
let savingSettings = false;

function settingsText() {
  try {
    return FS.readFile(settingsFile, {encoding: 'utf8'});
  } catch (missing) {
    return null;
  }
}

Module.preRun = (Module.preRun || []).concat(() => {
  FS.mkdirTree(settingsFolder);
  FS.mount(IDBFS, {}, settingsFolder);
  addRunDependency('settings');
  // A browser that refuses the storage leaves the folder empty: the game starts with defaults.
  FS.syncfs(true, () => {
    savedSettings = settingsText();
    removeRunDependency('settings');
  });
});

// Resolves once every change the game has made is in the browser's storage.
Module.settingsSaved = () => new Promise((resolve) => {
  const check = () => (!savingSettings && settingsText() === savedSettings ? resolve()
                                                                          : setTimeout(check, 10));
  check();
});

function saveChangedSettings() {
  const text = settingsText();
  if (savingSettings || text === savedSettings) return;
  savingSettings = true;
  FS.syncfs(false, (error) => {
    savingSettings = false;
    if (!error) savedSettings = text;
  });
}

// Browsers hold sound until the player has touched the page, and count a touch only as it ends:
// SDL's own resume at touchstart comes too early on phones. Every end of a touch, click or key
// tries again until the sound runs.
function startSound() {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state === 'suspended') context.resume();
}
['touchend', 'pointerup', 'keydown', 'click'].forEach(
    (type) => document.addEventListener(type, startSound, true));

// The browser's Back goes to the game, as Android's does: an entry of the page's own in the
// history takes it. The browser skips entries made without a touch, so a used one is put back at
// the next touch. When the game ends (Back in the menu) the page goes back for real.
let backGuarded = false;
function guardBack() {
  if (backGuarded) return;
  history.pushState({winterSandbox: true}, '');
  backGuarded = true;
}
['pointerdown', 'keydown'].forEach((type) => document.addEventListener(type, guardBack, true));
window.addEventListener('popstate', () => {
  backGuarded = false;
  if (Module._pressBack) Module._pressBack();
});

// Pinching, double taps and long presses are the game's, never the page's.
['gesturestart', 'dblclick', 'contextmenu'].forEach(
    (type) => document.addEventListener(type, (event) => event.preventDefault()));
document.addEventListener('touchmove', (event) => event.preventDefault(), {passive: false});

// The main loop's report after every frame: how long it took (the game's work and the worker
// jobs after it), and whether the game goes on. The last frames' work and ends (performance.now())
// stay for the benchmark.
Module.frameMilliseconds = [];
Module.frameEnds = [];
Module.onGameFrame = (milliseconds, goesOn) => {
  const now = performance.now();
  if (Module.firstFrameAt === undefined) {
    Module.firstFrameAt = now;
    const status = document.getElementById('status');
    if (status) status.remove();
  }
  Module.frameMilliseconds.push(milliseconds);
  Module.frameEnds.push(now);
  if (Module.frameEnds.length > 1200) {
    Module.frameMilliseconds.shift();
    Module.frameEnds.shift();
  }
  saveChangedSettings();
  if (!goesOn) history.go(backGuarded ? -2 : -1);
};
