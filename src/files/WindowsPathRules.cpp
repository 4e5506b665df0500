#include "files/WindowsPathRules.h"

#include "errors/QuorbelError.h"

#include <QDir>
#include <QFileInfo>

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMaxPathLength = 260;

bool IsAsciiLetter(QChar c) {
    return c.unicode() < 128 && c.isLetter();
}

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 (also with a superscript digit) name
// devices in every folder, with any extension and with blanks before it.
bool IsDeviceName(QStringView name) {
    const qsizetype dot = name.indexOf(u'.');
    QStringView stem = dot < 0 ? name : name.left(dot);
    while (stem.endsWith(u' '))
        stem.chop(1);
    static constexpr std::array kDevices = {u"CON", u"PRN", u"AUX", u"NUL"};
    for (const char16_t* device : kDevices) {
        if (stem.compare(QStringView(device), Qt::CaseInsensitive) == 0)
            return true;
    }
    if (stem.size() != 4 || !(stem.startsWith(u"COM", Qt::CaseInsensitive) ||
                              stem.startsWith(u"LPT", Qt::CaseInsensitive)))
        return false;
    const QChar digit = stem.at(3);
    return (digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' ||
           digit == u'\u00B3';
}

// The path without the extended-length prefix; a device path is refused.
QStringView WithoutPrefix(const QString& path) {
    QStringView rest = path;
    if (rest.startsWith(u"\\\\?\\"))
        return rest.sliced(4);
    if (rest.startsWith(u"\\\\.\\") || rest.startsWith(u"//./"))
        throw TQuorbelError(u"Das Pfadformat wird nicht unterstützt"_s);
    return rest;
}

// A ":" after the drive would name a stream of another file.
void CheckNoStream(QStringView rest) {
    const bool hasDrive = rest.size() >= 2 && rest.at(1) == u':' && IsAsciiLetter(rest.at(0));
    if (rest.sliced(hasDrive ? 2 : 0).contains(u':'))
        throw TQuorbelError(u"Das Pfadformat wird nicht unterstützt"_s);
}

void CheckName(QStringView rest) {
    const qsizetype nameStart = std::max(rest.lastIndexOf(u'/'), rest.lastIndexOf(u'\\')) + 1;
    const QStringView name = rest.sliced(nameStart);
    if (IsDeviceName(name))
        throw TQuorbelError(u"Der Dateiname \"%1\" ist unter Windows ein Gerätename (wie CON, "
                            u"NUL, COM1 oder LPT1) und kann keine Datei sein. Bitte wählen Sie "
                            u"einen anderen Namen."_s.arg(name));
    if (name.endsWith(u'.') || name.endsWith(u' '))
        throw TQuorbelError(u"Der Dateiname \"%1\" endet auf einen Punkt oder ein Leerzeichen; "
                            u"Windows würde die Datei unter einem anderen Namen speichern. Bitte "
                            u"wählen Sie einen anderen Namen."_s.arg(name));
}

} // namespace

void CheckWindowsFileName(const QString& path) {
    const QStringView rest = WithoutPrefix(path);
    CheckNoStream(rest);
    CheckName(rest);
}

void CheckWindowsPath(const QString& path) {
    CheckWindowsPathText(path);
    if (!QFileInfo(path).absoluteDir().exists())
        throw TQuorbelError(u"Der angegebene Pfad wurde nicht gefunden"_s);
}

void CheckWindowsPathText(const QString& path) {
    const QStringView rest = WithoutPrefix(path);
    if (rest.size() >= kMaxPathLength)
        throw TQuorbelError(u"Der angegebene Pfad ist zu lang"_s);
    CheckNoStream(rest);
    for (const QChar c : rest) {
        if (c.unicode() < 32 || c == u'"' || c == u'<' || c == u'>' || c == u'|')
            throw TQuorbelError(u"Ungültige Zeichen im Pfad"_s);
    }
    CheckName(rest);
}
