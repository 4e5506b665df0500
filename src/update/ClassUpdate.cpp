#include "update/ClassUpdate.h"

#include "generator/ClassPlan.h"
#include "generator/ClassWriter.h"
#include "model/QuorbelError.h"
#include "unit/ClassComment.h"
#include "unit/ClassEntries.h"
#include "unit/UnitScanner.h"
#include "update/ClassItems.h"
#include "update/ClassSections.h"
#include "update/MethodBodies.h"

#include <QHash>
#include <QMap>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

class TClassUpdate {
public:
    TClassUpdate(const TUnitSource& unit, qsizetype classIndex, const TClassHeading& heading,
                 const TPropertyList& properties, const TMethodList& methods, TTextEdits& edits)
        : FUnit(unit), FClass(unit.Classes.at(classIndex)), FEdits(edits),
          FItems(unit, classIndex, heading, properties, methods),
          FOld(FItems.OldEntries()), FOldHeading{FClass.Name.section(u'<', 0, 0),
                                                 FClass.Ancestry.isEmpty() ? u"TObject"_s
                                                                           : FClass.Ancestry},
          FOldPlan(FItems.OldPlan()), FNewPlan(FItems.NewPlan()), FHeading(heading),
          FMethods(methods), FSections(FClass, edits, FOld.DefaultVisibility),
          FBodies(unit, FClass.Name), FOldItems(FItems.Old()), FNewItems(FItems.New()) {
        for (qsizetype i = 0; i < FOldItems.size(); ++i) {
            const TItem& old = FOldItems.at(i);
            FOldNames.insert(old.Name.isEmpty() ? old.Key : old.Name);
            if (old.Kind == TItemKind::Property)
                FOldProperties.insert(old.Key, i);
        }
        for (qsizetype i = 0; i < FNewItems.size(); ++i) {
            const TItem& item = FNewItems.at(i);
            if (item.Owner && item.Kind == TItemKind::Property)
                FPropertyItems.insert(item.Owner, i);
            else if (item.Owner && item.Kind == TItemKind::Method)
                FAccessorItems.insert(item.Owner, i);
        }
    }

    TUpdateCounts Run(const QString& description) {
        Heading();
        Description(description);
        Bodies();
        Declarations();
        AddStubs();
        return FCounts;
    }

private:
    // The class line changes only where the prompt's heading differs from it.
    void Heading() {
        const QStringView name = FUnit.Text(FClass.NameBegin, FClass.NameEnd);
        if (name != FHeading.Name)
            FEdits.Replace(FClass.NameBegin, FClass.NameEnd, FHeading.Name);
        const QStringView ancestry = FUnit.Text(FClass.AncestryBegin, FClass.AncestryEnd);
        const bool hasParentheses =
            FClass.AncestryBegin > 0 && FUnit.Source.Text().at(FClass.AncestryBegin - 1) == u'(';
        // "class" and "class( )" name no ancestor, as TObject is.
        const bool namesNoAncestor = !hasParentheses || SameTokens(ancestry, {});
        if (namesNoAncestor && EqualsIgnoringCase(FHeading.Ancestry, u"TObject"))
            return;
        if (SameTokens(ancestry, FHeading.Ancestry))
            return;
        if (hasParentheses)
            FEdits.Replace(FClass.AncestryBegin, FClass.AncestryEnd, FHeading.Ancestry);
        else
            FEdits.Insert(FClass.AncestryBegin, u'(' + FHeading.Ancestry + u')');
    }

