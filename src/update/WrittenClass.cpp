/*
 * Turns a planned class into its declaration lines and makes them findable by text, by place in
 * the class and by the names that tie members together. The constructor does all the building:
 * entries are laid out over one shared line array, blocks of entries write and hash their texts,
 * and the hash table, the class order and the name list are then derived from that. Lookups go
 * through the hash table, or first try the line that follows the last hit in class order. Lines
 * are views into the block texts, so those texts must stay unchanged once written.
 */
#include "update/WrittenClass.h"

#include "files/LineSink.h"
#include "generator/ClassWriter.h"
#include "model/ParallelBlocks.h"
#include "model/PascalSyntax.h"
#include "unit/UnitScanner.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A large class's lines are written in blocks of this many entries at least.
constexpr qsizetype kEntriesPerBlock = 1024;

// Writes the lines of a block of entries one after the other into one text, without line
// ends: a line is a range of it.
class TBlockSink final : public TLineSink {
public:
    // Appends the pieces with no separator, so the caller must note the text's size before and
    // after a line to find it again.
    explicit TBlockSink(QString& text) : FText(text) {}
    void Line(TPieces pieces) override {
        for (const QStringView piece : pieces)
            FText.append(piece);
    }

private:
    QString& FText;
};

// A null set picks the plan without field names. An empty set that is not null still counts as
// given, and FHasFieldNames records it so.
std::unique_ptr<TClassPlan> Planned(const TPropertyList& properties, const TMethodList& methods,
                                    const QSet<QString>* fieldNames) {
    return fieldNames ? std::make_unique<TClassPlan>(properties, methods, *fieldNames)
                      : std::make_unique<TClassPlan>(properties, methods);
}

// The flags count as 0 or 1, and the 1 in front is the property's own line: a property declaring a
// read field and a setter has 1 + 1 + 1 = 3 lines. WriteBlock must write exactly this many, or the
// ranges of all later entries in the block shift.
qsizetype LineCount(const TPlannedProperty& p) {
    return 1 + p.DeclaresReadField + p.DeclaresWriteField + p.DeclaresGetter + p.DeclaresSetter +
           p.DeclaresStored;
}

} // namespace

TWrittenClass::TWrittenClass(const TPropertyList& properties, const TMethodList& methods,
                             const TClassHeading& heading, const QSet<QString>* fieldNames)
    : FHasFieldNames(fieldNames), FPlan(Planned(properties, methods, fieldNames)),
      FMethods(methods) {
    // WriteLines comes first because the other steps read the entries, texts and hashes it fills
    // in. The method list is kept by reference, not copied.
    WriteLines(heading);
    PlanOverloads();
    TableLines();
    OrderAsInClass();
    FindTies();
}

// Key 0 means that the key says nothing about the name, so the names themselves must be compared.
std::uint16_t TTieName::KeyOf(QStringView name) {
    if (name.isEmpty())
        return 0;
    // Letters beyond ASCII fold in ways the key does not follow: they match any.
    const auto folded = [](QChar c) -> unsigned {
        const char16_t u = c.unicode();
        return u >= 0x80 ? 0 : u >= u'A' && u <= u'Z' ? u + 32 : u;
    };
    const unsigned first = folded(name.front());
    const unsigned last = folded(name.back());
    if (first == 0 || last == 0)
        return 0;
    // The remainder plus 1 lies in 1 to 65521, which fits 16 bits and leaves 0 free. For "Run" or
    // "RUN": (3 * 131 + 114) * 131 + 110 = 66527, remainder 1006, key 1007.
    return std::uint16_t(((unsigned(name.size()) * 131 + first) * 131 + last) % 65521 + 1);
}

// The words stored are views, not copies: the text behind 'code' must outlive 'words'.
void AppendWords(QStringView code, std::vector<TTieName>& words) {
    // Most clauses are empty, or a name.
    if (code.isEmpty())
        return;
    // A plain name is taken whole without a scan. An escaped one such as "&Type" fails this test
    // because of the "&" and goes through the scanner, which drops the escape.
    if (std::ranges::all_of(code, [](QChar c) { return c.isLetterOrNumber() || c == u'_'; })) {
        words.push_back({code, TTieName::KeyOf(code)});
        return;
    }
    const TUnitScanner scanner(code);
    // Each scan resumes at the end of the token before, so strings, numbers and signs are stepped
    // over as whole tokens.
    for (TToken t = scanner.Scan(0); t.Kind != TTokenKind::End; t = scanner.Scan(t.End)) {
        if (t.Kind == TTokenKind::Word) {
            const QStringView word = WithoutEscape(code.sliced(t.Start, t.End - t.Start));
            words.push_back({word, TTieName::KeyOf(word)});
        }
    }
}

