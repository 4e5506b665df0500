// Changing a class in its unit: where the new declarations go in, each below what it follows
// and above the property that names it.
#include "update/ClassUpdateSteps.h"

#include "errors/QuorbelError.h"

#include <QMap>

#include <algorithm>

using namespace Qt::StringLiterals;

// The new declarations that no old one stands for, and those that move, each where its section
// takes it, and below everything that a property among them names.
void TClassUpdate::InsertNewDeclarations() {
    QList<TInsertion> insertions = PlaceNewDeclarations();
    KeepNamedMembersAbove(insertions);
    for (qsizetype i = 0; i < insertions.size(); ++i)
        FInsertedAt.insert(insertions.at(i).Item, std::get<0>(RankOf(insertions.at(i), i)));
    const auto insert = [this](TPlannedEdit (*form)(qsizetype, const QStringList&),
                               const TInsertion& x) {
        FChange.Add(TDecision::Insert, x.Line.Subject, {form(x.At, {x.Line.Text})}, x.Line.Entries);
    };
    // Fields first: a field after a method in a section does not compile.
    for (const TWhere where : {TWhere::Field, TWhere::Member}) {
        QMap<qsizetype, QList<const TInsertion*>> byPlace;
        for (const TInsertion& x : std::as_const(insertions)) {
            if (x.Where == where)
                byPlace[x.At].append(&x);
        }
        // At one place the objects' fields come before the class variables, which after them
        // would be class variables too.
        for (QList<const TInsertion*>& place : byPlace) {
            std::stable_partition(place.begin(), place.end(),
                                  [](const TInsertion* x) { return !x->Item->IsClassVar; });
            for (const TInsertion* x : std::as_const(place))
                insert(TClassChange::LinesAfter, *x);
        }
        if (where == TWhere::Field)
            AddAboveProperties(insertions);
    }
    QList<QList<TNewLine>> sectionLines(MaxDeclaredVisibility + 1);
    QList<QList<TNewLine>> lateLines(MaxDeclaredVisibility + 1);
    for (const TInsertion& x : std::as_const(insertions)) {
        if (x.Where == TWhere::Section)
            sectionLines[VisibilityValue(x.Item->Visibility)].append(x.Line);
        else if (x.Where == TWhere::Late)
            lateLines[VisibilityValue(x.Item->Visibility)].append(x.Line);
    }
    bool opensBody = AddSections(sectionLines, false);
    opensBody = AddSections(lateLines, true) || opensBody;
    // "EFoo = class(Exception);" gets a body.
    if (opensBody)
        FChange.Add(TDecision::NewSection, u"end"_s,
                    {TClassChange::ReplaceText(FClass.BodyEnd, FClass.BodyEnd,
                                               FLines.LineEnd() + FSections.EndLine())});
}

QList<TClassUpdate::TInsertion> TClassUpdate::PlaceNewDeclarations() {
    QList<TInsertion> insertions;
    for (TDeclaration& item : FNewDeclarations) {
        if (item.Counterpart >= 0 && !item.Moves)
            continue;
        // What the generator writes for a property that stays as it was is the user's
        // business: where the unit lacks it, it stands elsewhere, or is meant to be lacking.
        // Where it replaces a declaration of its name that goes, it is written.
        if (!item.IsEntry && item.Counterpart < 0 &&
            !IsNewOrChanged(PropertyDeclaration(item.Owner)) &&
            !OldOfNameGoes(item.Name.isEmpty() ? item.Key : item.Name))
            continue;
        const bool isField = item.Kind == TDeclarationKind::Field;
        if (isField && item.Counterpart < 0)
            RefuseSecondField(item);
        // A new field or accessor goes where the class keeps its own.
        if (!item.IsEntry && item.Counterpart < 0 && !item.IsClassVar)
            item.Visibility =
                NewMemberSection(item.Visibility, isField ? FFieldHomes : FAccessorHomes);
        item.Inserted = true;
        TInsertion& x = insertions.emplace_back();
        x.Item = &item;
        x.Line = {item.Key,
                  FSections.MemberIndentation() + (item.IsClassVar ? u"class var "_s : QString()) +
                      item.Text,
                  item.IsEntry && item.Counterpart < 0 ? 1 : 0};
        if (item.AfterAllSections) {
            x.Where = TWhere::Late;
            continue;
        }
        // A property names only methods declared above it.
        if (const TUnitMember* property = PropertyStayingAbove(item)) {
            x.Where = TWhere::AboveProperty;
            x.At = property->Begin;
            continue;
        }
        // The user's accessor, and a new one that goes where the class keeps its own in
        // private, go into the first section of the visibility, above the property, which may
        // follow in a later section of it.
        const bool isAccessor = item.Kind == TDeclarationKind::Method && item.Owner &&
                                (item.Method >= 0 || item.Visibility == TVisibility::vPrivate);
        const TNewMember kind = item.IsClassVar ? TNewMember::ClassVar
                                : isField       ? TNewMember::Field
                                : item.Kind == TDeclarationKind::Property
                                    ? TNewMember::Property
                                    : (isAccessor ? TNewMember::NamedMethod : TNewMember::Method);
        const std::optional<qsizetype> place = FSections.Place(kind, item.Visibility);
        x.Where = !place ? TWhere::Section : isField ? TWhere::Field : TWhere::Member;
        x.At = place.value_or(0);
    }
    return insertions;
}

