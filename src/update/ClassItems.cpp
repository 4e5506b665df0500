/*
 * Turns the declarations of a Delphi class into two lists of items, one read from the unit and one
 * derived from the model, and finds for the new items the old ones they replace. On the old side,
 * getters, setters and fields that serve a property are traced back to it through lookup tables
 * built from the old plan. On the new side, the items follow the order of the generated class,
 * section by section. Pairing runs last and works on the finished lists, first by key and then by
 * method name. It records partners as indices, so the lists must keep their order afterwards.
 */
#include "update/ClassItems.h"

#include "generator/ClassWriter.h"
#include "unit/UnitScanner.h"
#include "update/MethodBodies.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

// Compares two pieces of code one token at a time, so line breaks, blanks and comments between
// tokens make no difference. A mismatch in any token ends the comparison at once.
bool SameTokens(QStringView a, QStringView b) {
    const TUnitScanner first(a);
    const TUnitScanner second(b);
    TToken x = first.Scan(0);
    TToken y = second.Scan(0);
    for (; x.Kind != TTokenKind::End && y.Kind != TTokenKind::End;
         x = first.Scan(x.End), y = second.Scan(y.End)) {
        // Inside the body these names mean the tokens' text and hide the scanners, which the
        // loop's step goes on using.
        const QStringView first = a.sliced(x.Start, x.End - x.Start);
        const QStringView second = b.sliced(y.Start, y.End - y.Start);
        // Words are names and keywords, which Delphi reads in any letter case.
        if (x.Kind == TTokenKind::Word && y.Kind == TTokenKind::Word
                ? !EqualsIgnoringCase(first, second)
                : first != second)
            return false;
    }
    // One text may be the beginning of the other. "Stop" and "Stop; virtual" agree up to the end
    // of the first, and only this test tells them apart.
    return x.Kind == TTokenKind::End && y.Kind == TTokenKind::End;
}

// "FCount: Integer" gives "fcount", the form that the field keys and the table of field owners are
// built with.
QString FieldName(QStringView declaration) {
    const TToken first = TUnitScanner(declaration).Scan(0);
    return declaration.sliced(first.Start, first.End - first.Start).toString().toLower();
}

TClassItems::TClassItems(const TUnitSource& unit, qsizetype classIndex,
                         const TClassHeading& heading, const TPropertyList& properties,
                         const TMethodList& methods)
    : FUnit(unit), FClass(unit.Classes.at(classIndex)), FOld(ClassEntriesOf(unit, classIndex)),
      FOldPlan(FOld.Properties, FOld.Methods), FNewPlan(properties, methods), FHeading(heading) {
    // Both lists must be filled before Pair, which reads the old one into its tables and then
    // looks up each new item.
    ReadOldItems();
    ReadNewItems();
    Pair();
}

void TClassItems::AddMethod(TItem& item, const QString& declaration) {
    // The reading holds views into the string it was made from, so the string is first stored in
    // the item and read there. Declaration must not be changed while Reading is in use.
    item.Declaration = declaration;
    SetReading(item, ReadMethodDeclaration(item.Declaration));
}

// The plan's reading looks into its declaration, which the item shares.
void TClassItems::AddPlannedMethod(TItem& item, const TClassPlan& plan, qsizetype i) {
    item.Declaration = plan.Declaration(i);
    SetReading(item, plan.Reading(i));
}

void TClassItems::SetReading(TItem& item, std::optional<TMethodDeclaration> reading) {
    item.Kind = TItemKind::Method;
    item.Reading = std::move(reading);
    // If reading failed, Key and Name stay empty and the item remains unpaired: Pair passes over
    // the empty key, and SameKind demands a reading on both sides.
    if (item.Reading) {
        // A function and a procedure of one signature are different methods.
        item.Key = (item.Reading->IsClassMethod ? u"m:class "_s : u"m:"_s) +
                   MethodKindText(item.Reading->Kind) + u' ' + SignatureKey(*item.Reading);
        item.Name = item.Reading->BareName().toString().toLower();
    }
}

