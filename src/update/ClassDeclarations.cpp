/*
 * Reads a Delphi class twice, as the unit declares it and as the model wants it, into two flat
 * lists, and links old declarations to the new ones they become. Both readers give every readable
 * item a key made from its kind, name and signature, and lines of entries come from the same class
 * writer on both sides, so old and new text can be compared. The constructor fills both lists
 * before pairing, because pairing searches one for the items of the other. Partners are stored as
 * list indices, so inserting, removing or reordering items afterwards breaks the links.
 */
#include "update/ClassDeclarations.h"

#include "generator/ClassWriter.h"
#include "unit/UnitScanner.h"
#include "update/MethodBodies.h"

#include <QHash>

#include <algorithm>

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

// The initialisers run in the order in which the header declares the members. The old plan is
// built from FOld and FFieldNames, so both must stay declared before it. The unit and the heading
// are kept by reference and must outlive this object.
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
    // The item's own string is read, since the reading keeps views into it. Moving the item into a
    // list keeps the string's buffer, but changing Declaration later would leave the views
    // dangling.
    item.Declaration = declaration;
    SetReading(item, ReadMethodDeclaration(item.Declaration));
}

// The plan's reading looks into its declaration, which the item shares.
void TClassDeclarations::AddPlannedMethod(TDeclaration& item, const TClassPlan& plan, qsizetype i) {
    item.Declaration = plan.Declaration(i);
    SetReading(item, plan.Reading(i));
}

// A declaration that could not be read still becomes a method item, but with an empty Key and
// Name. Pair skips the empty key, and SameKind refuses an item without a reading, so it stays
// without a partner.
void TClassDeclarations::SetReading(TDeclaration& item, std::optional<TMethodDeclaration> reading) {
    item.Kind = TDeclarationKind::Method;
    item.Reading = std::move(reading);
    if (item.Reading) {
        // A function and a procedure of one signature are different methods.
        item.Key = item.Reading->IsClassMethod ? u"m:class "_s : u"m:"_s;
        item.Key.append(MethodKindText(item.Reading->Kind))
            .append(u' ')
            .append(SignatureKey(*item.Reading));
        item.Name = LowerCase(item.Reading->BareName());
    }
}

void TClassDeclarations::ReadOldDeclarations() {
    // The planned property of each old property entry.
    QList<const TPlannedProperty*> planned(FOld.Properties.size(), nullptr);
    // Entry points into FOld.Properties, so its distance from the start of the list is the
    // property's index. A property that the plan does not hold keeps its null pointer.
    for (const TPlannedProperty& p : FOldPlan.Properties())
        planned[p.Entry - FOld.Properties.constData()] = &p;
    // What the generator writes for the old entries: an entry whose declaration is written the
    // same for the old and the new model did not change, whatever the unit has made of it.
    TTextLineSink sink(u"");
    TClassWriter writer(sink, FOldPlan, FHeading, TClassWriter::TIndentation::None);
    // Every member of the class may stand for one: the entries' properties, then their
    // methods, then what the generator writes for the properties, each in the class's order.
    FOldDeclarations.reserve(FClass.Members.size());
    // The order counts in Pair, which tries old items of one key in list order: entries come
    // before the accessors that are added further down.
    for (const TMemberRole role : {TMemberRole::Property, TMemberRole::Method}) {
        for (qsizetype member = 0; member < FOld.Parts.size(); ++member) {
            const TMemberPart& part = FOld.Parts.at(member);
            if (part.Role != role)
                continue;
            TDeclaration item;
            if (role == TMemberRole::Property) {
                const TPropertyInfo& p = FOld.Properties.at(part.Index);
                item.Kind = TDeclarationKind::Property;
                // Without a planned property nothing is written, and the item's text stays empty.
                // The key below is taken from the entry itself, so such a property can still find
                // its partner.
                if (planned.at(part.Index))
                    writer.PropertyLine(*planned.at(part.Index));
                item.Key = u"p:"_s + LowerCase(PlanProperty(p).BareName);
                item.Visibility = p.Visibility;
            } else {
                AddPlannedMethod(item, FOldPlan, part.Index);
                writer.DeclarationLine(part.Index);
                item.Visibility = FOld.Methods.at(part.Index).Visibility;
                item.Method = part.Index;
            }
            // The text must be taken in every round, or the next entry's text would begin with
            // this one's line.
            item.Text = sink.TakeText();
            item.IsEntry = true;
            item.Member = member;
            FOldDeclarations.append(std::move(item));
        }
    }
    // The third group is the members that serve a property. Parts runs parallel to the class's
    // members, so 'member' is the place in the class, while part.Index is the property served.
    for (qsizetype member = 0; member < FOld.Parts.size(); ++member) {
        const TMemberPart& part = FOld.Parts.at(member);
        if (part.Role != TMemberRole::Field && part.Role != TMemberRole::Getter &&
            part.Role != TMemberRole::Setter && part.Role != TMemberRole::Stored)
            continue;
        const TUnitMember& m = FClass.Members.at(member);
        QString text = OneLineText(FUnit.Text(m.Begin, m.End));
        // A member that lacks its ";" ends with its last token.
        if (text.endsWith(u';'))
            text.chop(1);
        TDeclaration item;
        item.Member = member;
        // A section for which VisibilityOf gives no value counts as public.
        item.Visibility =
            VisibilityOf(m.Section, FOld.DefaultVisibility).value_or(TVisibility::vPublic);
        item.Accessor = planned.at(part.Index);
        if (part.Role == TMemberRole::Field) {
            item.Kind = TDeclarationKind::Field;
            item.IsClassVar = m.Kind == TUnitMemberKind::ClassVar;
            // The key tells class variables from objects' fields, so a field whose property
            // becomes a class property does not pair with its old declaration: "f:fcount" and
            // "f:class fcount" differ.
            item.Key = (item.IsClassVar ? u"f:class "_s : u"f:"_s) + FieldName(text);
        } else {
            // The text has lost its ";" by now, which is also the form of the headings that the
            // new accessors are read from.
            AddMethod(item, text);
            item.IsSetter = part.Role == TMemberRole::Setter;
            item.IsStored = part.Role == TMemberRole::Stored;
        }
        FOldDeclarations.append(std::move(item));
    }
}