// Each entry's names form the half-open range FirstTie to EndTie of the shared list. A method that
// does not read gets an empty range.
void TWrittenClass::FindTies() {
    FTies.reserve(FEntries.size() * 3);
    for (TWrittenEntry& entry : FEntries) {
        entry.FirstTie = qsizetype(FTies.size());
        if (entry.Method >= 0) {
            if (const std::optional<TMethodDeclaration>& reading = FPlan->Reading(entry.Method))
                AppendWords(reading->BareName(), FTies);
        } else {
            const TPlannedProperty& p = *entry.Property;
            // Both the names the plan settled on and the clauses as the property holds them are
            // taken, so one name may stand in the range more than once.
            for (const QString* name :
                 {&p.Plan.ReadField, &p.Plan.WriteField, &p.Plan.Getter, &p.Plan.Setter,
                  &p.Plan.Stored, &p.ReadClause, &p.WriteClause, &p->ReadIdentifier,
                  &p->WriteIdentifier, &p->Index, &p->Specifiers})
                AppendWords(*name, FTies);
            AppendWords(p.Plan.BareName, FTies);
        }
        entry.EndTie = qsizetype(FTies.size());
    }
}

// A class planned with field names answers true without looking at the set, taking it for the one
// it was planned with. Otherwise a single property that names a declared field is enough for
// false.
bool TWrittenClass::Fits(const QSet<QString>& fieldNames) const {
    return FHasFieldNames ||
           std::ranges::none_of(FPlan->Properties(), [&](const TPlannedProperty& p) {
               return NamesDeclaredFields(p.Plan, fieldNames);
           });
}

void TWrittenClass::WriteLines(const TClassHeading& heading) {
    // Properties go first and in plan order, so a property's index in the plan is also its entry's
    // index; OrderAsInClass relies on this. EndLine holds the mere line count until the loop below
    // turns it into a position.
    for (const TPlannedProperty& p : FPlan->Properties())
        FEntries.push_back({&p, -1, 0, LineCount(p), false});
    // Methods above the last declared section get no entry at all.
    for (int section = 0; section <= MaxDeclaredVisibility; ++section) {
        for (const qsizetype i : FPlan->SectionMethods(static_cast<TVisibility>(section)))
            FEntries.push_back({nullptr, i, 0, 1, false});
    }
    qsizetype lines = 0;
    // A running sum turns counts into half-open ranges: counts 3, 1, 2 become 0 to 3, 3 to 4 and 4
    // to 6, with 6 lines in all.
    for (TWrittenEntry& entry : FEntries) {
        entry.FirstLine = lines;
        lines += entry.EndLine;
        entry.EndLine = lines;
    }
    // Both vectors get their final size before any block runs. Each block touches just its own
    // entries, its own lines and one text slot, so blocks do not get in each other's way and no
    // text moves under the views into it.
    FLines.resize(std::size_t(lines));
    FBlockTexts.resize(FEntries.size());
    ForEachBlock(qsizetype(FEntries.size()), kEntriesPerBlock,
                 [&](qsizetype begin, qsizetype end) { WriteBlock(begin, end, heading); });
}