void TClassItems::ReadOldItems() {
    // The accessors that the old plan declares, by signature.
    QHash<QString, std::pair<const TPlannedProperty*, bool>> accessors;
    for (const TPlannedProperty& p : FOldPlan.Properties()) {
        // The property that declares it; else one whose entry names it, as the reader took it
        // for the property's (a user's method of its name may have changed the plan).
        const TPropertyPlan named = PlanProperty(*p);
        // For each accessor the plan's names are used if the plan declares it, otherwise the names
        // that the property's entry gives by itself. An empty name means that there is no such
        // accessor.
        for (const bool isSetter : {false, true}) {
            const bool declares = isSetter ? p.DeclaresSetter : p.DeclaresGetter;
            const TPropertyPlan& plan = declares ? p.Plan : named;
            if ((isSetter ? plan.Setter : plan.Getter).isEmpty())
                continue;
            // The reading looks into the heading, which must live as long.
            const QString heading =
                isSetter ? SetterHeading(plan, p->DataType) : GetterHeading(plan, p->DataType);
            const auto d = ReadMethodDeclaration(heading);
            // A property that declares the accessor wins over one that only names it, in either
            // order. If the declaring one comes first, the other is not inserted; if it comes
            // second, its insert replaces the earlier value.
            if (d && (declares || !accessors.contains(SignatureKey(*d))))
                accessors.insert(SignatureKey(*d), {&p, isSetter});
        }
    }
    // What the generator writes for the old entries: an entry whose declaration is written the
    // same for the old and the new model did not change, whatever the unit has made of it.
    TTextLineSink sink(u"");
    TClassWriter writer(sink, FOldPlan, FHeading);
    // The key is the entry's address, which the loop over FOld.Properties below looks up again.
    // This works only while the plan's entries and that list are the same objects. A property
    // without a planned one gets an empty text.
    QHash<const TPropertyInfo*, QString> propertyLines;
    for (const TPlannedProperty& p : FOldPlan.Properties()) {
        writer.PropertyLine(p);
        propertyLines.insert(p.Entry, sink.TakeText().trimmed());
    }
    // The old property that declares each field, by the field's name in lower case.
    QHash<QString, const TPlannedProperty*> fieldOwners;
    for (const TPlannedProperty& p : FOldPlan.Properties()) {
        // Read and write field may have one name, and then the second insert only repeats the
        // first. If two properties share a field, the later one is kept as its owner.
        for (const QString& field : {p.Plan.ReadField, p.Plan.WriteField}) {
            if (!field.isEmpty())
                fieldOwners.insert(field.toLower(), &p);
        }
    }
    // Properties, then methods, then implied members: Pair tries items of equal key in this order,
    // so a user's method comes before an accessor with the same key.
    for (qsizetype k = 0; k < FOld.Properties.size(); ++k) {
        TItem item;
        item.Kind = TItemKind::Property;
        item.Text = propertyLines.value(&FOld.Properties.at(k));
        item.Key = u"p:"_s + PlanProperty(FOld.Properties.at(k)).BareName.toString().toLower();
        item.Visibility = FOld.Properties.at(k).Visibility;
        item.IsEntry = true;
        item.Member = FOld.PropertyMembers.at(k);
        FOldItems.append(std::move(item));
    }
    for (qsizetype k = 0; k < FOld.Methods.size(); ++k) {
        TItem item;
        AddPlannedMethod(item, FOldPlan, k);
        writer.DeclarationLine(k);
        // The writer adds to one shared sink, so the text is taken after each declaration.
        // Trimming removes the indentation and line end, which would otherwise count as a
        // difference.
        item.Text = sink.TakeText().trimmed();
        item.Visibility = FOld.Methods.at(k).Visibility;
        item.IsEntry = true;
        item.Member = FOld.MethodMembers.at(k);
        item.Method = k;
        FOldItems.append(std::move(item));
    }
    // These members are not entries of the model but stand for a property's field or accessor.
    // IsEntry stays false for them, which Pairable and the second pass of Pair rely on.
    for (const qsizetype index : FOld.ImpliedMembers) {
        const TUnitMember& m = FClass.Members.at(index);
        QString text = OneLineText(FUnit.Text(m.Begin, m.End));
        text.chop(1); // the ";"
        TItem item;
        item.Member = index;
        item.Visibility =
            VisibilityOf(m.Section, FOld.DefaultVisibility).value_or(TVisibility::vPublic);
        if (m.Kind == TUnitMemberKind::Field) {
            item.Kind = TItemKind::Field;
            item.Key = u"f:"_s + FieldName(text);
            item.Accessor = fieldOwners.value(FieldName(text));
        } else {
            AddMethod(item, text);
            // A method that could not be read has no signature to look up. It gets a null
            // property, as does one whose signature is not in the table.
            const auto accessor = item.Reading ? accessors.value(SignatureKey(*item.Reading))
                                               : std::pair<const TPlannedProperty*, bool>();
            item.Accessor = accessor.first;
            item.IsSetter = accessor.second;
        }
        FOldItems.append(std::move(item));
    }
}

