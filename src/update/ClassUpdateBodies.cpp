// Changing a class in its unit: the bodies of its methods that go, stay in a kept block or
// are added as stubs.
#include "update/ClassUpdateSteps.h"

#include "errors/QuorbelError.h"
#include "generator/ClassWriter.h"
#include "pascal/UnitScanner.h"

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
            if (RemoveBody(*body, old))
                FRemovedBodies.insert(body);
            continue;
        }
        item->HasBody = true;
        FBodyOfMember.insert(old.Member, body);
        // The header of an unchanged declaration is the user's, as the rest of the body.
        if (!item->KeepsUserDeclaration && !IsUnchanged(old, *item) &&
            !HeaderFits(*body, *item->Reading, newNames.value(item->Name) > 1))
            FChange.Add(TDecision::NewHeader, body->Routine->QualifiedName,
                        {TClassChange::ReplaceText(body->Routine->Begin, body->Routine->HeaderEnd,
                                                   Header(*item))});
    }
}

// Called when no body was found for an old method, whose Reading must be set. It returns quietly
// where nothing about the method's code has to change, and otherwise throws, which ends the
// planning before a change is handed out.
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
    // Each property's getter (0), setter (1) and stored method (2).
    QHash<std::pair<const TPlannedProperty*, int>, const TDeclaration*> accessors;
    QHash<qsizetype, const TDeclaration*> methods;
    for (const TDeclaration& item : std::as_const(FNewDeclarations)) {
        if (item.Kind != TDeclarationKind::Method || item.HasBody || !item.Reading ||
            item.Reading->Has(u"abstract"))
            continue;
        // A declaration that had no body gets none, unless it was abstract: the unit may
        // have it elsewhere. An accessor gets one where it was added. A user's declaration
        // that stays as it is, abstract too, stays without one.
        const TDeclaration* old =
            item.Counterpart >= 0 ? &FOldDeclarations.at(item.Counterpart) : nullptr;
        if (old && (item.KeepsUserDeclaration || !(old->Reading && old->Reading->Has(u"abstract"))))
            continue;
        if (!old && !item.IsEntry && !item.Inserted)
            continue;
        if (item.Method >= 0)
            methods.insert(item.Method, &item);
        else
            accessors.insert({item.Accessor, item.IsStored ? 2 : item.IsSetter ? 1 : 0}, &item);
    }
    // In the generator's order: accessors, then methods, each in entry order.
    TTextLineSink sink(u"\n");
    TClassWriter writer(sink, FNewPlan, FHeading);
    const QString owner = FHeading.TypeName() + u'.';
    const auto add = [this, &sink](const QString& name, const TDeclaration* item) {
        const QStringList lines = sink.TakeLines();
        if (!lines.isEmpty())
            FChange.Add(TDecision::AddStub, name, {StubPlace(lines, *item)});
    };
    for (const TPlannedProperty& p : FNewPlan.Properties()) {
        if (const TDeclaration* getter = accessors.value({&p, 0})) {
            writer.GetterStub(p);
            add(owner + p.Plan.Getter, getter);
        }
        if (const TDeclaration* setter = accessors.value({&p, 1})) {
            writer.SetterStub(p);
            add(owner + p.Plan.Setter, setter);
        }
        if (const TDeclaration* stored = accessors.value({&p, 2})) {
            writer.StoredStub(p);
            add(owner + p.Plan.Stored, stored);
        }
    }
    for (qsizetype i = 0; i < FMethods.size(); ++i) {
        if (const TDeclaration* method = methods.value(i)) {
            if (RestoreKeptBody(*method))
                continue;
            writer.MethodStub(i);
            add(owner + FNewPlan.Reading(i)->BareName().toString(), method);
        }
    }
}

// Where a new body goes: after the body of the member declared before it, as Delphi's class
// completion puts it, else after the class's last body; never inside a conditional block.
TPlannedEdit TClassUpdate::StubPlace(const QStringList& stub, const TDeclaration& item) const {
    const TUnitRoutine* after = BodyOfMemberBefore(DeclaredAt(item));
    if (!after) {
        const TMethodBody* last =
            FBodies.Last([this](const TMethodBody& body) { return Stays(body); });
        after = last ? last->Routine : nullptr;
    }
    const TTextPlace place = NewBodyPlace(after ? after->End : -1, FUnit.DeclarationsEnd);
    if (!place.After)
        return TClassChange::LinesBefore(place.At, stub);
    // A blank line between bodies, as the generator writes them.
    QStringList lines = stub;
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    lines.prepend({});
    // Only a routine in or across a conditional block ends inside one.
    return TClassChange::LinesAfter(after->IsConditional ? OutsideConditionals(place.At) : place.At,
                                    lines);
}

