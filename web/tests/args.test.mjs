// The address's query string as the game's command line: good values pass,
// anything else is dropped, the store's folder is always given.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

const { gameArguments, pageLanguage } = createRequire(import.meta.url)('../args.js');
const TAIL = ['--data-dir', '/data'];

test('query strings become arguments', () => {
  const cases = [
    ['', []],
    ['?seed=3&lang=ja&autoplay=versus&trace=1', ['--seed', '3', '--lang', 'ja', '--autoplay', 'versus', '--trace', '-']],
    ['?steps=120&ads=fail', ['--steps', '120', '--ads', 'fail']],
    ['?autoplay=solo&ads=off', ['--autoplay', 'solo', '--ads', 'off']],
    // a language tag's first part, whatever its case
    ['?lang=pt-br', ['--lang', 'pt']],
    ['?lang=ja-JP', ['--lang', 'ja']],
    ['?lang=JA', ['--lang', 'ja']],
    ['?lang=Ja_jp', ['--lang', 'ja']],
    ['?trace=true', ['--trace', '-']],
    // what is not the game's is left out
    ['?seed=-1&steps=1e3&lang=J&autoplay=chaos&ads=maybe&trace=0', []],
    // no steps at all would stop the game before its first picture
    ['?steps=0', []],
    ['?steps=00', []],
    ['?steps=1', ['--steps', '1']],
    ['?seed=3;rm&lang=ja%20--headless&steps=', []],
    ['?lang=--headless&seed=12345678901', []],
    ['?unknown=1&seed=7', ['--seed', '7']],
    // the random source keeps 32 bits of a seed: past them it would play as another
    ['?seed=4294967295', ['--seed', '4294967295']],
    ['?seed=4294967296', []],
  ];
  for (const [query, expected] of cases) assert.deepEqual(gameArguments(query, '/data'), [...expected, ...TAIL], query);
});

test('a replay in the fragment is passed on, anything else in it is not', () => {
  const cases = [
    ['', []],
    ['#replay=AbC-_9', ['--replay', 'AbC-_9']],
    ['replay=xyz', ['--replay', 'xyz']],
    ['#other=1&replay=Q1', ['--replay', 'Q1']],
    ['#replay=', []],
    ['#other=1', []],
    // no code at all: the game is told, and says the link is broken
    ['#replay=a%20--headless', ['--replay', '-']],
    ['#replay=' + 'A'.repeat(4097), ['--replay', '-']],
  ];
  for (const [hash, expected] of cases) assert.deepEqual(gameArguments('', '/data', hash), [...expected, ...TAIL], hash);
});

test('the page speaks Japanese for ja and English otherwise', () => {
  const cases = [
    ['', 'ja-JP', 'ja'],
    ['', 'ja', 'ja'],
    ['', 'en-GB', 'en'],
    ['', 'jav', 'en'],
    ['?lang=ja', 'en-US', 'ja'],
    ['?lang=en', 'ja-JP', 'en'],
    ['?lang=ja-JP', 'en-US', 'ja'],
    ['?lang=JA', 'en-US', 'ja'],
    ['', 'JA-jp', 'ja'],
    ['?lang=%3Cb%3E', 'ja-JP', 'ja'],
    ['', undefined, 'en'],
  ];
  for (const [query, browser, expected] of cases) assert.equal(pageLanguage(query, browser), expected, `${query} ${browser}`);
});