    // The comment above the class is the user's until the description changes.
    void Description(const QString& description) {
        const bool hasPublished = FNewPlan.HasPublishedMembers() && !FOldPlan.HasPublishedMembers();
        const bool needsTypeInformation =
            hasPublished && FOld.DefaultVisibility != TVisibility::vPublished;
        QStringList above;
        // A description brings the CR LF of the model, which parts its lines as the sink's.
        TTextLineSink sink(u"\r\n");
        TClassWriter(sink, FNewPlan, FHeading).Description(description);
        const QStringList banner = sink.TakeLines();
        // The same text, or the same as the banner gives it back (what the comment cannot hold
        // is written so).
        const QString written =
            banner.isEmpty() ? QString() : CommentText(banner.join(u"\r\n"_s).trimmed());
        if (description != FOld.Description && written != FOld.Description) {
            const qsizetype commentEnd = FClass.CommentBegin + FClass.Comment.size();
            if (!FClass.Comment.isEmpty() && banner.isEmpty())
                FEdits.RemoveLines(FClass.CommentBegin, commentEnd);
            else if (!FClass.Comment.isEmpty())
                FEdits.Replace(FClass.CommentBegin, commentEnd,
                               banner.join(FEdits.LineEnd()).trimmed());
            else
                above = Indented(banner);
        }
        // Published members need run-time type information, which {$M+} gives; {$M-} after
        // the class gives the classes after it what they had before.
        if (needsTypeInformation) {
            const QString indentation = FEdits.IndentationAt(FClass.Begin);
            above.append(indentation + u"{$M+}"_s);
            FEdits.InsertLinesAfter(FClass.End, {indentation + u"{$M-}"_s});
        }
        FEdits.InsertLinesBefore(FClass.Begin, above);
    }

    // The generator's lines, indented by two, in the class's own indentation.
    QStringList Indented(QStringList lines) const {
        const QString indentation = FEdits.IndentationAt(FClass.Begin);
        for (QString& line : lines)
            line = indentation + line.mid(2);
        return lines;
    }

    // Every old declaration that no new one stands for goes; one that changed is rewritten at
    // its place, or moved where its visibility changed.
    void Declarations() {
        QList<const TUnitMember*> unusedFields;
        QList<TItem*> fields;
        for (TItem& old : FOldItems) {
            const TUnitMember& m = FClass.Members.at(old.Member);
            if (StaysWithItsProperty(old))
                continue;
            if (old.Partner < 0 && old.Kind == TItemKind::Field) {
                unusedFields.append(&m);
                continue;
            }
            if (old.Kind == TItemKind::Field) {
                fields.append(&old);
                continue;
            }
            if (old.Partner < 0) {
                FEdits.RemoveLines(m.Begin, m.End);
                FGone.append({m.Begin, m.End});
                FCounts.Removed += old.IsEntry ? 1 : 0;
                continue;
            }
            TItem& item = FNewItems[old.Partner];
            const bool isEntry = old.IsEntry || item.IsEntry;
            // A field may stand in any section; a method or property goes where the model
            // has it.
            if (old.Kind != TItemKind::Field && old.Visibility != item.Visibility) {
                // The comment after it on its line goes with it.
                item.Text += FEdits.CommentsAfter(m.End);
                FEdits.RemoveLines(m.Begin, m.End);
                FGone.append({m.Begin, m.End});
                item.Moves = true;
                FCounts.Changed += isEntry ? 1 : 0;
            } else if (!IsUnchanged(old, item) && (old.IsEntry || !StaysAsItWas(old.Accessor))) {
                FEdits.Replace(m.Begin, m.End, item.Text);
                FGone.append({m.Begin, m.End});
                item.Changed = true;
                FCounts.Changed += isEntry ? 1 : 0;
            }
        }
        PlaceLateProperties();
        // A field moves with its property where it would stand after it.
        for (const TItem* old : std::as_const(fields)) {
            const TUnitMember& m = FClass.Members.at(old->Member);
            TItem& item = FNewItems[old->Partner];
            const TItem* property = PropertyItem(item.Owner);
            if (old->Visibility != item.Visibility && property &&
                (property->Partner < 0 || property->Moves)) {
                FEdits.RemoveLines(m.Begin, m.End);
                FGone.append({m.Begin, m.End});
                item.Moves = true;
            } else if (!SameTokens(FUnit.Text(m.Begin, m.End), item.Text) &&
                       !StaysAsItWas(old->Accessor)) {
                FEdits.Replace(m.Begin, m.End, item.Text);
                FGone.append({m.Begin, m.End});
            }
        }
        // A field of a removed property stays while code that stays names it.
        const QSet<QString> named = StillNamed(unusedFields);
        for (const TUnitMember* m : std::as_const(unusedFields)) {
            if (!named.contains(FieldName(FUnit.Text(m->Begin, m->End))))
                FEdits.RemoveLines(m->Begin, m->End);
        }
        // Fields first: a field after a method in a section does not compile.
        QMap<qsizetype, QStringList> fieldLines;
        QMap<qsizetype, QStringList> memberLines;
        QList<QStringList> sectionLines(MaxDeclaredVisibility + 1);
        QList<QStringList> lateLines(MaxDeclaredVisibility + 1);
        QList<std::pair<qsizetype, QString>> aboveProperties;
        for (TItem& item : FNewItems) {
            if (item.Partner >= 0 && !item.Moves)
                continue;
            // What the generator writes for a property that stays as it was is the user's
            // business: where the unit lacks it, it stands elsewhere, or is meant to be lacking.
            // Where it replaces a declaration of its name that goes, it is written.
            if (!item.IsEntry && item.Partner < 0 && !IsNewOrChanged(PropertyItem(item.Owner)) &&
                !FOldNames.contains(item.Name.isEmpty() ? item.Key : item.Name))
                continue;
            item.Inserted = true;
            FCounts.Added += item.IsEntry && item.Partner < 0 ? 1 : 0;
            const QString line = FSections.MemberIndentation() + item.Text;
            if (item.Late) {
                lateLines[VisibilityValue(item.Visibility)].append(line);
                continue;
            }
            // A property names only methods declared above it.
            if (const TUnitMember* property = PropertyStayingAbove(item)) {
                aboveProperties.append({property->Begin, line});
                continue;
            }
            const bool isField = item.Kind == TItemKind::Field;
            // The user's accessor stands above the property, which may follow in a later
            // section of the accessor's visibility.
            const bool isUserAccessor = item.Method >= 0 && item.Owner;
            const std::optional<qsizetype> place =
                isField ? FSections.FieldPlace(item.Visibility)
                        : FSections.MemberPlace(item.Visibility, isUserAccessor);
            if (place)
                (isField ? fieldLines : memberLines)[*place].append(line);
            else
                sectionLines[VisibilityValue(item.Visibility)].append(line);
        }
        for (auto place = fieldLines.cbegin(); place != fieldLines.cend(); ++place)
            FEdits.InsertLinesAfter(place.key(), place.value());
        for (const auto& [place, line] : std::as_const(aboveProperties))
            FEdits.InsertLinesBefore(place, {line});
        for (auto place = memberLines.cbegin(); place != memberLines.cend(); ++place)
            FEdits.InsertLinesAfter(place.key(), place.value());
        FSections.AddSections(sectionLines, FEdits);
        FSections.AddTrailingSections(lateLines, FEdits);
    }

