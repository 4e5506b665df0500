// The parts of a unit and its declarations: sections, routines and type declarations.
#include "pascal/UnitParser.h"

#include <algorithm>

// Walks a unit from its "unit" to the final "end." and records its name, the places of its parts,
// its top-level classes and the routines with dotted names in its implementation. Read runs
// ParseDeclarations over the interface and then the implementation; that loop hands type sections
// and routines on, and a routine comes back to it for its local declarations. FState already
// counts the directives before FTok, so code that sets FTok itself must call Apply once for it.
TUnitParser::TUnitParser(TUnitSource& unit) : FUnit(unit), FScanner(unit.Content.Text()) {}

// False when "unit" or "interface" is missing or something was nested too deeply; FUnit may be
// partly filled by then. A missing "implementation" does not make it false, but IsComplete is not
// set to true.
bool TUnitParser::Read() {
    FTok = FScanner.Scan(0);
    Apply(FTok);
    if (!FTok.Is(TKeyword::Unit))
        return false;
    Advance();
    const qsizetype nameStart = FTok.Start;
    Advance();
    while (FTok.Is(u'.') && PeekNext().Kind == TTokenKind::Word) {
        Advance();
        Advance();
    }
    FUnit.Name = OneLineText(FUnit.Text(nameStart, FPreviousEnd));
    SkipTail(false);
    if (FTok.Is(u';'))
        Advance();
    if (!FTok.Is(TKeyword::Interface))
        return false;
    Advance();
    ParseDeclarations(0, false, true);
    if (FTok.Is(TKeyword::Implementation)) {
        FUnit.ImplementationBegin = FTok.Start;
        // Has to be read before the second ParseDeclarations, which overwrites FLastWasType.
        // FInImplementation likewise has to be set before it, as classes and routines look at it.
        FUnit.InterfaceEndsWithType = FLastWasType;
        Advance();
        FInImplementation = true;
        ParseDeclarations(0, true, true);
        FUnit.DeclarationsEnd = FTok.Start;
        FUnit.IsComplete = EndsWithFinalEnd();
    }
    // A conditional that is never closed leaves the compiler, and this reader, unsure of
    // where the unit's parts end.
    if (!FOpenConditionals.isEmpty()) {
        FUnit.IsComplete = false;
        FUnit.UnclosedConditionalAt = FOpenConditionals.first();
    }
    return FTooDeepAt < 0;
}

// Stops on a word that ends the declarations, such as "begin" or "implementation", without taking
// it; the caller decides what it means. 'withBodies' tells whether a routine's heading may be
// followed by a body, 'topLevel' whether classes are stored.
void TUnitParser::ParseDeclarations(int nesting, bool withBodies, bool topLevel) {
    if (nesting > kDeepestNesting) {
        TooDeep();
        return;
    }
    for (;;) {
        if (AtEnd())
            return;
        switch (FTok.Keyword) {
        case TKeyword::Uses:
        case TKeyword::Label:
        case TKeyword::Exports:
            FLastWasType = false;
            Advance();
            SkipTail(false);
            if (FTok.Is(u';'))
                Advance();
            continue;
        case TKeyword::Type:
            Advance();
            ParseTypeSection(nesting, topLevel);
            FLastWasType = true;
            continue;
        case TKeyword::Const:
        case TKeyword::Resourcestring:
        case TKeyword::Var:
        case TKeyword::Threadvar:
            FLastWasType = false;
            Advance();
            while (!AtEnd() && AtItem())
                SkipItem();
            continue;
        // Class types are read within a type section, so "class" here starts a routine: "class
        // procedure TFoo.Run".
        case TKeyword::Class:
        case TKeyword::Procedure:
        case TKeyword::Function:
        case TKeyword::Constructor:
        case TKeyword::Destructor:
            FLastWasType = false;
            ParseRoutine(nesting, withBodies);
            continue;
        case TKeyword::Begin:
        case TKeyword::Asm:
        case TKeyword::Implementation:
        case TKeyword::Initialization:
        case TKeyword::Finalization:
        case TKeyword::End:
        case TKeyword::Interface:
            return;
        default:
            break;
        }
        FLastWasType = false;
        if (FTok.Is(u'['))
            SkipAttributes();
        else
            Advance();
    }
}

