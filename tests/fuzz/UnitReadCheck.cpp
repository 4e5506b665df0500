#include "UnitReadCheck.h"

#include "entries/ClassEntries.h"
#include "entries/EntryRules.h"
#include "errors/QuorbelError.h"
#include "generator/UnitSource.h"
#include "pascal/ClassHeading.h"
#include "pascal/PascalLexer.h"
#include "pascal/UnitReader.h"
#include "update/MethodBodies.h"
#include "update/UnitUpdate.h"

#include <QSet>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

QString CheckPlaces(const TUnitSource& unit, qsizetype fileSize) {
    const qsizetype textSize = unit.Content.Text().size();
    if (unit.LostClass && !(0 <= unit.LostClass->At && unit.LostClass->At <= textSize))
        return u"the place of a lost class, %1, lies outside the text"_s.arg(unit.LostClass->At);
    qsizetype previousEnd = 0;
    for (const TUnitClass& c : unit.Classes) {
        if (!(0 <= c.Begin && c.Begin <= c.BodyBegin && c.BodyBegin <= c.BodyEnd &&
              c.BodyEnd < c.End && c.End <= textSize))
            return u"class %1: places %2 %3 %4 %5 out of order"_s.arg(c.Name)
                .arg(c.Begin)
                .arg(c.BodyBegin)
                .arg(c.BodyEnd)
                .arg(c.End);
        if (c.Begin < previousEnd && !c.IsInImplementation)
            return u"class %1 overlaps the one before"_s.arg(c.Name);
        previousEnd = c.End;
        if (!(0 <= c.FirstByte && c.FirstByte <= c.LastByte && c.LastByte < fileSize))
            return u"class %1: bytes %2..%3 outside the file"_s.arg(c.Name)
                .arg(c.FirstByte)
                .arg(c.LastByte);
        qsizetype memberEnd = c.Begin;
        for (const TUnitMember& m : c.Members) {
            if (!(c.Begin <= m.Begin && m.Begin < m.End && m.End <= c.End))
                return u"class %1: member at %2..%3 outside it"_s.arg(c.Name).arg(m.Begin).arg(
                    m.End);
            if (m.Begin < memberEnd && m.Kind != TUnitMemberKind::Include)
                return u"class %1: member at %2 overlaps the one before"_s.arg(c.Name).arg(m.Begin);
            memberEnd = std::max(memberEnd, m.End);
            if (!(c.FirstByte <= m.FirstByte && m.FirstByte <= m.LastByte &&
                  m.LastByte <= c.LastByte))
                return u"class %1: member bytes %2..%3 outside it"_s.arg(c.Name)
                    .arg(m.FirstByte)
                    .arg(m.LastByte);
        }
    }
    return {};
}

QString CheckEntries(const TUnitSource& unit) {
    for (qsizetype i = 0; i < unit.Classes.size(); ++i) {
        const TClassEntries entries = ClassEntriesOf(unit, i);
        for (const TPropertyInfo& p : entries.Properties) {
            if (!IsDeclarableProperty(p))
                return u"property entry %1 is not one the entry rules make"_s.arg(p.Name);
        }
        for (const TMethodInfo& m : entries.Methods) {
            if (!IsMethodDeclaration(m.FullDeclaration))
                return u"method entry %1 is no declaration"_s.arg(m.FullDeclaration);
        }
    }
    return {};
}

// Whether a field's declaration has the colon before its type.
bool HasTypeColon(QStringView declaration) {
    const TPascalLexer lexer(declaration);
    for (TToken t = lexer.Scan(0); t.Kind != TTokenKind::End; t = lexer.Scan(t.End)) {
        if (t.Is(u':'))
            return true;
    }
    return false;
}

// Whether a class holds what Delphi does not compile: a member the reader knows as no kind of
// member, a field without a type ("privatide;"), or a method or property outside conditional
// code that reads as no entry and is no accessor.
bool IsGarbled(const TUnitSource& unit, const TUnitClass& c, const TClassEntries& entries) {
    for (qsizetype i = 0; i < c.Members.size(); ++i) {
        const TUnitMember& m = c.Members.at(i);
        if (m.Kind == TUnitMemberKind::Other)
            return true;
        if ((m.Kind == TUnitMemberKind::Field || m.Kind == TUnitMemberKind::ClassVar) &&
            !HasTypeColon(unit.Text(m.Begin, m.End)))
            return true;
        if ((m.Kind == TUnitMemberKind::Method || m.Kind == TUnitMemberKind::Property) &&
            !m.IsConditional && m.Section != TUnitSection::Automated &&
            entries.Roles.at(i).Role == TMemberRole::NotTaken)
            return true;
    }
    return false;
}