    // Whether the member reads as the new declaration, or the entry it stands for is written as
    // before: an "overload" that the unit does without is not added to a declaration that
    // stays.
    bool IsUnchanged(const TItem& old, const TItem& item) const {
        const TUnitMember& m = FClass.Members.at(old.Member);
        return SameTokens(item.Text, FUnit.Text(m.Begin, m.End)) ||
               (!old.Text.isEmpty() && SameTokens(item.Text, old.Text));
    }

    // Whether the old property 'p' is in the model still, its declaration unchanged.
    bool StaysAsItWas(const TPlannedProperty* p) const {
        if (!p)
            return false;
        const auto found =
            FOldProperties.constFind(u"p:"_s + p->Plan.BareName.toString().toLower());
        if (found == FOldProperties.cend())
            return false;
        const TItem* old = &FOldItems.at(*found);
        if (old->Partner < 0)
            return false;
        const TItem& property = FNewItems.at(old->Partner);
        return !property.Moves && IsUnchanged(*old, property);
    }

    // What the generator wrote for a property that stays as it was stays too, declaration and
    // body, though the new plan does not write it (a method of its name may keep it from that).
    bool StaysWithItsProperty(const TItem& old) const {
        return old.Partner < 0 && !old.IsEntry && StaysAsItWas(old.Accessor);
    }

    static bool IsNewOrChanged(const TItem* property) {
        return property &&
               (property->Partner < 0 || property->Moves || property->Changed || property->Late);
    }

    const TItem* PropertyItem(const TPlannedProperty* p) const {
        const auto found = FPropertyItems.constFind(p);
        return p && found != FPropertyItems.cend() ? &FNewItems.at(*found) : nullptr;
    }

