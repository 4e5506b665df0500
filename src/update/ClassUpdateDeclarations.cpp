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
    // The user's method that becomes what the generator writes for a property (its accessor)
    // stays where it is, as such members do.
    if (old.Visibility != item.Visibility && MovesToItsSection(item.IsEntry))
        Move(old, item);
    else if (!IsUnchanged(old, item) && (old.IsEntry || !StaysAsItWas(old.Accessor)))
        item.Changed = true;
}

// The comments directly above it ("///" lines, "//", "{ }", no blank line between) and the
// comment after it on its line go with it.
void TClassUpdate::Move(const TDeclaration& old, TDeclaration& item) {
    const TUnitMember& m = FClass.Members.at(old.Member);
    if (const QStringView attributes = KeptAttributes(m, item.Text); !attributes.isEmpty())
        item.Text.prepend(attributes);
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

// The attributes above a member ("[Test]", "[TestCase('A', '1,2')]" on lines of their own) as
// the unit has them, up to the declaration, where its new text 'text' begins with the same:
// they stay byte for byte, and 'text' is left with the declaration after them. Empty where the
// member has none or the entry's are others.
QStringView TClassUpdate::KeptAttributes(const TUnitMember& m, QString& text) const {
    if (m.DeclarationBegin <= m.Begin)
        return {};
    TPascalReader reader(text);
    if (!reader.SkipAttributes())
        return {};
    const QStringView attributes = FUnit.Text(m.Begin, m.DeclarationBegin);
    if (!SameTokens(attributes, QStringView(text).first(reader.Position())))
        return {};
    text.remove(0, reader.Position());
    return attributes;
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
        QString text = item.Text;
        const qsizetype begin = KeptAttributes(m, text).isEmpty() ? m.Begin : m.DeclarationBegin;
        FChange.Add(TDecision::Replace, old.Key, {TClassChange::ReplaceText(begin, m.End, text)},
                    entries);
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
        // The user's field of a property that stays as it was is the user's business, its type
        // too; it changes with the property only.
        if (SameTokens(declared, item.Text) ||
            StaysAsItWas(old->IsUserField ? item.Owner : old->Accessor)) {
            FChange.Keep(old->Key);
        } else if (old->ListSize > 1) {
            changedInLists[old->Member].append(old);
        } else {
            // Its attributes stay above it.
            FChange.Add(TDecision::Replace, old->Key,
                        {TClassChange::ReplaceText(m.DeclarationBegin, m.End, item.Text)});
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
    // The attributes of the list are each field's: "[Weak] FA, FB: TObject;".
    QString attributes = OneLineText(FUnit.Text(m.Begin, m.DeclarationBegin));
    if (!attributes.isEmpty())
        attributes.append(u' ');
    QStringList lines;
    for (const TDeclaration* old : changed)
        lines.append(indentation + attributes + FNewDeclarations.at(old->Counterpart).Text);
    // The first stays after the list's attributes, as they stand.
    const QString first = staying.isEmpty()
                              ? lines.takeFirst().mid(indentation.size() + attributes.size())
                              : staying.join(u", "_s) + u": "_s + type + u';';
    FRemovedSpans.append({m.Begin, m.End});
    for (qsizetype i = 0; i < changed.size(); ++i) {
        QList<TPlannedEdit> edits;
        if (i == 0)
            edits.append(TClassChange::ReplaceText(m.DeclarationBegin, m.End, first));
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
        const QString key = FieldKey(name, m->Kind == TUnitMemberKind::ClassVar);
        if (named.contains(name)) {
            FChange.Keep(key);
        } else {
            FChange.Add(TDecision::Remove, key, {TClassChange::RemoveLines(Begin(*m), m->End)});
            FRemovedFields.insert(name);
        }
    }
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
    const auto found = FOldProperties.constFind(PropertyKey(p->Plan.BareName));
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
