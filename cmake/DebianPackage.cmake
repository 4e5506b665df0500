# make package: a Debian package of the program, its menu entry and its icon.
set(CPACK_PACKAGE_NAME quorbel)
set(CPACK_PACKAGE_VENDOR Quorbel)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Delphi-Klassen entwerfen und als Unit erzeugen")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorbel entwirft eine Object-Pascal-Klasse mit Beschreibung, Eigenschaften und Methoden und "
    "schreibt sie als Delphi-Unit (.pas) mit einer Projektdatei (.qbp).")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quorbel <quorbel@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries the program links come from dpkg-shlibdeps; the window-system plugins and the
# German Qt texts are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
include(CPack)
