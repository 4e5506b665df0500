// The visibility sections of a class in a unit, and where new members go into them.
#pragma once

#include "entries/Entries.h"
#include "generator/ClassPlaces.h"
#include "pascal/UnitReader.h"
#include "update/TextEdits.h"

#include <QList>
#include <QString>

#include <optional>

class TClassSections {
public:
    TClassSections(const TUnitClass& c, const TUnitLines& lines, TVisibility defaultVisibility);

    // Where a new member of a visibility goes, by its rule in the table of places;
    // std::nullopt when the class has no section of it that takes the member.
    std::optional<qsizetype> Place(TNewMember kind, TVisibility v) const;
    // Where a new section of a visibility goes, as the table of places orders sections;
    // std::nullopt for a class without a body.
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
    const TSectionSpan* Span(TSectionChoice choice, TVisibility v) const;
    static qsizetype MarkEnd(const TSectionSpan& span, TSectionMark mark);

    const TUnitClass& FClass;
    bool FHasEnd = false;
    QList<TSectionSpan> FSpans;
    QString FMemberIndentation;
    QString FWordIndentation;
    QString FClassIndentation;
};