// In the order the generator writes them, section by section.
void TClassItems::ReadNewItems() {
    // Visibility is passed in because it can differ from the property's own: the fields of
    // published properties are declared as private.
    const auto field = [this](const TPlannedProperty& p, const QString& name, TVisibility v) {
        TItem item;
        item.Kind = TItemKind::Field;
        item.Key = u"f:"_s + name.toLower();
        item.Visibility = v;
        item.Text = name + u": "_s + p->DataType + u';';
        item.Owner = &p;
        FNewItems.append(std::move(item));
    };
    const auto fields = [&](const TPlannedProperty& p, TVisibility v) {
        if (p.DeclaresReadField)
            field(p, p.Plan.ReadField, v);
        if (p.DeclaresWriteField)
            field(p, p.Plan.WriteField, v);
    };
    TTextLineSink sink(u"");
    TClassWriter writer(sink, FNewPlan, FHeading);
    // Within a section the order is fields, accessors, methods, properties. Since Pair goes
    // through the new items in this order, an accessor gets its choice of the old methods before a
    // method entry does.
    for (int section = 0; section <= MaxDeclaredVisibility; ++section) {
        const auto v = static_cast<TVisibility>(section);
        const QList<const TPlannedProperty*>& properties = FNewPlan.SectionProperties(v);
        // Published is left out here, and its fields are added in the private round instead,
        // behind the private properties' own. A published Count with a field FCount thus gives a
        // private item "f:fcount".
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
                TItem item;
                // The heading is read without its ";", as the old accessors are, so that both
                // sides form their keys from the same kind of text.
                AddMethod(item, isSetter ? SetterHeading(p->Plan, (*p)->DataType)
                                         : GetterHeading(p->Plan, (*p)->DataType));
                item.Visibility = v;
                item.Text = item.Declaration + u';';
                item.Accessor = p;
                item.Owner = p;
                item.IsSetter = isSetter;
                FNewItems.append(std::move(item));
            }
        }
        for (const qsizetype i : FNewPlan.SectionMethods(v)) {
            TItem item;
            AddPlannedMethod(item, FNewPlan, i);
            item.Visibility = v;
            item.IsEntry = true;
            writer.DeclarationLine(i);
            item.Text = sink.TakeText().trimmed();
            item.Method = i;
            // Links the method entry to the property that AccessorOf gives for it. Accessor itself
            // stays unset, since the body belongs to the method entry i.
            item.Owner = FNewPlan.AccessorOf(i);
            FNewItems.append(std::move(item));
        }
        for (const TPlannedProperty* p : properties) {
            writer.PropertyLine(*p);
            const QString text = sink.TakeText().trimmed();
            // The writer may write nothing for a property. No item is added then, so an empty line
            // cannot become the partner of an old property.
            if (text.isEmpty())
                continue;
            TItem item;
            item.Kind = TItemKind::Property;
            item.Key = u"p:"_s + p->Plan.BareName.toString().toLower();
            item.Visibility = v;
            item.IsEntry = true;
            item.Text = text;
            item.Owner = p;
            FNewItems.append(std::move(item));
        }
    }
}