void TUnitParser::ParseTypeSection(int nesting, bool topLevel) {
    for (;;) {
        if (AtEnd() || !AtTypeDeclaration())
            return;
        // A count that has moved shows that a conditional directive was met in the declaration or
        // right after it. Without one, a stray "B;" is left to the caller.
        const quint32 changes = FState.ConditionalChanges;
        ParseTypeDeclaration(nesting, topLevel);
        // "T = {$IFDEF X} A; {$ELSE} B; {$ENDIF}": the compiler reads one branch; the rest of
        // the other ("B;") belongs to the same declaration.
        while (!AtEnd() && FState.ConditionalChanges != changes && !IsStop(false) &&
               !AtTypeDeclaration() && !FTok.Is(u'['))
            SkipItem();
    }
}

// The conditional directives up to the final "end." count too: one that the initialization
// section closes is closed.
bool TUnitParser::EndsWithFinalEnd() {
    TToken last;
    TToken beforeLast;
    for (TToken token = FTok; token.Kind != TTokenKind::End; token = FScanner.Scan(token.End)) {
        // The directives before FTok were applied when it became the current token; a second Apply
        // would count them twice and upset the open conditionals.
        if (token.Start != FTok.Start)
            Apply(token);
        beforeLast = last;
        last = token;
        // Whatever follows "end." is not read by the compiler.
        if (beforeLast.Is(TKeyword::End) && last.Is(u'.'))
            return true;
    }
    return false;
}

void TUnitParser::SkipItem() {
    // Callers loop over this method, so it must move on: where nothing was taken and no ";" stands
    // here, one token is dropped.
    const qsizetype start = FTok.Start;
    SkipAttributes();
    SkipTail(true);
    if (FTok.Is(u';'))
        TakeSemicolon();
    else if (FTok.Start == start)
        Advance();
}

void TUnitParser::ParseRoutine(int nesting, bool withBodies) {
    if (nesting > kDeepestNesting) {
        TooDeep();
        return;
    }
    TUnitRoutine routine;
    routine.Begin = FTok.Start;
    const int startDepth = FState.ConditionalDepth;
    if (FTok.Is(TKeyword::Class))
        Advance();
    Advance(); // procedure, function, constructor, destructor, operator
    routine.NameBegin = FTok.Start;
    SkipQualifiedName();
    // "procedure ;" names nothing.
    routine.NameEnd = std::max(routine.NameBegin, FPreviousEnd);
    routine.QualifiedName = OneLineText(FUnit.Text(routine.NameBegin, routine.NameEnd));
    SkipTail(false);
    if (FTok.Is(u';'))
        Advance();
    // SkipRoutineDirectives has to stand first: it moves the cursor over the directives, and after
    // a true !withBodies the "||" would not call it.
    const bool noBody = SkipRoutineDirectives() || !withBodies;
    routine.HeaderEnd = FPreviousEnd;
    if (noBody)
        return;
    ParseDeclarations(nesting + 1, true, false);
    // The directives before what follows the body are not the body's.
    TDirectiveState endState = FState;
    if (FTok.Is(TKeyword::Begin) || FTok.Is(TKeyword::Asm)) {
        SkipBlock();
        endState = FState;
        if (FTok.Is(u';')) {
            TakeSemicolon();
            endState = FStateAtLastSemicolon;
        }
    }
    routine.End = FPreviousEnd;
    // A conditional opened and closed within the body does not count; one around the routine, or
    // one open at just one of its ends, does.
    routine.IsConditional = startDepth > 0 || endState.ConditionalDepth != startDepth;
    // A heading at depth 0 whose body ends inside an {$IFDEF} gives 1 > 0: the cursor skips the
    // other branch, and End moves to the end of the {$ENDIF}.
    if (endState.ConditionalDepth > startDepth)
        routine.End = SkipOtherBranches(startDepth, routine.End);
    // "TFoo.Run" is kept; a plain "Run" and routines local to another are read for their extent
    // alone.
    if (nesting == 0 && FInImplementation && routine.QualifiedName.contains(u'.'))
        FUnit.Routines.append(std::move(routine));
}

