/*
 * Sorts the members of a class read from a unit into properties, methods, members that the
 * properties imply, and the rest. ClassEntriesOf goes over them twice: the properties are taken
 * first, since only the full list of them tells which accessors and fields the generator would
 * write by itself. The second pass holds the remaining members against that list, kept in
 * TImpliedMembers, which uses up an accessor once it is matched. Each member ends in exactly one
 * of the four groups.
 */
#include "unit/ClassEntries.h"

#include "unit/ClassComment.h"

#include "generator/PropertyPlan.h"
#include "generator/TypeKnowledge.h"
#include "model/EntryRules.h"
#include "model/PascalSyntax.h"
#include "unit/UnitScanner.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Whether the class carries run-time type information: {$M+} where it, or an ancestor in the
// same unit, is declared, or an ancestor derived from TPersistent.
bool HasTypeInformation(const TUnitSource& unit, const TUnitClass& start) {
    // The map points into unit.Classes and is used only within this call. Of two classes with the
    // same name, the later one is found.
    QHash<TNameKey, const TUnitClass*> classes;
    for (const TUnitClass& c : unit.Classes)
        classes.insert({c.Name}, &c);
    // Guards against ancestors that form a ring, such as A(B) and B(A), which would keep the loop
    // running. An ancestor outside the unit gives a null pointer and ends the walk too.
    QSet<const TUnitClass*> seen;
    for (const TUnitClass* c = &start; c && !seen.contains(c);
         c = classes.value({FirstAncestorName(c->Ancestry)})) {
        if (c->HasTypeInformationSwitch || AncestorCarriesTypeInformation(c->Ancestry))
            return true;
        seen.insert(c);
    }
    return false;
}

// Takes off one semicolon at most: "procedure Run; virtual;" becomes "procedure Run; virtual",
// with the inner one kept.
QString WithoutLastSemicolon(QString text) {
    if (text.endsWith(u';'))
        text.chop(1);
    return TrimView(text).toString();
}

// A method or field that the generator writes by itself for one of the properties: the
// accessor headings in the property's own section, the fields by name and type.
class TImpliedMembers {
public:
    TImpliedMembers(const TPropertyList& properties, const QSet<QString>& fieldNames) {
        for (const TPropertyInfo& p : properties) {
            TPropertyPlan plan = PlanProperty(p);
            // The plan's field names are read only after this step, which fits them to the fields
            // the class declares.
            UseDeclaredFields(plan, fieldNames);
            // The section is part of the key, so a getter with the right heading in another
            // section is not matched and is treated as an ordinary method.
            if (!plan.Getter.isEmpty())
                FAccessors.insert({GetterHeading(plan, p.DataType), VisibilityValue(p.Visibility)});
            if (!plan.Setter.isEmpty())
                FAccessors.insert({SetterHeading(plan, p.DataType), VisibilityValue(p.Visibility)});
            // A property that reads and writes the same field enters it twice, which does no harm
            // as IsField only asks whether a pair is there.
            for (const QString& field : {plan.ReadField, plan.WriteField}) {
                if (!field.isEmpty())
                    FFieldTypes.insert(field.toLower(), OneLineText(p.DataType).toLower());
            }
        }
    }

    // Each accessor stands for one declaration only.
    bool TakeAccessor(const QString& declaration, TVisibility visibility) {
        // The heading is compared exactly, upper and lower case included, unlike the fields, which
        // are compared in lower case.
        const auto found = FAccessors.find({declaration, VisibilityValue(visibility)});
        if (found == FAccessors.end())
            return false;
        // Once removed, the heading no longer matches, so a second declaration of the same text is
        // not hidden as implied.
        FAccessors.erase(found);
        return true;
    }

    // "FCount: Integer"
    bool IsField(QStringView declaration) const {
        // "FCount : Integer" is split into "fcount" and "integer". A list such as "A, B: Integer"
        // is looked up as the one name "a, b", not name by name.
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            return false;
        const QString name = declaration.first(colon).trimmed().toString().toLower();
        const QString type = declaration.sliced(colon + 1).trimmed().toString().toLower();
        const auto [first, last] = FFieldTypes.equal_range(name);
        return std::any_of(first, last, [&type](const QString& t) { return t == type; });
    }

private:
    // A shared accessor is declared once.
    QSet<std::pair<QString, int>> FAccessors;
    // One name may have several types here, since two properties can name the same field with
    // different data types.
    QMultiHash<QString, QString> FFieldTypes; // lower-cased field name to lower-cased type
};

} // namespace

