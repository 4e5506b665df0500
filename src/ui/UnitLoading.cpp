#include "ui/UnitLoading.h"

#include "document/ClassDocument.h"
#include "ui/Dialogs.h"
#include "unit/ClassEntries.h"
#include "unit/UnitFile.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// What Load says of a class taken from a unit: how many entries it gave, and up to ten of the
// members that no entry holds, each cut at 120 characters.
QString LoadedClassMessage(const QString& className, const QString& fileName,
                           const TClassEntries& entries) {
    QString message = u"Klasse \"%1\" aus \"%2\" geladen: %3 Eigenschaften, %4 Methoden."_s
                          .arg(className, fileName)
                          .arg(entries.Properties.size())
                          .arg(entries.Methods.size());
    if (entries.NotTaken.isEmpty())
        return message;
    constexpr qsizetype kNamedAtMost = 10;
    constexpr qsizetype kLongestText = 120;
    message += u"\r\n\r\nNicht übernommen (bleiben in der Unit unverändert):"_s;
    for (qsizetype i = 0; i < std::min(kNamedAtMost, entries.NotTaken.size()); ++i) {
        const QString& member = entries.NotTaken.at(i);
        message += u"\r\n- "_s +
                   (member.size() > kLongestText ? member.left(kLongestText) + u'…' : member);
    }
    if (entries.NotTaken.size() > kNamedAtMost)
        message += u"\r\nund %1 weitere"_s.arg(entries.NotTaken.size() - kNamedAtMost);
    return message;
}

} // namespace

QString NotLoadableMessage() {
    return u"Fehler: Die Datei konnte nicht als gültiges Klassenprojekt geladen werden."_s;
}

void LoadClassFromUnit(TClassDocument& document, TDialogs& dialogs, const QString& path) {
    const std::optional<TUnitSource> unit = ReadUnitFile(path);
    if (!unit) {
        dialogs.ShowMessage(NotLoadableMessage());
        return;
    }
    const QString fileName = QFileInfo(path).fileName();
    if (unit->Classes.isEmpty()) {
        dialogs.ShowMessage(u"Die Unit \"%1\" enthält keine Klasse."_s.arg(fileName));
        return;
    }
    qsizetype chosen = 0;
    if (unit->Classes.size() > 1) {
        QStringList headings;
        for (const TUnitClass& c : unit->Classes)
            headings.append(c.Heading);
        const std::optional<qsizetype> choice = dialogs.ChooseItem(
            u"Klasse wählen"_s,
            u"Die Unit \"%1\" enthält mehrere Klassen. Welche soll geladen werden?"_s.arg(fileName),
            headings);
        if (!choice)
            return;
        chosen = *choice;
    }
    const TClassEntries entries = ClassEntriesOf(*unit, chosen);
    document.LoadClass(entries, path);
    dialogs.ShowMessage(LoadedClassMessage(unit->Classes.at(chosen).Name, fileName, entries));
}
