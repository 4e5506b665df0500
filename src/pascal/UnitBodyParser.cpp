// Class types and the bodies of classes, records and interfaces: sections and members.
#include "pascal/UnitParser.h"

#include "pascal/ClassComment.h"

#include <algorithm>

// Reads class types and the members of classes, records and interfaces by moving FTok, the token
// at the cursor, forward. ParseClassType reads a heading and hands the rest to ParseBody, which
// sets up the state of one body and lets ParseMembers loop to its "end". A nested type leads from
// ParseMember through ParseTypeDeclaration back to ParseBody, so that state is saved and restored
// around it. Members are stored where FMembers is set; with null the same code just steps over
// them.
bool TUnitParser::ElseBefore(const TToken& token) const {
    bool found = false;
    if (token.GapHasDirective)
        FScanner.VisitDirectives(token.GapStart, token.Start, [&found](const TDirective& d) {
            found = found || d.Kind == TDirective::TKind::ElseConditional;
        });
    return found;
}

// FTok must stand on "class", and found->Begin must be set already, since the search for the
// comment above uses it. With 'found' null, as for nested and local classes, the tokens are read
// alike and nothing is stored. Once AddClass has run, *found is moved from.
void TUnitParser::ParseClassType(int nesting, TUnitClass* found, qsizetype gapStart,
                                 qsizetype nameStart, qsizetype nameEnd) {
    Advance(); // class
    if (FTok.Is(TKeyword::Of)) {
        FinishDeclaration();
        return;
    }
    // "TFoo = class;" adds no entry, so the full declaration further down is not doubled. "TFoo =
    // class(TBar);" does not end here: it is stored below with an empty body.
    if (FTok.Is(u';')) { // a forward declaration
        Advance();
        return;
    }
    if (FTok.Is(TKeyword::Helper)) {
        SkipHelperTarget();
        ParseBody(nullptr, false, nesting + 1);
        FinishDeclaration();
        return;
    }
    while (FTok.Is(TKeyword::Sealed) || FTok.Is(TKeyword::Abstract))
        Advance();
    // FPreviousEnd is the end of the last token taken, without the blanks after it. A class
    // without parentheses keeps an empty ancestry range at this place.
    qsizetype headingEnd = FPreviousEnd;
    qsizetype ancestryStart = headingEnd;
    qsizetype ancestryEnd = headingEnd;
    if (FTok.Is(u'(')) {
        ancestryStart = FTok.End;
        SkipGroup();
        headingEnd = FPreviousEnd;
        // With "(TBar)" starting at 10, ancestryStart is 11 and headingEnd 16, so the range 11 to
        // 15 holds "TBar". The max keeps it from running backwards where the text breaks off after
        // the "(".
        ancestryEnd = std::max(ancestryStart, headingEnd - 1);
        if (found)
            found->Ancestry =
                OneLineText(FUnit.Text(ancestryStart, std::max(ancestryStart, headingEnd - 1)));
    }
    if (found) {
        found->Name = OneLineText(FUnit.Text(nameStart, nameEnd));
        found->Heading = OneLineText(FUnit.Text(nameStart, headingEnd));
        found->IsInImplementation = FInImplementation;
        found->HasTypeInformationSwitch = FState.TypeInformation;
        // Scanning one token from nameStart gives the name without its type parameters: for
        // "TList<T>" at 20, NameEnd is 25 and TypeParametersEnd 28.
        const qsizetype nameIdentifierEnd = FScanner.Scan(nameStart).End;
        const TCommentPlace comment = CommentAbove(FScanner, gapStart, found->Begin);
        found->CommentBegin = comment.Begin;
        found->Comment = FUnit.Text(comment.Begin, comment.End).toString();
        found->NameBegin = nameStart;
        found->NameEnd = nameIdentifierEnd;
        found->TypeParametersEnd = nameEnd;
        found->AncestryBegin = ancestryStart;
        found->AncestryEnd = ancestryEnd;
        found->BodyBegin = found->BodyEnd = headingEnd;
    }
    // A heading written once per branch, "{$IFDEF FPC} TFoo = class(TObject) {$ELSE} TFoo =
    // class(TPersistent) {$ENDIF}": the compiler reads one, and the body follows the block.
    if (FState.ConditionalDepth > 0 && ElseBefore(FTok)) {
        // One level less is the level outside the block: from depth 1 the cursor runs over the
        // other heading to the first token at depth 0. Where the block never closes, headingEnd
        // comes back and the text is used up.
        const qsizetype bodyBegin = SkipOtherBranches(FState.ConditionalDepth - 1, headingEnd);
        if (found)
            found->BodyBegin = found->BodyEnd = bodyBegin;
    }
    if (FTok.Is(u';')) { // "EFoo = class(Exception);"
        if (found) {
            found->End = FTok.End;
            AddClass(std::move(*found));
        }
        Advance();
        return;
    }
    if (!ParseBody(found ? &found->Members : nullptr, false, nesting + 1,
                   found ? &found->Sections : nullptr)) {
        // The body stopped without its "end", so its extent is unknown and the class is not added.
        // FinishDeclaration is left out on purpose: the cursor may stand on "implementation",
        // which the callers up to Read still have to see.
        if (found)
            NoteLostClass(found->Name);
        return;
    }
    FinishDeclaration();
    if (found) {
        found->BodyEnd = FLastBodyEnd;
        // FLastBodyEnd is where "end" starts. With "end;" at 100 the semicolon ends at 104, which
        // is greater, so End is 104; without it the last semicolon lies before 100 and End is that
        // of the last token taken.
        found->End = FLastSemicolonEnd > FLastBodyEnd ? FLastSemicolonEnd : FPreviousEnd;
        // Entries are appended once their text has been read, which need not be the order in which
        // they begin. Entries with the same Begin get no fixed order.
        std::ranges::sort(found->Members, {}, &TUnitMember::Begin);
        AddClass(std::move(*found));
    }
}

