// Changing a class in its unit: the bodies of its methods that go, stay in a kept block or
// are added as stubs.
#include "update/ClassUpdateSteps.h"

#include "generator/ClassWriter.h"
#include "model/QuorbelError.h"

using namespace Qt::StringLiterals;

void TClassUpdate::Bodies() {
    QHash<QString, int> oldNames;
    QHash<QString, int> newNames;
    for (const TDeclaration& old : std::as_const(FOldDeclarations))
        oldNames[old.Name] += old.Kind == TDeclarationKind::Method ? 1 : 0;
    for (const TDeclaration& item : std::as_const(FNewDeclarations))
        newNames[item.Name] += item.Kind == TDeclarationKind::Method ? 1 : 0;
    for (const TDeclaration& old : std::as_const(FOldDeclarations)) {
        if (old.Kind != TDeclarationKind::Method || !old.Reading)
            continue;
        TMethodBody* body = FBodies.Take(*old.Reading, oldNames.value(old.Name) > 1);
        if (!body) {
            RefuseConditionalBody(old);
            continue;
        }
        if (StaysWithItsProperty(old))
            continue;
        TDeclaration* item = old.Counterpart >= 0 ? &FNewDeclarations[old.Counterpart] : nullptr;
        if (!item || !item->Reading || item->Reading->Has(u"abstract")) {
            FRemovedSpans.append({body->Routine->Begin, body->Routine->End});
            ++FCounts.BodyChanges;
            if (RemoveBody(*body, old))
                FRemovedBodies.insert(body);
            continue;
        }
        item->HasBody = true;
        // The header of an unchanged declaration is the user's, as the rest of the body.
        if (!IsUnchanged(old, *item) &&
            !HeaderFits(*body, *item->Reading, newNames.value(item->Name) > 1)) {
            FEdits.Replace(body->Routine->Begin, body->Routine->HeaderEnd, Header(*item));
            ++FCounts.BodyChanges;
        }
    }
}

void TClassUpdate::RefuseConditionalBody(const TDeclaration& old) const {
    // An abstract method has no body to change.
    if (!FBodies.HasConditionalBody(old.Name) || StaysWithItsProperty(old) ||
        old.Reading->Has(u"abstract"))
        return;
    const TDeclaration* item =
        old.Counterpart >= 0 ? &FNewDeclarations.at(old.Counterpart) : nullptr;
    if (item && IsUnchanged(old, *item))
        return;
    throw TQuorbelError(
        u"Die Methode \"%1.%2\" hat Code in einem bedingten Block ({$IFDEF ...}), den "
        u"Quorbel nicht mit ändern kann. Die Unit wurde nicht geändert; bitte die Methode in "
        u"der Unit von Hand ändern oder die Änderung zurücknehmen."_s.arg(
            FClass.Name.section(u'<', 0, 0), old.Reading->BareName()));
}

void TClassUpdate::AddStubs() {
    const QSet<const TMethodBody*>& removed = FRemovedBodies;
    QSet<std::pair<const TPlannedProperty*, bool>> accessors;
    QSet<qsizetype> methods;
    for (const TDeclaration& item : std::as_const(FNewDeclarations)) {
        if (item.Kind != TDeclarationKind::Method || item.HasBody || !item.Reading ||
            item.Reading->Has(u"abstract"))
            continue;
        // A declaration that had no body gets none, unless it was abstract: the unit may
        // have it elsewhere. An accessor gets one where it was added.
        const TDeclaration* old =
            item.Counterpart >= 0 ? &FOldDeclarations.at(item.Counterpart) : nullptr;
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
    FCounts.BodyChanges += static_cast<int>(accessors.size() + methods.size());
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

QString TClassUpdate::Header(const TDeclaration& item) const {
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

bool TClassUpdate::RemoveBody(const TMethodBody& body, const TDeclaration& old) {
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

qsizetype TClassUpdate::BlankLineEnd(qsizetype at) const {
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

QString TClassUpdate::Stub(const TDeclaration& old) const {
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
