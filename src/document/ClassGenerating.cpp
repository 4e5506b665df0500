// Generate: what is to be written worked out first, with nothing written, then the unit and the
// project file written all or nothing, the unit as it was kept in its history.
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
#include "generator/UnitSource.h"
#include "pascal/PascalSyntax.h"
#include "project/ProjectFile.h"
#include "update/UnitUpdate.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Up to ten entries named in a message, each cut at 200 characters, and how many more there are.
class TNamedEntries {
public:
    void Add(const QString& text) {
        constexpr qsizetype kLongestText = 200;
        if (++FCount <= kNamedAtMost)
            FLines.append(u"- "_s +
                          (text.size() > kLongestText ? text.left(kLongestText) + u'…' : text));
    }

    // Throws the message "Die Unit wurde nicht geschrieben: <headline>" with the entries, if any.
    void ThrowIfAny(const QString& headline) const {
        if (FCount == 0)
            return;
        QStringList lines = FLines;
        if (FCount > kNamedAtMost)
            lines.append(u"… und %1 weitere"_s.arg(FCount - kNamedAtMost));
        throw TQuorbelError(
            u"Die Unit wurde nicht geschrieben: %1:\r\n%2\r\nBitte mit "
            u"\"Ändern\" zurückholen und korrigieren."_s.arg(headline, lines.join(u"\r\n"_s)));
    }

private:
    static constexpr qsizetype kNamedAtMost = 10;
    QStringList FLines;
    qsizetype FCount = 0;
};

// Entries that a project file brought in and that no unit can declare, or that cannot stand
// together in one class: the unit would not compile, so none is written and the user learns
// which entries to take back and mend. Entries above the last section are declared nowhere and
// do not count.
void CheckDeclarable(const TPropertyList& properties, const TMethodList& methods) {
    TNamedEntries undeclarable;
    for (const TPropertyInfo& p : properties) {
        if (IsDeclared(p.Visibility) && !IsDeclarableProperty(p))
            undeclarable.Add(u"property "_s + PropertyEntryText(p));
    }
    for (const TMethodInfo& m : methods) {
        if (IsDeclared(m.Visibility) && !ReadingOf(m).IsDeclaration)
            undeclarable.Add(m.FullDeclaration);
    }
    undeclarable.ThrowIfAny(u"Diese Einträge lassen sich nicht in Delphi deklarieren"_s);
    TNamedEntries conflicting;
    for (const QString& conflict : MemberConflicts(properties, methods))
        conflicting.Add(conflict);
    conflicting.ThrowIfAny(u"Diese Einträge passen nicht in eine Klasse"_s);
}

// A property published again without a type is an ancestor's: where the ancestor is one of the
// library's root classes, it must declare a property of that name.
void CheckRepublished(const TClassHeading& heading, const TPropertyList& properties) {
    TNamedEntries republished;
    for (const TPropertyInfo& p : properties) {
        if (IsDeclared(p.Visibility) && IsRepublished(p) &&
            AncestorLacksProperty(heading.Ancestry, WithoutEscape(p.Name)))
            republished.Add(u"property "_s + PropertyEntryText(p));
    }
    republished.ThrowIfAny(u"Diese Properties ohne Typ veröffentlichen eine Property des "
                           u"Vorfahren, doch \"%1\" hat keine Property dieses Namens"_s.arg(
                               FirstAncestorName(heading.Ancestry).isEmpty()
                                   ? u"TObject"_s
                                   : FirstAncestorName(heading.Ancestry).toString()));
}

// The unit is named after its file, and Delphi wants that name to be an identifier, or several
// joined by dots ("My.Unit").
void CheckUnitName(const QString& unitPath) {
    const QString name = UnitNameFor(unitPath);
    bool valid = !name.isEmpty();
    for (QStringView part : QStringView(name).tokenize(u'.')) {
        TPascalReader reader(part);
        valid = valid && !reader.ReadName().isEmpty() && reader.AtEnd() && !part.startsWith(u'&');
    }
    if (!valid)
        throw TQuorbelError(
            u"Der Dateiname \"%1\" ergibt keinen Unit-Namen: Delphi verlangt einen Bezeichner aus "
            u"Buchstaben, Ziffern und \"_\", der nicht mit einer Ziffer beginnt und kein "
            u"reserviertes Wort ist (Punkte nur zwischen solchen Namen). Bitte einen anderen "
            u"Namen wählen."_s.arg(name));
}

