#include "update/ClassDeclarations.h"

#include "entries/EntryReading.h"
#include "entries/EntryRules.h"
#include "generator/ClassPlaces.h"
#include "generator/ClassWriter.h"
#include "pascal/UnitScanner.h"
#include "update/MethodBodies.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

// Walks both texts in step and stops at the first token that differs. Only the tokens' own
// characters are compared, so "Run( A )" equals "run(a)", while string literals must agree to the
// letter.
bool SameTokens(QStringView a, QStringView b) {
    // Most declarations compared stand in the unit as the generator writes them.
    if (a == b)
        return true;
    const TUnitScanner first(a);
    const TUnitScanner second(b);
    TToken x = first.Scan(0);
    TToken y = second.Scan(0);
    for (; x.Kind != TTokenKind::End && y.Kind != TTokenKind::End;
         x = first.Scan(x.End), y = second.Scan(y.End)) {
        // These two views hide the scanners of the same names, but only inside the body: the
        // loop's step still calls Scan on the scanners.
        const QStringView first = a.sliced(x.Start, x.End - x.Start);
        const QStringView second = b.sliced(y.Start, y.End - y.Start);
        // Words are names and keywords, which Delphi reads in any letter case.
        if (x.Kind == TTokenKind::Word && y.Kind == TTokenKind::Word
                ? !EqualsIgnoringCase(first, second)
                : first != second)
            return false;
    }
    // The loop ends as soon as one side runs out, so both must have ended: "Run" against "Run;"
    // stops with a ";" left over and is not the same.
    return x.Kind == TTokenKind::End && y.Kind == TTokenKind::End;
}

// Takes the first token alone, so the type and anything else after the name plays no part. Lower
// case makes the result fit for keys, as Delphi ignores the case of names.
QString FieldName(QStringView declaration) {
    const TToken first = TUnitScanner(declaration).Scan(0);
    return LowerCase(declaration.sliced(first.Start, first.End - first.Start));
}

QString PropertyKey(QStringView bareName) {
    QString key = u"p:"_s;
    AppendLowerCase(key, bareName);
    return key;
}

QString FieldKey(QStringView name, bool isClassVar) {
    QString key = isClassVar ? u"f:class "_s : u"f:"_s;
    AppendLowerCase(key, name);
    return key;
}

QString MethodKey(const TMethodDeclaration& d) {
    QString key = d.IsClassMethod ? u"m:class "_s : u"m:"_s;
    key.reserve(64);
    key.append(MethodKindText(d.Kind)).append(u' ');
    AppendSignatureKey(key, d);
    return key;
}

TClassDeclarations::TClassDeclarations(const TUnitSource& unit, qsizetype classIndex,
                                       const TClassHeading& heading,
                                       const TPropertyList& properties, const TMethodList& methods)
    : FUnit(unit), FClass(unit.Classes.at(classIndex)),
      FFieldNames(DeclaredFieldNames(unit, FClass)), FProperties(properties), FMethods(methods),
      FOld(ClassEntriesOf(unit, classIndex, FFieldNames)),
      FOldPlan(FOld.Properties, FOld.Methods, FFieldNames),
      FNewPlan(FProperties, FMethods, FFieldNames), FHeading(heading) {
    ReadOldDeclarations();
    ReadNewDeclarations();
    Pair();
}

void TClassDeclarations::ReadDeclaration(TDeclaration& item) {
    SetReading(item, ReadMethodDeclaration(item.Declaration));
}

// The plan's reading looks into its declaration, which the item shares.
void TClassDeclarations::AddPlannedMethod(TDeclaration& item, const TClassPlan& plan, qsizetype i) {
    item.Declaration = plan.Declaration(i);
    SetReading(item, plan.Reading(i));
}

void TClassDeclarations::SetReading(TDeclaration& item, std::optional<TMethodDeclaration> reading) {
    item.Kind = TDeclarationKind::Method;
    item.Reading = std::move(reading);
    if (item.Reading) {
        item.Key = MethodKey(*item.Reading);
        item.Name = LowerCase(item.Reading->BareName());
    }
}

// Calls fill(writer, sink, i) for each declaration, with one writer for them all.
template <typename TFill>
void TClassDeclarations::FillIn(const TClassPlan& plan, qsizetype count, TFill fill) const {
    TTextLineSink sink(u"");
    TClassWriter writer(sink, plan, FHeading, TClassWriter::TIndentation::None);
    for (qsizetype i = 0; i < count; ++i)
        fill(writer, sink, i);
}

