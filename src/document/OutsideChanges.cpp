/*
 * Merges three states of a class: the baseline, the user's present entries and what the unit holds
 * now. Entries are paired by key and compared by their member lines, and a change made on one side
 * only is taken over. Where both sides changed differently, the answer in 'keepOwn' decides;
 * without one the user's version stays and the key goes into Undecided, so that a further call
 * with that key answered settles it. The description is merged by the same rule.
 */
#include "document/OutsideChanges.h"

#include "document/MemberLines.h"
#include "entries/ClassEntries.h"
#include "entries/EntryReading.h"
#include "entries/PropertyPlan.h"
#include "pascal/PascalSyntax.h"
#include "update/ClassDeclarations.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// An entry's key as the update pairs its declaration; a method that does not read by its text;
// a default property with its index types, which tell apart those of one name.
QString KeyOf(const TPropertyInfo& p) {
    const TPropertyPlan plan = PlanProperty(p);
    const QString key = PropertyKey(plan.BareName);
    // The index types give two default properties of one name separate keys; any other property is
    // paired by name alone.
    return p.IsDefaultProperty ? key + u'[' + ParameterTypesKey(plan.IndexParameters) + u']' : key;
}

QString KeyOf(const TMethodInfo& m) {
    const std::optional<TMethodDeclaration>& d = ReadingOf(m).Heading;
    // Spacing and case do not count in a text that does not read: "Foo  BAR" and "foo bar" get the
    // same key.
    return d ? MethodKey(*d) : u"m:"_s + LowerCase(m.FullDeclaration.simplified());
}

QString WhatOf(const TPropertyInfo& p) {
    return u"die Property \"%1\""_s.arg(p.Name);
}

QString WhatOf(const TMethodInfo& m) {
    return u"die Methode \"%1\""_s.arg(m.FullDeclaration);
}

// One list of entries laid together: the model's order, what the unit added since after it.
template <typename TEntry>
QList<TEntry> Merged(const QList<TEntry>& base, const QList<TEntry>& own, const QList<TEntry>& now,
                     const QHash<QString, bool>& keepOwn, TMergedClass& merged) {
    // The map points into the list it is made from, which must stay unchanged while the map is in
    // use. Of entries with the same key the last one is found.
    const auto byKey = [](const QList<TEntry>& entries) {
        QHash<QString, const TEntry*> map;
        for (const TEntry& e : entries)
            map.insert(KeyOf(e), &e);
        return map;
    };
    const QHash<QString, const TEntry*> before = byKey(base);
    const QHash<QString, const TEntry*> theirs = byKey(now);
    const auto same = [](const TEntry* a, const TEntry* b) {
        // False as soon as one side is missing, even when both are; the callers test for two
        // missing entries themselves.
        return a && b && MemberLine(*a) == MemberLine(*b);
    };
    // The version to keep of a key: the user's, the unit's, or none; an undecided conflict
    // keeps the user's until it is answered.
    const auto choose = [&](const QString& key, const TEntry* mine) -> const TEntry* {
        const TEntry* was = before.value(key);
        const TEntry* is = theirs.value(key);
        // An entry missing on both sides is no change; one missing on a single side was added or
        // removed, which is.
        const bool mineChanged = !(mine == nullptr && was == nullptr) && !same(mine, was);
        const bool theirsChanged = !(is == nullptr && was == nullptr) && !same(is, was);
        // This may be null: an entry the user removed stays removed when the unit left it as it
        // was.
        if (!theirsChanged)
            return mine;
        // The unit's version also serves when both sides made the same change or both removed the
        // entry. Past this line the two differ, and at least one exists.
        if (!mineChanged || same(mine, is) || (!mine && !is))
            return is;
        const auto answer = keepOwn.constFind(key);
        if (answer == keepOwn.cend()) {
            merged.Undecided.append({key, WhatOf(mine ? *mine : *is)});
            return mine;
        }
        return *answer ? mine : is;
    };
    QList<TEntry> result;
    QSet<QString> seen;
    for (const TEntry& e : own) {
        const QString key = KeyOf(e);
        // Noted even when the entry is dropped, so that the second loop neither brings the key
        // back nor reports its conflict twice.
        seen.insert(key);
        if (const TEntry* kept = choose(key, &e))
            result.append(*kept);
    }
    // What the user removed, or never had: the unit's version where it has one to keep.
    for (const TEntry& e : now) {
        const QString key = KeyOf(e);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        // An entry new in the unit is added here. One the user removed comes back only if the unit
        // changed it and the answer favours the unit; without an answer it is undecided and stays
        // out.
        if (const TEntry* kept = choose(key, nullptr))
            result.append(*kept);
    }
    return result;
}

} // namespace

TMergedClass MergeOutsideChanges(const TClassBaseline& base, const QString& description,
                                 const TPropertyList& properties, const TMethodList& methods,
                                 const TClassEntries& now, const QHash<QString, bool>& keepOwn) {
    TMergedClass merged;
    const auto lines = [](const TPropertyList& ps, const TMethodList& ms) {
        QStringList all;
        for (const TPropertyInfo& p : ps)
            all.append(MemberLine(p));
        for (const TMethodInfo& m : ms)
            all.append(MemberLine(m));
        return all;
    };
    // The lists are compared in order, so entries that merely changed places in the unit count as
    // a change too.
    merged.ChangedOutside =
        now.Description != base.Description ||
        lines(now.Properties, now.Methods) != lines(base.Properties, base.Methods);
    if (!merged.ChangedOutside) {
        merged.Description = description;
        merged.Properties = properties;
        merged.Methods = methods;
        return merged;
    }
    merged.Properties = Merged(base.Properties, properties, now.Properties, keepOwn, merged);
    merged.Methods = Merged(base.Methods, methods, now.Methods, keepOwn, merged);
    const QString descriptionKey = u"d:"_s;
    // The description needs no merging where the unit left it alone or both sides arrived at the
    // same text.
    if (now.Description == base.Description || description == now.Description) {
        merged.Description = description;
    } else if (description == base.Description) {
        merged.Description = now.Description;
    } else if (const auto answer = keepOwn.constFind(descriptionKey); answer != keepOwn.cend()) {
        merged.Description = *answer ? description : now.Description;
    } else {
        merged.Undecided.append({descriptionKey, u"die Beschreibung"_s});
        merged.Description = description;
    }
    return merged;
}
