// The visibility sections of a class in a unit, and where new members go into them.
#pragma once

#include "entries/Entries.h"
#include "pascal/UnitReader.h"
#include "update/TextEdits.h"

#include <QList>
#include <QString>

#include <optional>

class TClassSections {
public:
    TClassSections(const TUnitClass& c, const TUnitLines& lines, TVisibility defaultVisibility);

    // Where a method or property of a visibility goes: into the last section of it (the first,
    // for a method that a property names) that stands in no conditional block, in the order
    // the generator writes a section: a method below the section's last method, else below its
    // fields, else at its start, above its properties; a property below the section's last
    // property, else below its last member. std::nullopt when the class has no such section.
    // A section whose word stands in a conditional block takes nothing new.
    std::optional<qsizetype> MethodPlace(TVisibility v, bool first = false) const;
    std::optional<qsizetype> PropertyPlace(TVisibility v) const;
    // Where its fields go: below the last field of the first section of it that holds no
    // nested types, constants or class variables (a field after them would be one of them),
    // or at that section's start; in a section that holds them, below the last field above
    // them, or at its start where the first block begins on a line of its own.
    std::optional<qsizetype> FieldPlace(TVisibility v) const;
    // Where its class variables go, each with its own "class var": below the first section's
    // last field, class variable, constant or nested type, which it follows as the last of
    // them, or at that section's start.
    std::optional<qsizetype> ClassVarPlace(TVisibility v) const;
    // Where a new section of a visibility goes: above the first section word of a later
    // visibility that stands in no conditional block, in the order private, protected, public,
    // published; else above the class's "end". std::nullopt for a class without a body
    // ("EFoo = class(Exception);"): its sections go where its heading ends, and "end" after
    // them.
    std::optional<qsizetype> SectionPlace(TVisibility v) const;
    // Where sections after all others go: above the class's "end".
    std::optional<qsizetype> TrailingSectionPlace() const;
    // "  private", as the class's section words are indented.
    QString SectionLine(TVisibility v) const;
    // "  end", as the class's line is indented.
    QString EndLine() const { return FClassIndentation + QLatin1StringView("end"); }

    // The blanks before a member, and before a section word.
    const QString& MemberIndentation() const { return FMemberIndentation; }

private:
    struct TSectionSpan {
        std::optional<TVisibility> Visibility; // none for automated
        qsizetype WordBegin = -1;              // -1 for the members before the first word
        qsizetype Begin = 0;                   // after the word
        qsizetype End = 0;
        qsizetype LastMemberEnd = -1;
        qsizetype LastFieldEnd = -1;
        qsizetype LastFieldAboveBlocksEnd = -1;
        qsizetype FirstBlockBegin = -1; // where the words of its first block begin
        bool FieldsAboveBlocks = false; // its first block begins on a line below its word
        qsizetype LastDataEnd = -1;     // fields, class variables, constants, nested types
        qsizetype LastMethodEnd = -1;
        qsizetype LastPropertyEnd = -1;
        bool HoldsBlocks = false;   // "type", "const" or "class var" blocks
        bool IsConditional = false; // its word stands in a conditional block
    };
    const TSectionSpan* FirstSpan(TVisibility v) const;
    const TSectionSpan* LastSpan(TVisibility v) const;

    const TUnitClass& FClass;
    bool FHasEnd = false;
    QList<TSectionSpan> FSpans;
    QString FMemberIndentation;
    QString FWordIndentation;
    QString FClassIndentation;
};