// The strict sections fall together with the plain ones, so an entry does not show the difference.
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

TClassEntries ClassEntriesOf(const TUnitSource& unit, qsizetype classIndex) {
    const TUnitClass& c = unit.Classes.at(classIndex);
    TClassEntries entries;
    entries.Description = c.Comment.isEmpty() ? QString() : CommentText(c.Comment);
    // A class "TFoo" without an ancestor gives "TFoo(TObject)".
    entries.HeadingText = c.Name + u'(' + (c.Ancestry.isEmpty() ? u"TObject"_s : c.Ancestry) + u')';
    // Members before the first section word are published where the class has type
    // information, as Delphi treats them.
    const TVisibility defaultVisibility =
        HasTypeInformation(unit, c) ? TVisibility::vPublished : TVisibility::vPublic;
    entries.DefaultVisibility = defaultVisibility;

    // Carries the text and visibility of a member from the first pass to the second. Member points
    // into c.Members, so the index can be had from it by subtraction.
    struct TCandidate {
        const TUnitMember* Member;
        QString Text;
        std::optional<TVisibility> Visibility;
        bool IsEntry = false;
    };
    QList<TCandidate> candidates;
    // The reference is needed: the index below is the distance of &m from the start of the list,
    // which a copy would not give.
    for (const TUnitMember& m : c.Members) {
        // An include directive is named as it stands; everything else on one line.
        const QStringView source = unit.Text(m.Begin, m.End);
        TCandidate candidate{
            &m, m.Kind == TUnitMemberKind::Include ? source.toString() : OneLineText(source),
            VisibilityOf(m.Section, defaultVisibility)};
        // Members of an automated section have no visibility and conditional ones may not be
        // compiled, so neither kind becomes a property. A property that cannot be parsed stays a
        // candidate and is named among those not taken.
        if (candidate.Visibility && !m.IsConditional) {
            if (m.Kind == TUnitMemberKind::Property && !m.IsClassMember) {
                if (auto p = ParsePropertyEntry(candidate.Text, *candidate.Visibility)) {
                    entries.Properties.append(*p);
                    entries.PropertyMembers.append(&m - c.Members.constData());
                    candidate.IsEntry = true;
                }
            }
        }
        candidates.append(std::move(candidate));
    }

    TImpliedMembers implied(entries.Properties, DeclaredFieldNames(unit, c));
    for (TCandidate& candidate : candidates) {
        const TUnitMember& m = *candidate.Member;
        const qsizetype index = &m - c.Members.constData();
        if (candidate.IsEntry)
            continue;
        if (candidate.Visibility && !m.IsConditional && m.Kind == TUnitMemberKind::Method) {
            const QString declaration = WithoutLastSemicolon(candidate.Text);
            // Accessors are tried before ordinary methods; the other way round, a getter would be
            // listed as a method of its own beside its property.
            if (implied.TakeAccessor(declaration, *candidate.Visibility)) {
                entries.ImpliedMembers.append(index);
                continue;
            }
            // A method that fails this test falls through to the members not taken.
            if (IsMethodDeclaration(declaration)) {
                entries.Methods.append(MakeMethodEntry(declaration, *candidate.Visibility));
                entries.MethodMembers.append(index);
                continue;
            }
        }
        // Fields are matched in whatever section they stand, as the section plays no part in
        // IsField.
        if (m.Kind == TUnitMemberKind::Field && !m.IsConditional &&
            implied.IsField(WithoutLastSemicolon(candidate.Text))) {
            entries.ImpliedMembers.append(index);
            continue;
        }
        entries.NotTaken.append(candidate.Text);
    }
    return entries;
}

// "A, B: Integer;": every name before the colon.
QSet<QString> DeclaredFieldNames(const TUnitSource& unit, const TUnitClass& c) {
    QSet<QString> names;
    for (const TUnitMember& m : c.Members) {
        if (m.Kind != TUnitMemberKind::Field)
            continue;
        const QStringView text = unit.Text(m.Begin, m.End);
        const TUnitScanner scanner(text);
        // For "A, B: Integer;" the loop takes A, steps onto the comma and goes on behind it to B,
        // then meets the colon and stops, so the type is not taken for a name.
        for (TToken t = scanner.Scan(0); t.IsName(); t = scanner.Scan(t.End)) {
            // Lower case lets the names be compared without regard to case, as Pascal does.
            names.insert(WithoutEscape(text.sliced(t.Start, t.End - t.Start)).toString().toLower());
            t = scanner.Scan(t.End);
            if (!t.Is(u','))
                break;
        }
    }
    return names;
}
