#include "entries/ClassEntries.h"

#include "pascal/ClassComment.h"

#include "entries/EntryReading.h"
#include "entries/EntryRules.h"
#include "entries/PropertyPlan.h"
#include "entries/TypeKnowledge.h"
#include "pascal/PascalSyntax.h"
#include "pascal/UnitScanner.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Whether the class carries run-time type information: {$M+} where it, or an ancestor in the
// same unit, is declared, or an ancestor derived from TPersistent.
bool HasTypeInformation(const TUnitSource& unit, const TUnitClass& start) {
    // Most chains end in a step or two, at an ancestor of another unit: each step looks the
    // ancestor up among the unit's classes, rather than index them all for every class opened.
    const auto classNamed = [&unit](QStringView name) -> const TUnitClass* {
        if (name.isEmpty())
            return nullptr;
        const auto found = std::ranges::find_if(
            unit.Classes, [name](const TUnitClass& c) { return EqualsIgnoringCase(c.Name, name); });
        return found == unit.Classes.cend() ? nullptr : &*found;
    };
    QSet<const TUnitClass*> seen;
    for (const TUnitClass* c = &start; c && !seen.contains(c);
         c = classNamed(FirstAncestorName(c->Ancestry))) {
        if (c->HasTypeInformationSwitch || AncestorCarriesTypeInformation(c->Ancestry))
            return true;
        seen.insert(c);
    }
    return false;
}

QString WithoutLastSemicolon(const QString& text) {
    QStringView view = text;
    if (view.endsWith(u';'))
        view.chop(1);
    const QStringView trimmed = TrimView(view);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

// A method or field that the generator writes by itself for one of the properties: the
// accessor headings in the property's own section, the fields by name and type; each with the
// property it is written for.
class TImpliedMembers {
public:
    TImpliedMembers(const TPropertyList& properties, const QSet<QString>& fieldNames) {
        FAccessors.reserve(properties.size());
        for (qsizetype i = 0; i < properties.size(); ++i) {
            const TPropertyInfo& p = properties.at(i);
            TPropertyPlan plan = PlanProperty(p);
            UseDeclaredFields(plan, fieldNames);
            const int section = VisibilityValue(p.Visibility);
            // A shared accessor is declared once, for the first property that names it.
            const auto accessor = [&](QString heading, TMemberRole role) {
                std::pair<QString, int> key{std::move(heading), section};
                if (!FAccessors.contains(key))
                    FAccessors.insert(std::move(key), {role, i});
            };
            if (!plan.Getter.isEmpty())
                accessor(GetterHeading(plan, p.DataType), TMemberRole::Getter);
            if (!plan.Setter.isEmpty())
                accessor(SetterHeading(plan, p.DataType), TMemberRole::Setter);
            if (!plan.Stored.isEmpty())
                accessor(StoredHeading(plan), TMemberRole::Stored);
            if (plan.ReadField.isEmpty() && plan.WriteField.isEmpty())
                continue;
            const QString type = LowerCase(OneLineText(p.DataType));
            for (const QString& field : {plan.ReadField, plan.WriteField}) {
                if (!field.isEmpty())
                    FFieldTypes.insert(LowerCase(field), {type, p.IsClassProperty, i});
            }
        }
    }

    // Each accessor stands for one declaration only.
    std::optional<TMemberRoleOf> TakeAccessor(const QString& declaration, TVisibility visibility) {
        const auto found = FAccessors.find({declaration, VisibilityValue(visibility)});
        if (found == FAccessors.end())
            return std::nullopt;
        const TMemberRoleOf part = *found;
        FAccessors.erase(found);
        return part;
    }

    // "FCount: Integer"; a class property's field is a class variable, another property's a
    // field of the objects.
    std::optional<TMemberRoleOf> Field(QStringView declaration, bool isClassVar) const {
        // One name, its colon, the type.
        const TPascalLexer lexer(declaration);
        const TToken field = lexer.Scan(0);
        const TToken colon = lexer.Scan(field.End);
        if (field.Kind != TTokenKind::Word || !colon.Is(u':'))
            return std::nullopt;
        const QString name = LowerCase(declaration.sliced(field.Start, field.End - field.Start));
        const QString type = LowerCase(declaration.sliced(colon.End).trimmed());
        std::optional<TMemberRoleOf> part;
        // The first property that names it, as the generator declares it.
        for (auto [at, last] = FFieldTypes.equal_range(name); at != last; ++at) {
            if (at->Type == type && at->IsClassVar == isClassVar)
                part = TMemberRoleOf{TMemberRole::Field, at->Property};
        }
        return part;
    }

private:
    QHash<std::pair<QString, int>, TMemberRoleOf> FAccessors;
    struct TFieldType {
        QString Type; // lower-cased
        bool IsClassVar = false;
        qsizetype Property = 0;
    };
    // By lower-cased field name.
    QMultiHash<QString, TFieldType> FFieldTypes;
};

} // namespace

std::optional<TVisibility> VisibilityOf(TUnitSection section, TVisibility defaultVisibility) {
    switch (section) {
    case TUnitSection::Default:
        return defaultVisibility;
    case TUnitSection::StrictPrivate:
    case TUnitSection::Private:
        return TVisibility::vPrivate;
    case TUnitSection::StrictProtected:
    case TUnitSection::Protected:
        return TVisibility::vProtected;
    case TUnitSection::Public:
        return TVisibility::vPublic;
    case TUnitSection::Published:
        return TVisibility::vPublished;
    case TUnitSection::Automated:
        break;
    }
    return std::nullopt;
}