// A routine written once per platform, "function X: T; {$IFDEF MSWINDOWS} var ... begin ...
// end; {$ELSE} begin ... end; {$ENDIF}": the compiler reads one branch, and the others are the
// same routine again. The routine ends where its conditional closes, whose end this returns;
// 'end' where it does not close.
qsizetype TUnitParser::SkipOtherBranches(int depth, qsizetype end) {
    while (FTok.Kind != TTokenKind::End && FState.ConditionalDepth > depth)
        Advance();
    if (FState.ConditionalDepth > depth)
        return end;
    // The loop stops at the first token behind the block, so the closing directive lies in the gap
    // before that token. Of several there, the last one's end counts.
    FScanner.VisitDirectives(FTok.GapStart, FTok.Start, [&end](const TDirective& d) {
        if (d.Kind == TDirective::TKind::CloseConditional)
            end = std::max(end, d.End);
    });
    return end;
}

void TUnitParser::SkipBlock() {
    QList<TDirective> directives;
    const qsizetype end = FScanner.BlockEnd(FTok.Start, directives);
    // The block's tokens do not pass through Advance, so its directives are applied here, before
    // those in front of the next token, to keep the order of the text.
    for (const TDirective& d : directives)
        Apply(d);
    FPreviousEnd = end;
    FTok = FScanner.Scan(end);
    Apply(FTok);
}

void TUnitParser::ParseTypeDeclaration(int nesting, bool topLevel) {
    // Both places are taken before the attributes are skipped: a class begins at its "[", and its
    // comment is looked for above that.
    const qsizetype declarationStart = FTok.Start;
    const qsizetype gapStart = FTok.GapStart;
    SkipAttributes();
    const qsizetype nameStart = FTok.Start;
    Advance();
    if (FTok.Is(u'<'))
        SkipAngleGroup();
    const qsizetype nameEnd = FPreviousEnd;
    if (!FTok.Is(u'=')) {
        SkipItem();
        return;
    }
    Advance();
    if (FTok.Is(TKeyword::Type))
        Advance();
    if (FTok.Is(TKeyword::Packed))
        Advance();
    if (FTok.Is(TKeyword::Class)) {
        TUnitClass found;
        found.Begin = declarationStart;
        ParseClassType(nesting, topLevel ? &found : nullptr, gapStart, nameStart, nameEnd);
        return;
    }
    if (FTok.Is(TKeyword::Record) || FTok.Is(TKeyword::Object)) {
        // Noted before Advance, as FTok then changes. An "object" type passes false, so "case"
        // opens no variant part in it.
        const bool isRecord = FTok.Is(TKeyword::Record);
        Advance();
        SkipHelperTarget();
        if (FTok.Is(u'('))
            SkipGroup();
        ParseBody(nullptr, isRecord, nesting + 1);
    } else if (FTok.Is(TKeyword::Interface) || FTok.Is(TKeyword::Dispinterface)) {
        Advance();
        // "IFoo = interface;" is a forward declaration; looking for a body would run into the
        // declarations after it.
        if (FTok.Is(u';')) {
            Advance();
            return;
        }
        if (FTok.Is(u'('))
            SkipGroup();
        if (FTok.Is(u'['))
            SkipGroup();
        ParseBody(nullptr, false, nesting + 1);
    } else {
        SkipTail(true);
        if (FTok.Is(u';'))
            Advance();
        // A procedural type's calling convention follows its ";".
        SkipRoutineDirectives();
        return;
    }
    FinishDeclaration();
}

void TUnitParser::SkipHelperTarget() {
    if (!FTok.Is(TKeyword::Helper))
        return;
    Advance();
    if (FTok.Is(u'('))
        SkipGroup();
    if (FTok.Is(TKeyword::For))
        Advance();
    SkipQualifiedName();
}

// Skips what stands between "end" and ";", such as "platform". TakeSemicolon notes the semicolon's
// place, from which ParseClassType works out where the class ends.
void TUnitParser::FinishDeclaration() {
    SkipTail(false);
    if (FTok.Is(u';'))
        TakeSemicolon();
}
