// The lines of the two member lists: which entries the filters show and the text of each line.
#pragma once

#include "entries/Entries.h"

#include <QStringList>
#include <array>

// The checked states of the filter list, by item index.
enum TFilterIndex {
    fiShowPrivate = 0,
    fiShowProtected = 1,
    fiShowPublic = 2,
    fiShowPublished = 3,
    fiConstructorsDestructors = 4,
    fiInherited = 5,
};
inline constexpr int FilterCount = 6;
using TFilterFlags = std::array<bool, FilterCount>;
inline constexpr TFilterFlags AllFiltersChecked = {true, true, true, true, true, true};

// "private", "protected", "public", "published"; empty for values above 3, which have no name.
QString VisibilityName(TVisibility v);

bool IsVisible(const TPropertyInfo& entry, const TFilterFlags& filters);
bool IsVisible(const TMethodInfo& entry, const TFilterFlags& filters);

QString MemberLine(const TPropertyInfo& entry);
QString MemberLine(const TMethodInfo& entry);

// The member's own name: "Items" of "Items[Index: Integer]", "Run" of "procedure Run(A: Integer)";
// a method that does not read gives its text.
QString MemberName(const TPropertyInfo& entry);
QString MemberName(const TMethodInfo& entry);

// The indexes of the entries the filters show, in order: the rows of a member list.
template <typename TEntry>
QList<qsizetype> VisibleEntries(const QList<TEntry>& entries, const TFilterFlags& filters) {
    QList<qsizetype> rows;
    rows.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (IsVisible(entries.at(i), filters))
            rows.append(i);
    }
    return rows;
}