// Its places as bytes of the file are found while the text is at hand, each reader counting on
// from the last class it read.
void TUnitParser::AddClass(TUnitClass&& c) {
    const TUnitText& source = FUnit.Content;
    c.FirstByte = source.ByteOffset(c.Begin);
    for (TUnitMember& m : c.Members) {
        m.FirstByte = source.ByteOffset(m.Begin);
        // End is one past the last character, LastByte is inclusive. Taking 1 off the byte offset,
        // not off the character place, hits the last byte even of a character several bytes long.
        m.LastByte = source.ByteOffset(m.End) - 1;
    }
    c.LastByte = source.ByteOffset(c.End) - 1;
    FUnit.Classes.append(std::move(c));
}

// True only when the body's own "end" was reached; the cursor is then behind it. The depth check
// comes before any field is changed, so that early return has nothing to restore.
bool TUnitParser::ParseBody(QList<TUnitMember>* members, bool isRecord, int nesting,
                            QList<TUnitSectionWord>* sections) {
    if (nesting > kDeepestNesting) {
        TooDeep();
        return false;
    }
    QList<TUnitSectionWord>* const outerSections = FSections;
    FSections = sections;
    QList<TUnitMember>* const outerMembers = FMembers;
    const TUnitSection outerSection = FSection;
    const int outerNesting = FNesting;
    const int outerBodyDepth = FBodyDepth;
    // The depth at which this body starts is the measure for its section words: in a class that
    // stands at depth 1, "private" at depth 1 is unconditional and at depth 2 conditional.
    FBodyDepth = FState.ConditionalDepth;
    FMembers = members;
    FSection = TUnitSection::Default;
    // FTok was scanned before FMembers pointed to this list, so the gap before it is gone through
    // here, once the list and section are set.
    RecordIncludes(FTok);
    FNesting = nesting;
    const bool closed = ParseMembers(isRecord);
    FMembers = outerMembers;
    FSections = outerSections;
    FSection = outerSection;
    FNesting = outerNesting;
    FBodyDepth = outerBodyDepth;
    return closed;
}