    // A property whose accessor the user declares in a later section goes after all sections,
    // as the generator writes it: a new one, and one whose accessor is added, moved or stands
    // below it.
    void PlaceLateProperties() {
        for (TItem& item : FNewItems) {
            if (item.Kind != TItemKind::Property || !item.Owner || !item.Owner->IsLate())
                continue;
            if (item.Partner < 0 || item.Moves) {
                item.Late = true;
                continue;
            }
            const TUnitMember& m = FClass.Members.at(FOldItems.at(item.Partner).Member);
            const QList<qsizetype> accessors = FAccessorItems.values(item.Owner);
            const bool accessorBelow = std::ranges::any_of(accessors, [&](qsizetype a) {
                const TItem& i = FNewItems.at(a);
                return i.Partner < 0 || i.Moves ||
                       FClass.Members.at(FOldItems.at(i.Partner).Member).Begin > m.Begin;
            });
            if (!accessorBelow)
                continue;
            FEdits.RemoveLines(m.Begin, m.End);
            FGone.append({m.Begin, m.End});
            item.Moves = true;
            item.Late = true;
        }
    }

    // The declaration of the property whose accessor 'item' is, where it stays in place in the
    // accessor's section.
    const TUnitMember* PropertyStayingAbove(const TItem& item) const {
        if (item.Kind != TItemKind::Method)
            return nullptr;
        const TPlannedProperty* p =
            item.Method >= 0 ? FNewPlan.AccessorOf(item.Method) : item.Accessor;
        const TItem* property = PropertyItem(p);
        if (!property || property->Partner < 0 || property->Moves ||
            property->Visibility != item.Visibility)
            return nullptr;
        return &FClass.Members.at(FOldItems.at(property->Partner).Member);
    }

    // Each declared method keeps its body; a removed one's goes only while it is still what the
    // generator wrote. New methods get theirs after the class's last body.
    void Bodies() {
        QHash<QString, int> oldNames;
        QHash<QString, int> newNames;
        for (const TItem& old : std::as_const(FOldItems))
            oldNames[old.Name] += old.Kind == TItemKind::Method ? 1 : 0;
        for (const TItem& item : std::as_const(FNewItems))
            newNames[item.Name] += item.Kind == TItemKind::Method ? 1 : 0;
        for (const TItem& old : std::as_const(FOldItems)) {
            if (old.Kind != TItemKind::Method || !old.Reading)
                continue;
            TMethodBody* body = FBodies.Take(*old.Reading, oldNames.value(old.Name) > 1);
            if (!body) {
                RefuseConditionalBody(old);
                continue;
            }
            if (StaysWithItsProperty(old))
                continue;
            TItem* item = old.Partner >= 0 ? &FNewItems[old.Partner] : nullptr;
            if (!item || !item->Reading || item->Reading->Has(u"abstract")) {
                FGone.append({body->Routine->Begin, body->Routine->End});
                if (RemoveBody(*body, old))
                    FRemovedBodies.insert(body);
                continue;
            }
            item->HasBody = true;
            // The header of an unchanged declaration is the user's, as the rest of the body.
            if (!IsUnchanged(old, *item) &&
                !HeaderFits(*body, *item->Reading, newNames.value(item->Name) > 1))
                FEdits.Replace(body->Routine->Begin, body->Routine->HeaderEnd, Header(*item));
        }
    }

    // A method whose code stands in a conditional block, one body per platform, say, cannot
    // change or go without changing each of them alike; rather than leave a unit that does not
    // compile, nothing is written.
    void RefuseConditionalBody(const TItem& old) const {
        // An abstract method has no body to change.
        if (!FBodies.HasConditionalBody(old.Name) || StaysWithItsProperty(old) ||
            old.Reading->Has(u"abstract"))
            return;
        const TItem* item = old.Partner >= 0 ? &FNewItems.at(old.Partner) : nullptr;
        if (item && IsUnchanged(old, *item))
            return;
        throw TQuorbelError(
            u"Die Methode \"%1.%2\" hat Code in einem bedingten Block ({$IFDEF ...}), den "
            u"Quorbel nicht mit ändern kann. Die Unit wurde nicht geändert; bitte die Methode in "
            u"der Unit von Hand ändern oder die Änderung zurücknehmen."_s.arg(
                FClass.Name.section(u'<', 0, 0), old.Reading->BareName()));
    }