void TClassDeclarations::ReadOldDeclarations() {
    // The planned property of each old property entry.
    QList<const TPlannedProperty*> planned(FOld.Properties.size(), nullptr);
    for (const TPlannedProperty& p : FOldPlan.Properties())
        planned[p.Entry - FOld.Properties.constData()] = &p;
    // Every member of the class may stand for one: the entries' properties, then their
    // methods, then what the generator writes for the properties, each in the class's order.
    FOldDeclarations.reserve(FClass.Members.size());
    for (const TMemberRole role : {TMemberRole::Property, TMemberRole::Method}) {
        for (qsizetype member = 0; member < FOld.Roles.size(); ++member) {
            if (FOld.Roles.at(member).Role != role)
                continue;
            TDeclaration& item = FOldDeclarations.emplace_back();
            item.IsEntry = true;
            item.Member = member;
        }
    }
    for (qsizetype member = 0; member < FOld.Roles.size(); ++member) {
        const TMemberRole role = FOld.Roles.at(member).Role;
        if (role == TMemberRole::Field || role == TMemberRole::Getter ||
            role == TMemberRole::Setter || role == TMemberRole::Stored)
            FOldDeclarations.emplace_back().Member = member;
    }
    // What the generator writes for the old entries: an entry whose declaration is written the
    // same for the old and the new model did not change, whatever the unit has made of it.
    FillIn(FOldPlan, FOldDeclarations.size(),
           [&](TClassWriter& writer, TTextLineSink& sink, qsizetype i) {
               TDeclaration& item = FOldDeclarations[i];
               const TMemberRoleOf& part = FOld.Roles.at(item.Member);
               if (part.Role == TMemberRole::Property) {
                   const TPropertyInfo& p = FOld.Properties.at(part.Index);
                   item.Kind = TDeclarationKind::Property;
                   if (planned.at(part.Index))
                       writer.PropertyLine(*planned.at(part.Index));
                   item.Key =
                       PropertyKey(planned.at(part.Index) ? planned.at(part.Index)->Plan.BareName
                                                          : PlanProperty(p).BareName);
                   item.Visibility = p.Visibility;
                   item.Text = sink.TakeText();
               } else if (part.Role == TMemberRole::Method) {
                   AddPlannedMethod(item, FOldPlan, part.Index);
                   writer.DeclarationLine(part.Index);
                   item.Visibility = FOld.Methods.at(part.Index).Visibility;
                   item.Method = part.Index;
                   item.Text = sink.TakeText();
               } else {
                   ReadOldMember(item, planned.at(part.Index));
               }
           });
    ReadUserFields();
}

// The fields of the class that are no property's as the generator writes them: each name of
// "FStart, FStop: Int64;" a field of its own.
void TClassDeclarations::ReadUserFields() {
    for (qsizetype member = 0; member < FClass.Members.size(); ++member) {
        const TUnitMember& m = FClass.Members.at(member);
        const bool isClassVar = m.Kind == TUnitMemberKind::ClassVar;
        if ((m.Kind != TUnitMemberKind::Field && !isClassVar) || m.IsConditional ||
            FOld.Roles.at(member).Role != TMemberRole::NotTaken)
            continue;
        const QStringView text = FUnit.Text(m.DeclarationBegin, m.End);
        const TPascalLexer lexer(text);
        QList<QStringView> names;
        TToken t = lexer.Scan(0);
        for (; t.IsName(); t = lexer.Scan(t.End)) {
            names.append(text.sliced(t.Start, t.End - t.Start));
            t = lexer.Scan(t.End);
            if (!t.Is(u','))
                break;
        }
        if (!t.Is(u':') || names.isEmpty())
            continue;
        QString type = OneLineText(text.sliced(t.End));
        if (type.endsWith(u';'))
            type.chop(1);
        for (const QStringView name : std::as_const(names)) {
            TDeclaration& item = FOldDeclarations.emplace_back();
            item.Kind = TDeclarationKind::Field;
            item.IsClassVar = isClassVar;
            item.Key = FieldKey(WithoutEscape(name), isClassVar);
            item.Member = member;
            item.Visibility =
                VisibilityOf(m.Section, FOld.DefaultVisibility).value_or(TVisibility::vPublic);
            item.IsUserField = true;
            item.ListSize = names.size();
            item.FieldName = name.toString();
            item.FieldType = type.trimmed();
            item.Text = item.FieldName + u": "_s + item.FieldType + u';';
        }
    }
}