// A method added again whose code waits in the block the compiler skips, under a heading that
// is its own up to the parameters' names, gets that code back: the block's marks go.
bool TClassUpdate::RestoreKeptBody(const TDeclaration& item) {
    if (!item.Reading || item.Counterpart >= 0)
        return false;
    const QString opening = u"{$IFDEF "_s + kKeptBodySymbol.toString() + u'}';
    const auto lineAt = [this](qsizetype start) {
        const qsizetype next = FLines.LineEndAfter(start).value_or(FUnit.Content.Text().size());
        return std::pair{next, FUnit.Text(start, next).trimmed()};
    };
    for (const TUnitRoutine* routine : FBodies.ConditionalBodies(item.Reading->BareName())) {
        const TUnitRoutine& r = *routine;
        // The block as Generate writes it: its opening and comment on the two lines above the
        // routine, its "{$ENDIF}" on the line after it.
        const qsizetype routineLine = FLines.LineStart(r.Begin);
        if (routineLine < 2)
            continue;
        const qsizetype commentLine = FLines.LineStart(routineLine - 1);
        const qsizetype openingLine = commentLine > 0 ? FLines.LineStart(commentLine - 1) : 0;
        const std::optional<qsizetype> afterRoutine = FLines.LineEndAfter(r.End);
        if (!afterRoutine || lineAt(openingLine).second != opening ||
            !lineAt(commentLine).second.startsWith(u"// Aus der Klasse entfernt") ||
            lineAt(*afterRoutine).second != u"{$ENDIF}")
            continue;
        // The heading without the class's name, read as a declaration.
        const QString heading = OneLineText(FUnit.Text(r.Begin, r.NameBegin).toString() +
                                            item.Reading->BareName().toString() +
                                            FUnit.Text(r.NameEnd, r.HeaderEnd).toString());
        const std::optional<TMethodDeclaration> read = ReadMethodDeclaration(heading);
        if (!read || read->Kind != item.Reading->Kind ||
            read->IsClassMethod != item.Reading->IsClassMethod ||
            SignatureKey(*read) != SignatureKey(*item.Reading) ||
            !SameType(read->ResultType, item.Reading->ResultType))
            continue;
        FChange.Add(TDecision::RestoreBody, r.QualifiedName,
                    {TClassChange::ReplaceText(openingLine, routineLine, {}),
                     TClassChange::ReplaceText(*afterRoutine, lineAt(*afterRoutine).first, {})});
        return true;
    }
    return false;
}

// A body that goes, or goes into the block the compiler skips, is none to follow.
bool TClassUpdate::Stays(const TMethodBody& body) const {
    return !FRemovedBodies.contains(&body) &&
           !FRemovedSpans.contains(std::pair{body.Routine->Begin, body.Routine->End});
}

// Where the declaration stands in the class: where it goes in, or where it stood.
qsizetype TClassUpdate::DeclaredAt(const TDeclaration& item) const {
    if (const auto inserted = FInsertedAt.constFind(&item); inserted != FInsertedAt.cend())
        return *inserted;
    return item.Counterpart >= 0 ? OldMember(item).End : -1;
}

// The body of the last method declared before 'at' that keeps one: its own, or one written once
// per platform; nullptr where none is.
const TUnitRoutine* TClassUpdate::BodyOfMemberBefore(qsizetype at) const {
    for (qsizetype m = FClass.Members.size() - 1; at >= 0 && m >= 0; --m) {
        const TUnitMember& member = FClass.Members.at(m);
        if (member.End > at || member.Kind != TUnitMemberKind::Method)
            continue;
        if (const TMethodBody* body = FBodyOfMember.value(m)) {
            if (Stays(*body))
                return body->Routine;
            continue;
        }
        if (const TUnitRoutine* routine = ConditionalRoutineOf(member))
            return routine;
    }
    return nullptr;
}

