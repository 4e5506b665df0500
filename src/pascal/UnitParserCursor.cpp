// The parser's cursor: the next token with the directives before it, and the steps over
// what the reader does not look into.
#include "pascal/UnitParser.h"

#include <algorithm>

// The end token is sticky: once it is reached, by the text running out or by TooDeep, further
// calls change nothing. Directives take effect here and not in PeekNext, so a token that was
// looked at first has its gap applied once, and FState describes the place where FTok stands.
void TUnitParser::Advance() {
    if (FTok.Kind == TTokenKind::End)
        return;
    const bool afterDot = FTok.Is(u'.');
    FPreviousEnd = FTok.End;
    // A token kept by PeekNext serves only if its gap begins exactly where the current token ends;
    // one kept from an earlier place fails this test and the text is scanned again.
    if (FNext.GapStart == FPreviousEnd && FNext.Kind != TTokenKind::End)
        FTok = FNext;
    else
        FScanner.ScanInto(FPreviousEnd, FTok);
    // "System.Object", "System.Type": a word after a dot is part of a name, reserved or not.
    if (afterDot && FTok.Kind == TTokenKind::Word)
        FTok.Keyword = TKeyword::None;
    // A string left open is not a comment, so it must not be taken for the place that swallowed
    // the classes after it.
    if (FTok.Unclosed && FUnclosedAt < 0 && FTok.Kind != TTokenKind::String)
        NoteUnclosed(FTok);
    Apply(FTok);
}

// A comment that is not closed runs on to the end of the text, and takes every class after it.
void TUnitParser::NoteUnclosed(const TToken& token) {
    // With a gap of "  { a } { b" from 0, the blanks at 0 and 1 are stepped over, the closed
    // comment at 2 leads on to 7, and the open one at 8 becomes FUnclosedAt.
    for (qsizetype i = token.GapStart; i < token.Start;) {
        const TComment comment = FScanner.CommentAt(i);
        if (comment.End == i) {
            ++i;
        } else if (!comment.Closed) {
            FUnclosedAt = i;
            return;
        } else {
            i = comment.End;
        }
    }
}

void TUnitParser::NoteLostClass(const QString& name) {
    if (FUnit.LostClass)
        return;
    using TCause = TUnitSource::TLostClass::TCause;
    if (FUnclosedAt >= 0)
        FUnit.LostClass = {FUnclosedAt, name, TCause::UnclosedComment};
    else
        FUnit.LostClass = {FTok.Start, name, TCause::NoEnd};
}

void TUnitParser::Apply(const TToken& token) {
    if (token.GapHasDirective)
        FScanner.VisitDirectives(token.GapStart, token.Start,
                                 [this](const TDirective& d) { Apply(d); });
}

void TUnitParser::Apply(const TDirective& d) {
    using TKind = TDirective::TKind;
    switch (d.Kind) {
    case TKind::OpenConditional:
        FOpenConditionals.append(d.Start);
        ++FState.ConditionalDepth;
        // Depth alone cannot show that a block was left and another entered: "{$ENDIF}{$IFDEF B}"
        // takes it from 1 to 0 and back to 1, while this count rises by 2.
        ++FState.ConditionalChanges;
        break;
    case TKind::ElseConditional:
        ++FState.ConditionalChanges;
        break;
    case TKind::CloseConditional:
        // A closing directive without an opening one leaves the list empty and the depth at 0, but
        // still counts as a change.
        if (!FOpenConditionals.isEmpty())
            FOpenConditionals.removeLast();
        FState.ConditionalDepth = std::max(0, FState.ConditionalDepth - 1);
        ++FState.ConditionalChanges;
        break;
    case TKind::TypeInformationOn:
        FState.TypeInformation = true;
        break;
    case TKind::TypeInformationOff:
        FState.TypeInformation = false;
        break;
    case TKind::Include:
        if (FMembers)
            AddInclude(d);
        break;
    case TKind::Other:
        break;
    }
}

// Advance may have passed this gap before FMembers was set. Only includes are picked up on this
// second visit; applying the conditionals again would count them twice.
void TUnitParser::RecordIncludes(const TToken& token) {
    if (!FMembers || !token.GapHasDirective)
        return;
    FScanner.VisitDirectives(token.GapStart, token.Start, [this](const TDirective& d) {
        if (d.Kind == TDirective::TKind::Include)
            AddInclude(d);
    });
}

void TUnitParser::AddInclude(const TDirective& d) {
    TUnitMember member;
    member.Kind = TUnitMemberKind::Include;
    member.Section = FSection;
    member.Begin = d.Start;
    member.DeclarationBegin = d.Start;
    member.End = d.End;
    FMembers->append(member);
}

bool TUnitParser::NextIsOneOf(std::initializer_list<char16_t> symbols) const {
    const TToken next = PeekNext();
    return std::ranges::any_of(symbols, [&next](char16_t s) { return next.Is(s); });
}

bool TUnitParser::IsStop(bool typeStart) const {
    switch (FTok.Keyword) {
    case TKeyword::End:
    case TKeyword::Begin:
    case TKeyword::Asm:
    case TKeyword::Implementation:
    case TKeyword::Initialization:
    case TKeyword::Finalization:
    case TKeyword::Interface:
    case TKeyword::Uses:
    case TKeyword::Type:
    case TKeyword::Var:
    case TKeyword::Threadvar:
    case TKeyword::Const:
    case TKeyword::Resourcestring:
    case TKeyword::Label:
    case TKeyword::Exports:
    case TKeyword::Property:
    case TKeyword::Constructor:
    case TKeyword::Destructor:
        return true;
    case TKeyword::Procedure:
    case TKeyword::Function:
        // After ":", "=" or "to" the word belongs to a type, as in "F: procedure(A: Integer);". In
        // "X: Integer procedure Foo;" it begins the next declaration.
        return !typeStart;
    case TKeyword::Class:
        return !PeekNext().Is(TKeyword::Of);
    default:
        return false;
    }
}

