// The lines the generator writes for a model's entries, each entry's together, and a table of
// them by their text: made from the model alone, before or while its unit is read.
#pragma once

#include "generator/ClassPlan.h"
#include "model/ClassHeading.h"
#include "model/Entries.h"

#include <QSet>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

enum class TLineKind : std::uint8_t { Field, ClassVar, Method, Property };

// A line the generator writes for an entry.
struct TWrittenLine {
    QStringView Text; // into the text of its block of entries
    size_t Hash = 0;
    TVisibility Visibility = TVisibility::vPublic;
    TLineKind Kind = TLineKind::Method;
    // The same text is written for another entry too.
    bool IsWrittenTwice = false;
};

// A name in any letter case, and a short key of it: its length and its first and last letters.
// Two names that differ in the key differ; most names looked up are told apart by it alone.
struct TTieName {
    QStringView Name;
    std::uint16_t Key = 0;

    static std::uint16_t KeyOf(QStringView name);
};

// Appends the words of a piece of code (names and keywords, without "&") to 'words'.
void AppendWords(QStringView code, std::vector<TTieName>& words);

// An entry of the model with the lines written for it, and the names that may tie it to other
// members.
struct TWrittenEntry {
    const TPlannedProperty* Property = nullptr;
    qsizetype Method = -1;
    qsizetype FirstLine = 0;
    qsizetype EndLine = 0;
    qsizetype FirstTie = 0;
    qsizetype EndTie = 0;
    // Planned whatever the unit holds: an overload, an abstract method, a method that does
    // not read, a property the generator cannot write.
    bool IsPlanned = false;
};

class TWrittenClass {
public:
    // Planned with the unit's field names where they are given, without them otherwise.
    TWrittenClass(const TPropertyList& properties, const TMethodList& methods,
                  const TClassHeading& heading, const QSet<QString>* fieldNames);

    const TClassPlan& Plan() const { return *FPlan; }
    const std::vector<TWrittenEntry>& Entries() const { return FEntries; }
    const std::vector<TWrittenLine>& Lines() const { return FLines; }
    const std::vector<TTieName>& Ties() const { return FTies; }
    // The line of a text; -1 where the generator writes none, or writes it twice. The line the
    // class writes after the one found before is tried first, 'next' its place in the class:
    // a unit the generator wrote holds most lines in the order written.
    qsizetype Find(QStringView text) const;
    qsizetype FindNext(QStringView text, qsizetype& next) const;
    // Whether this is the class as planned with the unit's field names: made without them, it
    // is where none of them stands in for an accessor.
    bool Fits(const QSet<QString>& fieldNames) const;

private:
    void WriteLines(const TClassHeading& heading);
    // The lines of entries 'begin' to 'end', into the text of their block.
    void WriteBlock(qsizetype begin, qsizetype end, const TClassHeading& heading);
    void PlanOverloads();
    void TableLines();
    // The lines in the order the class declares them, section by section.
    void OrderAsInClass();
    // What may tie an entry to another member: its name, the fields and accessors it declares,
    // and for a property the names in its clauses. The type is no tie.
    void FindTies();
    // The slot of a text, the line of a slot.
    static constexpr qsizetype kFree = -1;
    static constexpr qsizetype WrittenTwice(qsizetype line) { return -line - 2; }
    static qsizetype LineOf(qsizetype slot) { return slot >= 0 ? slot : -slot - 2; }
    std::size_t SlotOf(QStringView text, size_t hash) const;

    const bool FHasFieldNames;
    const std::unique_ptr<TClassPlan> FPlan;
    const TMethodList& FMethods;
    std::vector<TWrittenEntry> FEntries;
    std::vector<TWrittenLine> FLines;
    // The text of each block of entries, at the index of its first entry.
    std::vector<QString> FBlockTexts;
    // The lines by their text, in a table of open addressing: each text once, as its line or,
    // where the generator writes it twice, as WrittenTwice(line).
    std::vector<qsizetype> FSlots;
    // Each entry's ties, one after the other.
    std::vector<TTieName> FTies;
    // The lines in the class's order, and the place of each line in it.
    std::vector<qsizetype> FClassOrder;
    std::vector<qsizetype> FPlaceInClass;
};
