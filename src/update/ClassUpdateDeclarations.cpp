// Changing a class in its unit: the declarations that go, change, move or come.
#include "update/ClassUpdateSteps.h"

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
    const bool isEntry = old.IsEntry || item.IsEntry;
    if (old.Visibility != item.Visibility && MovesToItsSection(isEntry, StaysAsItWas(old.Accessor)))
        Move(old, item);
    else if (!IsUnchanged(old, item) && (old.IsEntry || !StaysAsItWas(old.Accessor)))
        item.Changed = true;
}

void TClassUpdate::Move(const TDeclaration& old, TDeclaration& item) {
    // The comment after it on its line goes with it.
    item.Text += FLines.CommentsAfter(FClass.Members.at(old.Member).End);
    item.Moves = true;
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
        FChange.Add(TDecision::MoveAway, old.Key, {TClassChange::RemoveLines(Begin(m), m.End)},
                    entries);
        FRemovedSpans.append({Begin(m), m.End});
    } else if (item.Changed) {
        FChange.Add(TDecision::Replace, old.Key,
                    {TClassChange::ReplaceText(m.Begin, m.End, item.Text)}, entries);
        FRemovedSpans.append({m.Begin, m.End});
    } else {
        FChange.Keep(old.Key);
    }
}

void TClassUpdate::MoveOrRewriteFields(const QList<TDeclaration*>& fields) {
    for (const TDeclaration* old : std::as_const(fields)) {
        const TUnitMember& m = FClass.Members.at(old->Member);
        TDeclaration& item = FNewDeclarations[old->Counterpart];
        const TDeclaration* property = PropertyDeclaration(item.Owner);
        if (old->Visibility != item.Visibility && property &&
            FieldMovesWithProperty(property->Counterpart < 0 || property->Moves)) {
            FChange.Add(TDecision::MoveAway, old->Key,
                        {TClassChange::RemoveLines(Begin(m), m.End)});
            FRemovedSpans.append({Begin(m), m.End});
            item.Moves = true;
        } else if (!SameTokens(FUnit.Text(m.Begin, m.End), item.Text) &&
                   !StaysAsItWas(old->Accessor)) {
            FChange.Add(TDecision::Replace, old->Key,
                        {TClassChange::ReplaceText(m.Begin, m.End, item.Text)});
            FRemovedSpans.append({m.Begin, m.End});
        } else {
            FChange.Keep(old->Key);
        }
    }
}

// A field of a removed property stays while code that stays names it.
void TClassUpdate::RemoveUnusedFields(const QList<const TUnitMember*>& unusedFields) {
    const QSet<QString> named = StillNamed(unusedFields);
    for (const TUnitMember* m : std::as_const(unusedFields)) {
        const QString name = FieldName(FUnit.Text(m->Begin, m->End));
        const QString key = (m->Kind == TUnitMemberKind::ClassVar ? u"f:class "_s : u"f:"_s) + name;
        if (named.contains(name))
            FChange.Keep(key);
        else
            FChange.Add(TDecision::Remove, key, {TClassChange::RemoveLines(Begin(*m), m->End)});
    }
}

// The new declarations that no old one stands for, and those that move, each where its section
// takes it.
void TClassUpdate::InsertNewDeclarations() {
    // Fields first: a field after a method in a section does not compile.
    QMap<qsizetype, QList<TNewLine>> fieldLines;
    QMap<qsizetype, QList<TNewLine>> memberLines;
    QList<QList<TNewLine>> sectionLines(MaxDeclaredVisibility + 1);
    QList<QList<TNewLine>> lateLines(MaxDeclaredVisibility + 1);
    QList<std::pair<qsizetype, TNewLine>> aboveProperties;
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
        item.Inserted = true;
        const TNewLine line{item.Key,
                            FSections.MemberIndentation() +
                                (item.IsClassVar ? u"class var "_s : QString()) + item.Text,
                            item.IsEntry && item.Counterpart < 0 ? 1 : 0};
        if (item.AfterAllSections) {
            lateLines[VisibilityValue(item.Visibility)].append(line);
            continue;
        }
        // A property names only methods declared above it.
        if (const TUnitMember* property = PropertyStayingAbove(item)) {
            aboveProperties.append({property->Begin, line});
            continue;
        }
        const bool isField = item.Kind == TDeclarationKind::Field;
        // The user's accessor stands above the property, which may follow in a later
        // section of the accessor's visibility.
        const bool isUserAccessor = item.Method >= 0 && item.Owner;
        const TNewMember kind =
            item.IsClassVar ? TNewMember::ClassVar
            : isField       ? TNewMember::Field
            : item.Kind == TDeclarationKind::Property
                ? TNewMember::Property
                : (isUserAccessor ? TNewMember::NamedMethod : TNewMember::Method);
        const std::optional<qsizetype> place = FSections.Place(kind, item.Visibility);
        if (place)
            (isField ? fieldLines : memberLines)[*place].append(line);
        else
            sectionLines[VisibilityValue(item.Visibility)].append(line);
    }
    const auto insert = [this](TPlannedEdit (*form)(qsizetype, const QStringList&), qsizetype place,
                               const TNewLine& line) {
        FChange.Add(TDecision::Insert, line.Subject, {form(place, {line.Text})}, line.Entries);
    };
    for (auto place = fieldLines.cbegin(); place != fieldLines.cend(); ++place) {
        for (const TNewLine& line : place.value())
            insert(TClassChange::LinesAfter, place.key(), line);
    }
    for (const auto& [place, line] : std::as_const(aboveProperties))
        insert(TClassChange::LinesBefore, place, line);
    for (auto place = memberLines.cbegin(); place != memberLines.cend(); ++place) {
        for (const TNewLine& line : place.value())
            insert(TClassChange::LinesAfter, place.key(), line);
    }
    bool opensBody = AddSections(sectionLines, false);
    opensBody = AddSections(lateLines, true) || opensBody;
    // "EFoo = class(Exception);" gets a body.
    if (opensBody)
        FChange.Add(TDecision::NewSection, u"end"_s,
                    {TClassChange::ReplaceText(FClass.BodyEnd, FClass.BodyEnd,
                                               FLines.LineEnd() + FSections.EndLine())});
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