    void AddStubs() {
        const QSet<const TMethodBody*>& removed = FRemovedBodies;
        QSet<std::pair<const TPlannedProperty*, bool>> accessors;
        QSet<qsizetype> methods;
        for (const TItem& item : std::as_const(FNewItems)) {
            if (item.Kind != TItemKind::Method || item.HasBody || !item.Reading ||
                item.Reading->Has(u"abstract"))
                continue;
            // A declaration that had no body gets none, unless it was abstract: the unit may
            // have it elsewhere. An accessor gets one where it was added.
            const TItem* old = item.Partner >= 0 ? &FOldItems.at(item.Partner) : nullptr;
            if (old && !(old->Reading && old->Reading->Has(u"abstract")))
                continue;
            if (!old && !item.IsEntry && !item.Inserted)
                continue;
            if (item.Method >= 0)
                methods.insert(item.Method);
            else
                accessors.insert({item.Accessor, item.IsSetter});
        }
        // In the generator's order: accessors, then methods, each in entry order.
        TTextLineSink sink(u"\n");
        TClassWriter writer(sink, FNewPlan, FHeading);
        for (const TPlannedProperty& p : FNewPlan.Properties()) {
            if (accessors.contains({&p, false}))
                writer.GetterStub(p);
            if (accessors.contains({&p, true}))
                writer.SetterStub(p);
        }
        for (qsizetype i = 0; i < FMethods.size(); ++i) {
            if (methods.contains(i))
                writer.MethodStub(i);
        }
        QStringList lines = sink.TakeLines();
        if (lines.isEmpty())
            return;
        const TMethodBody* last =
            FBodies.Last([&removed](const TMethodBody& body) { return !removed.contains(&body); });
        if (!last) {
            FEdits.InsertLinesBefore(FUnit.DeclarationsEnd, lines);
            return;
        }
        // A blank line between bodies, as the generator writes them.
        lines.removeLast();
        lines.prepend({});
        FEdits.InsertLinesAfter(last->Routine->End, lines);
    }

    QString Header(const TItem& item) const {
        if (item.Method < 0) {
            const TPlannedProperty& p = *item.Accessor;
            const QString owner = FHeading.Name + u'.';
            return (item.IsSetter ? SetterHeading(p.Plan, p->DataType, owner)
                                  : GetterHeading(p.Plan, p->DataType, owner)) +
                   u';';
        }
        TTextLineSink sink(u"");
        TClassWriter(sink, FNewPlan, FHeading).MethodHeader(item.Method);
        return sink.TakeText();
    }

    // Removes a body that is still what the generator wrote, and says so; keeps any other in a
    // block that the compiler skips.
    bool RemoveBody(const TMethodBody& body, const TItem& old) {
        const TUnitRoutine& r = *body.Routine;
        if (CodeTokens(FUnit.Text(r.Begin, r.End)) == CodeTokens(Stub(old))) {
            const std::optional<qsizetype> next = FEdits.LineEndAfter(r.End);
            if (!FEdits.OnlyBlanksBefore(r.Begin) || !next) {
                FEdits.Replace(r.Begin, r.End, {});
                return true;
            }
            // With the blank line the generator writes after it.
            FEdits.Replace(FEdits.LineStart(r.Begin), BlankLineEnd(*next), {});
            return true;
        }
        FCounts.KeptBodies.append(r.QualifiedName);
        FEdits.InsertLinesBefore(
            r.Begin,
            {u"{$IFDEF "_s + kKeptBodySymbol.toString() + u'}',
             u"// Aus der Klasse entfernt, der Code bleibt hier erhalten: "_s + r.QualifiedName});
        FEdits.InsertLinesAfter(r.End, {u"{$ENDIF}"_s});
        return false;
    }

