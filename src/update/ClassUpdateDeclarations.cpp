// Changing a class in its unit: the declarations that go, change, move or come.
#include "update/ClassUpdateSteps.h"

#include "errors/QuorbelError.h"
#include "pascal/UnitScanner.h"

#include <QMap>

using namespace Qt::StringLiterals;

namespace {

// Where a member that goes begins: a class variable that its block declares alone takes its
// "class var" along, so that the next field does not become one.
qsizetype Begin(const TUnitMember& m) {
    return m.Kind == TUnitMemberKind::ClassVar && m.IsAloneInBlock ? m.BlockBegin : m.Begin;
}

} // namespace

// Every old declaration but the fields: removed where no new one stands for it, moved where its
// section changed, rewritten at its place where it changed. The fields are handed back, with
// those no new declaration stands for apart.
void TClassUpdate::DecideOldDeclarations(QList<const TUnitMember*>& unusedFields,
                                         QList<TDeclaration*>& fields) {
    for (TDeclaration& old : FOldDeclarations) {
        if (old.Kind == TDeclarationKind::Property)
            DecideOldDeclaration(old);
    }
    for (TDeclaration& old : FOldDeclarations) {
        if (old.Kind == TDeclarationKind::Property)
            continue;
        if (old.Kind != TDeclarationKind::Field) {
            DecideOldDeclaration(old);
            PlanOldDeclaration(old);
        } else if (StaysWithItsProperty(old)) {
            FChange.Keep(old.Key);
        } else if (old.IsUserField && old.Counterpart < 0) {
            continue;
        } else if (old.Counterpart < 0) {
            unusedFields.append(&FClass.Members.at(old.Member));
        } else {
            fields.append(&old);
        }
    }
    // A property may still go after all sections, where its accessor is declared below it.
    PlaceLateProperties();
    for (TDeclaration& old : FOldDeclarations) {
        if (old.Kind == TDeclarationKind::Property)
            PlanOldDeclaration(old);
    }
}

void TClassUpdate::DecideOldDeclaration(const TDeclaration& old) {
    if (old.Counterpart < 0 || StaysWithItsProperty(old))
        return;
    TDeclaration& item = FNewDeclarations[old.Counterpart];
    if (item.KeepsUserDeclaration)
        return;
    const bool isEntry = old.IsEntry || item.IsEntry;
    if (old.Visibility != item.Visibility && MovesToItsSection(isEntry))
        Move(old, item);
    else if (!IsUnchanged(old, item) && (old.IsEntry || !StaysAsItWas(old.Accessor)))
        item.Changed = true;
}

// The comments directly above it ("///" lines, "//", "{ }", no blank line between) and the
// comment after it on its line go with it.
void TClassUpdate::Move(const TDeclaration& old, TDeclaration& item) {
    const TUnitMember& m = FClass.Members.at(old.Member);
    item.Text += FLines.CommentsAfter(m.End);
    const qsizetype commentsBegin = CommentsAbove(m);
    if (commentsBegin < Begin(m)) {
        QStringList lines;
        for (const QStringView line :
             FUnit.Text(commentsBegin, FLines.LineStart(Begin(m))).tokenize(u'\n'))
            if (const QStringView comment = line.trimmed(); !comment.isEmpty())
                lines.append(comment.toString());
        lines.append(item.Text);
        item.Text = lines.join(FLines.LineEnd() + FSections.MemberIndentation());
    }
    item.Moves = true;
}

// Where the comments that stand on lines of their own directly above the member begin, with no
// blank line between them and it; the member's begin where there are none.
qsizetype TClassUpdate::CommentsAbove(const TUnitMember& m) const {
    const qsizetype begin = Begin(m);
    if (!FLines.OnlyBlanksBefore(begin))
        return begin;
    // What stands before it: the member above, a section word, the class's heading.
    qsizetype before = FClass.BodyBegin;
    for (const TUnitMember& other : FClass.Members) {
        if (other.End <= begin)
            before = std::max(before, other.End);
    }
    for (const TUnitSectionWord& word : FClass.Sections) {
        if (word.End <= begin)
            before = std::max(before, word.End);
    }
    const QString& text = FLines.Text();
    const auto blankLineBetween = [&](qsizetype from, qsizetype to) {
        int breaks = 0;
        for (qsizetype i = from; i < to; ++i) {
            if (text.at(i) == u'\n' ||
                (text.at(i) == u'\r' && (i + 1 >= to || text.at(i + 1) != u'\n')))
                ++breaks;
            else if (!text.at(i).isSpace())
                breaks = 0;
            if (breaks >= 2)
                return true;
        }
        return false;
    };
    const TUnitScanner scanner(text);
    qsizetype first = begin;
    qsizetype i = before;
    while (i < begin) {
        const TComment comment = scanner.CommentAt(i);
        if (comment.End == i) {
            ++i;
            continue;
        }
        // Only a comment on a line of its own, with no blank line up to the member.
        if (comment.IsDirective || !FLines.OnlyBlanksBefore(i) ||
            blankLineBetween(comment.End, begin))
            first = begin;
        else if (first == begin)
            first = i;
        i = comment.End;
    }
    return first;
}