// Fields and accessors above the user's properties that name them, after the fields.
void TClassUpdate::AddAboveProperties(const QList<TInsertion>& insertions) {
    QMap<qsizetype, QList<const TInsertion*>> sandwiches;
    for (const TInsertion& x : insertions) {
        if (x.Where == TWhere::AboveProperty)
            FChange.Add(TDecision::Insert, x.Line.Subject,
                        {TClassChange::LinesBefore(x.At, {x.Line.Text})}, x.Line.Entries);
        else if (x.Where == TWhere::InOwnSection)
            sandwiches[x.At].append(&x);
    }
    // In a section of their own right above the property, which its own word then reopens.
    for (auto place = sandwiches.cbegin(); place != sandwiches.cend(); ++place) {
        const TDeclaration& property = FNewDeclarations.at(
            FPropertyDeclarations.value(place.value().constFirst()->Item->Owner));
        std::optional<TVisibility> open;
        for (const TInsertion* x : place.value()) {
            if (open != x->Item->Visibility) {
                const QString word = FSections.SectionLine(x->Item->Visibility);
                FChange.Add(TDecision::NewSection, word.trimmed(),
                            {TClassChange::LinesBefore(place.key(), {word})});
                open = x->Item->Visibility;
            }
            FChange.Add(TDecision::Insert, x->Line.Subject,
                        {TClassChange::LinesBefore(place.key(), {x->Line.Text})}, x->Line.Entries);
        }
        const QString word = FSections.SectionLine(property.Visibility);
        FChange.Add(TDecision::NewSection, word.trimmed(),
                    {TClassChange::LinesBefore(place.key(), {word})});
    }
}

// Where an insertion lands in the text, and its turn among those that land at one place: the
// order in which InsertNewDeclarations adds them.
TClassUpdate::TRank TClassUpdate::RankOf(const TInsertion& x, qsizetype index) const {
    const auto before = [this](qsizetype at) {
        return FLines.OnlyBlanksBefore(at) ? FLines.LineStart(at) : at;
    };
    switch (x.Where) {
    case TWhere::Field:
    case TWhere::Member:
        return {FLines.LineEndAfter(x.At).value_or(FUnit.Content.Text().size()),
                x.Where == TWhere::Field ? 0 : 2, x.At, x.Item->IsClassVar ? 1 : 0, index};
    case TWhere::AboveProperty:
    case TWhere::InOwnSection:
        return {before(x.At), 1, x.At, 0, index};
    case TWhere::Section:
        if (const std::optional<qsizetype> place = FSections.SectionPlace(x.Item->Visibility))
            return {before(*place), 3, *place, 0, index};
        return {FClass.BodyEnd, 3, 0, 0, index};
    case TWhere::Late:
        break;
    }
    return {FClass.BodyEnd, 4, 0, 0, index};
}