TVisibility DefaultVisibilityOf(const TUnitSource& unit, const TUnitClass& c) {
    // Published where the class has type information, as Delphi treats them.
    return HasTypeInformation(unit, c) ? TVisibility::vPublished : TVisibility::vPublic;
}

TClassEntries ClassEntriesOf(const TUnitSource& unit, qsizetype classIndex) {
    const TUnitClass& c = unit.Classes.at(classIndex);
    return ClassEntriesOf(unit, classIndex, DeclaredFieldNames(unit, c));
}

TClassEntries ClassEntriesOf(const TUnitSource& unit, qsizetype classIndex,
                             const QSet<QString>& fieldNames) {
    const TUnitClass& c = unit.Classes.at(classIndex);
    TClassEntries entries;
    entries.Description = c.Comment.isEmpty() ? QString() : CommentText(c.Comment);
    entries.HeadingText = c.Name + u'(' + (c.Ancestry.isEmpty() ? u"TObject"_s : c.Ancestry) + u')';
    const TVisibility defaultVisibility = DefaultVisibilityOf(unit, c);
    entries.DefaultVisibility = defaultVisibility;

    // Each member on one line and, where it may be an entry, read as one. Which of them the
    // entries are is told after, the properties first: the accessors and fields are theirs.
    struct TCandidate {
        QString Text;
        std::optional<TVisibility> Visibility;
        // Without its last ";", for a method or field that may be one the generator writes.
        QString Declaration;
        std::optional<TPropertyInfo> Property;
        std::optional<TMethodInfo> Method;
    };
    std::vector<TCandidate> candidates(std::size_t(c.Members.size()));
    for (qsizetype i = 0; i < c.Members.size(); ++i) {
        const TUnitMember& m = c.Members.at(i);
        TCandidate& candidate = candidates[std::size_t(i)];
        // An include directive is named as it stands; everything else on one line.
        const QStringView source = unit.Text(m.Begin, m.End);
        candidate.Text =
            m.Kind == TUnitMemberKind::Include ? source.toString() : OneLineText(source);
        candidate.Visibility = VisibilityOf(m.Section, defaultVisibility);
        if (m.IsConditional)
            continue;
        if (candidate.Visibility && m.Kind == TUnitMemberKind::Property)
            candidate.Property = ParsePropertyEntry(candidate.Text, *candidate.Visibility);
        if (m.Kind == TUnitMemberKind::Field || m.Kind == TUnitMemberKind::ClassVar ||
            (candidate.Visibility && m.Kind == TUnitMemberKind::Method))
            candidate.Declaration = WithoutLastSemicolon(candidate.Text);
        if (candidate.Visibility && m.Kind == TUnitMemberKind::Method) {
            // The entry keeps the reading: the update plans with it.
            candidate.Method = MakeReadMethodEntry(candidate.Declaration, *candidate.Visibility);
            ReadingOf(*candidate.Method);
        }
    }
    entries.Roles.resize(c.Members.size());
    for (qsizetype i = 0; i < c.Members.size(); ++i) {
        if (std::optional<TPropertyInfo>& property = candidates[std::size_t(i)].Property) {
            entries.Roles[i] = {TMemberRole::Property, entries.Properties.size()};
            entries.Properties.append(std::move(*property));
        }
    }

    TImpliedMembers implied(entries.Properties, fieldNames);
    for (qsizetype i = 0; i < c.Members.size(); ++i) {
        const TUnitMember& m = c.Members.at(i);
        TCandidate& candidate = candidates[std::size_t(i)];
        TMemberRoleOf& part = entries.Roles[i];
        if (part.Role == TMemberRole::Property)
            continue;
        if (candidate.Method) {
            if (const auto accessor =
                    implied.TakeAccessor(candidate.Declaration, *candidate.Visibility)) {
                part = *accessor;
                part.Reading = candidate.Method->Reading;
                continue;
            }
            if (ReadingOf(*candidate.Method).IsDeclaration) {
                part = {TMemberRole::Method, entries.Methods.size()};
                entries.Methods.append(std::move(*candidate.Method));
                continue;
            }
        }
        const bool isClassVar = m.Kind == TUnitMemberKind::ClassVar;
        if ((m.Kind == TUnitMemberKind::Field || isClassVar) && !m.IsConditional) {
            if (const auto field = implied.Field(candidate.Declaration, isClassVar)) {
                part = *field;
                continue;
            }
        }
        entries.NotTaken.append(std::move(candidate.Text));
    }
    return entries;
}

// "A, B: Integer;": every name before the colon, of the objects' fields and the class variables.
QSet<QString> DeclaredFieldNames(const TUnitSource& unit, const TUnitClass& c) {
    QSet<QString> names;
    names.reserve(std::ranges::count_if(c.Members, [](const TUnitMember& m) {
        return m.Kind == TUnitMemberKind::Field || m.Kind == TUnitMemberKind::ClassVar;
    }));
    for (const TUnitMember& m : c.Members) {
        if (m.Kind != TUnitMemberKind::Field && m.Kind != TUnitMemberKind::ClassVar)
            continue;
        // "[Weak] FOwner: TObject;": the names come after the attributes.
        const QStringView text = unit.Text(m.DeclarationBegin, m.End);
        const TUnitScanner scanner(text);
        for (TToken t = scanner.Scan(0); t.IsName(); t = scanner.Scan(t.End)) {
            names.insert(LowerCase(WithoutEscape(text.sliced(t.Start, t.End - t.Start))));
            t = scanner.Scan(t.End);
            if (!t.Is(u','))
                break;
        }
    }
    return names;
}
