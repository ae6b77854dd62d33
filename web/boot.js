// Starts Bopple on the page: checks for WebGL 2, sets up the emscripten
// Module (the canvas, the command line from the address, the trace on the
// console, the store in IndexedDB), shows the download's progress, and waits
// for the first tap, which turns the sound on and asks for the full screen.
(function () {
  'use strict';

  var TEXTS = {
    en: {
      loading: 'Loading…',
      tap: 'Tap to play',
      noWebGL2:
        'Bopple needs WebGL 2, and this browser does not offer it. ' +
        'Try a recent Chrome, Firefox or Safari, or turn on hardware acceleration in the browser’s settings.',
      stopped: 'Bopple stopped. Reload the page to play again.',
    },
    ja: {
      loading: '読み込み中…',
      tap: 'タップしてスタート',
      noWebGL2:
        'Bopple には WebGL 2 が必要ですが、このブラウザでは使えません。' +
        '新しい Chrome・Firefox・Safari を使うか、ブラウザの設定でハードウェア アクセラレーションをオンにしてください。',
      stopped: 'Bopple が止まりました。ページを再読み込みしてください。',
    },
  };

  var DATA_DIR = '/data';
  var lang = boppleArgs.pageLanguage(location.search, navigator.language);
  var text = TEXTS[lang];
  document.documentElement.lang = lang;

  var canvas = document.getElementById('canvas');
  var cover = document.getElementById('cover');
  var message = document.getElementById('message');
  var bar = document.getElementById('bar');
  var barFill = document.getElementById('bar-fill');
  var percent = document.getElementById('percent');

  // No page gestures over the game: no long-press menu, no pinch, no
  // double-tap zoom, no scroll (the style sheet does the rest).
  function block(e) {
    e.preventDefault();
  }
  canvas.addEventListener('contextmenu', block);
  cover.addEventListener('contextmenu', block);
  document.addEventListener('gesturestart', block);
  document.addEventListener('dblclick', block);

  function say(words) {
    message.textContent = words;
    message.hidden = false;
  }

  function hasWebGL2() {
    try {
      var probe = document.createElement('canvas');
      return !!(window.WebGL2RenderingContext && probe.getContext('webgl2'));
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGL2()) {
    cover.hidden = true;
    canvas.hidden = true;
    say(text.noWebGL2);
    return;
  }

  // The bar follows the download of the game's data (emscripten reports
  // "Downloading data... (x/y)"); the last few percent are the start-up
  // after it. It never counts down.
  var shown = -1;
  function showProgress(fraction) {
    var p = Math.max(0, Math.min(100, Math.floor(fraction * 100)));
    if (p <= shown) return;
    shown = p;
    barFill.style.width = p + '%';
    percent.textContent = p + '%';
    bar.setAttribute('aria-valuenow', String(p));
  }

  var loaded = false;
  var downloadSeen = false;
  var waitedFor = 0;

  function loadingDone() {
    if (loaded) return;
    loaded = true;
    showProgress(1);
    bar.hidden = true;
    percent.hidden = true;
    document.getElementById('cover-text').textContent = text.tap;
    cover.classList.add('ready');
  }

  // The emscripten runtime's names: globals of bopple.js (it is not a
  // module), or on Module where it exports them.
  function runtime(name) {
    return typeof window[name] !== 'undefined' ? window[name] : Module[name];
  }

  // The store's folder lives in IndexedDB; its files are read back before
  // the game starts.
  function mountStore() {
    var fs = runtime('FS');
    var idbfs = runtime('IDBFS') || fs.filesystems.IDBFS;
    try {
      fs.mkdir(DATA_DIR);
    } catch (e) {
      // already there
    }
    fs.mount(idbfs, {}, DATA_DIR);
    var addRunDependency = runtime('addRunDependency');
    var removeRunDependency = runtime('removeRunDependency');
    addRunDependency('bopple-store');
    fs.syncfs(true, function (err) {
      if (err) console.warn('bopple: the stored rank could not be read: ' + err);
      removeRunDependency('bopple-store');
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: boppleArgs.gameArguments(location.search, DATA_DIR),
    print: function (line) {
      console.log(line);
    },
    printErr: function (line) {
      console.warn(line);
    },
    setStatus: function (status) {
      if (!status) {
        loadingDone();
        return;
      }
      var m = /\(([0-9.]+)\/([0-9.]+)\)/.exec(status);
      if (m && Number(m[2]) > 0) {
        downloadSeen = true;
        showProgress((0.95 * Number(m[1])) / Number(m[2]));
      }
    },
    // What the game still waits for (the data, the compiled code, the
    // store); only counted when the download says nothing of its own.
    monitorRunDependencies: function (left) {
      waitedFor = Math.max(waitedFor, left);
      if (!downloadSeen && left > 0) showProgress((0.95 * (waitedFor - left)) / waitedFor);
    },
    preRun: [mountStore],
    onAbort: function () {
      cover.hidden = true;
      say(text.stopped);
    },
  };

  window.bopple = {
    audioRunning: function () {
      return typeof Module._bopple_audio_running === 'function' ? Module._bopple_audio_running() : 0;
    },
  };

  function askFullScreen() {
    var el = document.documentElement;
    var request = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!request) return;
    try {
      var p = request.call(el, { navigationUI: 'hide' });
      if (p && p.then)
        p.then(function () {
          if (screen.orientation && screen.orientation.lock)
            screen.orientation.lock('portrait').catch(function () {});
        }).catch(function () {});
    } catch (e) {
      // the browser said no; the game plays in the page
    }
  }

  function play(e) {
    if (!loaded) return;
    if (e) e.preventDefault();
    cover.hidden = true;
    if (typeof Module._bopple_resume_audio === 'function') Module._bopple_resume_audio();
    askFullScreen();
    canvas.focus();
  }
  cover.addEventListener('click', play);
  cover.addEventListener('keydown', function (e) {
    if (e.key === 'Enter' || e.key === ' ') play(e);
  });

  document.getElementById('cover-text').textContent = text.loading;
  showProgress(0);

  var script = document.createElement('script');
  script.src = 'bopple.js';
  script.async = true;
  document.body.appendChild(script);
})();
