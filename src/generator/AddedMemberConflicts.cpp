#include "generator/AddedMemberConflicts.h"

#include "entries/EntryReading.h"
#include "generator/UnitSource.h"
#include "pascal/PascalSyntax.h"

#include <algorithm>

#include <QHash>

namespace {

// The names that reach other members: a member's own names (property, fields, accessors,
// method) and the names in its types (with the parameters' names, a harmless surplus), each
// marked with what it is, so that each word of another entry is looked up once.
struct TReach {
    enum TMark : std::uint8_t { kName = 1, kType = 2, kFieldOwner = 4 };
    QHash<TNameKey, std::uint8_t> Words;
    qsizetype Marks = 0; // how many marks were set: the reach grew where this did
    QStringList Kept;    // texts made here that the keys look into

    void Mark(QStringView word, TMark mark) {
        std::uint8_t& marks = Words[{word}];
        if (!(marks & mark))
            ++Marks;
        marks |= mark;
    }
    void AddName(QStringView name) {
        Mark(name, kName);
        // A property whose field this may be: "Count" of "FCount".
        if (name.size() > 1 && (name.at(0) == u'F' || name.at(0) == u'f'))
            Mark(name.sliced(1), kFieldOwner);
    }
    void AddType(QStringView name) { Mark(name, kType); }
    std::uint8_t MarksOf(QStringView word) const { return Words.value({word}, 0); }
    bool HasName(QStringView name) const { return MarksOf(name) & kName; }
    bool Touches(QStringView name) const { return MarksOf(name) & (kName | kType); }
};

void AddProperty(TReach& reach, const TPropertyInfo& p) {
    const TPropertyReading& reading = ReadingOf(p);
    reach.AddName(reading.Name);
    // The field a property falls back to where a user's method of its accessor's name does
    // not fit.
    reach.Kept.append(QChar(u'F') + reading.Name.toString());
    reach.AddName(reach.Kept.constLast());
    for (const QString* identifier : {&p.ReadIdentifier, &p.WriteIdentifier}) {
        if (!identifier->isEmpty())
            reach.AddName(WithoutEscape(*identifier));
    }
    // The type and the index parameters' types (their names come along).
    for (const QStringView word : reading.Words)
        reach.AddType(word);
}

void AddMethod(TReach& reach, const TMethodInfo& m) {
    const TMethodReading& reading = ReadingOf(m);
    if (reading.Name.isEmpty())
        return;
    reach.AddName(reading.Name);
    for (const QStringView word : reading.OtherWords)
        reach.AddType(word);
}

// Whether a property may meet the reach: one of its names is a name or type there, or one of
// its types is a name there.
bool MeetsProperty(const TReach& reach, const TPropertyInfo& p) {
    const TPropertyReading& reading = ReadingOf(p);
    if (reach.MarksOf(reading.Name) != 0 || reach.Touches(WithoutEscape(p.ReadIdentifier)) ||
        reach.Touches(WithoutEscape(p.WriteIdentifier)))
        return true;
    return std::ranges::any_of(reading.Words,
                               [&reach](QStringView word) { return reach.HasName(word); });
}

bool MeetsMethod(const TReach& reach, const TMethodInfo& m) {
    const TMethodReading& reading = ReadingOf(m);
    if (reading.Name.isEmpty())
        return false;
    return reach.Touches(reading.Name) ||
           std::ranges::any_of(reading.OtherWords,
                               [&reach](QStringView word) { return reach.HasName(word); });
}

// The entries that share a name with those in 'reach', directly or through one other; the
// reach takes in their names.
struct TNearEntries {
    TPropertyList Properties;
    TMethodList Methods;
};
TNearEntries NearEntries(const TPropertyList& properties, const TMethodList& methods, TReach& reach,
                         const TPropertyInfo* addedProperty) {
    QList<qsizetype> nearProperties;
    QList<qsizetype> nearMethods;
    for (int round = 0; round < 2; ++round) {
        nearProperties.clear();
        nearMethods.clear();
        for (qsizetype i = 0; i < properties.size(); ++i) {
            if (IsDeclared(properties.at(i).Visibility) && MeetsProperty(reach, properties.at(i)))
                nearProperties.append(i);
        }
        for (qsizetype i = 0; i < methods.size(); ++i) {
            if (IsDeclared(methods.at(i).Visibility) && MeetsMethod(reach, methods.at(i)))
                nearMethods.append(i);
        }
        // A second round only where the entries met bring names of their own.
        const qsizetype known = reach.Marks;
        for (qsizetype i : nearProperties)
            AddProperty(reach, properties.at(i));
        for (qsizetype i : nearMethods)
            AddMethod(reach, methods.at(i));
        if (reach.Marks == known)
            break;
    }
    // The default properties of a class are one to Delphi, whatever their names.
    if (addedProperty && addedProperty->IsDefaultProperty) {
        for (qsizetype i = 0; i < properties.size(); ++i) {
            if (properties.at(i).IsDefaultProperty && IsDeclared(properties.at(i).Visibility) &&
                !nearProperties.contains(i))
                nearProperties.append(i);
        }
    }
    TNearEntries near;
    for (qsizetype i : nearProperties)
        near.Properties.append(properties.at(i));
    for (qsizetype i : nearMethods)
        near.Methods.append(methods.at(i));
    return near;
}

// The conflicts that the entries added to 'near' bring and that it did not have before: each
// one as often as it is new, so that a third member of a name that two already have counts.
QStringList ConflictsBroughtIn(const TNearEntries& near, const TPropertyInfo* addedProperty,
                               const TMethodInfo* addedMethod) {
    QStringList before = MemberConflicts(near.Properties, near.Methods);
    TNearEntries after = near;
    TNewestEntry newest;
    if (addedProperty) {
        after.Properties.append(*addedProperty);
        newest.Property = &after.Properties.constLast();
    }
    if (addedMethod) {
        after.Methods.append(*addedMethod);
        newest.Method = &after.Methods.constLast();
    }
    QStringList conflicts = MemberConflicts(after.Properties, after.Methods, newest);
    conflicts.removeIf([&before](const QString& conflict) { return before.removeOne(conflict); });
    return conflicts;
}

TReach ReachOf(const TPropertyInfo* property, const TMethodInfo* method) {
    TReach reach;
    if (property)
        AddProperty(reach, *property);
    if (method)
        AddMethod(reach, *method);
    return reach;
}

} // namespace