void TWrittenClass::WriteBlock(qsizetype begin, qsizetype end, const TClassHeading& heading) {
    if (begin == end)
        return; // a class without entries
    QString& text = FBlockTexts[std::size_t(begin)];
    // Where each line begins and ends in the text, until the text is complete.
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    const qsizetype lineCount =
        FEntries[std::size_t(end - 1)].EndLine - FEntries[std::size_t(begin)].FirstLine;
    ranges.reserve(std::size_t(lineCount));
    // 64 characters a line is an estimate; a longer text simply grows.
    text.reserve(lineCount * 64);
    TBlockSink sink(text);
    TClassWriter writer(sink, *FPlan, heading, TClassWriter::TIndentation::None);
    // Offsets are noted instead of views because appending may move the text's buffer.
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
        const TVisibility fieldSection = v == TVisibility::vPublished ? TVisibility::vPrivate : v;
        const TLineKind fieldKind = p->IsClassProperty ? TLineKind::ClassVar : TLineKind::Field;
        // Each line ends where the next begins.
        const auto wrote = [&](TVisibility section, TLineKind kind) {
            // Moves on to the entry's next line and sets the start of its text, so the blocks
            // below need no indexes of their own.
            add(*line++, start, section, kind);
            start = text.size();
        };
        // The order of these steps is a contract with OrderAsInClass, which finds lines by offset:
        // read field, write field, getter, setter, stored, and the property itself last.
        if (p.DeclaresReadField) {
            sink.Line({p.Plan.ReadField, u": ", p->DataType, u";"});
            wrote(fieldSection, fieldKind);
        }
        if (p.DeclaresWriteField) {
            sink.Line({p.Plan.WriteField, u": ", p->DataType, u";"});
            wrote(fieldSection, fieldKind);
        }
        if (p.DeclaresGetter) {
            sink.Line({GetterHeading(p.Plan, p->DataType), u";"});
            wrote(v, TLineKind::Method);
        }
        if (p.DeclaresSetter) {
            sink.Line({SetterHeading(p.Plan, p->DataType), u";"});
            wrote(v, TLineKind::Method);
        }
        if (p.DeclaresStored) {
            sink.Line({StoredHeading(p.Plan), u";"});
            wrote(v, TLineKind::Method);
        }
        writer.PropertyLine(p);
        // The range is noted even when nothing was written, which keeps one range for each line of
        // the block.
        add(*line, start, v, TLineKind::Property);
        // A property the generator cannot write keeps its line in the unit: the plan decides.
        if (start == text.size())
            entry.IsPlanned = true;
    }
    // The block's lines in the order written.
    std::size_t range = 0;
    // Entries and their lines are walked in the order they were written, so 'range' keeps step
    // with the line index. The text no longer grows from here on, and views into it hold.
    for (qsizetype e = begin; e < end; ++e) {
        const TWrittenEntry& entry = FEntries[std::size_t(e)];
        for (qsizetype l = entry.FirstLine; l < entry.EndLine; ++l, ++range) {
            const auto [from, to] = ranges[range];
            TWrittenLine& line = FLines[std::size_t(l)];
            line.Text = QStringView(text).sliced(from, to - from);
            // Find must hash with the same seed 0, or no text would be found.
            line.Hash = qHash(line.Text, 0);
        }
    }
}

// Overloads are paired by more than their text (and two of one signature may change places);
// an abstract method's body goes where the unit has one; a method that does not read is the
// plan's to judge. Methods of one name carry "overload" as the plan writes them.
void TWrittenClass::PlanOverloads() {
    for (TWrittenEntry& entry : FEntries) {
        // Properties keep the mark that WriteBlock gave them.
        if (entry.Method < 0)
            continue;
        const std::optional<TMethodDeclaration>& reading = FPlan->Reading(entry.Method);
        if (!reading || reading->BareName().isEmpty() || reading->Has(u"overload") ||
            reading->Has(u"abstract"))
            entry.IsPlanned = true;
    }
}

// Gives the slot that holds the text or, if there is none, the free slot where it belongs. Probing
// goes one slot at a time and wraps: in a table of 16, hash 31 starts at slot 15 and goes on at 0.
// The mask needs a size that is a power of two, and the loop ends because TableLines leaves free
// slots.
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
    // Keeps the table at most half full: 100 lines need 200 slots and get 256. With no lines at
    // all the 16 free slots still let a lookup end.
    while (size < FLines.size() * 2)
        size *= 2;
    FSlots.assign(size, kFree);
    for (qsizetype i = 0; i < qsizetype(FLines.size()); ++i) {
        qsizetype& slot = FSlots[SlotOf(FLines[std::size_t(i)].Text, FLines[std::size_t(i)].Hash)];
        if (slot == kFree) {
            slot = i;
            continue;
        }
        // Written twice: which member is which is the plan's to tell.
        FLines[std::size_t(LineOf(slot))].IsWrittenTwice = true;
        FLines[std::size_t(i)].IsWrittenTwice = true;
        slot = WrittenTwice(LineOf(slot));
    }
}

