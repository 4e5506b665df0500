// What an entry's text reads as, made once and kept with the entry: the entry rules' check, the
// generator's plan, the check that Add makes and the update take it from here and do not read the
// text again. It is derived from the text alone, so that the project file does not change.
#pragma once

#include "entries/Entries.h"
#include "pascal/MethodDeclaration.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

struct TMethodReading {
    // The text read; kept so that the reading is known to be the entry's as long as the entry
    // holds the same text, and so that the views below stay valid.
    QString Source;
    // Whether the text is a heading Delphi compiles in a class, as typed.
    bool IsDeclaration = false;
    // The heading on one line, as the unit writes it (runs of blanks as one outside strings),
    // and its reading, whose views look into it.
    QString Declaration;
    std::optional<TMethodDeclaration> Heading;
    // Whether the declaration holds a "<" (type arguments).
    bool HasAngle = false;
    // The first identifier after the attributes that no reserved word is, without "&": the
    // method's name; then the other such identifiers, types and parameters' names alike.
    QStringView Name;
    QList<QStringView> OtherWords;
};

struct TPropertyReading {
    QString SourceName;
    QString SourceType;
    QString SourceRead;
    QString SourceWrite;
    // The property's own name without "&".
    QStringView Name;
    // The identifiers of the name (the index parameters with theirs) and of the type, that
    // no reserved word is, without "&".
    QList<QStringView> Words;
};

// The reading kept with the entry (below), made anew when the entry no longer holds the text it
// was made of.
namespace entry_reading {
const TMethodReading& ReadAnew(const TMethodInfo& entry);
const TPropertyReading& ReadAnew(const TPropertyInfo& entry);

// Whether 'kept' was made of the very text 'current' holds. A text the reading keeps cannot
// change in place, and no other text can take its memory while it is kept.
inline bool SameText(const QString& kept, const QString& current) {
    return kept.constData() == current.constData() && kept.size() == current.size();
}
} // namespace entry_reading

// Asked for every entry in a pass over a class: the common case stays inline.
inline const TMethodReading& ReadingOf(const TMethodInfo& entry) {
    if (entry.Reading && entry_reading::SameText(entry.Reading->Source, entry.FullDeclaration))
        return *entry.Reading;
    return entry_reading::ReadAnew(entry);
}

inline const TPropertyReading& ReadingOf(const TPropertyInfo& entry) {
    using entry_reading::SameText;
    if (entry.Reading && SameText(entry.Reading->SourceName, entry.Name) &&
        SameText(entry.Reading->SourceType, entry.DataType) &&
        SameText(entry.Reading->SourceRead, entry.ReadIdentifier) &&
        SameText(entry.Reading->SourceWrite, entry.WriteIdentifier))
        return *entry.Reading;
    return entry_reading::ReadAnew(entry);
}

// Runs of blanks, tabs and line breaks as one blank, outside string literals, without blanks
// at either end: the declaration as the unit writes it, on one line. 'hasAngle' tells whether
// it holds a "<", looked for in the same pass.
QString CollapsedDeclaration(const QString& declaration, bool& hasAngle);