bool TUnitParser::ParseMembers(bool isRecord) {
    const int baseDepth = FState.ConditionalDepth;
    TMemberBlock block;
    while (!AtEnd()) {
        switch (FTok.Keyword) {
        case TKeyword::End:
            FLastBodyEnd = FTok.Start;
            // An include directive after the "end" is not the class's.
            FMembers = nullptr;
            Advance();
            return true;
        case TKeyword::Implementation:
        case TKeyword::Initialization:
        case TKeyword::Finalization:
        case TKeyword::Begin:
            // These words cannot stand in a body, so its "end" is missing. The word is not taken,
            // and the caller can go on from it.
            return false;
        default:
            break;
        }
        const qsizetype start = FTok.Start;
        // A copy, because FState changes with each token taken. It already counts the directives
        // right before this member.
        const TDirectiveState startState = FState;
        if (AtSectionWord()) {
            // A section word ends an open "var", "const" or "type" block: after "const A = 1;
            // public" a name is a field again. Begin of -1 means that no block word waits for its
            // first member.
            block.Mode = TBodyMode::Fields;
            block.Begin = -1;
            continue;
        }
        SkipAttributes();
        TUnitMember member;
        member.Begin = start;
        member.DeclarationBegin = FTok.Start;
        member.Section = FSection;
        if (TakeBlockWord(start, isRecord, member.IsClassMember, block))
            continue;
        member.Kind = ParseMember(block.Mode, member.IsClassMember);
        // Ensures progress: a token that ParseMember did not take would otherwise be met again in
        // every round.
        if (FTok.Start == start)
            Advance();
        // A member that lacks its ";" ends with its last token.
        const bool hasSemicolon = FLastSemicolonEnd > member.Begin;
        member.End = hasSemicolon ? FLastSemicolonEnd : FPreviousEnd;
        // FState already includes the directives before the next token, which are not this
        // member's; the state kept at its last semicolon leaves them out.
        const TDirectiveState& endState = hasSemicolon ? FStateAtLastSemicolon : FState;
        member.IsConditional = startState.ConditionalDepth > baseDepth ||
                               endState.ConditionalChanges != startState.ConditionalChanges;
        if (FMembers)
            AddMember(member, block);
    }
    return false;
}

// "class var", "var", "const", "type" open a block of members; a record's variant part is
// stepped over. A "class" before anything else makes the member a class member.
bool TUnitParser::TakeBlockWord(qsizetype start, bool isRecord, bool& isClassMember,
                                TMemberBlock& block) {
    if (FTok.Is(TKeyword::Class)) {
        const TToken next = PeekNext();
        if (next.Is(TKeyword::Var) || next.Is(TKeyword::Threadvar)) {
            Advance();
            Advance();
            block.Mode = TBodyMode::ClassVars;
            block.Begin = start;
            return true;
        }
        // "class" is taken and the switch below looks at the word after it, so "class function"
        // returns false here and is read as a method, with the flag set in the caller's member.
        isClassMember = true;
        Advance();
    }
    const auto opens = [&](TBodyMode mode) {
        Advance();
        block.Mode = mode;
        block.Begin = start;
        return true;
    };
    switch (FTok.Keyword) {
    case TKeyword::Var:
    case TKeyword::Threadvar:
        return opens(TBodyMode::Fields);
    case TKeyword::Const:
        return opens(TBodyMode::Constants);
    case TKeyword::Type:
        return opens(TBodyMode::Types);
    case TKeyword::Case:
        if (!isRecord)
            return false;
        SkipVariantPart();
        return true;
    default:
        return false;
    }
}

void TUnitParser::AddMember(TUnitMember& member, TMemberBlock& block) {
    // LoneClassVar is the index of a class variable so far alone in its block. In "class var A:
    // Integer; B: Integer;" A is stored at, say, 3 and marked alone; B comes with no block start
    // of its own and clears the mark. A method after A leaves it. An index stays valid when append
    // moves the list.
    if (block.LoneClassVar >= 0) {
        // The block ends, or declares more: then its "class var" stays with the others.
        if (block.Begin < 0 && member.Kind == TUnitMemberKind::ClassVar)
            (*FMembers)[block.LoneClassVar].IsAloneInBlock = false;
        block.LoneClassVar = -1;
    }
    if (block.Begin >= 0) {
        member.BlockBegin = block.Begin;
        block.Begin = -1;
        if (member.Kind == TUnitMemberKind::ClassVar) {
            member.IsAloneInBlock = true;
            block.LoneClassVar = FMembers->size();
        }
    }
    FMembers->append(member);
}

