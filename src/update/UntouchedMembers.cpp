/*
 * Splits a class's entries into those a change must plan and those whose members can stay. Each
 * written line is first paired with the member that has the same text, and an entry with a line
 * lacking a single partner is planned. The plan then spreads to entries tied by name to anything
 * planned, until a pass adds none. What remains unplanned is reported as untouched. The steps must
 * run in this order: the later ones use the member numbers of unplanned entries as indexes, which
 * holds only after the pairing.
 */
#include "update/UntouchedMembers.h"

#include "model/PascalSyntax.h"
#include "unit/ClassEntries.h"
#include "update/WrittenClass.h"

#include <algorithm>
#include <bitset>

using namespace Qt::StringLiterals;

namespace {

// Entries only ever go from unplanned to planned, so a step may rely on what an earlier one
// settled. The search refers to the unit, class and written class without owning them; they must
// outlive it.
class TUntouchedSearch {
public:
    TUntouchedSearch(const TUnitSource& unit, const TUnitClass& c, const TWrittenClass& written)
        : FUnit(unit), FClass(c), FWritten(written), FEntries(written.Entries()),
          FLines(written.Lines()), FTies(written.Ties()), FIsPlanned(FEntries.size()),
          FMembers(FLines.size(), -1) {
        // Entries that the written class already marks as planned start that way and are never
        // cleared.
        for (std::size_t e = 0; e < FEntries.size(); ++e)
            FIsPlanned[e] = FEntries[e].IsPlanned;
    }

    void MatchMembers(TVisibility defaultVisibility);
    // Each entry that something planned names is planned too, until none is left.
    void SpreadByName();
    // Whether a body the plan writes or compares may be one that names every property: Assign
    // and AssignTo copy them all.
    bool PlansAssignment() const { return IsPlannedWord(u"Assign") || IsPlannedWord(u"AssignTo"); }
    bool HasUntouched() const { return std::ranges::find(FIsPlanned, false) != FIsPlanned.cend(); }
    TUntouchedMembers Result(const TPropertyList& properties, const TMethodList& methods) const;

private:
    void AddWord(const TTieName& word) {
        FPlannedWords.insert({word.Name});
        FPlannedKeys[word.Key] = true;
    }
    // The key is a quick filter before the set is searched. A key of 0, on the word looked up or
    // on any planned word, turns the filter off, and the set alone decides.
    bool IsPlannedWord(const TTieName& word) const {
        return (FPlannedKeys[word.Key] || FPlannedKeys[0] || word.Key == 0) &&
               FPlannedWords.contains({word.Name});
    }
    bool IsPlannedWord(QStringView word) const {
        return IsPlannedWord({word, TTieName::KeyOf(word)});
    }
    void AddWords(QStringView text);
    // The words of an entry that is planned: those of its lines, and the names it may be tied
    // by, which its lines need not show (an accessor that the user's method keeps it from).
    void AddWords(const TWrittenEntry& entry);