void TUnitParser::SkipTail(bool first) {
    int brackets = 0;
    bool typeStart = first;
    bool afterOf = false;
    while (!AtEnd()) {
        // Inside brackets neither ";" nor a stop word ends the tail, so "(const A: Integer; var B:
        // string)" is passed as a whole.
        if (brackets == 0 && (FTok.Is(u';') || IsStop(typeStart)))
            return;
        // Judged from the token about to be passed, this holds for the one after it.
        typeStart = FTok.Is(u':') || FTok.Is(u'=') || FTok.Is(TKeyword::To);
        // "procedure of object" is no object type.
        const bool isStructure =
            FTok.Is(TKeyword::Record) || (FTok.Is(TKeyword::Object) && !afterOf);
        afterOf = FTok.Is(TKeyword::Of);
        if (isStructure) {
            const bool isRecord = FTok.Is(TKeyword::Record);
            Advance();
            ParseBody(nullptr, isRecord, FNesting + 1);
            // ParseBody has already moved past the "end"; another Advance would lose the ";" that
            // must stay next.
            continue;
        }
        if ((FTok.Is(u'(') || FTok.Is(u'[')) && ++brackets > kDeepestNesting)
            TooDeep();
        else if ((FTok.Is(u')') || FTok.Is(u']')) && brackets > 0)
            --brackets;
        Advance();
    }
}

// The reader stops where the text nests too deep: the token becomes the end, so that every
// loop over tokens ends there.
void TUnitParser::TooDeep() {
    if (FTooDeepAt < 0)
        FTooDeepAt = FTok.Start;
    // Keyword and symbol are cleared as well, for loops that do not ask AtEnd, such as the one in
    // SkipAttributes that waits for "[" to go away.
    FTok.Kind = TTokenKind::End;
    FTok.Keyword = TKeyword::None;
    FTok.Symbol = 0;
}

// Expects the cursor at the opening bracket and leaves it after the matching one. For "(A[1])" the
// depth runs 1, 1, 2, 2, 1, 0. Round and square brackets share one count.
void TUnitParser::SkipGroup() {
    int depth = 0;
    while (!AtEnd()) {
        if ((FTok.Is(u'(') || FTok.Is(u'[')) && ++depth > kDeepestNesting)
            TooDeep();
        else if (FTok.Is(u')') || FTok.Is(u']'))
            --depth;
        Advance();
        if (depth <= 0)
            return;
    }
}

void TUnitParser::SkipAngleGroup() {
    int depth = 0;
    while (!AtEnd()) {
        if (FTok.Is(u'<') && ++depth > kDeepestNesting)
            TooDeep();
        else if (FTok.Is(u'>'))
            --depth;
        Advance();
        if (depth <= 0)
            return;
    }
}

void TUnitParser::SkipAttributes() {
    while (FTok.Is(u'['))
        SkipGroup();
}

// Tests for a word, not for a name, because a reserved word may follow a dot. Stops at the first
// token that cannot continue the name, such as "(" or ";".
void TUnitParser::SkipQualifiedName() {
    while (!AtEnd()) {
        if (FTok.Kind == TTokenKind::Word)
            Advance();
        else
            return;
        if (FTok.Is(u'<'))
            SkipAngleGroup();
        if (!FTok.Is(u'.'))
            return;
        Advance();
    }
}

void TUnitParser::TakeSemicolon() {
    // End and state are saved before Advance, which applies the directives after the ";". In "A:
    // Integer; {$ENDIF}" the saved state is still that of the open block.
    FLastSemicolonEnd = FTok.End;
    FStateAtLastSemicolon = FState;
    Advance();
}

bool TUnitParser::AtDirectiveWord() const {
    // "library" and "inline" are reserved words and directives; "&inline" is a name.
    return FTok.Kind == TTokenKind::Word && IsMethodDirective(Current()) &&
           !NextIsOneOf({u':', u',', u'='});
}

bool TUnitParser::SkipRoutineDirectives() {
    bool noBody = false;
    while (AtDirectiveWord()) {
        // Read before Advance, while the directive word is still the current token.
        noBody = noBody || FTok.Is(TKeyword::Forward) || FTok.Is(TKeyword::External);
        Advance();
        SkipTail(false);
        // Without its ";" the directive ends at a stop word or the end of the text, and the last
        // semicolon recorded stays the one before it.
        if (!FTok.Is(u';'))
            break;
        TakeSemicolon();
    }
    return noBody;
}

// Looks ahead on a copy with the scanner alone, since it may need more than the one token PeekNext
// keeps. Neither the cursor nor FState moves. For "[A(1)] TFoo = class" the depth returns to 0 at
// "]", the name is TFoo, and "=" decides.
bool TUnitParser::AtTypeDeclaration() const {
    TToken token = FTok;
    int depth = 0;
    while (token.Kind != TTokenKind::End && (depth > 0 || token.Is(u'['))) {
        if (token.Is(u'[') || token.Is(u'('))
            ++depth;
        else if (token.Is(u']') || token.Is(u')'))
            --depth;
        token = FScanner.Scan(token.End);
    }
    if (!token.IsName())
        return false;
    const TToken next = FScanner.Scan(token.End);
    return next.Is(u'=') || next.Is(u'<');
}

bool TUnitParser::AtItem() const {
    // An opening "[" is enough here: unlike AtTypeDeclaration, this does not look past the
    // attributes.
    return FTok.Is(u'[') || (FTok.IsName() && NextIsOneOf({u':', u'=', u','}));
}