// In the order the generator writes them, section by section.
void TClassDeclarations::ReadNewDeclarations() {
    // A property brings up to five: itself, two fields and two accessors.
    FNewDeclarations.reserve(FNewPlan.Properties().size() * 5 + FNewPlan.MethodCount());
    // Builds the line itself instead of asking the writer: the name FCount and the type Integer
    // give the text "FCount: Integer;" and the key "f:fcount". The words "class var" are not part
    // of the text.
    const auto field = [this](const TPlannedProperty& p, const QString& name, TVisibility v) {
        TDeclaration item;
        item.Kind = TDeclarationKind::Field;
        item.IsClassVar = p->IsClassProperty;
        item.Key = (item.IsClassVar ? u"f:class "_s : u"f:"_s) + LowerCase(name);
        item.Visibility = v;
        item.Text = name + u": "_s + p->DataType + u';';
        item.Owner = &p;
        FNewDeclarations.append(std::move(item));
    };
    // Called once for each value of classVars, so a property's fields are added in just one of the
    // two rounds.
    const auto fields = [&](const TPlannedProperty& p, TVisibility v, bool classVars) {
        if (p->IsClassProperty != classVars)
            return;
        if (p.DeclaresReadField)
            field(p, p.Plan.ReadField, v);
        if (p.DeclaresWriteField)
            field(p, p.Plan.WriteField, v);
    };
    TTextLineSink sink(u"");
    TClassWriter writer(sink, FNewPlan, FHeading, TClassWriter::TIndentation::None);
    // The counter is cast to a visibility, so the enumeration's values from 0 to
    // MaxDeclaredVisibility must stand in the order of the sections.
    for (int section = 0; section <= MaxDeclaredVisibility; ++section) {
        const auto v = static_cast<TVisibility>(section);
        const QList<const TPlannedProperty*>& properties = FNewPlan.SectionProperties(v);
        // The class variables after the objects' fields, as the writer orders them.
        for (const bool classVars : {false, true}) {
            if (v != TVisibility::vPublished) {
                for (const TPlannedProperty* p : properties)
                    fields(*p, v, classVars);
            }
            // Fields of published properties are declared in the private section, after those of
            // the private properties. They get the visibility of the section they stand in, not
            // that of their property.
            if (v == TVisibility::vPrivate) {
                for (const TPlannedProperty* p :
                     FNewPlan.SectionProperties(TVisibility::vPublished))
                    fields(*p, v, classVars);
            }
        }
        // The heading has no ";", which is added only to the text. The item keeps its property
        // both as the one that writes its body and as its owner.
        const auto accessor = [&](const TPlannedProperty* p, const QString& heading, bool isSetter,
                                  bool isStored) {
            TDeclaration item;
            AddMethod(item, heading);
            item.Visibility = v;
            item.Text = item.Declaration + u';';
            item.Accessor = p;
            item.Owner = p;
            item.IsSetter = isSetter;
            item.IsStored = isStored;
            FNewDeclarations.append(std::move(item));
        };
        for (const TPlannedProperty* p : properties) {
            if (p->DeclaresGetter)
                accessor(p, GetterHeading(p->Plan, (*p)->DataType), false, false);
            if (p->DeclaresSetter)
                accessor(p, SetterHeading(p->Plan, (*p)->DataType), true, false);
            if (p->DeclaresStored)
                accessor(p, StoredHeading(p->Plan), false, true);
        }
        for (const qsizetype i : FNewPlan.SectionMethods(v)) {
            TDeclaration item;
            AddPlannedMethod(item, FNewPlan, i);
            item.Visibility = v;
            item.IsEntry = true;
            writer.DeclarationLine(i);
            item.Text = sink.TakeText();
            item.Method = i;
            // The planned method is the user's own entry, so only the owner is set, not an
            // accessor: its body comes from the method.
            item.Owner = FNewPlan.NamingProperty(i);
            FNewDeclarations.append(std::move(item));
        }
        for (const TPlannedProperty* p : properties) {
            writer.PropertyLine(*p);
            const QString text = sink.TakeText();
            const QString key = u"p:"_s + LowerCase(p->Plan.BareName);
            // An empty line means that the writer could not write the property. Its key is
            // remembered instead of adding an item, so that LeavesOut can tell this from a
            // property that the model no longer has.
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
    // Fields and properties need no more than their equal key, nor do two methods that are both
    // entries or both accessors. Only the mixed case compares tokens, so an accessor whose
    // parameter has another name than the user's does not take over the user's method.
    if (old.Kind != TDeclarationKind::Method || old.IsEntry == item.IsEntry)
        return true;
    const TUnitMember& m = FClass.Members.at(old.Member);
    return SameTokens(FUnit.Text(m.Begin, m.End), item.Text);
}

// Equal keys first, then methods of one name and kind whose signature changed, in order.
void TClassDeclarations::Pair() {
    // Lists hold the old indices in ascending order, so duplicates are tried in the order in which
    // they were read.
    QHash<QString, QList<qsizetype>> byKey;
    for (qsizetype k = 0; k < FOldDeclarations.size(); ++k)
        byKey[FOldDeclarations.at(k).Key].append(k);
    const auto pair = [this](qsizetype n, qsizetype o) {
        FNewDeclarations[n].Counterpart = o;
        FOldDeclarations[o].Counterpart = n;
    };
    for (qsizetype n = 0; n < FNewDeclarations.size(); ++n) {
        const TDeclaration& item = FNewDeclarations.at(n);
        // Unreadable old methods are all filed under the empty key, so without this test two
        // unrelated ones would become partners.
        if (item.Key.isEmpty())
            continue;
        QList<qsizetype>& candidates = byKey[item.Key];
        // Of declarations that read alike (duplicates), the one in the same section.
        auto fits = std::ranges::find_if(candidates, [&](qsizetype o) {
            return Pairable(FOldDeclarations.at(o), item) &&
                   FOldDeclarations.at(o).Visibility == item.Visibility;
        });
        // No candidate stands in the same section, so the first that fits in another section is
        // taken: the declaration has moved.
        if (fits == candidates.end())
            fits = std::ranges::find_if(
                candidates, [&](qsizetype o) { return Pairable(FOldDeclarations.at(o), item); });
        if (fits != candidates.end()) {
            pair(n, *fits);
            // Each old item is given away once. Of two equal old declarations and one new one, the
            // second old one stays without a partner.
            candidates.erase(fits);
        }
    }
    // This pass must wait until all equal keys are settled. With old Run(Integer) and Run(string)
    // and new Run(Double) and Run(string), the string versions pair first, and only then does
    // Run(Double) take Run(Integer).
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
            // By name alone, a user's method and a generated accessor are not joined, since their
            // signatures are known to differ here or Pairable has refused them.
            return SameKind(old, item) && old.IsEntry == item.IsEntry;
        });
        if (fits != candidates.end()) {
            pair(n, *fits);
            candidates.erase(fits);
        }
    }
}
