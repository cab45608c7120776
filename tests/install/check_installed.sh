#!/usr/bin/env bash
# Checks an installed Tavix Edit: check_installed.sh ROOT PREFIX
# ROOT is the staging folder (a DESTDIR or an unpacked package), PREFIX the
# install prefix inside it (/usr/local, /usr). Checks the set of files, the
# menu entry, the software-centre data, the icons and the manual page with the
# desktop's own validators, then starts the installed program on a document in
# a headless X server with a window manager and closes it as a user would.
set -uo pipefail

ROOT=$(cd "$1" && pwd) || exit 1
PREFIX=$2
BASE=$ROOT$PREFIX
ICON_SIZES=(16 32 48 64 128 256)

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for tool in desktop-file-validate appstreamcli man Xvfb openbox wmctrl xprop od; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

# shellcheck source=../support/x_session.sh
. "$(dirname "$0")/../support/x_session.sh"
chmod 755 "$WORK"  # man reads the page as an unprivileged user

desktop_key() { sed -n "s/^$1=//p" "$BASE/share/applications/tavixedit.desktop" | head -n 1; }

# Width and height stored in a PNG's header, or nothing if it is no PNG.
png_size() {
  [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ] || return 0
  [ "$(od -An -c -j12 -N4 "$1" | tr -d ' \n')" = IHDR ] || return 0
  echo "$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')x$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')"
}

