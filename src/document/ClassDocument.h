// The class being designed: its description and entries, and the commands that change them or
// write them out. The window shows it and hands it what the user typed.
#pragma once

#include "document/EditHistory.h"
#include "document/OutsideChanges.h"
#include "entries/Entries.h"
// The commands throw TQuorbelError, whose German text the window shows as it stands.
#include "errors/QuorbelError.h"
#include "pascal/ClassHeading.h"

#include <QFileInfo>
#include <QObject>

#include <memory>
#include <optional>

struct TClassEntries;
struct TUnitSource;

// The two kinds of entry, each with its list and its entry field.
enum class TEntryKind : std::uint8_t { Property, Method };

class TClassDocument : public QObject {
    Q_OBJECT

public:
    explicit TClassDocument(QObject* parent = nullptr);

    // A typed text as the commands take it: without the blanks and control characters
    // around it.
    static QString TypedText(const QString& text);

    const QString& Description() const { return FDescription; }
    const TPropertyList& Properties() const { return FProperties; }
    const TMethodList& Methods() const { return FMethods; }

    // The description is kept code unit for code unit as it is set.
    void SetDescription(const QString& description);

    // What Add did with the two entry texts.
    struct TAddResult {
        bool PropertyAdded = false;
        // The property text was not empty and no property declaration; it was not taken. Where
        // Delphi refuses one of its clauses, PropertyFault says why in a short German line.
        bool PropertyRefused = false;
        QString PropertyFault;
        // The property is well formed but cannot stand beside the other entries: why, in a
        // German sentence; it was not taken.
        QString PropertyConflict;
        bool MethodAdded = false;
        // The method text was not empty and no method declaration; it was not taken. Where the
        // fault is clearly one thing, MethodFault says what in a short German line.
        bool MethodRefused = false;
        QString MethodFault;
        QString MethodConflict;
    };
    // Adds a property and a method from the texts of the entry fields; an empty text adds
    // nothing, and neither does a member that cannot stand beside the others in one class.
    TAddResult Add(const QString& propertyText, const QString& methodText, TVisibility visibility);

    // Takes an entry out of the class, to be typed again; the index is the entry's place in
    // Properties() or Methods().
    TPropertyInfo TakeProperty(qsizetype index);
    TMethodInfo TakeMethod(qsizetype index);
    void RemoveProperty(qsizetype index);
    void RemoveMethod(qsizetype index);

    // Replaces all entries and, when one is given, the description, as one change.
    void Replace(const std::optional<QString>& description, TPropertyList properties,
                 TMethodList methods);

    // Loads a project file all or nothing: false, with nothing changed, when the file holds no
    // project. Throws TQuorbelError when it cannot be read or holds a value that cannot be
    // converted; nothing changes then either.
    bool Load(const QString& path);

    // Replaces the description and the entries with a class read from the unit at 'unitPath';
    // its heading becomes the preset of the next Generate, and the unit the file it proposes.
    void LoadClass(const TClassEntries& entries, const QString& unitPath);

    // Whether Load reads the file at 'path' as a Delphi unit rather than as a project file.
    static bool IsUnitPath(const QString& path);
    // What a file that is neither a project nor a unit with classes is, in a German sentence
    // that says so and what Quorbel opens: a program, library or package, a binary file; empty
    // for any other.
    static QString WhatTheFileIs(const QString& path);

    // A unit read to open one of its classes: the first step of opening, which changes nothing.
    struct TUnitToOpen {
        QString Path;
        // The headings of its classes, in the unit's order: "TCart = class(TObject)".
        QStringList Headings;
        std::shared_ptr<const TUnitSource> Unit;
        // Where the reader lost a class that the unit begins to declare (line and column from
        // 1), and what is missing there, in German: "Das \"end\" der Klasse \"TFoo\" fehlt."
        struct TLostClass {
            qsizetype Line = 0;
            qsizetype Column = 0;
            QString Missing;
        };
        std::optional<TLostClass> LostClass;
    };
    // Reads the unit at 'path'; std::nullopt when it is no unit that can be read.
    static std::optional<TUnitToOpen> ReadUnitToOpen(const QString& path);

    // What opening a class took from its unit.
    struct TOpenedClass {
        QString Name; // as the unit names it
        qsizetype Properties = 0;
        qsizetype Methods = 0;
        // The members no entry holds; they stay in the unit as they are.
        QStringList NotTaken;
    };
    // Replaces the class with the class at 'index' of the unit read, as LoadClass does.
    TOpenedClass OpenClass(const TUnitToOpen& unit, qsizetype index);

