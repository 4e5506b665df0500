#!/bin/sh
# Builds the Debian package from the build tree, unpacks it into a scratch root with dpkg -x
# and checks that the program, its menu entry, its AppStream metadata, its MIME type and its
# icon are there, that the menu entry and the metadata pass their validators, that the menu
# entry opens project files and units, that a project file is of the package's type once the
# MIME database of the scratch root is built, and that the package declares the Qt libraries
# it needs at run time.
# Usage: package-test.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/quorbel_*.deb)
echo "built $(basename "$deb")"

dpkg -x "$deb" "$scratch/root"
fail=0
for f in usr/bin/Quorbel usr/share/applications/quorbel.desktop \
         usr/share/metainfo/de.quorbel.Quorbel.metainfo.xml \
         usr/share/mime/packages/quorbel.xml \
         usr/share/icons/hicolor/scalable/apps/quorbel.svg; do
  if [ -f "$scratch/root/$f" ]; then echo "has $f"; else echo "MISSING $f"; fail=1; fi
done
[ -x "$scratch/root/usr/bin/Quorbel" ] || { echo "usr/bin/Quorbel is not executable"; fail=1; }
entry=$scratch/root/usr/share/applications/quorbel.desktop
grep -q '^Exec=Quorbel %f$' "$entry" ||
  { echo "the menu entry does not start Quorbel with the file"; fail=1; }
grep -q '^MimeType=application/x-quorbel-project;text/x-pascal;$' "$entry" ||
  { echo "the menu entry does not name the project and unit types"; fail=1; }
grep -q '<mediatype>application/x-quorbel-project</mediatype>' \
  "$scratch/root/usr/share/metainfo/de.quorbel.Quorbel.metainfo.xml" ||
  { echo "the AppStream metadata does not list the project type"; fail=1; }

# The system's database stays untouched: the scratch root's is built and looked in first.
update-mime-database "$scratch/root/usr/share/mime"
printf '\357\273\277{"Description":"","Properties":[],"Methods":[]}' >"$scratch/Kasse.qbp"
type=$(XDG_DATA_HOME="$scratch/root/usr/share" XDG_DATA_DIRS="$scratch/root/usr/share:/usr/share" \
  xdg-mime query filetype "$scratch/Kasse.qbp")
echo "Kasse.qbp: $type"
[ "$type" = application/x-quorbel-project ] ||
  { echo "a project file is not of the type application/x-quorbel-project"; fail=1; }

desktop-file-validate "$scratch/root/usr/share/applications/quorbel.desktop" ||
  { echo "the menu entry does not validate"; fail=1; }
# --no-net: the check must not reach out for the screenshot's address.
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/de.quorbel.Quorbel.metainfo.xml" ||
  { echo "the AppStream metadata does not validate"; fail=1; }

# Opened as a file manager opens it: xdg-open finds the menu entry by the file's type and
# starts its Exec line with the file. The program from the scratch root must start with it and
# show a message over its window (what the message says, the window tests check).
update-desktop-database "$scratch/root/usr/share/applications"
if PATH="$scratch/root/usr/bin:$PATH" XDG_DATA_HOME="$scratch/root/usr/share" \
    XDG_DATA_DIRS="$scratch/root/usr/share:/usr/share" XDG_CONFIG_HOME="$scratch/config" \
    xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
      unset QT_QPA_PLATFORM
      xdg-open "$1" >/dev/null 2>&1 &
      box=$(timeout 20 xdotool search --sync --onlyvisible --name "^Quorbel\$" | head -n 1)
      # The program of the scratch root, started with the file; other tests may run Quorbel too.
      pid=$(pgrep -f "/usr/bin/Quorbel $1\$" | head -n 1)
      [ -n "$pid" ] && echo "started: $(tr "\0" " " </proc/$pid/cmdline)" && kill $pid
      [ -n "$box" ] && [ -n "$pid" ]' open "$scratch/Kasse.qbp"; then
  echo "xdg-open started Quorbel with the project, which showed its message"
else
  echo "xdg-open did not open the project in Quorbel"; fail=1
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libqt6core6 libqt6widgets6 libqt6gui6 qt6-qpa-plugins qt6-translations-l10n; do
  case "$depends" in
    *"$p"*) ;;
    *) echo "the package does not depend on $p"; fail=1 ;;
  esac
done
exit $fail