// A field or accessor of the generator's that the unit declares.
void TClassDeclarations::ReadOldMember(TDeclaration& item, const TPlannedProperty* owner) const {
    const TMemberRoleOf& part = FOld.Roles.at(item.Member);
    const TUnitMember& m = FClass.Members.at(item.Member);
    item.Visibility =
        VisibilityOf(m.Section, FOld.DefaultVisibility).value_or(TVisibility::vPublic);
    item.Accessor = owner;
    item.IsSetter = part.Role == TMemberRole::Setter;
    item.IsStored = part.Role == TMemberRole::Stored;
    // An accessor was read with the entries; its reading looks into its declaration, which the
    // item shares.
    if (part.Reading && part.Reading->Heading) {
        item.Declaration = part.Reading->Declaration;
        SetReading(item, part.Reading->Heading);
        return;
    }
    QString text = OneLineText(FUnit.Text(m.Begin, m.End));
    // A member that lacks its ";" ends with its last token.
    if (text.endsWith(u';'))
        text.chop(1);
    if (part.Role == TMemberRole::Field) {
        item.Kind = TDeclarationKind::Field;
        item.IsClassVar = m.Kind == TUnitMemberKind::ClassVar;
        item.Key = FieldKey(FieldName(text), item.IsClassVar);
    } else {
        item.Declaration = std::move(text);
        ReadDeclaration(item);
    }
}

// In the order the generator writes them, as the class's layout has them: what each one is
// first, then its text and reading.
void TClassDeclarations::ReadNewDeclarations() {
    using TKind = TPlacedLine::TKind;
    const QList<TPlacedLine> layout = ClassLayout(FNewPlan);
    FNewDeclarations.reserve(layout.size());
    for (const TPlacedLine& line : layout) {
        if (line.Kind == TKind::SectionWord)
            continue;
        const TPlannedProperty* p = line.Property;
        TDeclaration& item = FNewDeclarations.emplace_back();
        item.Visibility = line.Section;
        item.Owner = p;
        switch (line.Kind) {
        case TKind::ReadField:
        case TKind::WriteField: {
            const QString& name =
                line.Kind == TKind::ReadField ? p->Plan.ReadField : p->Plan.WriteField;
            item.Kind = TDeclarationKind::Field;
            item.IsClassVar = p->Entry->IsClassProperty;
            item.Key = FieldKey(name, item.IsClassVar);
            item.Text = name + u": "_s + p->Entry->DataType + u';';
            break;
        }
        case TKind::Getter:
            item.Declaration = GetterHeading(p->Plan, p->Entry->DataType);
            item.Accessor = p;
            break;
        case TKind::Setter:
            item.Declaration = SetterHeading(p->Plan, p->Entry->DataType);
            item.Accessor = p;
            item.IsSetter = true;
            break;
        case TKind::Stored:
            item.Declaration = StoredHeading(p->Plan);
            item.Accessor = p;
            item.IsStored = true;
            break;
        case TKind::Method:
            item.IsEntry = true;
            item.Method = line.Method;
            item.Owner = FNewPlan.NamingProperty(line.Method);
            break;
        case TKind::Property:
            item.Kind = TDeclarationKind::Property;
            item.Key = PropertyKey(p->Plan.BareName);
            item.IsEntry = true;
            break;
        case TKind::SectionWord:
            break;
        }
    }
    // An accessor the unit declares as the generator writes it was read with the old
    // declarations: its reading is taken, which looks into the declaration the item shares.
    QHash<QStringView, const TDeclaration*> oldAccessors;
    for (const TDeclaration& old : std::as_const(FOldDeclarations)) {
        if (old.Kind == TDeclarationKind::Method && !old.IsEntry && old.Reading)
            oldAccessors.insert(old.Declaration, &old);
    }
    FillIn(FNewPlan, FNewDeclarations.size(),
           [&](TClassWriter& writer, TTextLineSink& sink, qsizetype i) {
               TDeclaration& item = FNewDeclarations[i];
               if (item.Kind == TDeclarationKind::Property) {
                   writer.PropertyLine(*item.Owner);
                   item.Text = sink.TakeText();
               } else if (item.Kind == TDeclarationKind::Method && item.IsEntry) {
                   AddPlannedMethod(item, FNewPlan, item.Method);
                   writer.DeclarationLine(item.Method);
                   item.Text = sink.TakeText();
               } else if (item.Kind == TDeclarationKind::Method) {
                   if (const TDeclaration* old = oldAccessors.value(item.Declaration)) {
                       item.Declaration = old->Declaration;
                       item.Reading = old->Reading;
                       item.Key = old->Key;
                       item.Name = old->Name;
                   } else {
                       ReadDeclaration(item);
                   }
                   item.Text = item.Declaration + u';';
               }
           });
    // A property the generator cannot write (an array property whose methods do not fit)
    // keeps its line in the unit.
    const auto leftOut = [this](const TDeclaration& item) {
        if (item.Kind != TDeclarationKind::Property || !item.Text.isEmpty())
            return false;
        FLeftOutProperties.insert(item.Key);
        return true;
    };
    FNewDeclarations.removeIf(leftOut);
}