// The class named 'className' (without type parameters) as the unit 'bytes' holds it, read as
// opening it reads it; std::nullopt where the unit does not read or lacks that class.
std::optional<TClassEntries> ClassInUnit(const QByteArray& bytes, const QString& className) {
    const std::optional<TUnitSource> unit = ReadUnitSource(bytes);
    if (!unit)
        return std::nullopt;
    const auto found = std::ranges::find_if(unit->Classes, [&](const TUnitClass& c) {
        return EqualsIgnoringCase(WithoutTypeArguments(c.Name), className);
    });
    if (found == unit->Classes.cend())
        return std::nullopt;
    return ClassEntriesOf(*unit, found - unit->Classes.cbegin());
}

} // namespace

TClassDocument::TUnitWrite
TClassDocument::PrepareGenerate(const TClassHeading& heading, const QString& unitPath,
                                bool replaceUnreadable, const QHash<QString, bool>& keepOwn) const {
    // The project file goes to the unit's path with ".qbp"; it must not replace the unit.
    if (QFileInfo(unitPath).suffix().compare(u"qbp", Qt::CaseInsensitive) == 0)
        throw TQuorbelError(u"Die Unit-Datei darf nicht die Endung .qbp haben, sonst würde die "
                            u"Projektdatei sie überschreiben."_s);
    // Nothing is written to a path that Windows would take for something else, nor the unit
    // without the project file that belongs to it.
    const QString projectPath = ProjectPathFor(unitPath);
    CheckWindowsPathText(unitPath);
    CheckWindowsPathText(projectPath);
    CheckUnitName(unitPath);
    CheckDeclarable(FProperties, FMethods);
    CheckRepublished(heading, FProperties);
    TUnitWrite write;
    write.Heading = heading;
    write.UnitPath = unitPath;
    write.ProjectPath = projectPath;
    write.ProjectOfClass = OtherClassOfProject(projectPath, heading);
    const QFileInfo existing(unitPath);
    if (!existing.exists() || existing.isDir())
        return write;
    std::optional<QByteArray> bytes = ReadUnitBytes(unitPath);
    // The class as the unit holds it now, where it came from that unit: what changed there
    // since stays.
    if (bytes) {
        std::optional<TMergedClass> merged = MergedWithUnit(*bytes, existing, keepOwn);
        if (merged && !merged->Undecided.isEmpty()) {
            write.Kind = TUnitWrite::TKind::Update;
            write.Undecided = std::move(merged->Undecided);
            return write;
        }
        if (merged && merged->ChangedOutside)
            write.Merged = std::move(merged);
    }
    const QString& description = write.Merged ? write.Merged->Description : FDescription;
    const TPropertyList& properties = write.Merged ? write.Merged->Properties : FProperties;
    const TMethodList& methods = write.Merged ? write.Merged->Methods : FMethods;
    if (write.Merged) {
        CheckDeclarable(properties, methods);
        CheckRepublished(heading, properties);
    }
    std::optional<TUnitUpdate> update;
    if (bytes)
        update = UpdateUnit(*bytes, heading, description, properties, methods);
    if (update) {
        write.Kind = TUnitWrite::TKind::Update;
        write.OldBytes = std::move(*bytes);
        write.NewBytes = std::move(update->Bytes);
        write.ClassAdded = update->ClassAdded;
        write.Counts = {update->Counts.Added, update->Counts.Changed, update->Counts.Removed,
                        std::move(update->Counts.KeptBodies)};
    } else if (const std::optional<TUnitSource> unit =
                   bytes ? ReadUnitSource(*bytes) : std::optional<TUnitSource>()) {
        // A unit that Quorbel reads but cannot read to its end: its class may have been opened
        // from it, and no answer to a question may replace it.
        QString message = u"Die Datei \"%1\" ist eine Delphi-Unit, die Quorbel nicht bis zu "
                          u"ihrem Ende lesen kann. Sie wird weder geändert noch ersetzt; es "
                          u"wurde nichts geschrieben."_s.arg(existing.fileName());
        if (unit->UnclosedConditionalAt)
            message += u"\r\nDie bedingte Direktive in Zeile %1 wird nie geschlossen."_s.arg(
                LineAndColumn(unit->Content.Text(), *unit->UnclosedConditionalAt).first);
        throw TQuorbelError(message);
    } else if (!replaceUnreadable) {
        write.Kind = TUnitWrite::TKind::Unreadable;
    } else {
        // What is replaced is kept first, and a file too large for any unit is not read whole.
        if (!bytes)
            throw TQuorbelError(u"Die Datei \"%1\" ist zu groß für eine Delphi-Unit und wird "
                                u"nicht ersetzt."_s.arg(existing.fileName()));
        write.Kind = TUnitWrite::TKind::Replace;
        write.OldBytes = std::move(*bytes);
        QBuffer buffer(&write.NewBytes);
        buffer.open(QIODevice::WriteOnly);
        WriteUnitSource(buffer, heading, UnitNameFor(unitPath), FDescription, FProperties,
                        FMethods);
    }
    return write;
}