// As the writer orders a section: the objects' fields, then the class variables (a published
// property's in the private section), the accessors, the methods, the properties.
void TWrittenClass::OrderAsInClass() {
    const QList<TPlannedProperty>& planned = FPlan->Properties();
    // Maps a method's index in the plan to its entry; -1 stays for methods without one.
    std::vector<qsizetype> methodEntries(std::size_t(FPlan->MethodCount()), -1);
    for (std::size_t e = planned.size(); e < FEntries.size(); ++e)
        methodEntries[std::size_t(FEntries[e].Method)] = qsizetype(e);
    // Keeps the two vectors inverse to each other: the order gives the line at a place, the place
    // gives a line's position in the order.
    const auto add = [this](qsizetype line) {
        FPlaceInClass[std::size_t(line)] = qsizetype(FClassOrder.size());
        FClassOrder.push_back(line);
    };
    // A property's lines: its fields, its accessors, itself.
    const auto lineOf = [&](const TPlannedProperty* p, qsizetype offset) {
        // The pointer distance is the property's index, so 'p' must point into the plan's own
        // property list.
        return FEntries[std::size_t(p - planned.constData())].FirstLine + offset;
    };
    const auto fields = [&](const TPlannedProperty* p, bool classVars) {
        if ((*p)->IsClassProperty != classVars)
            return;
        for (qsizetype f = 0; f < p->DeclaresReadField + p->DeclaresWriteField; ++f)
            add(lineOf(p, f));
    };
    FClassOrder.reserve(FLines.size());
    // A line that no section takes in keeps place -1, which FindNext checks before it moves on.
    FPlaceInClass.assign(FLines.size(), -1);
    for (int section = 0; section <= MaxDeclaredVisibility; ++section) {
        const auto v = static_cast<TVisibility>(section);
        const QList<const TPlannedProperty*>& properties = FPlan->SectionProperties(v);
        // Two passes over the same properties put all object fields of a section before its class
        // variables.
        for (const bool classVars : {false, true}) {
            if (v != TVisibility::vPublished) {
                for (const TPlannedProperty* p : properties)
                    fields(p, classVars);
            }
            if (v == TVisibility::vPrivate) {
                for (const TPlannedProperty* p : FPlan->SectionProperties(TVisibility::vPublished))
                    fields(p, classVars);
            }
        }
        for (const TPlannedProperty* p : properties) {
            // Skips the fields, which were placed above, so the offsets start at the first
            // accessor.
            const qsizetype first = p->DeclaresReadField + p->DeclaresWriteField;
            for (qsizetype a = 0; a < p->DeclaresGetter + p->DeclaresSetter + p->DeclaresStored;
                 ++a)
                add(lineOf(p, first + a));
        }
        for (const qsizetype i : FPlan->SectionMethods(v))
            add(FEntries[std::size_t(methodEntries[std::size_t(i)])].FirstLine);
        for (const TPlannedProperty* p : properties)
            add(FEntries[std::size_t(p - planned.constData())].EndLine - 1);
    }
}

qsizetype TWrittenClass::Find(QStringView text) const {
    const qsizetype slot = FSlots[SlotOf(text, qHash(text, 0))];
    // Free and written-twice slots are both negative, so one test turns either into -1.
    return slot >= 0 ? slot : -1;
}

qsizetype TWrittenClass::FindNext(QStringView text, qsizetype& next) const {
    if (next < qsizetype(FClassOrder.size())) {
        const TWrittenLine& line = FLines[std::size_t(FClassOrder[std::size_t(next)])];
        if (line.Text == text) {
            // 'next' moves on even when the text is written twice and the answer is -1; the line
            // after it can then still be met without a table lookup.
            const qsizetype found = FClassOrder[std::size_t(next++)];
            return line.IsWrittenTwice ? -1 : found;
        }
    }
    const qsizetype found = Find(text);
    // After a jump the guess starts anew behind the line found. A text that is not found leaves
    // 'next' alone, so a foreign line in the unit does not break the run.
    if (found >= 0 && FPlaceInClass[std::size_t(found)] >= 0)
        next = FPlaceInClass[std::size_t(found)] + 1;
    return found;
}
