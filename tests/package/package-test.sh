#!/bin/sh
# Builds the Debian package from the build tree, unpacks it into a scratch root with dpkg -x
# and checks that the program, its menu entry, its AppStream metadata and its icon are there,
# that the menu entry and the metadata pass their validators, and that the package declares
# the Qt libraries it needs at run time.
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
         usr/share/icons/hicolor/scalable/apps/quorbel.svg; do
  if [ -f "$scratch/root/$f" ]; then echo "has $f"; else echo "MISSING $f"; fail=1; fi
done
[ -x "$scratch/root/usr/bin/Quorbel" ] || { echo "usr/bin/Quorbel is not executable"; fail=1; }
grep -q '^Exec=Quorbel$' "$scratch/root/usr/share/applications/quorbel.desktop" ||
  { echo "the menu entry does not start Quorbel"; fail=1; }

desktop-file-validate "$scratch/root/usr/share/applications/quorbel.desktop" ||
  { echo "the menu entry does not validate"; fail=1; }
# --no-net: the check must not reach out for the screenshot's address.
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/de.quorbel.Quorbel.metainfo.xml" ||
  { echo "the AppStream metadata does not validate"; fail=1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libqt6core6 libqt6widgets6 libqt6gui6 qt6-qpa-plugins qt6-translations-l10n; do
  case "$depends" in
    *"$p"*) ;;
    *) echo "the package does not depend on $p"; fail=1 ;;
  esac
done
exit $fail