// The user's changes laid over the class as the unit 'bytes' holds it now, where the class came
// from that unit; std::nullopt where it did not, or the unit no longer has it.
std::optional<TMergedClass>
TClassDocument::MergedWithUnit(const QByteArray& bytes, const QFileInfo& file,
                               const QHash<QString, bool>& keepOwn) const {
    if (!FBaseline || QFileInfo(FBaseline->UnitPath) != file)
        return std::nullopt;
    const std::optional<TClassEntries> now = ClassInUnit(bytes, FBaseline->ClassName);
    if (!now)
        return std::nullopt;
    return MergeOutsideChanges(*FBaseline, FDescription, FProperties, FMethods, *now, keepOwn);
}

// The class as the unit at 'unitPath' holds it now: what a later Generate tells changes made
// outside by. std::nullopt where the unit does not read or lacks it.
std::optional<TClassBaseline> TClassDocument::BaselineOf(const QString& unitPath,
                                                         const QString& className) {
    const std::optional<QByteArray> bytes = ReadUnitBytes(unitPath);
    const std::optional<TClassEntries> entries =
        bytes ? ClassInUnit(*bytes, className) : std::nullopt;
    if (!entries)
        return std::nullopt;
    return TClassBaseline{unitPath, className, entries->Description, entries->Properties,
                          entries->Methods};
}

// The class that the project file there holds, where it names another than 'heading' does; a
// file that names none, or cannot be read, is replaced as any other.
QString TClassDocument::OtherClassOfProject(const QString& projectPath,
                                            const TClassHeading& heading) {
    if (!QFileInfo::exists(projectPath))
        return {};
    try {
        const std::optional<TProjectContent> content = ReadProjectFile(projectPath);
        if (!content || !content->ClassHeading)
            return {};
        const std::optional<TClassHeading> other = ParseClassHeading(*content->ClassHeading);
        if (other && !EqualsIgnoringCase(other->Name, heading.Name))
            return other->Name;
    } catch (const TQuorbelError&) {
    }
    return {};
}

QStringList TClassDocument::TUnitWrite::ChangeRows() const {
    return DiffRows(UnitChangeDiff(OldBytes, NewBytes));
}