// Every field and method a property names stands above it. A new accessor that would go in
// below its new property goes right above it; a property that goes in below anything else it
// names goes after all sections instead; a field or accessor that would go in below a property
// that stays goes right above it, in a section of its own where need be.
void TClassUpdate::KeepNamedMembersAbove(QList<TInsertion>& insertions) {
    QHash<const TDeclaration*, qsizetype> inserted;
    for (qsizetype i = 0; i < insertions.size(); ++i)
        inserted.insert(insertions.at(i).Item, i);
    for (qsizetype p = 0; p < insertions.size(); ++p) {
        TInsertion& property = insertions[p];
        if (property.Item->Kind != TDeclarationKind::Property || property.Where == TWhere::Late)
            continue;
        const TRank rank = RankOf(property, p);
        for (const qsizetype n : FAccessorDeclarations.values(property.Item->Owner) +
                                     FFieldDeclarations.values(property.Item->Owner)) {
            const TDeclaration& named = FNewDeclarations.at(n);
            const auto found = inserted.constFind(&named);
            const bool above =
                found != inserted.cend()
                    ? RankOf(insertions.at(*found), *found) < rank
                    : named.Counterpart < 0 || OldMember(named).End <= std::get<0>(rank);
            if (above)
                continue;
            // A new accessor of the property's section goes right above it.
            if (found != inserted.cend() && !named.IsEntry &&
                named.Kind == TDeclarationKind::Method &&
                named.Visibility == property.Item->Visibility && *found < p) {
                insertions[*found].Where = property.Where;
                insertions[*found].At = property.At;
                continue;
            }
            property.Where = TWhere::Late;
            property.Item->AfterAllSections = true;
            break;
        }
    }
    for (qsizetype i = 0; i < insertions.size(); ++i) {
        TInsertion& x = insertions[i];
        const TDeclaration* property = PropertyDeclaration(x.Item->Owner);
        if (x.Item->Kind == TDeclarationKind::Property || !property || property->Counterpart < 0 ||
            property->Moves || property->AfterAllSections || x.Where == TWhere::AboveProperty)
            continue;
        const qsizetype propertyBegin = OldMember(*property).Begin;
        if (std::get<0>(RankOf(x, i)) <= FLines.LineStart(propertyBegin))
            continue;
        const bool sameSection = x.Item->Visibility == property->Visibility;
        x.Where = sameSection && x.Item->Kind == TDeclarationKind::Method ? TWhere::AboveProperty
                                                                          : TWhere::InOwnSection;
        x.At = propertyBegin;
    }
}

const TUnitMember& TClassUpdate::OldMember(const TDeclaration& item) const {
    return FClass.Members.at(FOldDeclarations.at(item.Counterpart).Member);
}

// Never a second declaration of a field the class has: one it keeps in a conditional block, or
// as a field of the objects where a class variable is wanted, or the other way round.
void TClassUpdate::RefuseSecondField(const TDeclaration& item) const {
    const QString name = item.Key.sliced(item.IsClassVar ? 8 : 2);
    if (!FDeclarations.DeclaresField(name) || FRemovedFields.contains(name))
        return;
    throw TQuorbelError(
        u"Das Feld \"%1\" steht in der Klasse schon, anders als die Property \"%2\" es "
        u"braucht (in einem bedingten Block, oder als Feld statt als Klassenvariable oder "
        u"umgekehrt). Quorbel deklariert es kein zweites Mal; bitte das Feld oder die Property "
        u"anpassen. Die Unit wurde nicht geändert."_s.arg(item.Text.section(u':', 0, 0),
                                                          item.Owner->Entry->Name));
}

bool TClassUpdate::AddSections(const QList<QList<TNewLine>>& linesByVisibility, bool trailing) {
    bool opensBody = false;
    for (qsizetype v = 0; v < linesByVisibility.size(); ++v) {
        const QList<TNewLine>& lines = linesByVisibility.at(v);
        if (lines.isEmpty())
            continue;
        const auto visibility = static_cast<TVisibility>(v);
        const std::optional<qsizetype> place =
            trailing ? FSections.TrailingSectionPlace() : FSections.SectionPlace(visibility);
        const auto edit = [&](const QString& line) {
            if (place)
                return TClassChange::LinesBefore(*place, {line});
            return TClassChange::ReplaceText(FClass.BodyEnd, FClass.BodyEnd,
                                             FLines.LineEnd() + line);
        };
        const QString word = FSections.SectionLine(visibility);
        FChange.Add(TDecision::NewSection, word.trimmed(), {edit(word)});
        for (const TNewLine& line : lines)
            FChange.Add(TDecision::Insert, line.Subject, {edit(line.Text)}, line.Entries);
        opensBody = opensBody || !place;
    }
    return opensBody;
}
