#include "update/ClassDeclarations.h"

#include "generator/ClassWriter.h"
#include "unit/UnitScanner.h"
#include "update/MethodBodies.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

bool SameTokens(QStringView a, QStringView b) {
    const TUnitScanner first(a);
    const TUnitScanner second(b);
    TToken x = first.Scan(0);
    TToken y = second.Scan(0);
    for (; x.Kind != TTokenKind::End && y.Kind != TTokenKind::End;
         x = first.Scan(x.End), y = second.Scan(y.End)) {
        const QStringView first = a.sliced(x.Start, x.End - x.Start);
        const QStringView second = b.sliced(y.Start, y.End - y.Start);
        // Words are names and keywords, which Delphi reads in any letter case.
        if (x.Kind == TTokenKind::Word && y.Kind == TTokenKind::Word
                ? !EqualsIgnoringCase(first, second)
                : first != second)
            return false;
    }
    return x.Kind == TTokenKind::End && y.Kind == TTokenKind::End;
}

QString FieldName(QStringView declaration) {
    const TToken first = TUnitScanner(declaration).Scan(0);
    return declaration.sliced(first.Start, first.End - first.Start).toString().toLower();
}

TClassDeclarations::TClassDeclarations(const TUnitSource& unit, qsizetype classIndex,
                                       const TClassHeading& heading,
                                       const TPropertyList& properties, const TMethodList& methods)
    : FUnit(unit), FClass(unit.Classes.at(classIndex)), FOld(ClassEntriesOf(unit, classIndex)),
      FFieldNames(DeclaredFieldNames(unit, FClass)),
      FOldPlan(FOld.Properties, FOld.Methods, FFieldNames),
      FNewPlan(properties, methods, FFieldNames), FHeading(heading) {
    ReadOldDeclarations();
    ReadNewDeclarations();
    Pair();
}

void TClassDeclarations::AddMethod(TDeclaration& item, const QString& declaration) {
    item.Declaration = declaration;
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
        // A function and a procedure of one signature are different methods.
        item.Key = (item.Reading->IsClassMethod ? u"m:class "_s : u"m:"_s) +
                   MethodKindText(item.Reading->Kind) + u' ' + SignatureKey(*item.Reading);
        item.Name = item.Reading->BareName().toString().toLower();
    }
}