// A function that became a procedure is another method: its code is kept apart.
bool TClassDeclarations::SameKind(const TDeclaration& a, const TDeclaration& b) {
    return a.Reading && b.Reading && a.Reading->Kind == b.Reading->Kind &&
           a.Reading->IsClassMethod == b.Reading->IsClassMethod;
}

// The user's method and an accessor the generator writes are one declaration only where
// they read the same: the user's code in the body may name its parameters.
// A method removed from the entries that a remaining property names stays as the user wrote it
// where it is the accessor by kind, parameters and result: the property reads or writes through
// it, and its code stays in its body.
bool TClassDeclarations::Pairable(const TDeclaration& old, const TDeclaration& item) const {
    if (old.Kind != TDeclarationKind::Method || old.IsEntry == item.IsEntry)
        return true;
    const TUnitMember& m = FClass.Members.at(old.Member);
    return SameTokens(FUnit.Text(m.Begin, m.End), item.Text) || IsUsersAccessor(old, item);
}

bool TClassDeclarations::IsUsersAccessor(const TDeclaration& old, const TDeclaration& item) {
    return old.IsEntry && !item.IsEntry && item.Accessor && SameKind(old, item) &&
           SameType(old.Reading->ResultType, item.Reading->ResultType);
}

namespace {

// The items of each key, in the list's order.
using TItemsByKey = QHash<QStringView, QList<qsizetype>>;

// The first item of the key that 'fits', -1 where none does.
template <typename TFits>
qsizetype FirstThat(const TItemsByKey& items, QStringView key, TFits fits) {
    const auto found = items.constFind(key);
    if (found == items.cend())
        return -1;
    const auto item = std::ranges::find_if(*found, fits);
    return item == found->cend() ? -1 : *item;
}

} // namespace

// Equal keys first, then methods of one name and kind whose signature changed, in order.
void TClassDeclarations::Pair() {
    const auto pair = [this](qsizetype n, qsizetype o) {
        TDeclaration& item = FNewDeclarations[n];
        TDeclaration& old = FOldDeclarations[o];
        item.Counterpart = o;
        old.Counterpart = n;
        const TUnitMember& m = FClass.Members.at(old.Member);
        item.KeepsUserDeclaration = old.Kind == TDeclarationKind::Method && old.IsEntry &&
                                    !item.IsEntry &&
                                    !SameTokens(FUnit.Text(m.Begin, m.End), item.Text);
    };
    TItemsByKey byKey;
    byKey.reserve(FOldDeclarations.size());
    for (qsizetype o = 0; o < FOldDeclarations.size(); ++o)
        byKey[FOldDeclarations.at(o).Key].append(o);
    // Of declarations that read alike (duplicates, a default property overloaded under one
    // name), the one written the same in the same section, then in any section, then one in the
    // same section, then any: each pass for all before the next.
    for (int pass = 0; pass < 4; ++pass) {
        const bool sameText = pass < 2;
        const bool sameSection = pass % 2 == 0;
        for (qsizetype n = 0; n < FNewDeclarations.size(); ++n) {
            const TDeclaration& item = FNewDeclarations.at(n);
            if (item.Key.isEmpty() || item.Counterpart >= 0)
                continue;
            const qsizetype fits = FirstThat(byKey, item.Key, [&](qsizetype o) {
                const TDeclaration& old = FOldDeclarations.at(o);
                return old.Counterpart < 0 && Pairable(old, item) &&
                       (!sameText || old.Text == item.Text) &&
                       (!sameSection || old.Visibility == item.Visibility);
            });
            if (fits >= 0)
                pair(n, fits);
        }
    }
    TItemsByKey unpairedByName;
    for (qsizetype o = 0; o < FOldDeclarations.size(); ++o) {
        const TDeclaration& old = FOldDeclarations.at(o);
        if (old.Counterpart < 0 && old.Kind == TDeclarationKind::Method)
            unpairedByName[old.Name].append(o);
    }
    for (qsizetype n = 0; n < FNewDeclarations.size(); ++n) {
        const TDeclaration& item = FNewDeclarations.at(n);
        if (item.Counterpart >= 0 || item.Kind != TDeclarationKind::Method)
            continue;
        const qsizetype fits = FirstThat(unpairedByName, item.Name, [&](qsizetype o) {
            const TDeclaration& old = FOldDeclarations.at(o);
            return old.Counterpart < 0 && SameKind(old, item) && old.IsEntry == item.IsEntry;
        });
        if (fits >= 0)
            pair(n, fits);
    }
}
