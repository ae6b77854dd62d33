#!/usr/bin/env bash
# Installs the build into a prefix of its own, moves that prefix elsewhere,
# and plays the installed game from there, where the build tree cannot be
# seen: it must find its own assets, draw its title and be heard.
#   prefix.sh BUILD_DIR INSTALL_CHECK APP_ID VERSION
set -euo pipefail
build=$1 check=$2 id=$3 version=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/bopple-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >"$work/install.log" ||
  fail "cmake --install: $(cat "$work/install.log")"
# Relocated after installing: nothing may lead back to where it was put.
mv "$work/first" "$work/prefix"
p=$work/prefix

for f in bin/bopple share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/doc/bopple/README.md share/man/man6/bopple.6.gz; do
  [ -f "$p/$f" ] || fail "no $f in the prefix"
done
[ -x "$p/bin/bopple" ] || fail "bin/bopple is not executable"
sounds=$(find "$p/share/bopple/sound" -name '*.ogg' | wc -l)
[ "$sounds" -gt 0 ] || fail "no sounds in share/bopple/sound"
[ ! -e "$p/share/bopple/sound/.generated" ] || fail "the build's stamp file is installed"
for size in 64 128 256 512; do
  "$check" png-size "$p/share/icons/hicolor/${size}x${size}/apps/$id.png" "$size" ||
    fail "the ${size} px icon"
done
desktop-file-validate "$p/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
gzip -dc "$p/share/man/man6/bopple.6.gz" | grep -q '^\.TH BOPPLE 6' || fail "the manual page"

# The program knows nothing of the build tree: not even in its strings.
strip -o "$work/stripped" "$p/bin/bopple"
if grep -qF "$build/assets" "$work/stripped"; then fail "the build's asset folder is compiled in"; fi

# Run from a folder of its own, with no BOPPLE_ASSETS and a home of its own.
mkdir -p "$work/run" "$work/home"
play() { (cd "$work/run" && env -u BOPPLE_ASSETS -u XDG_DATA_HOME HOME="$work/home" "$@"); }

[ "$(play "$p/bin/bopple" --version)" = "bopple $version" ] || fail "--version"
help=$(play "$p/bin/bopple" --help)
grep -q "Bopple/Bopple" <<<"$help" || fail "--help names no rank folder"

# Headless, the built-in player climbs the whole ladder and comes back to the title.
play "$p/bin/bopple" --headless --autoplay solo --seed 1 --trace "$work/solo.jsonl" \
  --data-dir "$work/data" || fail "the solo ladder ended with status $?"
grep -qF "\"text\":\"assets: $p/share/bopple (installed)\"" "$work/solo.jsonl" ||
  fail "not the installed assets: $(grep '"assets: ' "$work/solo.jsonl")"
states=$(grep -o '"event":"state","state":"[A-Za-z]*"' "$work/solo.jsonl" | sed 's/.*"state":"//; s/"//')
[ "$(grep -c '^GameComplete$' <<<"$states")" -eq 1 ] || fail "no completion screen"
[ "$(tail -1 <<<"$states")" = Title ] || fail "the run ended in $(tail -1 <<<"$states")"
grep -q '^CLASS=16$' "$work/data/store.txt" || fail "the rank is not kept: $(cat "$work/data/store.txt")"

# In a window on SDL's offscreen driver, heard through OpenAL Soft's wave driver.
printf '[wave]\nfile = %s\n' "$work/title.wav" >"$work/alsoft.conf"
heard() {
  play env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=wave ALSOFT_CONF="$work/alsoft.conf" "$@"
}
heard "$p/bin/bopple" --steps 150 --screenshot 120:"$work/title.png" \
  --trace "$work/window.jsonl" --data-dir "$work/data" 2>"$work/window.err" ||
  fail "the windowed run: $(cat "$work/window.err")"
grep -qF "assets: $p/share/bopple (installed)" "$work/window.jsonl" || fail "the window's assets"
if grep -q "no sound file" "$work/window.err"; then fail "sounds missing: $(cat "$work/window.err")"; fi
"$check" png-varied "$work/title.png" || fail "the title picture"
"$check" wav-heard "$work/title.wav" || fail "the recording"

# Its sounds gone, the game plays on in silence and says once where it looked.
rm -rf "$p/share/bopple"
rm -f "$work/title.wav"
heard "$p/bin/bopple" --steps 150 --screenshot 120:"$work/silent.png" \
  --data-dir "$work/data" 2>"$work/silent.err" || fail "without sounds: $(cat "$work/silent.err")"
warnings=$(grep -c "warning: no sound file" "$work/silent.err" || true)
[ "$warnings" -eq 1 ] || fail "$warnings warnings about missing sounds: $(cat "$work/silent.err")"
grep -qF "searched $p/bin/assets, $p/share/bopple" "$work/silent.err" ||
  fail "the warning names no folder: $(cat "$work/silent.err")"
echo "installed, relocated and played from $p"
