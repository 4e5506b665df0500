/*
 * Brings a class into the document from a project file or a Delphi unit, and answers which name,
 * heading and file belong to it. Both loads hand the whole content to ReplaceContent, which makes
 * it one undoable step, and then mark the history clean. Opening from a unit takes two steps:
 * ReadUnitToOpen parses the file without touching a document, then OpenClass picks a class by its
 * index and passes it to LoadClass. FUnitPath and FProjectPath record the origin, and the path and
 * name queries look at the unit first.
 */
#include "document/ClassDocument.h"

#include "entries/ClassEntries.h"
#include "entries/EntryReading.h"
#include "entries/EntryRules.h"
#include "entries/TypeKnowledge.h"
#include "errors/QuorbelError.h"
#include "files/FileSaving.h"
#include "files/UnitFile.h"
#include "files/UnitHistory.h"
#include "files/WindowsPathRules.h"
#include "generator/AncestorOverrides.h"
#include "generator/UnitSource.h"
#include "pascal/PascalSyntax.h"
#include "pascal/UnitText.h"
#include "project/ProjectFile.h"
#include "update/ClassUpdate.h"
#include "update/UnitUpdate.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString kDefaultHeadingPreset = u"TMyClass"_s;

} // namespace

TClassDocument::TClassDocument(QObject* parent)
    : QObject(parent), FHeadingPreset(kDefaultHeadingPreset) {}

bool TClassDocument::Load(const QString& path) {
    // The whole file is read and checked before anything changes.
    std::optional<TProjectContent> content = ReadProjectFile(path);
    if (!content)
        return false;
    // A file without a description leaves the one on screen.
    ReplaceContent({content->Description.value_or(FDescription),
                    std::move(content->Properties),
                    std::move(content->Methods),
                    content->ClassHeading.value_or(kDefaultHeadingPreset),
                    {},
                    path,
                    {},
                    std::nullopt});
    // Must follow ReplaceContent, whose pushed step would otherwise count as unsaved work.
    // ReplaceContent has emitted StateChanged before this point, so the signal is sent again for
    // the now unmodified class.
    FHistory.MarkClean();
    emit StateChanged();
    return true;
}

void TClassDocument::LoadClass(const TClassEntries& entries, const QString& unitPath) {
    // Parsed only for the baseline's class name; a heading that does not parse leaves that name
    // empty, while its text still becomes the preset.
    const std::optional<TClassHeading> heading = ParseClassHeading(entries.HeadingText);
    // The entries go in twice: once as the content to edit, once in the baseline, which keeps them
    // as the unit had them so that PrepareGenerate can tell the user's changes from those made in
    // the unit.
    ReplaceContent({entries.Description,
                    entries.Properties,
                    entries.Methods,
                    entries.HeadingText,
                    unitPath,
                    {},
                    entries.NotTaken,
                    TClassBaseline{unitPath, heading ? heading->Name : QString(),
                                   entries.Description, entries.Properties, entries.Methods}});
    FHistory.MarkClean();
    emit StateChanged();
}

bool TClassDocument::IsUnitPath(const QString& path) {
    return IsUnitFile(path);
}

QString TClassDocument::WhatTheFileIs(const QString& path) {
    const std::optional<QByteArray> bytes = ReadUnitBytes(path);
    if (!bytes)
        return {};
    const QString name = QFileInfo(path).fileName();
    const QString opens = u" Quorbel öffnet Projektdateien (.qbp) und Delphi-Units mit Klassen; "
                          u"es wurde nichts geändert."_s;
    // UTF-16 text holds zero bytes for plain Latin letters, so a file with either byte order mark
    // is exempt from the binary test below.
    const bool isUtf16 = bytes->startsWith("\xFF\xFE") || bytes->startsWith("\xFE\xFF");
    // A zero byte among the first 4096 marks a binary file. The minimum is needed because first()
    // must not be asked for more bytes than there are: a file of 10 bytes is searched in those 10.
    if (!isUtf16 && bytes->first(std::min<qsizetype>(bytes->size(), 4096)).contains('\0'))
        return u"Die Datei \"%1\" ist keine Textdatei."_s.arg(name) + opens;
    const std::optional<TUnitText> text = TUnitText::Decode(*bytes);
    if (!text)
        return {};
    const TPascalLexer lexer(text->Text());
    // The first token alone decides. "library" is a keyword to the lexer, whereas "program" and
    // "package" are compared as words, in any letter case.
    const TToken first = lexer.Scan(0);
    const QStringView word = QStringView(text->Text()).sliced(first.Start, first.End - first.Start);
    if (first.Is(TKeyword::Library))
        return u"Die Datei \"%1\" ist eine Delphi-Bibliothek (library), keine Unit."_s.arg(name) +
               opens;
    if (first.Kind == TTokenKind::Word && EqualsIgnoringCase(word, u"program"))
        return u"Die Datei \"%1\" ist ein Delphi-Programm (program), keine Unit."_s.arg(name) +
               opens;
    if (first.Kind == TTokenKind::Word && EqualsIgnoringCase(word, u"package"))
        return u"Die Datei \"%1\" ist ein Delphi-Package (package), keine Unit."_s.arg(name) +
               opens;
    return {};
}

