/*
 * Takes one class out of a unit file into the document and tells the user how it went.
 * LoadClassFromUnit first deals with the cases that leave nothing to load, each with its own
 * message and an early return, and asks for a choice only among several classes. The document is
 * first touched by OpenClass at the end, so an earlier return leaves the designed class as it was.
 */
#include "ui/UnitLoading.h"

#include "document/ClassDocument.h"
#include "ui/Dialogs.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// What Load says of a class taken from a unit: how many entries it gave, and up to ten of the
// members that no entry holds, each cut at 120 characters.
QString LoadedClassMessage(const QString& fileName, const TClassDocument::TOpenedClass& opened) {
    QString message = u"Klasse \"%1\" aus \"%2\" geladen: %3 Eigenschaften, %4 Methoden."_s
                          .arg(opened.Name, fileName)
                          .arg(opened.Properties)
                          .arg(opened.Methods);
    const QStringList& notTaken = opened.NotTaken;
    if (notTaken.isEmpty())
        return message;
    constexpr qsizetype kNamedAtMost = 10;
    constexpr qsizetype kLongestText = 120;
    message += u"\r\n\r\nNicht übernommen (bleiben in der Unit unverändert):"_s;
    // With 12 members the loop names ten and the line after it adds "und 2 weitere"; with exactly
    // ten nothing is added.
    for (qsizetype i = 0; i < std::min(kNamedAtMost, notTaken.size()); ++i) {
        const QString& member = notTaken.at(i);
        // A text of 120 characters stays whole; one of 121 is cut to 120 and gets the ellipsis.
        message += u"\r\n- "_s +
                   (member.size() > kLongestText ? member.left(kLongestText) + u'…' : member);
    }
    if (notTaken.size() > kNamedAtMost)
        message += u"\r\nund %1 weitere"_s.arg(notTaken.size() - kNamedAtMost);
    return message;
}

} // namespace

QString NotLoadableMessage() {
    return u"Fehler: Die Datei konnte nicht als gültiges Klassenprojekt geladen werden."_s;
}

void LoadClassFromUnit(TClassDocument& document, TDialogs& dialogs, const QString& path) {
    const std::optional<TClassDocument::TUnitToOpen> unit = TClassDocument::ReadUnitToOpen(path);
    if (!unit) {
        // A description of the file, where there is one, goes before the general message.
        const QString what = TClassDocument::WhatTheFileIs(path);
        dialogs.ShowMessage(what.isEmpty() ? NotLoadableMessage() : what);
        return;
    }
    const QString fileName = QFileInfo(path).fileName();
    // This has to come before the plain test for no headings, which would otherwise report a unit
    // without classes. Where at least one class could be read, the lost one does not stop the
    // loading.
    if (unit->Headings.isEmpty() && unit->LostClass) {
        const auto& lost = *unit->LostClass;
        dialogs.ShowMessage(u"Die Unit \"%1\" konnte ab Zeile %2, Spalte %3 nicht gelesen "
                            u"werden: %4"_s.arg(fileName, QString::number(lost.Line),
                                                QString::number(lost.Column), lost.Missing));
        return;
    }
    if (unit->Headings.isEmpty()) {
        dialogs.ShowMessage(u"Die Unit \"%1\" enthält keine Klasse. Quorbel öffnet "
                            u"Projektdateien (.qbp) und Delphi-Units mit Klassen; es wurde nichts "
                            u"geändert."_s.arg(fileName));
        return;
    }
    // A single class is taken without asking; a choice is an index into the same Headings.
    qsizetype chosen = 0;
    if (unit->Headings.size() > 1) {
        const std::optional<qsizetype> choice = dialogs.ChooseItem(
            u"Klasse wählen"_s,
            u"Die Unit \"%1\" enthält mehrere Klassen. Welche soll geladen werden?"_s.arg(fileName),
            unit->Headings);
        if (!choice)
            return;
        chosen = *choice;
    }
    const TClassDocument::TOpenedClass opened = document.OpenClass(*unit, chosen);
    dialogs.ShowMessage(LoadedClassMessage(fileName, opened));
}
