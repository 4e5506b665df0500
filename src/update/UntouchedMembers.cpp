#include "update/UntouchedMembers.h"

#include "files/LineSink.h"
#include "generator/ClassWriter.h"
#include "generator/NamePrefixes.h"
#include "model/ParallelBlocks.h"
#include "model/PascalSyntax.h"
#include "unit/ClassEntries.h"
#include "unit/UnitScanner.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A large class's lines are written, and its members looked up, in blocks of this many at
// least.
constexpr qsizetype kEntriesPerBlock = 1024;

enum class TLineKind : std::uint8_t { Field, ClassVar, Method, Property };

// A line the generator writes for an entry.
struct TWrittenLine {
    QStringView Text; // into the text of its block of entries
    size_t Hash = 0;
    TVisibility Visibility = TVisibility::vPublic;
    TLineKind Kind = TLineKind::Method;
};

// Writes the lines of a block of entries one after the other into one text, without line
// ends: a line is a range of it.
class TBlockSink final : public TLineSink {
public:
    explicit TBlockSink(QString& text) : FText(text) {}
    void Line(TPieces pieces) override {
        for (const QStringView piece : pieces)
            FText.append(piece);
    }

private:
    QString& FText;
};

// An entry of the model with the lines written for it.
struct TWrittenEntry {
    const TPlannedProperty* Property = nullptr;
    qsizetype Method = -1;
    qsizetype FirstLine = 0;
    qsizetype EndLine = 0;
    // Planned whatever the unit holds: an overload, an abstract method, a method that does
    // not read, a property the generator cannot write.
    bool IsPlanned = false;
};

} // namespace

class TWrittenClass {
public:
    TWrittenClass(const TPropertyList& properties, const TMethodList& methods,
                  const TClassHeading& heading, const QSet<QString>* fieldNames)
        : FHasFieldNames(fieldNames), FPlan(Planned(properties, methods, fieldNames)),
          FMethods(methods) {
        WriteLines(heading);
        PlanOverloads();
        TableLines();
    }

    const TClassPlan& Plan() const { return *FPlan; }
    const std::vector<TWrittenEntry>& Entries() const { return FEntries; }
    const std::vector<TWrittenLine>& Lines() const { return FLines; }
    // The line of a text; -1 where the generator writes none, or writes it twice.
    qsizetype Find(QStringView text) const;
    // Whether this is the class as planned with the unit's field names: made without them, it
    // is where none of them stands in for an accessor.
    bool Fits(const QSet<QString>& fieldNames) const {
        return FHasFieldNames ||
               std::ranges::none_of(FPlan->Properties(), [&](const TPlannedProperty& p) {
                   return NamesDeclaredFields(p.Plan, fieldNames);
               });
    }

private:
    static std::unique_ptr<TClassPlan> Planned(const TPropertyList& properties,
                                               const TMethodList& methods,
                                               const QSet<QString>* fieldNames) {
        return fieldNames ? std::make_unique<TClassPlan>(properties, methods, *fieldNames)
                          : std::make_unique<TClassPlan>(properties, methods);
    }
    static qsizetype LineCount(const TPlannedProperty& p) {
        return 1 + p.DeclaresReadField + p.DeclaresWriteField + p.DeclaresGetter +
               p.DeclaresSetter + p.DeclaresStored;
    }
    void WriteLines(const TClassHeading& heading);
    void PlanOverloads();
    void TableLines();
    // The slot of a text, the line of a slot.
    static constexpr qsizetype kFree = -1;
    static constexpr qsizetype WrittenTwice(qsizetype line) { return -line - 2; }
    qsizetype LineOf(qsizetype slot) const { return slot >= 0 ? slot : -slot - 2; }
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
};