// A function that became a procedure is another method: its code is kept apart.
bool TClassItems::SameKind(const TItem& a, const TItem& b) {
    // Both readings are tested before they are used, because unreadable methods have none and
    // share the empty name in the second pass.
    return a.Reading && b.Reading && a.Reading->Kind == b.Reading->Kind &&
           a.Reading->IsClassMethod == b.Reading->IsClassMethod;
}

// The user's method and an accessor the generator writes are one declaration only where
// they read the same: the user's code in the body may name its parameters.
bool TClassItems::Pairable(const TItem& old, const TItem& item) const {
    // Items reach this test with equal keys, which is enough unless one method is the user's and
    // the other generated. In that case the unit's full text is compared, so a different parameter
    // name keeps them apart although the signature is the same.
    if (old.Kind != TItemKind::Method || old.IsEntry == item.IsEntry)
        return true;
    const TUnitMember& m = FClass.Members.at(old.Member);
    return SameTokens(FUnit.Text(m.Begin, m.End), item.Text);
}

// Equal keys first, then methods of one name and kind whose signature changed, in order.
void TClassItems::Pair() {
    // Several old items can have one key, for example when the unit declares a method twice, so
    // each key holds a list of indices.
    QHash<QString, QList<qsizetype>> byKey;
    for (qsizetype k = 0; k < FOldItems.size(); ++k)
        byKey[FOldItems.at(k).Key].append(k);
    const auto pair = [this](qsizetype n, qsizetype o) {
        FNewItems[n].Partner = o;
        FOldItems[o].Partner = n;
    };
    for (qsizetype n = 0; n < FNewItems.size(); ++n) {
        const TItem& item = FNewItems.at(n);
        // An empty key says nothing about the method, and old items that could not be read are
        // filed under it as well.
        if (item.Key.isEmpty())
            continue;
        QList<qsizetype>& candidates = byKey[item.Key];
        // Of declarations that read alike (duplicates), the one in the same section.
        auto fits = std::ranges::find_if(candidates, [&](qsizetype o) {
            return Pairable(FOldItems.at(o), item) && FOldItems.at(o).Visibility == item.Visibility;
        });
        // The second search drops the demand for the same section, so a declaration that moved
        // from private to public still finds its old self.
        if (fits == candidates.end())
            fits = std::ranges::find_if(
                candidates, [&](qsizetype o) { return Pairable(FOldItems.at(o), item); });
        if (fits != candidates.end()) {
            pair(n, *fits);
            // Removing the index keeps an old item from getting a second partner, which would
            // overwrite its link to the first.
            candidates.erase(fits);
        }
    }
    // Only what the keys left over is matched by name. An old Load(string) and a new Load(string,
    // Integer) become partners here, and with several overloads left the first new one takes the
    // first old one that fits.
    QHash<QString, QList<qsizetype>> unpairedByName;
    for (qsizetype o = 0; o < FOldItems.size(); ++o) {
        const TItem& old = FOldItems.at(o);
        if (old.Partner < 0 && old.Kind == TItemKind::Method)
            unpairedByName[old.Name].append(o);
    }
    for (qsizetype n = 0; n < FNewItems.size(); ++n) {
        const TItem& item = FNewItems.at(n);
        // Fields and properties take no part in this pass: under a new name they count as new, as
        // nothing else ties them to an old item.
        if (item.Partner >= 0 || item.Kind != TItemKind::Method)
            continue;
        QList<qsizetype>& candidates = unpairedByName[item.Name];
        const auto fits = std::ranges::find_if(candidates, [&](qsizetype o) {
            const TItem& old = FOldItems.at(o);
            return SameKind(old, item) && old.IsEntry == item.IsEntry;
        });
        if (fits != candidates.end()) {
            pair(n, *fits);
            candidates.erase(fits);
        }
    }
}