void TClassUpdate::PlanOldDeclaration(const TDeclaration& old) {
    const TUnitMember& m = FClass.Members.at(old.Member);
    if (StaysWithItsProperty(old) ||
        (old.Counterpart < 0 && old.Kind == TDeclarationKind::Property &&
         FDeclarations.LeavesOut(old.Key))) {
        FChange.Keep(old.Key);
        return;
    }
    if (old.Counterpart < 0) {
        FChange.Add(TDecision::Remove, old.Key, {TClassChange::RemoveLines(Begin(m), m.End)},
                    old.IsEntry ? 1 : 0);
        FRemovedSpans.append({Begin(m), m.End});
        return;
    }
    const TDeclaration& item = FNewDeclarations.at(old.Counterpart);
    // The user sees an entry changed where its section or its declaration did, not where it
    // only goes after all sections.
    const int entries =
        (old.IsEntry || item.IsEntry) && (old.Visibility != item.Visibility || item.Changed) ? 1
                                                                                             : 0;
    if (item.Moves) {
        const qsizetype begin = CommentsAbove(m);
        FChange.Add(TDecision::MoveAway, old.Key, {TClassChange::RemoveLines(begin, m.End)},
                    entries);
        FRemovedSpans.append({begin, m.End});
    } else if (item.Changed) {
        FChange.Add(TDecision::Replace, old.Key,
                    {TClassChange::ReplaceText(m.Begin, m.End, item.Text)}, entries);
        FRemovedSpans.append({m.Begin, m.End});
    } else {
        FChange.Keep(old.Key);
    }
}

// A field stays where the user has it; one whose type changed is rewritten there, out of its
// list where it shares one.
void TClassUpdate::MoveOrRewriteFields(const QList<TDeclaration*>& fields) {
    QMap<qsizetype, QList<const TDeclaration*>> changedInLists;
    for (const TDeclaration* old : std::as_const(fields)) {
        const TUnitMember& m = FClass.Members.at(old->Member);
        const TDeclaration& item = FNewDeclarations.at(old->Counterpart);
        const QStringView declared = old->IsUserField ? old->Text : FUnit.Text(m.Begin, m.End);
        if (SameTokens(declared, item.Text) || StaysAsItWas(old->Accessor)) {
            FChange.Keep(old->Key);
        } else if (old->ListSize > 1) {
            changedInLists[old->Member].append(old);
        } else {
            FChange.Add(TDecision::Replace, old->Key,
                        {TClassChange::ReplaceText(m.Begin, m.End, item.Text)});
            FRemovedSpans.append({m.Begin, m.End});
        }
    }
    for (auto member = changedInLists.cbegin(); member != changedInLists.cend(); ++member)
        SplitFieldList(member.key(), member.value());
}

// "FFlagDrop, FFlagTrim: Boolean;" with FFlagDrop's type changed: "FFlagTrim: Boolean;" and,
// on the line after it, "FFlagDrop: Integer;".
void TClassUpdate::SplitFieldList(qsizetype member, const QList<const TDeclaration*>& changed) {
    const TUnitMember& m = FClass.Members.at(member);
    QStringList staying;
    QString type;
    for (const TDeclaration& old : std::as_const(FOldDeclarations)) {
        if (old.Member == member && old.IsUserField && !changed.contains(&old)) {
            staying.append(old.FieldName);
            type = old.FieldType;
        }
    }
    const QString indentation = FLines.IndentationAt(m.Begin);
    QStringList lines;
    for (const TDeclaration* old : changed)
        lines.append(indentation + FNewDeclarations.at(old->Counterpart).Text);
    const QString first = staying.isEmpty() ? lines.takeFirst().trimmed()
                                            : staying.join(u", "_s) + u": "_s + type + u';';
    FRemovedSpans.append({m.Begin, m.End});
    for (qsizetype i = 0; i < changed.size(); ++i) {
        QList<TPlannedEdit> edits;
        if (i == 0)
            edits.append(TClassChange::ReplaceText(m.Begin, m.End, first));
        if (const qsizetype line = staying.isEmpty() ? i - 1 : i; line >= 0)
            edits.append(TClassChange::LinesAfter(m.End, {lines.at(line)}));
        FChange.Add(TDecision::Replace, changed.at(i)->Key, edits);
    }
}

// A field of a removed property stays while code that stays names it.
void TClassUpdate::RemoveUnusedFields(const QList<const TUnitMember*>& unusedFields) {
    const QSet<QString> named = StillNamed(unusedFields);
    for (const TUnitMember* m : std::as_const(unusedFields)) {
        const QString name = FieldName(FUnit.Text(m->Begin, m->End));
        const QString key = (m->Kind == TUnitMemberKind::ClassVar ? u"f:class "_s : u"f:"_s) + name;
        if (named.contains(name)) {
            FChange.Keep(key);
        } else {
            FChange.Add(TDecision::Remove, key, {TClassChange::RemoveLines(Begin(*m), m->End)});
            FRemovedFields.insert(name);
        }
    }
}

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

