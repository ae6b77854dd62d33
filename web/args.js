// The page's query string turned into the game's command line. Only values
// the game can take are passed on; anything else is left out, so a typo in an
// address starts the game with its defaults instead of the usage message.
(function (root) {
  'use strict';

  var DIGITS = /^[0-9]{1,10}$/;
  // A language tag (ja, JA, ja-JP, en_GB): its first part is the language.
  var LANG = /^[a-z]{2,3}([-_][a-z0-9]{1,8})*$/i;
  // A run of at least one step: --steps 0 would stop before the first picture.
  var STEPS = /^[1-9][0-9]{0,9}$/;
  // The random source keeps 32 bits of its seed: a larger one would play as another.
  var MAX_SEED = 4294967295;
  // A replay code: base64url, at most as long as the game takes one.
  var REPLAY = /^[A-Za-z0-9_-]{1,4096}$/;
  var AUTOPLAY = ['solo', 'versus'];
  var ADS = ['fill', 'fail', 'off'];

  // The language of a tag, lower case ("ja" of "ja-JP"), or null for no tag.
  function languageOf(tag) {
    if (tag === null || tag === undefined || !LANG.test(tag)) return null;
    return tag.split(/[-_]/)[0].toLowerCase();
  }

  // `search` is location.search ("?seed=3&lang=ja" or ""); `dataDir` is where
  // the game keeps its store; `hash` is location.hash, where a shared match
  // comes as "#replay=CODE". Returns the arguments after the program name.
  function gameArguments(search, dataDir, hash) {
    var q = new URLSearchParams(search || '');
    var out = [];
    var seed = q.get('seed');
    if (seed !== null && DIGITS.test(seed) && Number(seed) <= MAX_SEED) out.push('--seed', seed);
    var lang = languageOf(q.get('lang'));
    if (lang) out.push('--lang', lang);
    var autoplay = q.get('autoplay');
    if (autoplay !== null && AUTOPLAY.indexOf(autoplay) >= 0) out.push('--autoplay', autoplay);
    var trace = q.get('trace');
    if (trace === '1' || trace === 'true') out.push('--trace', '-');
    var steps = q.get('steps');
    if (steps !== null && STEPS.test(steps)) out.push('--steps', steps);
    var ads = q.get('ads');
    if (ads !== null && ADS.indexOf(ads) >= 0) out.push('--ads', ads);
    var replay = replayCode(hash);
    if (replay !== null) out.push('--replay', replay);
    out.push('--data-dir', dataDir);
    return out;
  }

  // The replay code in an address's fragment ("#replay=CODE"), or null when
  // there is none. One that cannot be a code (too long, other characters) is
  // passed on as "-", so that the game says the link is broken.
  function replayCode(hash) {
    var h = String(hash || '');
    if (h.charAt(0) === '#') h = h.slice(1);
    var value = new URLSearchParams(h).get('replay');
    if (value === null || value === '') return null;
    return REPLAY.test(value) ? value : '-';
  }

  // The language of the page's own few words: the address's `lang` when it
  // is a good one, else the browser's.
  function pageLanguage(search, browserLanguage) {
    var lang = languageOf(new URLSearchParams(search || '').get('lang')) || languageOf(String(browserLanguage || ''));
    return lang === 'ja' ? 'ja' : 'en';
  }

  var api = { gameArguments: gameArguments, pageLanguage: pageLanguage, replayCode: replayCode };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.boppleArgs = api;
})(this);