TClassDocument::TGenerateOutcome TClassDocument::WriteGenerated(const TUnitWrite& write) {
    using TKind = TUnitWrite::TKind;
    TGenerateOutcome outcome;
    outcome.ProjectPath = write.ProjectPath;
    if (write.Kind == TKind::Unreadable) {
        outcome.Kind = TGenerateOutcome::TKind::Unreadable;
        return outcome;
    }
    // The user saw the change to the file as it was read; nothing is written over what has
    // come since.
    const QFileInfo existing(write.UnitPath);
    const bool isThere = existing.exists() && !existing.isDir();
    if (isThere != (write.Kind != TKind::New) ||
        (isThere && ReadUnitBytes(write.UnitPath) != write.OldBytes))
        throw TQuorbelError(
            u"Die Datei \"%1\" wurde geändert, seit Quorbel sie gelesen hat. Es "
            u"wurde nichts geschrieben; bitte erneut generieren."_s.arg(existing.fileName()));
    // Both files are written in full beside their places before either replaces anything: a
    // disk too full for one of them leaves both as they were.
    std::optional<TStagedFile> unit;
    if (write.Kind == TKind::New) {
        unit.emplace(write.UnitPath);
        WriteUnitSource(unit->Device(), write.Heading, UnitNameFor(write.UnitPath), FDescription,
                        FProperties, FMethods);
    } else if (write.ChangesFile()) {
        unit.emplace(write.UnitPath);
        unit->Device().write(write.NewBytes);
    } else {
        outcome.UnitUnchanged = true;
    }
    if (unit)
        unit->Finish();
    CheckWindowsPath(write.ProjectPath);
    // The project file of another class stays where the user said so.
    std::optional<TStagedFile> project;
    if (!write.KeepsProject) {
        project.emplace(write.ProjectPath);
        const QString heading = write.Heading.PromptText();
        if (write.Merged)
            WriteProjectContent(project->Device(), write.Merged->Description,
                                write.Merged->Properties, write.Merged->Methods, heading);
        else
            WriteProjectContent(project->Device(), FDescription, FProperties, FMethods, heading);
        project->Finish();
    }

    if (unit && write.Kind != TKind::New)
        outcome.PreviousVersion = KeepPreviousVersion(write.UnitPath, write.OldBytes);
    const auto dropPreviousVersion = [&] {
        if (!outcome.PreviousVersion.isEmpty())
            QFile::remove(QFileInfo(write.UnitPath).dir().filePath(outcome.PreviousVersion));
    };
    try {
        if (unit)
            unit->Commit();
    } catch (const TQuorbelError&) {
        dropPreviousVersion();
        throw;
    }
    try {
        if (project)
            project->Commit();
    } catch (const TQuorbelError&) {
        // The unit goes back to what it was, so that the two files still belong together.
        if (write.Kind == TKind::New)
            QFile::remove(write.UnitPath);
        else if (unit)
            SaveWholeFile(write.UnitPath, write.OldBytes);
        dropPreviousVersion();
        throw;
    }
    if (write.Kind == TKind::Update) {
        outcome.Kind = TGenerateOutcome::TKind::Updated;
        outcome.ClassAdded = write.ClassAdded;
        outcome.Counts = write.Counts;
    }
    TakeOverWritten(write);
    FHistory.MarkClean();
    emit StateChanged();
    return outcome;
}

// What a Generate wrote is the class from now on: the unit's changes made outside Quorbel, the
// heading the next Generate offers, the file a new unit is.
void TClassDocument::TakeOverWritten(const TUnitWrite& write) {
    // What changed in the unit outside Quorbel is the document's now too.
    if (write.Merged) {
        TClassContent content = Content();
        content.Description = write.Merged->Description;
        content.Properties = write.Merged->Properties;
        content.Methods = write.Merged->Methods;
        ReplaceContent(std::move(content));
    }
    // The members a class left out of its unit stay in that unit; another file never had them.
    if (QFileInfo(write.UnitPath) != QFileInfo(FUnitPath))
        FNotTaken.clear();
    FBaseline = BaselineOf(write.UnitPath, write.Heading.Name);
    // The next Generate offers the heading used now, and a new file is the open one.
    FHeadingPreset = write.Heading.PromptText();
    if (write.Kind == TUnitWrite::TKind::New) {
        FUnitPath = write.UnitPath;
        FProjectPath.clear();
    }
}

TClassDocument::TGenerateOutcome TClassDocument::Generate(const TClassHeading& heading,
                                                          const QString& unitPath,
                                                          bool replaceUnreadable) {
    return WriteGenerated(PrepareGenerate(heading, unitPath, replaceUnreadable));
}