bool TClassUpdate::IsUnchanged(const TDeclaration& old, const TDeclaration& item) const {
    const TUnitMember& m = FClass.Members.at(old.Member);
    // Most declarations are written as before: the same text, read no further.
    if (!old.Text.isEmpty() && old.Text == item.Text)
        return true;
    return SameTokens(item.Text, FUnit.Text(m.Begin, m.End)) ||
           (!old.Text.isEmpty() && SameTokens(item.Text, old.Text));
}

bool TClassUpdate::OldOfNameGoes(const QString& name) const {
    for (auto old = FOldNames.constFind(name); old != FOldNames.cend() && old.key() == name;
         ++old) {
        const TDeclaration& declaration = FOldDeclarations.at(*old);
        if (declaration.Counterpart < 0 && !StaysWithItsProperty(declaration))
            return true;
    }
    return false;
}

bool TClassUpdate::StaysAsItWas(const TPlannedProperty* p) const {
    if (!p)
        return false;
    const auto found = FOldProperties.constFind(u"p:"_s + LowerCase(p->Plan.BareName));
    if (found == FOldProperties.cend())
        return false;
    const TDeclaration* old = &FOldDeclarations.at(*found);
    if (old->Counterpart < 0)
        return false;
    const TDeclaration& property = FNewDeclarations.at(old->Counterpart);
    return !property.Moves && IsUnchanged(*old, property);
}

bool TClassUpdate::StaysWithItsProperty(const TDeclaration& old) const {
    return old.Counterpart < 0 && !old.IsEntry && StaysAsItWas(old.Accessor);
}

bool TClassUpdate::IsNewOrChanged(const TDeclaration* property) {
    return property && (property->Counterpart < 0 || property->Moves || property->Changed ||
                        property->AfterAllSections);
}

const TDeclaration* TClassUpdate::PropertyDeclaration(const TPlannedProperty* p) const {
    const auto found = FPropertyDeclarations.constFind(p);
    return p && found != FPropertyDeclarations.cend() ? &FNewDeclarations.at(*found) : nullptr;
}

void TClassUpdate::PlaceLateProperties() {
    for (TDeclaration& item : FNewDeclarations) {
        if (item.Kind != TDeclarationKind::Property || !item.Owner || !item.Owner->IsLate())
            continue;
        if (item.Counterpart < 0 || item.Moves) {
            item.AfterAllSections = true;
            continue;
        }
        const TUnitMember& m = FClass.Members.at(FOldDeclarations.at(item.Counterpart).Member);
        const QList<qsizetype> accessors = FAccessorDeclarations.values(item.Owner);
        // A property that stays as it is stays where the user has it, even above its accessor;
        // an accessor of the generator's that the unit lacks is not added for it.
        const bool accessorBelow = std::ranges::any_of(accessors, [&](qsizetype a) {
            const TDeclaration& i = FNewDeclarations.at(a);
            if (i.Counterpart < 0)
                return i.IsEntry || item.Changed || OldOfNameGoes(i.Name);
            return i.Moves ||
                   (item.Changed &&
                    FClass.Members.at(FOldDeclarations.at(i.Counterpart).Member).Begin > m.Begin);
        });
        if (!accessorBelow)
            continue;
        Move(FOldDeclarations.at(item.Counterpart), item);
        item.AfterAllSections = true;
    }
}

const TUnitMember* TClassUpdate::PropertyStayingAbove(const TDeclaration& item) const {
    if (item.Kind != TDeclarationKind::Method)
        return nullptr;
    const TPlannedProperty* p =
        item.Method >= 0 ? FNewPlan.NamingProperty(item.Method) : item.Accessor;
    const TDeclaration* property = PropertyDeclaration(p);
    if (!property || property->Counterpart < 0 || property->Moves ||
        property->Visibility != item.Visibility)
        return nullptr;
    return &FClass.Members.at(FOldDeclarations.at(property->Counterpart).Member);
}

QSet<QString> TClassUpdate::StillNamed(const QList<const TUnitMember*>& fields) const {
    if (fields.isEmpty())
        return {};
    QSet<QString> names;
    QList<std::pair<qsizetype, qsizetype>> gone = FRemovedSpans;
    for (const TUnitMember* m : fields) {
        names.insert(FieldName(FUnit.Text(m->Begin, m->End)));
        gone.append({m->Begin, m->End});
    }
    std::ranges::sort(gone);
    const auto isGone = [&gone](qsizetype start, qsizetype end) {
        const auto after = std::ranges::upper_bound(gone, start, {},
                                                    [](const auto& range) { return range.first; });
        return after != gone.cbegin() && end <= std::prev(after)->second;
    };
    const QStringView text = FUnit.Content.Text();
    const TUnitScanner scanner(text);
    QSet<QString> named;
    for (TToken t = scanner.Scan(0); t.Kind != TTokenKind::End; t = scanner.Scan(t.End)) {
        if (t.Kind != TTokenKind::Word || isGone(t.Start, t.End))
            continue;
        const QString word = LowerCase(text.sliced(t.Start, t.End - t.Start));
        if (names.contains(word))
            named.insert(word);
    }
    return named;
}