# ---- the files ----------------------------------------------------------------
metainfos=("$BASE"/share/metainfo/*.metainfo.xml)
[ ${#metainfos[@]} -eq 1 ] && [ -f "${metainfos[0]}" ] || fail "expected one metainfo file, found: ${metainfos[*]}"
METAINFO=${metainfos[0]}

expected=(bin/tavixedit share/applications/tavixedit.desktop share/man/man1/tavixedit.1.gz
          share/doc/tavixedit/copyright share/doc/tavixedit/changelog.gz
          share/icons/hicolor/scalable/apps/tavixedit.svg "${METAINFO#"$BASE"/}")
for size in "${ICON_SIZES[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/tavixedit.png"); done
actual=$(cd "$ROOT" && find . ! -type d | sed 's|^\.||' | sort)
wanted=$(printf "$PREFIX/%s\n" "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "installed files differ from the expected set:
$(diff <(echo "$wanted") <(echo "$actual"))"

[ -x "$BASE/bin/tavixedit" ] || fail "bin/tavixedit is not executable"

# ---- menu entry ---------------------------------------------------------------
DESKTOP=$BASE/share/applications/tavixedit.desktop
# No error and no warning; the only hint allowed is the one suggesting a
# second main category, which the entry leaves out on purpose.
if ! out=$(desktop-file-validate "$DESKTOP" 2>&1); then
  fail "desktop-file-validate: $out"
elif problems=$(grep -v ': hint: value item "TextEditor" in key "Categories"' <<<"$out"); [ -n "$problems" ]; then
  fail "desktop-file-validate: $problems"
fi
[ "$(desktop_key Categories)" = "Development;TextEditor;" ] || fail "Categories is '$(desktop_key Categories)'"
[ "$(desktop_key Exec)" = "tavixedit %f" ] || fail "Exec is '$(desktop_key Exec)'"
[ "$(desktop_key Icon)" = "tavixedit" ] || fail "Icon is '$(desktop_key Icon)'"
for mime in text/plain text/x-csrc text/x-c++src text/x-python; do
  [[ ";$(desktop_key MimeType)" == *";$mime;"* ]] || fail "MimeType lacks $mime"
done

# ---- software-centre data -----------------------------------------------------
# Pedantic, and without the network: every remark fails.
out=$(appstreamcli validate --pedantic --no-net "$METAINFO" 2>&1) || fail "appstreamcli validate: $out"
# Every remark fails but one: <developer> is the newer format's tag, not
# known to this validator yet (<developer_name> says the same for it).
remarks=$(grep -E '^[EWIP]:' <<<"$out" | grep -v ': unknown-tag developer$')
[ -z "$remarks" ] || fail "appstreamcli validate --pedantic: $remarks"
# The tree check also ties the component to its menu entry and file name.
if [ "$PREFIX" = /usr ]; then
  out=$(appstreamcli validate-tree --no-net "$ROOT" 2>&1) || fail "appstreamcli validate-tree: $out"
fi

for tag in '<releases>' '<project_license>GPL-3.0-or-later</project_license>' '<developer' '<screenshot'; do
  grep -qF -- "$tag" "$METAINFO" || fail "metainfo lacks $tag"
done

# ---- licence and history ------------------------------------------------------
COPYRIGHT=$BASE/share/doc/tavixedit/copyright
head -n 1 "$COPYRIGHT" 2>/dev/null | grep -qF 'copyright-format/1.0' || fail "copyright file is not machine-readable"
grep -qx 'License: GPL-3+' "$COPYRIGHT" 2>/dev/null || fail "copyright file names no GPL-3+ licence"
gzip -t "$BASE/share/doc/tavixedit/changelog.gz" 2>/dev/null || fail "changelog.gz is no gzip file"

# ---- icons --------------------------------------------------------------------
for size in "${ICON_SIZES[@]}"; do
  png=$BASE/share/icons/hicolor/${size}x${size}/apps/tavixedit.png
  [ -f "$png" ] || continue  # reported with the file set
  got=$(png_size "$png")
  [ "$got" = "${size}x${size}" ] || fail "$png is '${got:-not a PNG}', expected ${size}x${size}"
done
grep -q '<svg' "$BASE/share/icons/hicolor/scalable/apps/tavixedit.svg" 2>/dev/null || fail "scalable icon is no SVG"

# ---- manual page --------------------------------------------------------------
cp "$BASE/share/man/man1/tavixedit.1.gz" "$WORK/" 2>/dev/null && chmod 644 "$WORK/tavixedit.1.gz"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
             man --warnings -E UTF-8 -l -Tutf8 -Z "$WORK/tavixedit.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man page warnings: $warnings"
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$WORK/tavixedit.1.gz" 2>/dev/null | sed 's/.\x08//g')
for text in "tavixedit +10 main.c" "--version" "tavixeditor.cfg" "TAVIX_SITE_ADDRESS"; do
  grep -qF -- "$text" <<<"$page" || fail "man page does not render '$text'"
done

# ---- the installed program in a desktop session -------------------------------
# Its own X server and a window manager to deliver the close request, the
# program on a document.
x_session_start || exit 1

printf 'int main(void) { return 0; }\n' >"$WORK/hello.c"
mkdir -p "$WORK/config"
QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state "$BASE/bin/tavixedit" "$WORK/hello.c" \
  >"$WORK/app.log" 2>&1 &
APP=$!
PIDS+=("$APP")

window_of_app() { wmctrl -lp 2>/dev/null | awk -v pid="$APP" '$3 == pid { print $1; exit }'; }
titled() { [ "$(xprop -id "$(window_of_app)" WM_NAME 2>/dev/null)" = 'WM_NAME(STRING) = "hello.c"' ]; }
if ! wait_for 120 titled; then
  fail "no window titled hello.c; windows: $(wmctrl -lp 2>&1); log: $(cat "$WORK/app.log")"
  exit 1
fi
WIN=$(window_of_app)

# The menu entry must name the window's class, or the desktop shows a second,
# anonymous launcher for the running program.
wm_class=$(xprop -id "$WIN" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[ "$wm_class" = "$(desktop_key StartupWMClass)" ] ||
  fail "window class '$wm_class' differs from StartupWMClass '$(desktop_key StartupWMClass)'"

# The window carries the icon in every size the theme gets up to 64 pixels;
# larger ones a switcher takes from the theme.
icon_sizes=$(xprop -len 100000000 -id "$WIN" _NET_WM_ICON |
             grep -o 'Icon ([0-9]* x [0-9]*)' | sed 's/Icon (\([0-9]*\) x \([0-9]*\))/\1x\2/' | sort -n | tr '\n' ' ')
want_sizes=$(for s in "${ICON_SIZES[@]}"; do if [ "$s" -le 64 ]; then printf '%sx%s ' "$s" "$s"; fi; done)
[ "$icon_sizes" = "$want_sizes" ] || fail "window icon sizes '$icon_sizes', expected '$want_sizes'"

wmctrl -i -c "$WIN"
if wait_for 60 eval '! kill -0 "$APP" 2>/dev/null'; then
  wait "$APP"; code=$?
  [ "$code" -eq 0 ] || fail "the program exited with $code after closing; log: $(cat "$WORK/app.log")"
else
  fail "the program did not exit after its window was closed"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed for $BASE" >&2
  exit 1
fi
echo "installed tree $BASE: all checks passed"
