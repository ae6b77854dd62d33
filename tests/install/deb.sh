#!/usr/bin/env bash
# Builds the Debian package from the build tree, installs it with dpkg,
# starts the installed game, removes the package and finds nothing left.
# Needs root and dpkg; skips (status 77) without them, or when a package
# named bopple is installed already (someone else's: it is left alone).
# One run at a time on a machine: the others wait for the lock.
#   deb.sh BUILD_DIR CPACK VERSION
set -euo pipefail
build=$1 cpack=$2 version=$3

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v dpkg >/dev/null || skip "no dpkg"
[ "$(id -u)" -eq 0 ] || skip "not root"

work=$(mktemp -d "${TMPDIR:-/tmp}/bopple-deb-XXXXXX")
installed_here=no
cleanup() {
  if [ "$installed_here" = yes ]; then dpkg -r bopple >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

exec 9>/var/lock/bopple-package-test.lock
flock -w 900 9 || fail "another run held the package lock for 15 minutes"
status=$(dpkg-query -W -f='${Status}' bopple 2>/dev/null || true)
case "$status" in "" | *not-installed*) ;; *) skip "bopple is installed already ($status)" ;; esac

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb=$work/out/bopple_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb: $(ls "$work/out")"

depends=$(dpkg-deb -f "$deb" Depends)
for wanted in fonts-vlgothic libsdl2 libopenal libsndfile libbullet libepoxy libc6; do
  grep -q "$wanted" <<<"$depends" || fail "no $wanted in Depends: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in the games section"
dpkg-deb -x "$deb" "$work/tree"
[ -x "$work/tree/usr/games/bopple" ] || fail "no usr/games/bopple (a game's program is kept there)"
[ ! -e "$work/tree/usr/bin" ] || fail "usr/bin is in the package: $(ls "$work/tree/usr/bin")"
if readelf -S "$work/tree/usr/games/bopple" | grep -q '\.debug_'; then fail "usr/games/bopple is not stripped"; fi

dpkg_retrying() {
  # apt or dpkg run by someone else holds dpkg's lock for a while.
  for _ in $(seq 60); do
    if dpkg "$@" >"$work/dpkg.log" 2>&1; then return 0; fi
    grep -q "lock" "$work/dpkg.log" || return 1
    sleep 5
  done
  return 1
}
installed_here=yes
dpkg_retrying -i "$deb" || fail "dpkg -i: $(cat "$work/dpkg.log")"
files=$(dpkg-query -L bopple)

mkdir -p "$work/run"
(cd "$work/run" && env -u BOPPLE_ASSETS /usr/games/bopple --headless --steps 3 --trace "$work/trace.jsonl" \
  --data-dir "$work/data") || fail "the installed bopple ended with status $?"
grep -qF '"text":"assets: /usr/share/bopple (installed)"' "$work/trace.jsonl" ||
  fail "not the installed assets: $(grep '"assets: ' "$work/trace.jsonl")"
grep -q '"state":"Title"' "$work/trace.jsonl" || fail "no title in 3 steps"

dpkg_retrying -r bopple || fail "dpkg -r: $(cat "$work/dpkg.log")"
installed_here=no
status=$(dpkg-query -W -f='${Status}' bopple 2>/dev/null || true)
case "$status" in "" | *not-installed*) ;; *) fail "after dpkg -r the package is $status" ;; esac
left=""
while IFS= read -r f; do
  if [ -f "$f" ] || [ -L "$f" ]; then left+=" $f"; fi
  case "$f" in /usr/share/bopple | /usr/share/doc/bopple) [ ! -e "$f" ] || left+=" $f" ;; esac
done <<<"$files"
[ -z "$left" ] || fail "left behind:$left"
echo "installed $deb, played it, removed it: nothing left"
