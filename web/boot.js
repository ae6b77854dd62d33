// Starts Bopple on the page: checks for WebGL 2, sets up the emscripten
// Module (the canvas, the command line from the address, the trace on the
// console, the store in IndexedDB), shows the download's progress, and waits
// for the first tap, which turns the sound on and asks for the full screen.
// While the page is out of sight, or a phone is held landscape, the game
// holds still (its time, its sound). A match keeps the screen awake. The service
// worker (sw.js) keeps the game for playing offline.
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
      upright: 'Turn your phone upright to play',
      saved: 'Picture saved',
    },
    ja: {
      loading: '読み込み中…',
      tap: 'タップしてスタート',
      noWebGL2:
        'Bopple には WebGL 2 が必要ですが、このブラウザでは使えません。' +
        '新しい Chrome・Firefox・Safari を使うか、ブラウザの設定でハードウェア アクセラレーションをオンにしてください。',
      stopped: 'Bopple が止まりました。ページを再読み込みしてください。',
      upright: 'スマホを縦にしてください',
      saved: '画像を保存しました',
    },
  };

  var DATA_DIR = '/data';

  // A replay link opened while the game is open changes only the address's
  // fragment: the game starts again with it.
  window.addEventListener('hashchange', function () {
    if (boppleArgs.replayCode(location.hash) !== null) location.reload();
  });
  var lang = boppleArgs.pageLanguage(location.search, navigator.language);
  var text = TEXTS[lang];
  document.documentElement.lang = lang;

  var canvas = document.getElementById('canvas');
  var cover = document.getElementById('cover');
  var message = document.getElementById('message');
  var bar = document.getElementById('bar');
  var barFill = document.getElementById('bar-fill');
  var percent = document.getElementById('percent');
  var upright = document.getElementById('upright');
  var notice = document.getElementById('notice');
  upright.textContent = text.upright;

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

  // With the trace asked for (?trace=1), its lines and the page's errors are
  // kept on the page too, for a driver that cannot read the console
  // (WebDriver in WebKit).
  var keepsTrace = /[?&]trace=(1|true)(&|$)/.test(location.search);
  var seen = { trace: [], warnings: [], errors: [] };
  window.addEventListener('error', function (e) {
    seen.errors.push(String(e.message || e.error || 'error'));
  });
  window.addEventListener('unhandledrejection', function (e) {
    seen.errors.push('unhandled: ' + String(e.reason));
  });

  window.Module = {
    canvas: canvas,
    arguments: boppleArgs.gameArguments(location.search, DATA_DIR, location.hash),
    print: function (line) {
      console.log(line);
      if (keepsTrace && line.charAt(0) === '{') seen.trace.push(line);
    },
    printErr: function (line) {
      console.warn(line);
      seen.warnings.push(line);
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

  // What the game is told while the page cannot be played: bits of
  // bopple_hold (1 the page is hidden, 2 a phone is held landscape).
  var hold = { hidden: document.visibilityState === 'hidden', landscape: false };
  var runtimeReady = false;
  function tellHold() {
    if (!runtimeReady) return;
    Module._bopple_hold((hold.hidden ? 1 : 0) | (hold.landscape ? 2 : 0));
    followWakeLock();
  }
  // The store needs no saving here: every write of it is saved to IndexedDB
  // at once (the rank changes at a match's end), and a save begun while
  // the page is put away can be frozen with it, holding the database shut
  // for the next page (WebKit's back-forward cache).
  function goneAway() {
    hold.hidden = true;
    tellHold();
  }
  function backInSight() {
    if (document.visibilityState === 'hidden') return;
    hold.hidden = false;
    tellHold();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') goneAway();
    else backInSight();
  });
  window.addEventListener('pagehide', goneAway);
  window.addEventListener('pageshow', backInSight);
  document.addEventListener('freeze', goneAway);
  document.addEventListener('resume', backInSight);

  // A phone (a touch screen) held landscape: the game is a column in the
  // middle, too small to play; the page asks for it upright and the game
  // waits. A computer's wide window just letterboxes the game.
  var touchScreen = window.matchMedia('(pointer: coarse)');
  var wide = window.matchMedia('(orientation: landscape)');
  function followOrientation() {
    var turned = touchScreen.matches && wide.matches;
    upright.hidden = !turned;
    if (turned === hold.landscape) return;
    hold.landscape = turned;
    tellHold();
  }
  wide.addEventListener('change', followOrientation);
  touchScreen.addEventListener('change', followOrientation);
  followOrientation();

  // The screen stays on while the game asks (a countdown, a match) and the
  // page is in sight; the browser lets a lock go with the page, and it is
  // taken again on the way back. No Wake Lock API: nothing happens.
  var awakeWanted = false;
  var wakeLock = null;
  function followWakeLock() {
    var want = awakeWanted && !hold.hidden && !hold.landscape;
    if (want && !wakeLock && navigator.wakeLock && navigator.wakeLock.request) {
      wakeLock = 'asking';
      navigator.wakeLock.request('screen').then(
        function (lock) {
          wakeLock = lock;
          lock.addEventListener('release', function () {
            if (wakeLock === lock) wakeLock = null;
          });
          if (!(awakeWanted && !hold.hidden && !hold.landscape)) followWakeLock();
        },
        function () {
          wakeLock = null;
        }
      );
    } else if (!want && wakeLock && wakeLock !== 'asking') {
      var lock = wakeLock;
      wakeLock = null;
      lock.release().catch(function () {});
    }
  }

  // One line over the game for a moment ("Picture saved").
  var noticeTimer = 0;
  function showNotice(key) {
    if (!text[key]) return;
    notice.textContent = text[key];
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () {
      notice.hidden = true;
    }, 2500);
  }

  Module.onRuntimeInitialized = function () {
    runtimeReady = true;
    tellHold();
  };
  Module.boppleScreenAwake = function (on) {
    awakeWanted = !!on;
    followWakeLock();
  };
  Module.boppleNotice = showNotice;

  window.bopple = {
    seen: seen,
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

  // The game kept for offline play (sw.js). A new build's worker takes
  // over at once while the game has not been started yet (the page then
  // reloads with it); else at the next launch, so that one page never
  // mixes two builds.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    var started = function () {
      return cover.hidden;
    };
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (hadController && !started()) location.reload();
    });
    var hadController = !!navigator.serviceWorker.controller;
    var offerTakeOver = function (worker) {
      if (hadController && worker && !started()) worker.postMessage('take-over');
    };
    navigator.serviceWorker.register('sw.js').then(
      function (registration) {
        offerTakeOver(registration.waiting);
        registration.addEventListener('updatefound', function () {
          var worker = registration.installing;
          if (!worker) return;
          worker.addEventListener('statechange', function () {
            if (worker.state === 'installed') offerTakeOver(worker);
          });
        });
      },
      function (e) {
        console.warn('bopple: no offline copy: ' + e);
      }
    );
  }

  var script = document.createElement('script');
  script.src = 'bopple.js';
  script.async = true;
  document.body.appendChild(script);
})();