    // The methods that are declared "override" although 'heading' names no ancestor for them
    // to override: the unit would not compile.
    QStringList OverridesWithoutAncestor(const TClassHeading& heading) const;

    // What the class-name prompt of Generate offers: "TMyClass", or the heading of the class
    // last loaded from a unit, "TOrderService(TInterfacedObject, IOrderService)".
    const QString& HeadingPreset() const { return FHeadingPreset; }
    // The name of the class last opened from a unit, as the unit names it; empty when the class
    // came from elsewhere.
    QString OpenedClassName() const;
    // The heading the user gave Generate's prompt, read as a class heading; a class opened
    // from a unit keeps the name the unit gives it where the answer names it so in another
    // letter case. std::nullopt where the answer is no heading.
    std::optional<TClassHeading> HeadingOf(const QString& answer) const;

    // The file that Generate proposes to write, where 'defaultName' is the name it proposes for
    // a new unit: the unit the class was opened from; after a project was loaded, the unit of
    // the project's name beside it where that is there, else 'defaultName' in the project's
    // folder; otherwise 'defaultName' alone.
    QString ProposedUnitPath(const QString& defaultName) const;

    // Whether the description or the entries changed since the last Generate or Load: work
    // that only the window holds.
    bool IsModified() const { return !FHistory.IsClean(); }

    // Each change of the class above is a step that can be undone and redone: both entries of
    // an Add, an entry taken or removed, typing in the description (as SetDescription hands it
    // over), a Load. Generate is none. Undoing back to what was last generated or loaded leaves
    // the class unmodified.
    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();

    // The members of the class last opened from a unit that no entry holds, as "procedure
    // Paint; override;". They stay in that unit as they are; they are forgotten with the next
    // Load, and when the class is generated into another file.
    const QStringList& NotTaken() const { return FNotTaken; }
    // The name of the file that is open, as the window's title shows it: the unit the class was
    // opened from; after a project was loaded, the unit of its name beside it where that is
    // there, else the project file; empty when the class came from neither.
    QString OpenFileName() const;

    // How the class's entries change in its unit, as Generate reports it.
    struct TEntryCounts {
        int Added = 0;
        int Changed = 0; // their declaration or visibility
        int Removed = 0;
        // "TFoo.Run": bodies of removed methods that hold code written since they were
        // generated; they stay in the unit, in a block that only KeptBodySymbol() opens.
        QStringList KeptBodies;
    };
    // The symbol that the block around a kept body asks for; nothing defines it.
    static QString KeptBodySymbol();

    // What Generate is to write, worked out before anything is written, so that the change to
    // a file that is there can be shown first.
    struct TUnitWrite {
        enum class TKind : std::uint8_t {
            New,        // no file there: the unit is written anew
            Update,     // the class changed, or added, in the unit that is there
            Replace,    // the file there is no unit and gives way to a unit written anew
            Unreadable, // nothing to write: the file there is no unit that can be changed
        };
        TKind Kind = TKind::New;
        TClassHeading Heading;
        QString UnitPath;
        QString ProjectPath;
        // The file as it is and as it is to be (Update and Replace).
        QByteArray OldBytes;
        QByteArray NewBytes;
        bool ClassAdded = false;
        TEntryCounts Counts;
        // What changed in the unit outside Quorbel since the class came from there, laid
        // together with the user's changes: what is written, and what the document holds
        // afterwards. 'Undecided' names what changed on both sides and needs an answer first:
        // nothing is to be written then.
        std::optional<TMergedClass> Merged;
        QList<TChangedOnBothSides> Undecided;
        // The class that the project file there holds, where it is another one; and whether
        // that file stays as it is (the user's answer), with only the unit written.
        QString ProjectOfClass;
        bool KeepsProject = false;

        // Whether a file that is there is to change.
        bool ChangesFile() const {
            return (Kind == TKind::Update || Kind == TKind::Replace) && OldBytes != NewBytes;
        }
        // The change to the file as the lines of a unified diff (DiffRows).
        QStringList ChangeRows() const;
    };

