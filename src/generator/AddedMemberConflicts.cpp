#include "generator/AddedMemberConflicts.h"

#include "generator/NamePrefixes.h"
#include "generator/UnitSource.h"
#include "model/PascalSyntax.h"

#include <QSet>

namespace {

using TWords = QSet<TNameKey>;

// The identifiers of a text, each without its "&"; 'visit' returns true to stop. Reserved words
// come along: no reach holds one, since it holds only what may name something.
template <typename TVisit> bool AnyName(QStringView text, TVisit visit) {
    TPascalReader reader(text);
    while (!reader.AtEnd()) {
        if (reader.SkipComment() || reader.SkipString())
            continue;
        const QStringView word = reader.ReadIdentifier();
        if (word.isEmpty())
            reader.MoveTo(reader.Position() + 1);
        else if (visit(WithoutEscape(word)))
            return true;
    }
    return false;
}

// The names that reach other members: a member's own names (property, fields, accessors,
// method) and the names in its types (with the parameters' names, a harmless surplus).
struct TReach {
    TWords Names;
    TWords Types;
    TWords FieldOwners;
    TNamePrefixes NamePrefixes;
    TNamePrefixes TypePrefixes;
    QStringList Kept; // texts made here that the keys look into

    void AddName(QStringView name) {
        Names.insert({name});
        NamePrefixes.Add(name);
        // A property whose field this may be: "Count" of "FCount".
        if (name.size() > 1 && (name.at(0) == u'F' || name.at(0) == u'f'))
            FieldOwners.insert({name.sliced(1)});
    }
    void AddType(QStringView name) {
        Types.insert({name});
        TypePrefixes.Add(name);
    }
    bool HasName(QStringView name) const {
        return NamePrefixes.MayHold(name) && Names.contains({name});
    }
    bool Touches(QStringView name) const {
        return HasName(name) || (TypePrefixes.MayHold(name) && Types.contains({name}));
    }
};

// The first name of a property entry's text: its own name.
QStringView PropertyName(const TPropertyInfo& p) {
    TPascalReader reader(p.Name);
    reader.SkipBlanks();
    return WithoutEscape(reader.ReadIdentifier());
}

void AddProperty(TReach& reach, const TPropertyInfo& p) {
    const QStringView name = PropertyName(p);
    reach.AddName(name);
    // The field a property falls back to where a user's method of its accessor's name does
    // not fit.
    reach.Kept.append(QChar(u'F') + name.toString());
    reach.AddName(reach.Kept.constLast());
    for (const QString* identifier : {&p.ReadIdentifier, &p.WriteIdentifier}) {
        if (!identifier->isEmpty())
            reach.AddName(WithoutEscape(*identifier));
    }
    // The type and the index parameters' types (their names come along).
    for (const QString* text : {&p.DataType, &p.Name}) {
        AnyName(*text, [&reach](QStringView word) {
            if (!IsReservedWord(word))
                reach.AddType(word);
            return false;
        });
    }
}

void AddMethod(TReach& reach, const TMethodInfo& m) {
    TPascalReader reader(m.FullDeclaration);
    reader.SkipAttributes();
    bool named = false;
    AnyName(reader.Rest(), [&](QStringView word) {
        if (!IsReservedWord(word)) {
            if (named)
                reach.AddType(word);
            else
                reach.AddName(word);
            named = true;
        }
        return false;
    });
}

// Whether a property may meet the reach: one of its names is a name or type there, or one of
// its types is a name there.
bool MeetsProperty(const TReach& reach, const TPropertyInfo& p) {
    const QStringView name = PropertyName(p);
    if (reach.Touches(name) || reach.Touches(WithoutEscape(p.ReadIdentifier)) ||
        reach.Touches(WithoutEscape(p.WriteIdentifier)))
        return true;
    const auto isName = [&reach](QStringView word) { return reach.HasName(word); };
    if (reach.FieldOwners.contains({name}))
        return true;
    return AnyName(p.Name, isName) || AnyName(p.DataType, isName);
}

bool MeetsMethod(const TReach& reach, const TMethodInfo& m) {
    TPascalReader reader(m.FullDeclaration);
    reader.SkipAttributes();
    bool named = false;
    return AnyName(reader.Rest(), [&](QStringView word) {
        if (!named && IsReservedWord(word))
            return false;
        const bool meets = named ? reach.HasName(word) : reach.Touches(word);
        named = true;
        return meets;
    });
}

} // namespace

// A conflict is between members that share a name: the added entry, the entries that it meets
// and the entries that those meet in turn. Only these are planned, so that an Add in a class of
// many thousands of entries stays quick.
QStringList AddedMemberConflicts(const TPropertyList& properties, const TMethodList& methods,
                                 const TPropertyInfo* addedProperty,
                                 const TMethodInfo* addedMethod) {
    TReach reach;
    if (addedProperty)
        AddProperty(reach, *addedProperty);
    if (addedMethod)
        AddMethod(reach, *addedMethod);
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
        const qsizetype known = reach.Names.size() + reach.Types.size();
        for (qsizetype i : nearProperties)
            AddProperty(reach, properties.at(i));
        for (qsizetype i : nearMethods)
            AddMethod(reach, methods.at(i));
        if (reach.Names.size() + reach.Types.size() == known)
            break;
    }
    TPropertyList nearPropertyEntries;
    TMethodList nearMethodEntries;
    for (qsizetype i : nearProperties)
        nearPropertyEntries.append(properties.at(i));
    for (qsizetype i : nearMethods)
        nearMethodEntries.append(methods.at(i));
    const QStringList before = MemberConflicts(nearPropertyEntries, nearMethodEntries);
    if (addedProperty)
        nearPropertyEntries.append(*addedProperty);
    if (addedMethod)
        nearMethodEntries.append(*addedMethod);
    QStringList after = MemberConflicts(nearPropertyEntries, nearMethodEntries);
    after.removeIf([&before](const QString& conflict) { return before.contains(conflict); });
    return after;
}
