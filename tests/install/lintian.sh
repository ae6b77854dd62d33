#!/usr/bin/env bash
# Builds the Debian package from the build tree into a folder of its own and
# checks it as Debian does: lintian finds no error and no warning, the
# program is in /usr/games, the copyright and changelog are there, and man
# has nothing to say about the manual page. Skips (status 77) without
# lintian or dpkg.
#   lintian.sh BUILD_DIR CPACK VERSION
set -euo pipefail
build=$1 cpack=$2 version=$3

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v dpkg >/dev/null || skip "no dpkg"
command -v lintian >/dev/null || skip "no lintian (scripts/setup installs it)"

work=$(mktemp -d "${TMPDIR:-/tmp}/bopple-lintian-XXXXXX")
trap 'rm -rf "$work"' EXIT

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb=$work/out/bopple_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb: $(ls "$work/out")"

lintian --info --display-level '>=warning' "$deb" >"$work/lintian.log" 2>&1 || true
if grep -E '^(E|W): ' "$work/lintian.log"; then
  fail "lintian: $(cat "$work/lintian.log")"
fi

dpkg-deb -x "$deb" "$work/tree"
t=$work/tree
[ -x "$t/usr/games/bopple" ] || fail "no /usr/games/bopple"
head -1 "$t/usr/share/doc/bopple/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright file is not machine-readable"
gzip -dc "$t/usr/share/doc/bopple/changelog.gz" | head -1 | grep -q "^bopple ($version) " ||
  fail "the changelog does not open with this version"
if command -v man >/dev/null; then
  said=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$t/usr/share/man/man6/bopple.6.gz" 2>&1 >/dev/null) || fail "man: $said"
  [ -z "$said" ] || fail "man warns: $said"
fi
echo "lintian: no error or warning on $deb"