void TWrittenClass::WriteLines(const TClassHeading& heading) {
    for (const TPlannedProperty& p : FPlan->Properties())
        FEntries.push_back({&p, -1, 0, LineCount(p), false});
    for (int section = 0; section <= MaxDeclaredVisibility; ++section) {
        for (const qsizetype i : FPlan->SectionMethods(static_cast<TVisibility>(section)))
            FEntries.push_back({nullptr, i, 0, 1, false});
    }
    qsizetype lines = 0;
    for (TWrittenEntry& entry : FEntries) {
        entry.FirstLine = lines;
        lines += entry.EndLine;
        entry.EndLine = lines;
    }
    FLines.resize(std::size_t(lines));
    FBlockTexts.resize(FEntries.size());
    ForEachBlock(qsizetype(FEntries.size()), kEntriesPerBlock, [&](qsizetype begin, qsizetype end) {
        if (begin == end)
            return; // a class without entries
        QString& text = FBlockTexts[std::size_t(begin)];
        // Where each line begins and ends in the text, until the text is complete.
        std::vector<std::pair<qsizetype, qsizetype>> ranges;
        const qsizetype lineCount =
            FEntries[std::size_t(end - 1)].EndLine - FEntries[std::size_t(begin)].FirstLine;
        ranges.reserve(std::size_t(lineCount));
        text.reserve(lineCount * 64);
        TBlockSink sink(text);
        TClassWriter writer(sink, *FPlan, heading, TClassWriter::TIndentation::None);
        const auto add = [&](TWrittenLine& line, qsizetype start, TVisibility v, TLineKind kind) {
            line.Visibility = v;
            line.Kind = kind;
            ranges.emplace_back(start, text.size());
        };
        for (qsizetype e = begin; e < end; ++e) {
            TWrittenEntry& entry = FEntries[std::size_t(e)];
            TWrittenLine* line = &FLines[std::size_t(entry.FirstLine)];
            qsizetype start = text.size();
            if (entry.Method >= 0) {
                writer.DeclarationLine(entry.Method);
                add(*line, start, FMethods.at(entry.Method).Visibility, TLineKind::Method);
                continue;
            }
            const TPlannedProperty& p = *entry.Property;
            const TVisibility v = p->Visibility;
            // A published property's fields stand in the private section.
            const TVisibility fieldSection =
                v == TVisibility::vPublished ? TVisibility::vPrivate : v;
            const TLineKind fieldKind = p->IsClassProperty ? TLineKind::ClassVar : TLineKind::Field;
            if (p.DeclaresReadField) {
                sink.Line({p.Plan.ReadField, u": ", p->DataType, u";"});
                add(*line++, start, fieldSection, fieldKind);
                start = text.size();
            }
            if (p.DeclaresWriteField) {
                sink.Line({p.Plan.WriteField, u": ", p->DataType, u";"});
                add(*line++, start, fieldSection, fieldKind);
                start = text.size();
            }
            if (p.DeclaresGetter) {
                sink.Line({GetterHeading(p.Plan, p->DataType), u";"});
                add(*line++, start, v, TLineKind::Method);
                start = text.size();
            }
            if (p.DeclaresSetter) {
                sink.Line({SetterHeading(p.Plan, p->DataType), u";"});
                add(*line++, start, v, TLineKind::Method);
                start = text.size();
            }
            if (p.DeclaresStored) {
                sink.Line({StoredHeading(p.Plan), u";"});
                add(*line++, start, v, TLineKind::Method);
                start = text.size();
            }
            writer.PropertyLine(p);
            add(*line, start, v, TLineKind::Property);
            // A property the generator cannot write keeps its line in the unit: the plan decides.
            if (start == text.size())
                entry.IsPlanned = true;
        }
        // The block's lines in the order written.
        std::size_t range = 0;
        for (qsizetype e = begin; e < end; ++e) {
            const TWrittenEntry& entry = FEntries[std::size_t(e)];
            for (qsizetype l = entry.FirstLine; l < entry.EndLine; ++l, ++range) {
                const auto [from, to] = ranges[range];
                TWrittenLine& line = FLines[std::size_t(l)];
                line.Text = QStringView(text).sliced(from, to - from);
                line.Hash = qHash(line.Text, 0);
            }
        }
    });
}

// Overloads are paired by more than their text (and two of one signature may change places);
// an abstract method's body goes where the unit has one; a method that does not read is the
// plan's to judge. Methods of one name carry "overload" as the plan writes them.
void TWrittenClass::PlanOverloads() {
    for (TWrittenEntry& entry : FEntries) {
        if (entry.Method < 0)
            continue;
        const std::optional<TMethodDeclaration>& reading = FPlan->Reading(entry.Method);
        if (!reading || reading->BareName().isEmpty() || reading->Has(u"overload") ||
            reading->Has(u"abstract"))
            entry.IsPlanned = true;
    }
}