std::optional<TClassDocument::TUnitToOpen> TClassDocument::ReadUnitToOpen(const QString& path) {
    std::optional<TUnitSource> unit = ReadUnitFile(path);
    if (!unit)
        return std::nullopt;
    TUnitToOpen opening;
    opening.Path = path;
    // Headings keeps the order of Classes, so a position in it is the index that OpenClass
    // expects.
    for (const TUnitClass& c : unit->Classes)
        opening.Headings.append(c.Heading);
    if (const auto& lost = unit->LostClass) {
        using TCause = TUnitSource::TLostClass::TCause;
        const auto [line, column] = LineAndColumn(unit->Content.Text(), lost->At);
        const QString missing = lost->Cause == TCause::UnclosedComment
                                    ? u"Ein Kommentar wird nicht geschlossen."_s
                                    : u"Das \"end\" der Klasse \"%1\" fehlt."_s.arg(lost->Name);
        opening.LostClass = TUnitToOpen::TLostClass{line, column, missing};
    }
    // Moved last, since the headings and the lost class above are still read from the unit. Copies
    // of the result share this one parsed unit.
    opening.Unit = std::make_shared<const TUnitSource>(std::move(*unit));
    return opening;
}

TClassDocument::TOpenedClass TClassDocument::OpenClass(const TUnitToOpen& unit, qsizetype index) {
    const TClassEntries entries = ClassEntriesOf(*unit.Unit, index);
    LoadClass(entries, unit.Path);
    return {unit.Unit->Classes.at(index).Name, entries.Properties.size(), entries.Methods.size(),
            entries.NotTaken};
}

QStringList TClassDocument::OverridesWithoutAncestor(const TClassHeading& heading) const {
    // The leading "::" calls the free function; without it the name would find this member.
    return ::OverridesWithoutAncestor(heading, FMethods);
}

QString TClassDocument::TypedText(const QString& text) {
    return Trim(text);
}

QString TClassDocument::KeptBodySymbol() {
    return kKeptBodySymbol.toString();
}

std::optional<TClassHeading> TClassDocument::HeadingOf(const QString& answer) const {
    return ParseClassHeading(answer, OpenedClassName());
}

QString TClassDocument::OpenedClassName() const {
    if (FUnitPath.isEmpty())
        return {};
    // The name is the identifier at the front of the preset: "TOrderService(TInterfacedObject,
    // IOrderService)" gives "TOrderService".
    TPascalReader reader(FHeadingPreset);
    reader.SkipBlanks();
    return reader.ReadIdentifier().toString();
}

QString TClassDocument::OpenFileName() const {
    if (!FUnitPath.isEmpty())
        return QFileInfo(FUnitPath).fileName();
    if (FProjectPath.isEmpty())
        return {};
    const QFileInfo project(FProjectPath);
    // completeBaseName drops only the last suffix, so "My.Unit.qbp" looks for "My.Unit.pas". The
    // disk is asked at each call, so the answer can change while the document does not.
    const QFileInfo beside(project.dir().filePath(project.completeBaseName() + u".pas"_s));
    return beside.exists() ? beside.fileName() : project.fileName();
}

QString TClassDocument::ProposedUnitPath(const QString& defaultName) const {
    if (!FUnitPath.isEmpty())
        return FUnitPath;
    if (FProjectPath.isEmpty())
        return defaultName;
    const QFileInfo project(FProjectPath);
    const QString beside = project.dir().filePath(project.completeBaseName() + u".pas"_s);
    // For "Work/Kasse.qbp" this is "Work/Kasse.pas" where that exists, else the default name in
    // "Work".
    return QFileInfo::exists(beside) ? beside : project.dir().filePath(defaultName);
}