// Whether every change is a body's header written anew where the header in the unit does not
// read as a heading at all ("Value:`Integer"): the unit did not compile, and its class's
// declaration says what the header is.
bool OnlyUnreadableHeadersRewritten(const TUnitSource& unit, const TUnitClass& c,
                                    const TClassChange& change) {
    const TClassBodies bodies(unit, c.Name);
    for (const TChangeStep& step : change.Steps()) {
        if (step.Edits.isEmpty())
            continue;
        if (step.Decision != TDecision::NewHeader)
            return false;
        const TMethodBody* body = bodies.Last(
            [&step](const TMethodBody& b) { return b.Routine->QualifiedName == step.Subject; });
        if (!body || body->Header().Reading)
            return false;
    }
    return true;
}

// A class generated unchanged into its unit leaves the unit as it was.
QString CheckUnchangedUpdate(const TUnitSource& unit, const QByteArray& bytes,
                             qsizetype mostMembers) {
    if (!unit.IsComplete)
        return {};
    QSet<QString> names;
    for (qsizetype i = 0; i < unit.Classes.size(); ++i) {
        const TClassEntries entries = ClassEntriesOf(unit, i);
        const std::optional<TClassHeading> heading = ParseClassHeading(entries.HeadingText);
        // Generate changes the first class of a name, whether or not its heading reads as a
        // prompt's; a name the prompt takes otherwise (one without its T) names another class.
        const QString name = unit.Classes.at(i).Name.toLower();
        const bool isFirstOfItsName = !names.contains(name);
        names.insert(name);
        if (!heading || !isFirstOfItsName || unit.Classes.at(i).Members.size() > mostMembers ||
            heading->Name.compare(unit.Classes.at(i).Name, Qt::CaseInsensitive) != 0)
            continue;
        // Generate refuses members that cannot stand together before it reads the unit: a
        // garbled class may declare a name twice, or a getter of another type.
        if (!MemberConflicts(entries.Properties, entries.Methods).isEmpty())
            continue;
        // A garbled class does not compile: what Generate makes of it, or its refusal, is not
        // checked further.
        const bool garbled = IsGarbled(unit, unit.Classes.at(i), entries);
        try {
            const std::optional<TUnitUpdate> update = UpdateUnit(
                bytes, *heading, entries.Description, entries.Properties, entries.Methods);
            if (!update)
                return u"class %1: the unit is not read for the update"_s.arg(heading->Name);
            if (update->Bytes != bytes && !garbled &&
                !OnlyUnreadableHeadersRewritten(unit, unit.Classes.at(i), update->Change))
                return u"class %1: generated unchanged, the unit changes"_s.arg(heading->Name);
        } catch (const TQuorbelError& error) {
            // A class that declares a property twice does not compile, and the bodies of a class
            // declared several times serve each declaration: either may be refused.
            if (!garbled && !error.Message().contains(u"deklariert die Property") &&
                !error.Message().contains(u"in der Unit mehrfach deklariert"))
                return u"class %1: the update throws: %2"_s.arg(heading->Name, error.Message());
        }
    }
    return {};
}

} // namespace

QString CheckUnitReading(const QByteArray& bytes, qsizetype mostMembersGenerated) {
    std::optional<TUnitSource> unit;
    try {
        unit = ReadUnitSource(bytes);
    } catch (const TQuorbelError& error) {
        // A unit nested deeper than any real one is refused, with a message.
        return error.Message().isEmpty() ? u"refused without a message"_s : QString();
    }
    if (!unit)
        return {};
    QString fault = CheckPlaces(*unit, bytes.size());
    if (fault.isEmpty())
        fault = CheckEntries(*unit);
    if (fault.isEmpty())
        fault = CheckUnchangedUpdate(*unit, bytes, mostMembersGenerated);
    return fault;
}

QByteArray GrownToLargeUnit(const QByteArray& bytes) {
    constexpr qsizetype kLargeUnit = 160 * 1024;
    if (bytes.isEmpty())
        return bytes;
    const qsizetype third = bytes.size() / 3;
    const QByteArray middle = bytes.sliced(third, std::max<qsizetype>(third, 1));
    QByteArray grown = bytes.first(third);
    grown.reserve(kLargeUnit + bytes.size());
    while (grown.size() + bytes.size() - 2 * third < kLargeUnit)
        grown += middle;
    grown += bytes.sliced(std::min(bytes.size(), 2 * third));
    return grown;
}
