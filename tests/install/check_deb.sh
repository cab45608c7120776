#!/usr/bin/env bash
# Checks a built package: check_deb.sh PACKAGE.deb
# Its control fields and dependencies, the owners and modes of its files, that
# apt could install it here, and then its unpacked tree like any install.
set -uo pipefail
DEB=$1
HERE=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

[ "$(dpkg-deb -f "$DEB" Package)" = tavixedit ] || fail "package name is '$(dpkg-deb -f "$DEB" Package)'"
[ -n "$(dpkg-deb -f "$DEB" Version)" ] || fail "no version"

UNPACKED=$(mktemp -d)
trap 'rm -rf "$UNPACKED"' EXIT
dpkg-deb -x "$DEB" "$UNPACKED" || fail "dpkg-deb -x"
BIN=$UNPACKED/usr/bin/tavixedit

# Every library the program links (Qt 6, QScintilla, the C and C++ runtimes)
# must name its package in Depends, as dpkg-shlibdeps found it; the window
# system plugins and libcurl, loaded at run time where no linker sees them,
# are named by hand.
depends=$(dpkg-deb -f "$DEB" Depends)
dep_names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for pkg in libqt6widgets6 'libqscintilla2-qt6-[0-9]+' qt6-qpa-plugins libcurl4; do
  grep -qxE "$pkg" <<<"$dep_names" || fail "Depends lacks $pkg: $depends"
done
# The package that owns a library, under whichever of its /lib and /usr/lib
# names (merged /usr) dpkg recorded.
owner_of() {
  local real name
  [ -n "$1" ] || return 1
  real=$(realpath "$1")
  for name in "$1" "/usr$1" "$real" "${real#/usr}"; do
    dpkg -S "$name" 2>/dev/null | head -n 1 | cut -d: -f1 | grep . && return 0
  done
  return 1
}
needed=$(readelf -d "$BIN" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ -n "$needed" ] || fail "no libraries found in $BIN"
for lib in $needed; do
  # "name => path (address)", or "path (address)" for the program loader
  path=$(ldd "$BIN" | awk -v lib="$lib" '$1 == lib { print $3; exit } $1 ~ ("/" lib "$") { print $1; exit }')
  if ! owner=$(owner_of "$path"); then
    fail "no package owns $lib ($path)"
  elif ! grep -qxF "$owner" <<<"$dep_names"; then
    fail "Depends lacks $owner, the package of $lib: $depends"
  fi
done

# The distribution's own package checker: no error and no warning (its
# hardening checks included: fortified functions, immediate binding).
if ! command -v lintian >/dev/null; then
  fail "lintian is missing (scripts/install-deps.sh installs it)"
else
  out=$(lintian --fail-on error,warning --tag-display-limit 0 "$DEB" 2>&1) || fail "lintian: $out"
  grep -qE '^[EW]: ' <<<"$out" && fail "lintian: $out"
  [ -z "$out" ] || echo "lintian (information only): $out"
fi

# Everything belongs to root; programs 0755, data 0644, folders 0755.
while read -r mode owner _ _ _ path _; do
  [ "$owner" = root/root ] || fail "$path is owned by $owner"
  case "$mode:$path" in
    d*:*) want=drwxr-xr-x ;;
    *:./usr/bin/*) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
  esac
  [ "$mode" = "$want" ] || fail "$path has mode $mode, expected $want"
done < <(dpkg-deb -c "$DEB")

# apt resolves its dependencies against what this machine has or can get.
out=$(apt-get install --simulate -q "$(cd "$(dirname "$DEB")" && pwd)/$(basename "$DEB")" 2>&1) ||
  fail "apt-get install --simulate: $out"

"$HERE/check_installed.sh" "$UNPACKED" /usr || failures=$((failures + 1))

if [ "$failures" -ne 0 ]; then
  echo "package $DEB: $failures check(s) failed" >&2
  exit 1
fi
echo "package $DEB: all checks passed"