// The last routine of the member's name in or across a conditional block: bodies written once
// per platform, of which the compiler reads one.
const TUnitRoutine* TClassUpdate::ConditionalRoutineOf(const TUnitMember& member) const {
    // The reading looks into the text, which must outlive it.
    const QString text = OneLineText(FUnit.Text(member.Begin, member.End));
    const std::optional<TMethodDeclaration> d = ReadMethodDeclaration(text);
    if (!d)
        return nullptr;
    const QList<const TUnitRoutine*> routines = FBodies.ConditionalBodies(d->BareName());
    return routines.isEmpty() ? nullptr : routines.constLast();
}

// 'at', or where the conditional block around it closes: what goes in there stands where every
// branch's code does, not in one of them.
qsizetype TClassUpdate::OutsideConditionals(qsizetype at) const {
    if (!FConditionalBlocks) {
        FConditionalBlocks.emplace();
        const TUnitScanner scanner(FUnit.Content.Text());
        int depth = 0;
        qsizetype open = 0;
        TToken token;
        for (scanner.ScanInto(FUnit.ImplementationBegin, token);;
             scanner.ScanInto(token.End, token)) {
            if (token.GapHasDirective)
                scanner.VisitDirectives(token.GapStart, token.Start, [&](const TDirective& d) {
                    if (d.Kind == TDirective::TKind::OpenConditional && depth++ == 0)
                        open = d.Start;
                    else if (d.Kind == TDirective::TKind::CloseConditional && depth > 0 &&
                             --depth == 0)
                        FConditionalBlocks->append({open, d.End});
                });
            if (token.Kind == TTokenKind::End)
                break;
        }
    }
    for (const auto& [begin, end] : std::as_const(*FConditionalBlocks)) {
        if (begin < at && at < end)
            return end;
    }
    return at;
}

QString TClassUpdate::Header(const TDeclaration& item) const {
    if (item.Method < 0) {
        const TPlannedProperty& p = *item.Accessor;
        const QString owner = FHeading.TypeName() + u'.';
        if (item.IsStored)
            return StoredHeading(p.Plan, owner) + u';';
        return (item.IsSetter ? SetterHeading(p.Plan, p.Entry->DataType, owner)
                              : GetterHeading(p.Plan, p.Entry->DataType, owner)) +
               u';';
    }
    TTextLineSink sink(u"");
    TClassWriter(sink, FNewPlan, FHeading).MethodHeader(item.Method);
    return sink.TakeText();
}

bool TClassUpdate::RemoveBody(const TMethodBody& body, const TDeclaration& old) {
    const TUnitRoutine& r = *body.Routine;
    if (CodeTokens(FUnit.Text(r.Begin, r.End)) == CodeTokens(Stub(old))) {
        const std::optional<qsizetype> next = FLines.LineEndAfter(r.End);
        // With the blank line the generator writes after it.
        const bool wholeLines = FLines.OnlyBlanksBefore(r.Begin) && next;
        FChange.Add(TDecision::RemoveBody, r.QualifiedName,
                    {wholeLines ? TClassChange::ReplaceText(FLines.LineStart(r.Begin),
                                                            FLines.BlankLineEnd(*next), {})
                                : TClassChange::ReplaceText(r.Begin, r.End, {})});
        return true;
    }
    // Added after the new bodies: one that goes in after the body above stands above the block.
    FKeptBlocks.append(
        {r.QualifiedName,
         {TClassChange::LinesBefore(
              r.Begin,
              {u"{$IFDEF "_s + kKeptBodySymbol.toString() + u'}',
               u"// Aus der Klasse entfernt, der Code bleibt hier erhalten: "_s + r.QualifiedName}),
          TClassChange::LinesAfter(r.End, {u"{$ENDIF}"_s})}});
    return false;
}

// Uses the old plan and heading, since the body in the unit was written for them: after a rename
// from TFoo to TBar it still reads TFoo, and a stub made for TBar would not match. With neither a
// method nor an accessor the text is empty, so RemoveBody keeps the body.
QString TClassUpdate::Stub(const TDeclaration& old) const {
    TTextLineSink sink(u"\n");
    TClassWriter writer(sink, FOldPlan, FOldHeading);
    if (old.Method >= 0)
        writer.MethodStub(old.Method);
    else if (old.Accessor && old.IsStored)
        writer.StoredStub(*old.Accessor);
    else if (old.Accessor && old.IsSetter)
        writer.SetterStub(*old.Accessor);
    else if (old.Accessor)
        writer.GetterStub(*old.Accessor);
    return sink.TakeText();
}