std::size_t TWrittenClass::SlotOf(QStringView text, size_t hash) const {
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const qsizetype slot = FSlots[at];
        if (slot == kFree)
            return at;
        const TWrittenLine& line = FLines[std::size_t(LineOf(slot))];
        if (line.Hash == hash && line.Text == text)
            return at;
    }
}

void TWrittenClass::TableLines() {
    std::size_t size = 16;
    while (size < FLines.size() * 2)
        size *= 2;
    FSlots.assign(size, kFree);
    for (qsizetype i = 0; i < qsizetype(FLines.size()); ++i) {
        qsizetype& slot = FSlots[SlotOf(FLines[std::size_t(i)].Text, FLines[std::size_t(i)].Hash)];
        // Written twice: which member is which is the plan's to tell.
        slot = slot == kFree ? i : WrittenTwice(LineOf(slot));
    }
}

qsizetype TWrittenClass::Find(QStringView text) const {
    const qsizetype slot = FSlots[SlotOf(text, qHash(text, 0))];
    return slot >= 0 ? slot : -1;
}

namespace {

class TUntouchedSearch {
public:
    TUntouchedSearch(const TUnitSource& unit, const TUnitClass& c, const TWrittenClass& written)
        : FUnit(unit), FClass(c), FWritten(written), FPlan(written.Plan()),
          FEntries(written.Entries()), FLines(written.Lines()), FIsPlanned(FEntries.size()),
          FMembers(FLines.size(), -1) {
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
    void AddWord(QStringView word) {
        FPlannedWords.insert({word});
        FPlannedPrefixes.Add(word);
    }
    bool IsPlannedWord(QStringView word) const {
        return FPlannedPrefixes.MayHold(word) && FPlannedWords.contains({word});
    }
    void AddWords(QStringView text);
    // The words of an entry that is planned: those of its lines, and the names it may be tied
    // by, which its lines need not show (an accessor that the user's method keeps it from).
    void AddWords(const TWrittenEntry& entry);
    template <typename TVisit> void VisitNames(const TWrittenEntry& entry, TVisit visit) const;

    const TUnitSource& FUnit;
    const TUnitClass& FClass;
    const TWrittenClass& FWritten;
    const TClassPlan& FPlan;
    const std::vector<TWrittenEntry>& FEntries;
    const std::vector<TWrittenLine>& FLines;
    // Whether each entry is planned.
    std::vector<char> FIsPlanned;
    // The one member that each line is; -1 for none, -2 where several members are.
    std::vector<qsizetype> FMembers;
    // The words of what is planned, in any letter case, and their first letters: most names
    // looked up begin like none of them.
    QSet<TNameKey> FPlannedWords;
    TNamePrefixes FPlannedPrefixes;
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
    // The line each member is, looked up on several threads; claimed in the class's order.
    std::vector<qsizetype> found(std::size_t(FClass.Members.size()), -1);
    ForEachBlock(FClass.Members.size(), kEntriesPerBlock, [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            const TUnitMember& m = FClass.Members.at(i);
            if (m.IsConditional)
                continue;
            const qsizetype l = FWritten.Find(FUnit.Text(m.Begin, m.End));
            if (l < 0)
                continue;
            const TWrittenLine& line = FLines[std::size_t(l)];
            if (SameKind(line.Kind, m.Kind) &&
                VisibilityOf(m.Section, defaultVisibility) == line.Visibility)
                found[std::size_t(i)] = l;
        }
    });
    for (qsizetype i = 0; i < FClass.Members.size(); ++i) {
        if (const qsizetype l = found[std::size_t(i)]; l >= 0) {
            qsizetype& member = FMembers[std::size_t(l)];
            member = member == -1 ? i : -2;
        }
    }
    for (std::size_t e = 0; e < FEntries.size(); ++e) {
        for (qsizetype l = FEntries[e].FirstLine; l < FEntries[e].EndLine && !FIsPlanned[e]; ++l)
            FIsPlanned[e] = FMembers[std::size_t(l)] < 0;
    }
}

void TUntouchedSearch::AddWords(QStringView text) {
    const TUnitScanner scanner(text);
    for (TToken t = scanner.Scan(0); t.Kind != TTokenKind::End; t = scanner.Scan(t.End)) {
        if (t.Kind == TTokenKind::Word)
            AddWord(WithoutEscape(text.sliced(t.Start, t.End - t.Start)));
    }
}

// What may tie an entry to another member: its name, the fields and accessors it declares, and
// for a property the names in its clauses. The type is no tie.
template <typename TVisit>
void TUntouchedSearch::VisitNames(const TWrittenEntry& entry, TVisit visit) const {
    if (entry.Method >= 0) {
        if (const std::optional<TMethodDeclaration>& reading = FPlan.Reading(entry.Method))
            visit(reading->BareName());
        return;
    }
    const TPlannedProperty& p = *entry.Property;
    for (const QStringView name : {QStringView(p.Plan.BareName), QStringView(p.Plan.ReadField),
                                   QStringView(p.Plan.WriteField), QStringView(p.Plan.Getter),
                                   QStringView(p.Plan.Setter), QStringView(p.Plan.Stored)}) {
        if (!name.isEmpty())
            visit(name);
    }
    for (const QString* clause : {&p.ReadClause, &p.WriteClause, &p->ReadIdentifier,
                                  &p->WriteIdentifier, &p->Index, &p->Specifiers}) {
        // Most clauses are empty, or a name.
        if (clause->isEmpty())
            continue;
        if (std::ranges::all_of(*clause,
                                [](QChar c) { return c.isLetterOrNumber() || c == u'_'; })) {
            visit(*clause);
            continue;
        }
        const TUnitScanner scanner(*clause);
        for (TToken t = scanner.Scan(0); t.Kind != TTokenKind::End; t = scanner.Scan(t.End)) {
            if (t.Kind == TTokenKind::Word)
                visit(WithoutEscape(QStringView(*clause).sliced(t.Start, t.End - t.Start)));
        }
    }
}

void TUntouchedSearch::AddWords(const TWrittenEntry& entry) {
    for (qsizetype l = entry.FirstLine; l < entry.EndLine; ++l)
        AddWords(FLines[std::size_t(l)].Text);
    VisitNames(entry, [this](QStringView name) { AddWord(name); });
}

void TUntouchedSearch::SpreadByName() {
    std::vector<char> claimed(std::size_t(FClass.Members.size()), false);
    for (std::size_t e = 0; e < FEntries.size(); ++e) {
        if (FIsPlanned[e]) {
            AddWords(FEntries[e]);
        } else {
            for (qsizetype l = FEntries[e].FirstLine; l < FEntries[e].EndLine; ++l)
                claimed[std::size_t(FMembers[std::size_t(l)])] = true;
        }
    }
    for (qsizetype i = 0; i < FClass.Members.size(); ++i) {
        if (!claimed[std::size_t(i)])
            AddWords(FUnit.Text(FClass.Members.at(i).Begin, FClass.Members.at(i).End));
    }
    // Each pass looks at every entry that is not planned yet; those named are planned after it.
    std::vector<std::size_t> named;
    for (bool spread = true; spread;) {
        for (std::size_t e = 0; e < FEntries.size(); ++e) {
            if (FIsPlanned[e])
                continue;
            bool isNamed = false;
            VisitNames(FEntries[e],
                       [&](QStringView name) { isNamed = isNamed || IsPlannedWord(name); });
            if (isNamed)
                named.push_back(e);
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

std::shared_ptr<const TWrittenClass> WriteClassLines(const TPropertyList& properties,
                                                     const TMethodList& methods,
                                                     const TClassHeading& heading) {
    return std::make_shared<const TWrittenClass>(properties, methods, heading, nullptr);
}

std::optional<TUntouchedMembers>
FindUntouchedMembers(const TUnitSource& unit, const TUnitClass& c, TVisibility defaultVisibility,
                     const QSet<QString>& fieldNames, const TClassHeading& heading,
                     const TPropertyList& properties, const TMethodList& methods,
                     const TWrittenClass* written) {
    std::optional<TWrittenClass> own;
    if (!written || !written->Fits(fieldNames))
        written = &own.emplace(properties, methods, heading, &fieldNames);
    // A member named Default changes how every body is written.
    if (written->Plan().DefaultIsMember())
        return std::nullopt;
    TUntouchedSearch search(unit, c, *written);
    search.MatchMembers(defaultVisibility);
    search.SpreadByName();
    if (search.PlansAssignment() || !search.HasUntouched())
        return std::nullopt;
    return search.Result(properties, methods);
}