    const TUnitSource& FUnit;
    const TUnitClass& FClass;
    const TWrittenClass& FWritten;
    // Declared before FIsPlanned and FMembers, whose sizes are taken from these two during
    // construction.
    const std::vector<TWrittenEntry>& FEntries;
    const std::vector<TWrittenLine>& FLines;
    const std::vector<TTieName>& FTies;
    // Whether each entry is planned.
    std::vector<char> FIsPlanned;
    // The one member that each line is; -1 for none, -2 where several members are.
    std::vector<qsizetype> FMembers;
    // The words of what is planned, in any letter case, and their keys: most names looked up
    // have a key that none of them has.
    QSet<TNameKey> FPlannedWords;
    std::bitset<65536> FPlannedKeys;
};

bool SameKind(TLineKind line, TUnitMemberKind member) {
    switch (line) {
    case TLineKind::Field:
        return member == TUnitMemberKind::Field;
    case TLineKind::ClassVar:
        return member == TUnitMemberKind::ClassVar;
    case TLineKind::Method:
        return member == TUnitMemberKind::Method;
    case TLineKind::Property:
        return member == TUnitMemberKind::Property;
    }
    return false;
}

void TUntouchedSearch::MatchMembers(TVisibility defaultVisibility) {
    qsizetype next = 0;
    for (qsizetype i = 0; i < FClass.Members.size(); ++i) {
        const TUnitMember& m = FClass.Members.at(i);
        // A conditional member is paired with no line, so its words later count among the planned
        // ones.
        if (m.IsConditional)
            continue;
        const qsizetype l = FWritten.FindNext(FUnit.Text(m.Begin, m.End), next);
        if (l < 0)
            continue;
        const TWrittenLine& line = FLines[std::size_t(l)];
        // The same text in another section, or as another kind of member, is no match: the member
        // would have to change.
        if (!SameKind(line.Kind, m.Kind) ||
            VisibilityOf(m.Section, defaultVisibility) != line.Visibility)
            continue;
        qsizetype& member = FMembers[std::size_t(l)];
        // If members 3 and 7 both match a line, its value goes from -1 to 3 and then to -2, and
        // stays there for further matches. Either negative value makes the line's entry planned.
        member = member == -1 ? i : -2;
    }
    // One line without a single member is enough to plan the whole entry. An entry still unplanned
    // after this has a valid member index for each of its lines.
    for (std::size_t e = 0; e < FEntries.size(); ++e) {
        for (qsizetype l = FEntries[e].FirstLine; l < FEntries[e].EndLine && !FIsPlanned[e]; ++l)
            FIsPlanned[e] = FMembers[std::size_t(l)] < 0;
    }
}

void TUntouchedSearch::AddWords(QStringView text) {
    std::vector<TTieName> words;
    AppendWords(text, words);
    for (const TTieName& word : words)
        AddWord(word);
}

void TUntouchedSearch::AddWords(const TWrittenEntry& entry) {
    for (qsizetype l = entry.FirstLine; l < entry.EndLine; ++l)
        AddWords(FLines[std::size_t(l)].Text);
    for (qsizetype t = entry.FirstTie; t < entry.EndTie; ++t)
        AddWord(FTies[std::size_t(t)]);
}

// Gathers the words of everything planned, then repeats the lookup, since each newly planned entry
// brings words that may name others.
void TUntouchedSearch::SpreadByName() {
    std::vector<char> claimed(std::size_t(FClass.Members.size()), false);
    for (std::size_t e = 0; e < FEntries.size(); ++e) {
        if (FIsPlanned[e]) {
            AddWords(FEntries[e]);
        } else {
            // The index cannot be negative here, because an entry with an unpaired line is already
            // planned.
            for (qsizetype l = FEntries[e].FirstLine; l < FEntries[e].EndLine; ++l)
                claimed[std::size_t(FMembers[std::size_t(l)])] = true;
        }
    }
    // Members that no unplanned entry accounts for may change or go, so the names in them tie
    // entries just as planned entries do.
    for (qsizetype i = 0; i < FClass.Members.size(); ++i) {
        if (!claimed[std::size_t(i)])
            AddWords(FUnit.Text(FClass.Members.at(i).Begin, FClass.Members.at(i).End));
    }
    // Each pass looks at every entry that is not planned yet; those named are planned after it.
    std::vector<std::size_t> named;
    // If B is tied to a word of A, and C to a word that only B has, a planned A brings in B on the
    // first pass and C on the second; the third finds none and ends the loop. It must end, as each
    // further pass needs at least one newly planned entry.
    for (bool spread = true; spread;) {
        for (std::size_t e = 0; e < FEntries.size(); ++e) {
            if (FIsPlanned[e])
                continue;
            const TWrittenEntry& entry = FEntries[e];
            for (qsizetype t = entry.FirstTie; t < entry.EndTie; ++t) {
                if (IsPlannedWord(FTies[std::size_t(t)])) {
                    // One planned tie suffices; stopping here also keeps the entry from being
                    // listed twice.
                    named.push_back(e);
                    break;
                }
            }
        }
        spread = !named.empty();
        for (const std::size_t e : named) {
            FIsPlanned[e] = true;
            AddWords(FEntries[e]);
        }
        named.clear();
    }
}

TUntouchedMembers TUntouchedSearch::Result(const TPropertyList& properties,
                                           const TMethodList& methods) const {
    TUntouchedMembers result;
    result.IsUntouched.assign(std::size_t(FClass.Members.size()), false);
    // Properties come first, then methods: with 3 properties, method 1 is at index 4. Everything
    // starts as planned, so an entry the written class does not hold is still planned.
    std::vector<char> planned(std::size_t(properties.size() + methods.size()), true);
    for (std::size_t e = 0; e < FEntries.size(); ++e) {
        if (FIsPlanned[e])
            continue;
        const TWrittenEntry& entry = FEntries[e];
        for (qsizetype l = entry.FirstLine; l < entry.EndLine; ++l)
            result.IsUntouched[std::size_t(FMembers[std::size_t(l)])] = true;
        const TVisibility v =
            entry.Property ? (*entry.Property)->Visibility : methods.at(entry.Method).Visibility;
        result.HasPublishedEntry = result.HasPublishedEntry || v == TVisibility::vPublished;
        // The property's index comes from its address, so 'properties' must be the very list that
        // the written entries point into, not a copy.
        planned[std::size_t(entry.Property ? entry.Property->Entry - properties.constData()
                                           : properties.size() + entry.Method)] = false;
    }
    for (qsizetype i = 0; i < properties.size(); ++i) {
        if (planned[std::size_t(i)])
            result.Properties.append(properties.at(i));
    }
    for (qsizetype i = 0; i < methods.size(); ++i) {
        if (planned[std::size_t(properties.size() + i)])
            result.Methods.append(methods.at(i));
    }
    return result;
}

} // namespace

std::optional<TUntouchedMembers>
FindUntouchedMembers(const TUnitSource& unit, const TUnitClass& c, TVisibility defaultVisibility,
                     const QSet<QString>& fieldNames, const TClassHeading& heading,
                     const TPropertyList& properties, const TMethodList& methods,
                     const TWrittenClass* written) {
    std::optional<TWrittenClass> own;
    // 'own' is declared outside this block because the search keeps references into the written
    // class until the result is built.
    if (!written || !written->Fits(fieldNames))
        written = &own.emplace(properties, methods, heading, &fieldNames);
    // A member named Default changes how every body is written.
    if (written->Plan().DefaultIsMember())
        return std::nullopt;
    TUntouchedSearch search(unit, c, *written);
    search.MatchMembers(defaultVisibility);
    search.SpreadByName();
    // Asked only after the spread, which may itself bring in Assign or AssignTo. A body that
    // copies all properties needs every entry in the plan, so nothing can be left out then.
    if (search.PlansAssignment() || !search.HasUntouched())
        return std::nullopt;
    return search.Result(properties, methods);
}