    // Works out what Generate writes for 'heading' to 'unitPath' and the project file beside
    // it, and writes nothing. Where a unit is there already, the class is changed in it, or
    // added to it, and the rest of the unit kept; a file there that is no unit the reader can
    // read is replaced only with 'replaceUnreadable'. Throws TQuorbelError when the file there
    // cannot be read, when a path breaks Windows' rules, when the file name gives no unit name,
    // or when an entry cannot be declared or cannot stand beside the others (one a project file
    // brought in); the error names those entries.
    // A member changed in the unit since the class was opened from it, or last generated into
    // it, stays as the unit has it, unless the user changed it too: 'keepOwn' answers for each
    // of those (by TChangedOnBothSides::Key) whether the user's version is kept.
    TUnitWrite PrepareGenerate(const TClassHeading& heading, const QString& unitPath,
                               bool replaceUnreadable = false,
                               const QHash<QString, bool>& keepOwn = {}) const;

    // What Generate did.
    struct TGenerateOutcome {
        enum class TKind : std::uint8_t {
            Written,    // a new unit
            Updated,    // the class changed, or added, in the unit that was there
            Unreadable, // nothing written: the file there is no unit that can be changed
        };
        TKind Kind = TKind::Written;
        QString ProjectPath;
        bool ClassAdded = false;
        TEntryCounts Counts;
        // Whether the unit that was there stayed as it was, and was not written again.
        bool UnitUnchanged = false;
        // Where the unit as it was before is kept, from the unit's folder
        // ("__history/Kasse.pas.~3~"); empty when no file there changed.
        QString PreviousVersion;
    };

    // Writes what PrepareGenerate worked out: the unit (not where it stays as it was) and the
    // project file each in full beside its place, then the file that is there, as it was, into
    // its history, then the unit and the project file in their places. Throws TQuorbelError,
    // with nothing written, when the file there changed since it was read, a file appeared
    // where there was none, or a file or the copy cannot be written whole; a unit put in place
    // whose project file then cannot be is put back as it was, its copy removed.
    TGenerateOutcome WriteGenerated(const TUnitWrite& write);

    // PrepareGenerate, then WriteGenerated.
    TGenerateOutcome Generate(const TClassHeading& heading, const QString& unitPath,
                              bool replaceUnreadable = false);

signals:
    void DescriptionChanged(const QString& description);
    // The entries were replaced as a whole (Load, New, Undo of them): every row may have moved.
    void EntriesChanged();
    // One entry came into Properties() or Methods() at 'index' (Add, Undo of a removal), or
    // went from there; the entries after it moved by one.
    void EntryInserted(TEntryKind kind, qsizetype index);
    void EntryRemoved(TEntryKind kind, qsizetype index);
    // An entry taken to be typed again, and taken again by Redo: its text for its entry field.
    void EntryIntoField(TEntryKind kind, const QString& text, TVisibility visibility);
    // Undo put the entry back into its list: its entry field is emptied, as before.
    void EntryFieldEmptied(TEntryKind kind);
    // IsModified(), OpenFileName(), NotTaken(), CanUndo() or CanRedo() may have changed.
    void StateChanged();

private:
    // Each step carried out, as it is made and when it is redone, and reverted on Undo.
    void Apply(const TAddStep& step);
    void Revert(const TAddStep& step);
    void Apply(const TTakeStep& step);
    void Revert(const TTakeStep& step);
    void Apply(const TDescriptionStep& step);
    void Revert(const TDescriptionStep& step);
    void Apply(TLoadStep& step);
    void Revert(TLoadStep& step);
    void TakeEntry(TTakeStep step);
    void ShowDescription(const QString& description);
    TClassContent Content() const;
    // Replaces the whole class as one step.
    void ReplaceContent(TClassContent content);
    void SwapContent(TClassContent& other);

    QString FDescription;
    TPropertyList FProperties;
    TMethodList FMethods;
    QString FHeadingPreset;
    // Where the class came from: the unit it was opened from or the project it was loaded
    // from; at most one of them.
    QString FUnitPath;
    QString FProjectPath;
    QStringList FNotTaken;
    std::optional<TClassBaseline> FBaseline;
    TEditHistory FHistory;

    static QString OtherClassOfProject(const QString& projectPath, const TClassHeading& heading);
    std::optional<TMergedClass> MergedWithUnit(const QByteArray& bytes, const QFileInfo& file,
                                               const QHash<QString, bool>& keepOwn) const;
    void TakeOverWritten(const TUnitWrite& write);
    static std::optional<TClassBaseline> BaselineOf(const QString& unitPath,
                                                    const QString& className);
};