// A conflict is between members that share a name: the added entry, the entries that it meets
// and the entries that those meet in turn. Only these are planned, so that an Add in a class of
// many thousands of entries stays quick.
QStringList AddedMemberConflicts(const TPropertyList& properties, const TMethodList& methods,
                                 const TPropertyInfo* addedProperty,
                                 const TMethodInfo* addedMethod) {
    TReach reach = ReachOf(addedProperty, addedMethod);
    return ConflictsBroughtIn(NearEntries(properties, methods, reach, addedProperty), addedProperty,
                              addedMethod);
}

// The entries near either added one, found in one pass, hold all that either may conflict with.
TAddConflicts AddConflicts(const TPropertyList& properties, const TMethodList& methods,
                           const TPropertyInfo* addedProperty, const TMethodInfo* addedMethod) {
    TReach reach = ReachOf(addedProperty, addedMethod);
    TNearEntries near = NearEntries(properties, methods, reach, addedProperty);
    TAddConflicts conflicts;
    if (addedProperty) {
        conflicts.Property = ConflictsBroughtIn(near, addedProperty, nullptr);
        if (conflicts.Property.isEmpty())
            near.Properties.append(*addedProperty);
    }
    if (addedMethod)
        conflicts.Method = ConflictsBroughtIn(near, nullptr, addedMethod);
    return conflicts;
}