void TClassDeclarations::ReadOldDeclarations() {
    // The accessors that the old plan declares, by signature.
    QHash<QString, std::pair<const TPlannedProperty*, bool>> accessors;
    for (const TPlannedProperty& p : FOldPlan.Properties()) {
        // The property that declares it; else one whose entry names it, as the reader took it
        // for the property's (a user's method of its name may have changed the plan).
        const TPropertyPlan named = PlanProperty(*p);
        for (const bool isSetter : {false, true}) {
            const bool declares = isSetter ? p.DeclaresSetter : p.DeclaresGetter;
            const TPropertyPlan& plan = declares ? p.Plan : named;
            if ((isSetter ? plan.Setter : plan.Getter).isEmpty())
                continue;
            // The reading looks into the heading, which must live as long.
            const QString heading =
                isSetter ? SetterHeading(plan, p->DataType) : GetterHeading(plan, p->DataType);
            const auto d = ReadMethodDeclaration(heading);
            if (d && (declares || !accessors.contains(SignatureKey(*d))))
                accessors.insert(SignatureKey(*d), {&p, isSetter});
        }
    }
    // What the generator writes for the old entries: an entry whose declaration is written the
    // same for the old and the new model did not change, whatever the unit has made of it.
    TTextLineSink sink(u"");
    TClassWriter writer(sink, FOldPlan, FHeading);
    QHash<const TPropertyInfo*, QString> propertyLines;
    for (const TPlannedProperty& p : FOldPlan.Properties()) {
        writer.PropertyLine(p);
        propertyLines.insert(p.Entry, sink.TakeText().trimmed());
    }
    // The old property that declares each field, by the field's name in lower case.
    QHash<QString, const TPlannedProperty*> fieldOwners;
    for (const TPlannedProperty& p : FOldPlan.Properties()) {
        for (const QString& field : {p.Plan.ReadField, p.Plan.WriteField}) {
            if (!field.isEmpty())
                fieldOwners.insert(field.toLower(), &p);
        }
    }
    // Every member of the class may stand for one.
    FOldDeclarations.reserve(FClass.Members.size());
    for (qsizetype k = 0; k < FOld.Properties.size(); ++k) {
        TDeclaration item;
        item.Kind = TDeclarationKind::Property;
        item.Text = propertyLines.value(&FOld.Properties.at(k));
        item.Key = u"p:"_s + PlanProperty(FOld.Properties.at(k)).BareName.toString().toLower();
        item.Visibility = FOld.Properties.at(k).Visibility;
        item.IsEntry = true;
        item.Member = FOld.PropertyMembers.at(k);
        FOldDeclarations.append(std::move(item));
    }
    for (qsizetype k = 0; k < FOld.Methods.size(); ++k) {
        TDeclaration item;
        AddPlannedMethod(item, FOldPlan, k);
        writer.DeclarationLine(k);
        item.Text = sink.TakeText().trimmed();
        item.Visibility = FOld.Methods.at(k).Visibility;
        item.IsEntry = true;
        item.Member = FOld.MethodMembers.at(k);
        item.Method = k;
        FOldDeclarations.append(std::move(item));
    }
    for (const qsizetype index : FOld.ImpliedMembers) {
        const TUnitMember& m = FClass.Members.at(index);
        QString text = OneLineText(FUnit.Text(m.Begin, m.End));
        // A member that lacks its ";" ends with its last token.
        if (text.endsWith(u';'))
            text.chop(1);
        TDeclaration item;
        item.Member = index;
        item.Visibility =
            VisibilityOf(m.Section, FOld.DefaultVisibility).value_or(TVisibility::vPublic);
        if (m.Kind == TUnitMemberKind::Field) {
            item.Kind = TDeclarationKind::Field;
            item.Key = u"f:"_s + FieldName(text);
            item.Accessor = fieldOwners.value(FieldName(text));
        } else {
            AddMethod(item, text);
            const auto accessor = item.Reading ? accessors.value(SignatureKey(*item.Reading))
                                               : std::pair<const TPlannedProperty*, bool>();
            item.Accessor = accessor.first;
            item.IsSetter = accessor.second;
        }
        FOldDeclarations.append(std::move(item));
    }
}

// In the order the generator writes them, section by section.
void TClassDeclarations::ReadNewDeclarations() {
    // A property brings up to five: itself, two fields and two accessors.
    FNewDeclarations.reserve(FNewPlan.Properties().size() * 5 + FNewPlan.MethodCount());
    const auto field = [this](const TPlannedProperty& p, const QString& name, TVisibility v) {
        TDeclaration item;
        item.Kind = TDeclarationKind::Field;
        item.Key = u"f:"_s + name.toLower();
        item.Visibility = v;
        item.Text = name + u": "_s + p->DataType + u';';
        item.Owner = &p;
        FNewDeclarations.append(std::move(item));
    };
    const auto fields = [&](const TPlannedProperty& p, TVisibility v) {
        if (p.DeclaresReadField)
            field(p, p.Plan.ReadField, v);
        if (p.DeclaresWriteField)
            field(p, p.Plan.WriteField, v);
    };
    TTextLineSink sink(u"");
    TClassWriter writer(sink, FNewPlan, FHeading);
    for (int section = 0; section <= MaxDeclaredVisibility; ++section) {
        const auto v = static_cast<TVisibility>(section);
        const QList<const TPlannedProperty*>& properties = FNewPlan.SectionProperties(v);
        if (v != TVisibility::vPublished) {
            for (const TPlannedProperty* p : properties)
                fields(*p, v);
        }
        if (v == TVisibility::vPrivate) {
            for (const TPlannedProperty* p : FNewPlan.SectionProperties(TVisibility::vPublished))
                fields(*p, v);
        }
        for (const TPlannedProperty* p : properties) {
            for (const bool isSetter : {false, true}) {
                if (!(isSetter ? p->DeclaresSetter : p->DeclaresGetter))
                    continue;
                TDeclaration item;
                AddMethod(item, isSetter ? SetterHeading(p->Plan, (*p)->DataType)
                                         : GetterHeading(p->Plan, (*p)->DataType));
                item.Visibility = v;
                item.Text = item.Declaration + u';';
                item.Accessor = p;
                item.Owner = p;
                item.IsSetter = isSetter;
                FNewDeclarations.append(std::move(item));
            }
        }
        for (const qsizetype i : FNewPlan.SectionMethods(v)) {
            TDeclaration item;
            AddPlannedMethod(item, FNewPlan, i);
            item.Visibility = v;
            item.IsEntry = true;
            writer.DeclarationLine(i);
            item.Text = sink.TakeText().trimmed();
            item.Method = i;
            item.Owner = FNewPlan.AccessorOf(i);
            FNewDeclarations.append(std::move(item));
        }
        for (const TPlannedProperty* p : properties) {
            writer.PropertyLine(*p);
            const QString text = sink.TakeText().trimmed();
            const QString key = u"p:"_s + p->Plan.BareName.toString().toLower();
            if (text.isEmpty()) {
                FLeftOutProperties.insert(key);
                continue;
            }
            TDeclaration item;
            item.Kind = TDeclarationKind::Property;
            item.Key = key;
            item.Visibility = v;
            item.IsEntry = true;
            item.Text = text;
            item.Owner = p;
            FNewDeclarations.append(std::move(item));
        }
    }
}