    // The names of the fields (lower case) that the unit names outside what goes and outside
    // the fields themselves. The unit is read once, whatever the number of fields.
    QSet<QString> StillNamed(const QList<const TUnitMember*>& fields) const {
        if (fields.isEmpty())
            return {};
        QSet<QString> names;
        QList<std::pair<qsizetype, qsizetype>> gone = FGone;
        for (const TUnitMember* m : fields) {
            names.insert(FieldName(FUnit.Text(m->Begin, m->End)));
            gone.append({m->Begin, m->End});
        }
        std::ranges::sort(gone);
        const auto isGone = [&gone](qsizetype start, qsizetype end) {
            const auto after = std::ranges::upper_bound(
                gone, start, {}, [](const auto& range) { return range.first; });
            return after != gone.cbegin() && end <= std::prev(after)->second;
        };
        const QStringView text = FUnit.Source.Text();
        const TUnitScanner scanner(text);
        QSet<QString> named;
        for (TToken t = scanner.Scan(0); t.Kind != TTokenKind::End; t = scanner.Scan(t.End)) {
            if (t.Kind != TTokenKind::Word || isGone(t.Start, t.End))
                continue;
            const QString word = text.sliced(t.Start, t.End - t.Start).toString().toLower();
            if (names.contains(word))
                named.insert(word);
        }
        return named;
    }

    // Where the line at 'at' ends when it is blank; 'at' otherwise.
    qsizetype BlankLineEnd(qsizetype at) const {
        const QString& text = FUnit.Source.Text();
        qsizetype i = at;
        while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
            ++i;
        if (i < text.size() && (text.at(i) == u'\r' || text.at(i) == u'\n')) {
            const bool pair = text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
            return i + (pair ? 2 : 1);
        }
        return at;
    }

    // The body the generator wrote for an old item.
    QString Stub(const TItem& old) const {
        TTextLineSink sink(u"\n");
        TClassWriter writer(sink, FOldPlan, FOldHeading);
        if (old.Method >= 0)
            writer.MethodStub(old.Method);
        else if (old.Accessor && old.IsSetter)
            writer.SetterStub(*old.Accessor);
        else if (old.Accessor)
            writer.GetterStub(*old.Accessor);
        return sink.TakeText();
    }

    const TUnitSource& FUnit;
    const TUnitClass& FClass;
    TTextEdits& FEdits;
    TClassItems FItems;
    const TClassEntries& FOld;
    const TClassHeading FOldHeading;
    const TClassPlan& FOldPlan;
    const TClassPlan& FNewPlan;
    const TClassHeading& FHeading;
    const TMethodList& FMethods;
    const TClassSections FSections;
    TClassBodies FBodies;
    // Where old text goes: removed or replaced declarations, removed or kept bodies.
    QList<std::pair<qsizetype, qsizetype>> FGone;
    QSet<const TMethodBody*> FRemovedBodies;
    QList<TItem>& FOldItems;
    QList<TItem>& FNewItems;
    // The new property item of each planned property, and its accessor items.
    QHash<const TPlannedProperty*, qsizetype> FPropertyItems;
    QMultiHash<const TPlannedProperty*, qsizetype> FAccessorItems;
    // The old items' method names and other keys, and the old property items by key.
    QSet<QString> FOldNames;
    QHash<QString, qsizetype> FOldProperties;
    TUpdateCounts FCounts;
};

} // namespace

TUpdateCounts UpdateClass(const TUnitSource& unit, qsizetype classIndex,
                          const TClassHeading& heading, const QString& description,
                          const TPropertyList& properties, const TMethodList& methods,
                          TTextEdits& edits) {
    return TClassUpdate(unit, classIndex, heading, properties, methods, edits).Run(description);
}

TUpdateCounts AddClass(const TUnitSource& unit, const TClassHeading& heading,
                       const QString& description, const TPropertyList& properties,
                       const TMethodList& methods, TTextEdits& edits) {
    const TClassPlan plan(properties, methods);
    // A description brings the CR LF of the model, which parts its lines as the sink's.
    TTextLineSink sink(u"\r\n");
    TClassWriter writer(sink, plan, heading);
    writer.ClassDeclaration(description);
    QStringList lines = sink.TakeLines();
    writer.Bodies(methods);
    const QStringList bodyLines = sink.TakeLines();
    if (!unit.InterfaceEndsWithType)
        lines.prepend(u"type"_s);
    lines.append(QString());
    edits.InsertLinesBefore(unit.ImplementationBegin, lines);
    edits.InsertLinesBefore(unit.DeclarationsEnd, bodyLines);
    TUpdateCounts counts;
    counts.Added = static_cast<int>(plan.Properties().size());
    for (int v = 0; v <= MaxDeclaredVisibility; ++v)
        counts.Added += static_cast<int>(plan.SectionMethods(static_cast<TVisibility>(v)).size());
    return counts;
}
