// The visibility sections of a class in a unit, and where new members go into them.
#pragma once

#include "model/Entries.h"
#include "unit/UnitReader.h"
#include "update/TextEdits.h"

#include <QList>
#include <QString>

#include <optional>

class TClassSections {
public:
    TClassSections(const TUnitClass& c, const TTextEdits& edits, TVisibility defaultVisibility);

    // Where the members of a visibility go: below the last member of the last section of it
    // (of the first, for a method that a property names) that stands in no conditional block;
    // std::nullopt when the class has no such section. A section whose word stands in a
    // conditional block takes nothing new.
    std::optional<qsizetype> MemberPlace(TVisibility v, bool first = false) const;
    // Where its fields go: below the last field of the first section of it that holds no
    // nested types, constants or class variables (a field after them would be one of them),
    // or at that section's start.
    std::optional<qsizetype> FieldPlace(TVisibility v) const;
    // Adds a section of its own for each visibility with lines (indexed by VisibilityValue), in
    // the order private, protected, public, published among the class's sections.
    void AddSections(const QList<QStringList>& linesByVisibility, TTextEdits& edits) const;
    // Adds sections after all others, before the class's "end".
    void AddTrailingSections(const QList<QStringList>& linesByVisibility, TTextEdits& edits) const;

    // The blanks before a member, and before a section word.
    const QString& MemberIndentation() const { return FMemberIndentation; }
    const QString& WordIndentation() const { return FWordIndentation; }

private:
    struct TSectionSpan {
        std::optional<TVisibility> Visibility; // none for automated
        qsizetype WordBegin = -1;              // -1 for the members before the first word
        qsizetype Begin = 0;                   // after the word
        qsizetype End = 0;
        qsizetype LastMemberEnd = -1;
        qsizetype LastFieldEnd = -1;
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