TUnitMemberKind TUnitParser::ParseMember(TBodyMode mode, bool isClassMember) {
    if (AtMethod())
        return ParseMethod();
    if (FTok.Is(TKeyword::Property)) {
        ParseProperty();
        return TUnitMemberKind::Property;
    }
    if (FTok.IsName() && mode == TBodyMode::Types && AtTypeDeclaration()) {
        // Each level of nested types adds two: a body at nesting 1 reads its type at 2 and that
        // type's body at 3. The false keeps the nested class out of FUnit.Classes; it counts as
        // one member here.
        ParseTypeDeclaration(FNesting + 1, false);
        return TUnitMemberKind::NestedType;
    }
    const bool isItem = FTok.IsName() && !isClassMember;
    SkipItem();
    if (!isItem)
        return TUnitMemberKind::Other;
    switch (mode) {
    case TBodyMode::Constants:
        return TUnitMemberKind::Constant;
    case TBodyMode::ClassVars:
        return TUnitMemberKind::ClassVar;
    case TBodyMode::Types:
        return TUnitMemberKind::Other;
    case TBodyMode::Fields:
        break;
    }
    return TUnitMemberKind::Field;
}

// Takes the section word when it finds one, and FSection then holds for the members up to the
// next.
bool TUnitParser::AtSectionWord() {
    const qsizetype start = FTok.Start;
    TUnitSection section;
    switch (FTok.Keyword) {
    case TKeyword::Private:
        section = TUnitSection::Private;
        break;
    case TKeyword::Protected:
        section = TUnitSection::Protected;
        break;
    case TKeyword::Public:
        section = TUnitSection::Public;
        break;
    case TKeyword::Published:
        section = TUnitSection::Published;
        break;
    case TKeyword::Automated:
        section = TUnitSection::Automated;
        break;
    case TKeyword::Strict: {
        const TToken next = PeekNext();
        if (next.Is(TKeyword::Private))
            section = TUnitSection::StrictPrivate;
        else if (next.Is(TKeyword::Protected))
            section = TUnitSection::StrictProtected;
        else
            return false;
        Advance();
        break;
    }
    default:
        return false;
    }
    // Such words may also be names: "Public: Integer", "Private, Other: Byte" and "Published = 1"
    // declare members.
    if (NextIsOneOf({u':', u',', u'='}))
        return false;
    if (FSections)
        FSections->append({section, start, FTok.End, FState.ConditionalDepth > FBodyDepth});
    Advance();
    FSection = section;
    return true;
}

bool TUnitParser::AtMethod() const {
    switch (FTok.Keyword) {
    case TKeyword::Procedure:
    case TKeyword::Function:
    case TKeyword::Constructor:
    case TKeyword::Destructor:
        return true;
    case TKeyword::Operator:
        return !NextIsOneOf({u':', u',', u'='});
    default:
        return false;
    }
}

TUnitMemberKind TUnitParser::ParseMethod() {
    Advance();
    SkipQualifiedName();
    bool resolution = false;
    int brackets = 0;
    while (!AtEnd()) {
        // Parameters are separated by ";" too, so only one outside brackets ends the heading.
        // Likewise "=" counts outside brackets alone: "procedure IFoo.Run = DoRun;" is a
        // resolution, "(X: Integer = 5)" a default value.
        if (brackets == 0 && (FTok.Is(u';') || IsStop(false)))
            break;
        if (FTok.Is(u'(') || FTok.Is(u'['))
            ++brackets;
        else if ((FTok.Is(u')') || FTok.Is(u']')) && brackets > 0)
            --brackets;
        else if (brackets == 0 && FTok.Is(u'='))
            resolution = true;
        Advance();
    }
    if (FTok.Is(u';')) {
        TakeSemicolon();
        SkipRoutineDirectives();
    }
    return resolution ? TUnitMemberKind::MethodResolution : TUnitMemberKind::Method;
}

void TUnitParser::ParseProperty() {
    Advance();
    SkipTail(false);
    if (!FTok.Is(u';'))
        return;
    TakeSemicolon();
    // "default;" after an indexed property belongs to it. Without the look at the next token, a
    // member named "Default: Integer" would lose its name.
    if (FTok.Is(TKeyword::Default) && PeekNext().Is(u';')) {
        Advance();
        TakeSemicolon();
    }
}

void TUnitParser::SkipVariantPart() {
    int brackets = 0;
    while (!AtEnd()) {
        // An "end" inside brackets closes a record within a variant. The record's own "end" is
        // left for ParseMembers, which closes the body with it.
        if (brackets == 0 && FTok.Is(TKeyword::End))
            return;
        if (FTok.Is(u'(') || FTok.Is(u'['))
            ++brackets;
        else if ((FTok.Is(u')') || FTok.Is(u']')) && brackets > 0)
            --brackets;
        Advance();
    }
}