// A function that became a procedure is another method: its code is kept apart.
bool TClassDeclarations::SameKind(const TDeclaration& a, const TDeclaration& b) {
    return a.Reading && b.Reading && a.Reading->Kind == b.Reading->Kind &&
           a.Reading->IsClassMethod == b.Reading->IsClassMethod;
}

// The user's method and an accessor the generator writes are one declaration only where
// they read the same: the user's code in the body may name its parameters.
bool TClassDeclarations::Pairable(const TDeclaration& old, const TDeclaration& item) const {
    if (old.Kind != TDeclarationKind::Method || old.IsEntry == item.IsEntry)
        return true;
    const TUnitMember& m = FClass.Members.at(old.Member);
    return SameTokens(FUnit.Text(m.Begin, m.End), item.Text);
}

// Equal keys first, then methods of one name and kind whose signature changed, in order.
void TClassDeclarations::Pair() {
    QHash<QString, QList<qsizetype>> byKey;
    for (qsizetype k = 0; k < FOldDeclarations.size(); ++k)
        byKey[FOldDeclarations.at(k).Key].append(k);
    const auto pair = [this](qsizetype n, qsizetype o) {
        FNewDeclarations[n].Counterpart = o;
        FOldDeclarations[o].Counterpart = n;
    };
    for (qsizetype n = 0; n < FNewDeclarations.size(); ++n) {
        const TDeclaration& item = FNewDeclarations.at(n);
        if (item.Key.isEmpty())
            continue;
        QList<qsizetype>& candidates = byKey[item.Key];
        // Of declarations that read alike (duplicates), the one in the same section.
        auto fits = std::ranges::find_if(candidates, [&](qsizetype o) {
            return Pairable(FOldDeclarations.at(o), item) &&
                   FOldDeclarations.at(o).Visibility == item.Visibility;
        });
        if (fits == candidates.end())
            fits = std::ranges::find_if(
                candidates, [&](qsizetype o) { return Pairable(FOldDeclarations.at(o), item); });
        if (fits != candidates.end()) {
            pair(n, *fits);
            candidates.erase(fits);
        }
    }
    QHash<QString, QList<qsizetype>> unpairedByName;
    for (qsizetype o = 0; o < FOldDeclarations.size(); ++o) {
        const TDeclaration& old = FOldDeclarations.at(o);
        if (old.Counterpart < 0 && old.Kind == TDeclarationKind::Method)
            unpairedByName[old.Name].append(o);
    }
    for (qsizetype n = 0; n < FNewDeclarations.size(); ++n) {
        const TDeclaration& item = FNewDeclarations.at(n);
        if (item.Counterpart >= 0 || item.Kind != TDeclarationKind::Method)
            continue;
        QList<qsizetype>& candidates = unpairedByName[item.Name];
        const auto fits = std::ranges::find_if(candidates, [&](qsizetype o) {
            const TDeclaration& old = FOldDeclarations.at(o);
            return SameKind(old, item) && old.IsEntry == item.IsEntry;
        });
        if (fits != candidates.end()) {
            pair(n, *fits);
            candidates.erase(fits);
        }
    }
}
