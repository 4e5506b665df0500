/*
 * Turns the bytes of a Pascal unit into a TUnitSource: its name, its classes with their members
 * and sections, and the routines that implement methods. ReadUnitSource decodes the bytes, runs
 * one TUnitParser over the text, then has PlaceInFile translate text positions into file bytes.
 * The parser descends recursively around one current token, applying the compiler directives
 * before a token as it reaches it. What it does not record it steps over by counting brackets and
 * watching for words that begin something new, so a declaration that lacks its ";" does not
 * swallow the next. BeginsLikeUnit and OneLineText need the scanner alone.
 */
#include "unit/UnitReader.h"

#include "model/PascalSyntax.h"
#include "unit/ClassComment.h"
#include "unit/UnitScanner.h"

#include <algorithm>

namespace {

// Real units nest a few levels; a deeper text is refused rather than read on the stack.
constexpr int kDeepestNesting = 64;

// What the directives read so far have set.
struct TDirectiveState {
    // Conditionals open at the current token; a stray closing directive does not take it below 0.
    int ConditionalDepth = 0;
    // Counts each opening, else and closing directive and does not fall with the depth. A
    // conditional opened and closed inside one member leaves the depth as it was but raises this
    // by 2, which is how ParseMembers notices it.
    quint32 ConditionalChanges = 0;
    bool TypeInformation = false;
};

// FTok is the token at the cursor, and FState already includes the directives in the gap before
// it. Lookahead scans copies and leaves both alone. Methods that read a construct leave the cursor
// on the first token after it, and FPreviousEnd then marks where the construct ended.
class TUnitParser {
public:
    // The unit is held by reference and filled while reading, so it has to outlive the parser.
    explicit TUnitParser(TUnitSource& unit) : FUnit(unit), FScanner(unit.Source.Text()) {}

    // False where the text does not begin as a unit, has no "interface" after its heading, or
    // nests too deep. A unit without "implementation" still gives true, but the fields set in that
    // branch are left alone.
    bool Read() {
        // Advance() steps on from a token already read, so the first one is scanned here and its
        // directives are applied by hand.
        FTok = FScanner.Scan(0);
        Apply(FTok);
        if (!FTok.Is(TKeyword::Unit))
            return false;
        Advance();
        const qsizetype nameStart = FTok.Start;
        Advance();
        // Each pass takes a dot and the word after it: for "A.B;" the two steps leave the cursor
        // at ";" and FPreviousEnd just after "B". A dot with no word after it ends the name.
        while (FTok.Is(u'.') && PeekNext().Kind == TTokenKind::Word) {
            Advance();
            Advance();
        }
        FUnit.Name = OneLineText(FUnit.Text(nameStart, FPreviousEnd));
        // Steps over anything else in the heading. Where the ";" is missing, "interface" stops it
        // all the same.
        SkipTail(false);
        if (FTok.Is(u';'))
            Advance();
        if (!FTok.Is(TKeyword::Interface))
            return false;
        Advance();
        // Routines in the interface are headings only, so no bodies are looked for.
        ParseDeclarations(0, false, true);
        if (FTok.Is(TKeyword::Implementation)) {
            FUnit.ImplementationBegin = FTok.Start;
            // Taken before the implementation is read, whose declarations set FLastWasType anew.
            FUnit.InterfaceEndsWithType = FLastWasType;
            Advance();
            FInImplementation = true;
            ParseDeclarations(0, true, true);
            FUnit.DeclarationsEnd = FTok.Start;
            FUnit.IsComplete = EndsWithFinalEnd();
        }
        // FTooDeep ends the loops early, so what was found by then is partial and the unit is
        // refused as a whole.
        return !FTooDeep;
    }

private:
    // What a plain name in a body declares; set by the last "var", "class var", "const", "type" or
    // section word.
    enum class TBodyMode : std::uint8_t { Fields, ClassVars, Constants, Types };

    // Moves to the next token and takes in the directives before it.
    void Advance() {
        // At the end of the text the cursor stays put, so callers may advance without asking
        // first, and FPreviousEnd keeps the end of the last real token.
        if (FTok.Kind == TTokenKind::End)
            return;
        FPreviousEnd = FTok.End;
        FTok = FScanner.Scan(FPreviousEnd);
        Apply(FTok);
    }

    // Does not apply the directives before the next token; they are taken in once the cursor moves
    // there.
    TToken PeekNext() const { return FScanner.Scan(FTok.End); }

    // A text that nests too deep counts as ended, which unwinds the loops and the recursion
    // without exceptions.
    bool AtEnd() const { return FTok.Kind == TTokenKind::End || FTooDeep; }

    void Apply(const TToken& token) {
        if (token.GapHasDirective)
            FScanner.VisitDirectives(token.GapStart, token.Start,
                                     [this](const TDirective& d) { Apply(d); });
    }

    void Apply(const TDirective& d) {
        using TKind = TDirective::TKind;
        switch (d.Kind) {
        case TKind::OpenConditional:
            ++FState.ConditionalDepth;
            ++FState.ConditionalChanges;
            break;
        case TKind::ElseConditional:
            ++FState.ConditionalChanges;
            break;
        case TKind::CloseConditional:
            // Kept at 0 or above: with a depth of -1 after a stray closing directive, the next
            // opening one would give 0 and the code in it would look unconditional.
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
            // FMembers is null outside bodies and in those whose members nobody wants; includes
            // there are not recorded.
            if (FMembers)
                AddInclude(d);
            break;
        case TKind::Other:
            break;
        }
    }

    // Include directives in the gap before 'token', taken in already: those before a body's
    // first member belong to the body.
    void RecordIncludes(const TToken& token) {
        if (!FMembers || !token.GapHasDirective)
            return;
        FScanner.VisitDirectives(token.GapStart, token.Start, [this](const TDirective& d) {
            if (d.Kind == TDirective::TKind::Include)
                AddInclude(d);
        });
    }

    // The include is appended as soon as its gap is read, which may be before the member it
    // follows has been appended; ParseClassType sorts the members afterwards.
    void AddInclude(const TDirective& d) {
        TUnitMember member;
        member.Kind = TUnitMemberKind::Include;
        member.Section = FSection;
        member.Begin = d.Start;
        member.End = d.End;
        FMembers->append(member);
    }

    bool NextIsOneOf(std::initializer_list<char16_t> symbols) const {
        const TToken next = PeekNext();
        return std::ranges::any_of(symbols, [&next](char16_t s) { return next.Is(s); });
    }

    // A word that begins a new part of the unit or of a declaration list: what a declaration
    // that lacks its ";" runs into.
    // 'typeStart' where a procedural type may begin: "procedure of object", "reference to
    // function".
    bool IsStop(bool typeStart) const {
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
        // These begin a member in a class body, so a field that lacks its ";" ends before the next
        // property or constructor.
        case TKeyword::Property:
        case TKeyword::Constructor:
        case TKeyword::Destructor:
            return true;
        case TKeyword::Procedure:
        case TKeyword::Function:
            // After ":", "=" or "to" the word is part of a type; anywhere else it begins the next
            // routine.
            return !typeStart;
        case TKeyword::Class:
            // "class of TFoo" is a type and belongs to the declaration being read; any other
            // "class" here begins something new.
            return !PeekNext().Is(TKeyword::Of);
        default:
            return false;
        }
    }

    // Steps over the rest of a declaration up to its ";" (which stays next), over bracketed
    // groups and the records and objects a type may hold. 'first' when the cursor stands at
    // the type's first word.
    void SkipTail(bool first) {
        // Round and square brackets share one count. While it is above 0 neither ";" nor a stop
        // word ends the tail, so "(var A: Integer; const B: string)" is passed over whole.
        int brackets = 0;
        bool typeStart = first;
        bool afterOf = false;
        while (!AtEnd()) {
            if (brackets == 0 && (FTok.Is(u';') || IsStop(typeStart)))
                return;
            // Holds for the next token only: the one after ":", "=" or "to" may be a "procedure"
            // or "function" that belongs to a type.
            typeStart = FTok.Is(u':') || FTok.Is(u'=') || FTok.Is(TKeyword::To);
            // "procedure of object" is no object type.
            const bool isStructure =
                FTok.Is(TKeyword::Record) || (FTok.Is(TKeyword::Object) && !afterOf);
            // Set after isStructure has used it, since that test asks about the token before this
            // one.
            afterOf = FTok.Is(TKeyword::Of);
            if (isStructure) {
                const bool isRecord = FTok.Is(TKeyword::Record);
                Advance();
                // The members of an unnamed record are not recorded, but its own ";" and "end"
                // must not end the outer declaration. ParseBody steps past the "end" itself, so
                // the loop goes on without another Advance().
                ParseBody(nullptr, isRecord, FNesting + 1);
                continue;
            }
            if (FTok.Is(u'(') || FTok.Is(u'['))
                ++brackets;
            else if ((FTok.Is(u')') || FTok.Is(u']')) && brackets > 0)
                --brackets;
            Advance();
        }
    }

    // The bracketed group at the cursor, with nested ones: "(...)" or "[...]".
    void SkipGroup() {
        // Expects the cursor on the opening bracket. For "(A[1])" the depth runs 1, 2, 1, 0; on
        // any other token it stays 0 and just that token is passed.
        int depth = 0;
        while (!AtEnd()) {
            if (FTok.Is(u'(') || FTok.Is(u'['))
                ++depth;
            else if (FTok.Is(u')') || FTok.Is(u']'))
                --depth;
            // Advances before the depth is tested, so that the closing bracket is stepped over
            // too.
            Advance();
            if (depth <= 0)
                return;
        }
    }

    // Type parameters: "<T: class; U>".
    void SkipAngleGroup() {
        // Works as SkipGroup does, but counts angle brackets only; the ";" between type parameters
        // does not end it.
        int depth = 0;
        while (!AtEnd()) {
            if (FTok.Is(u'<'))
                ++depth;
            else if (FTok.Is(u'>'))
                --depth;
            Advance();
            if (depth <= 0)
                return;
        }
    }

    void SkipAttributes() {
        while (FTok.Is(u'['))
            SkipGroup();
    }

    // "Name", "TFoo.Bar", "TList<T>.Add<U>".
    void SkipQualifiedName() {
        // Each pass takes a word, its type parameters and a dot. It returns at the first token
        // that does not continue the name, so FPreviousEnd is the name's end for the caller.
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

    QStringView Current() const { return FUnit.Text(FTok.Start, FTok.End); }

    // Takes the ";" at the cursor as the end of what is being read.
    void TakeSemicolon() {
        // The end and the directive state are saved before Advance(), which already applies the
        // directives after the ";". In "A: Integer; {$IFDEF X}" the conditional thus belongs to
        // what follows, not to A.
        FLastSemicolonEnd = FTok.End;
        FStateAtLastSemicolon = FState;
        Advance();
    }

    // A directive after a routine's ";", not a name that a declaration begins with.
    bool AtDirectiveWord() const {
        // "library" and "inline" are reserved words and directives; "&inline" is a name.
        return FTok.Kind == TTokenKind::Word && IsMethodDirective(Current()) &&
               !NextIsOneOf({u':', u',', u'='});
    }

    // Directives after a routine's or a method's ";": "overload; virtual; external 'lib' name
    // 'x';". True when one of them says that no body follows.
    bool SkipRoutineDirectives() {
        bool noBody = false;
        while (AtDirectiveWord()) {
            // Remembered over the whole run of directives: "forward" or "external" may be followed
            // by others.
            noBody = noBody || FTok.Is(TKeyword::Forward) || FTok.Is(TKeyword::External);
            Advance();
            // Passes over what a directive brings along, such as the library and the name after
            // "external".
            SkipTail(false);
            if (!FTok.Is(u';'))
                break;
            // Moves FLastSemicolonEnd on, so that a method's end includes its directives.
            TakeSemicolon();
        }
        return noBody;
    }

    // Whether a declaration of a type section stands next: attributes, a name, then "=" or
    // type parameters.
    bool AtTypeDeclaration() const {
        // Looks ahead on a copy of the token, so neither the cursor nor the directive state moves
        // whatever the answer.
        TToken token = FTok;
        int depth = 0;
        // Passes over attributes: for "[A(1)] TFoo = class" the depth runs 1, 2, 1, 0, and the
        // loop ends at TFoo, which is no "[".
        while (token.Kind != TTokenKind::End && (depth > 0 || token.Is(u'['))) {
            if (token.Is(u'[') || token.Is(u'('))
                ++depth;
            else if (token.Is(u']') || token.Is(u')'))
                --depth;
            token = FScanner.Scan(token.End);
        }
        if (!token.IsName())
            return false;
        // "<" is enough here; ParseTypeDeclaration checks for the "=" after the type parameters.
        const TToken next = FScanner.Scan(token.End);
        return next.Is(u'=') || next.Is(u'<');
    }

    // Whether an item of a const or var section stands next: "Name:", "Name =", "A, B".
    bool AtItem() const {
        return FTok.Is(u'[') || (FTok.IsName() && NextIsOneOf({u':', u'=', u','}));
    }

    // Reads declarations until a word that ends the list and leaves that word at the cursor for
    // the caller to judge. It serves the interface, the implementation and the local declarations
    // of routines; only with 'topLevel' are classes recorded.
    void ParseDeclarations(int nesting, bool withBodies, bool topLevel) {
        // ParseRoutine and this method call each other for local routines, one level deeper each
        // time; the limit bounds the stack they use.
        if (nesting > kDeepestNesting) {
            FTooDeep = true;
            return;
        }
        while (!AtEnd()) {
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
                // One "type" word may head many declarations; the section ends at the first token
                // that does not begin another.
                while (!AtEnd() && AtTypeDeclaration())
                    ParseTypeDeclaration(nesting, topLevel);
                // A "type" word with nothing after it counts as well.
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
            case TKeyword::Class:
            case TKeyword::Procedure:
            case TKeyword::Function:
            case TKeyword::Constructor:
            case TKeyword::Destructor:
                FLastWasType = false;
                ParseRoutine(nesting, withBodies);
                continue;
            // Left at the cursor: ParseRoutine looks for "begin" or "asm" there, and Read() for
            // "implementation".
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
            // Anything unexpected is dropped, one token or attribute group at a time, so that the
            // loop always moves on.
            FLastWasType = false;
            if (FTok.Is(u'['))
                SkipAttributes();
            else
                Advance();
        }
    }

    // Whether the text from the cursor on ends with "end.", nothing but comments after it.
    bool EndsWithFinalEnd() const {
        // Scans on copies from the cursor, through whatever statements remain, until an "end" is
        // directly followed by a dot.
        TToken last;
        TToken beforeLast;
        for (TToken token = FTok; token.Kind != TTokenKind::End; token = FScanner.Scan(token.End)) {
            beforeLast = last;
            last = token;
            // Whatever follows "end." is not read by the compiler.
            if (beforeLast.Is(TKeyword::End) && last.Is(u'.'))
                return true;
        }
        return false;
    }

    void SkipItem() {
        // Remembered to see whether anything was stepped over. On a stop word SkipTail does not
        // move, and one token is then dropped so that the caller's loop cannot stand still.
        const qsizetype start = FTok.Start;
        SkipAttributes();
        SkipTail(true);
        if (FTok.Is(u';'))
            TakeSemicolon();
        else if (FTok.Start == start)
            Advance();
    }

    // Reads heading, directives, local declarations and body. Routines without a body here, local
    // ones and those with a plain name are read just to get past them.
    void ParseRoutine(int nesting, bool withBodies) {
        if (nesting > kDeepestNesting) {
            FTooDeep = true;
            return;
        }
        TUnitRoutine routine;
        routine.Begin = FTok.Start;
        // The depth at the routine's first word, before any directive inside its heading counts.
        const int startDepth = FState.ConditionalDepth;
        if (FTok.Is(TKeyword::Class))
            Advance();
        Advance(); // procedure, function, constructor, destructor, operator
        routine.NameBegin = FTok.Start;
        SkipQualifiedName();
        routine.NameEnd = FPreviousEnd;
        routine.QualifiedName = OneLineText(FUnit.Text(routine.NameBegin, routine.NameEnd));
        SkipTail(false);
        if (FTok.Is(u';'))
            Advance();
        // SkipRoutineDirectives() has to stand first: it moves the cursor, and behind "!withBodies
        // ||" it would not be called in the interface, leaving "overload;" to be read as a
        // declaration.
        const bool noBody = SkipRoutineDirectives() || !withBodies;
        routine.HeaderEnd = FPreviousEnd;
        if (noBody)
            return;
        // Local types are not top-level ones, so their classes stay out of FUnit.Classes.
        ParseDeclarations(nesting + 1, true, false);
        // The directives before what follows the body are not the body's.
        TDirectiveState endState = FState;
        if (FTok.Is(TKeyword::Begin) || FTok.Is(TKeyword::Asm)) {
            SkipBlock();
            endState = FState;
            if (FTok.Is(u';')) {
                TakeSemicolon();
                // The state as it was at the ";", without the directives of the gap after it.
                endState = FStateAtLastSemicolon;
            }
        }
        routine.End = FPreviousEnd;
        // A conditional opened and closed inside the body leaves the depth equal, 0 and 0, and
        // does not count; one that begins before the routine or runs past its end does.
        routine.IsConditional = startDepth > 0 || endState.ConditionalDepth != startDepth;
        // A dot in the name marks a method's implementation, as in "TFoo.Bar".
        if (nesting == 0 && FInImplementation && routine.QualifiedName.contains(u'.'))
            FUnit.Routines.append(std::move(routine));
    }

    // A statement block from its "begin" or "asm" to its "end", and the directives in it.
    void SkipBlock() {
        // The scanner passes the whole block in one go and hands back the directives in it. They
        // are applied here because Advance() does not see these tokens.
        QList<TDirective> directives;
        const qsizetype end = FScanner.BlockEnd(FTok.Start, directives);
        for (const TDirective& d : directives)
            Apply(d);
        // The same steps as in Advance(), but from the block's end instead of the current token's.
        FPreviousEnd = end;
        FTok = FScanner.Scan(end);
        Apply(FTok);
    }

    // "Name = ...;" or "Name<T> = ...;" in a type section.
    void ParseTypeDeclaration(int nesting, bool topLevel) {
        // Attributes count as part of the declaration, while the gap before them is where a
        // comment above it is looked for; both places are noted before the cursor moves.
        const qsizetype declarationStart = FTok.Start;
        const qsizetype gapStart = FTok.GapStart;
        SkipAttributes();
        const qsizetype nameStart = FTok.Start;
        Advance();
        if (FTok.Is(u'<'))
            SkipAngleGroup();
        const qsizetype nameEnd = FPreviousEnd;
        // AtTypeDeclaration() also lets "Name<" through, so text without "=" after the type
        // parameters ends up here and is skipped.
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
            // A class that is not at the top level is read in the same way but with nullptr, so
            // that nothing of it is recorded.
            ParseClassType(nesting, topLevel ? &found : nullptr, gapStart, nameStart, nameEnd);
            return;
        }
        if (FTok.Is(TKeyword::Record) || FTok.Is(TKeyword::Object)) {
            const bool isRecord = FTok.Is(TKeyword::Record);
            Advance();
            SkipHelperTarget();
            if (FTok.Is(u'('))
                SkipGroup();
            ParseBody(nullptr, isRecord, nesting + 1);
        } else if (FTok.Is(TKeyword::Interface) || FTok.Is(TKeyword::Dispinterface)) {
            Advance();
            // "IFoo = interface;" is a forward declaration and has no body to read.
            if (FTok.Is(u';')) {
                Advance();
                return;
            }
            if (FTok.Is(u'('))
                SkipGroup();
            // The interface's identifier in square brackets.
            if (FTok.Is(u'['))
                SkipGroup();
            ParseBody(nullptr, false, nesting + 1);
        } else {
            SkipTail(true);
            if (FTok.Is(u';'))
                Advance();
            // A procedural type's calling convention follows its ";".
            SkipRoutineDirectives();
            // The ";" is already taken, so falling through to FinishDeclaration() would skip into
            // the next declaration.
            return;
        }
        FinishDeclaration();
    }

    // "helper for TTarget" after "class" or "record".
    void SkipHelperTarget() {
        // Does nothing without "helper", so callers need not ask first.
        if (!FTok.Is(TKeyword::Helper))
            return;
        Advance();
        if (FTok.Is(u'('))
            SkipGroup();
        if (FTok.Is(TKeyword::For))
            Advance();
        SkipQualifiedName();
    }

    // Hint directives after a structured type's "end", and its ";".
    void FinishDeclaration() {
        SkipTail(false);
        if (FTok.Is(u';'))
            TakeSemicolon();
    }

    // Records a class that has a body, or one that ends right after its heading. Class references,
    // forward declarations and helpers are stepped over, as is everything when 'found' is null.
    void ParseClassType(int nesting, TUnitClass* found, qsizetype gapStart, qsizetype nameStart,
                        qsizetype nameEnd) {
        Advance(); // class
        if (FTok.Is(TKeyword::Of)) {
            FinishDeclaration();
            return;
        }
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
        // Without parentheses the heading ends here, and the ancestry is an empty range at the
        // same place.
        qsizetype headingEnd = FPreviousEnd;
        qsizetype ancestryStart = headingEnd;
        qsizetype ancestryEnd = headingEnd;
        if (FTok.Is(u'(')) {
            ancestryStart = FTok.End;
            SkipGroup();
            headingEnd = FPreviousEnd;
            // Leaves out the ")": with "class(TBar)" at 0, the ancestry starts at 6, the heading
            // ends at 11 and the ancestry at 10. If the text ends right after "(", the heading
            // ends at 6 and max() keeps the range empty instead of reversed.
            ancestryEnd = std::max(ancestryStart, headingEnd - 1);
            if (found)
                found->Ancestry =
                    OneLineText(FUnit.Text(ancestryStart, std::max(ancestryStart, headingEnd - 1)));
        }
        if (found) {
            found->Name = OneLineText(FUnit.Text(nameStart, nameEnd));
            found->Heading = OneLineText(FUnit.Text(nameStart, headingEnd));
            found->IsInImplementation = FInImplementation;
            // Taken before the body is read, since directives in there may change the setting.
            found->HasTypeInformationSwitch = FState.TypeInformation;
            // The identifier alone: in "TList<T>" at 0 it ends at 5, while Name runs to 8 and
            // includes the type parameters.
            const qsizetype nameIdentifierEnd = FScanner.Scan(nameStart).End;
            const TCommentPlace comment = CommentAbove(FScanner, gapStart, found->Begin);
            found->CommentBegin = comment.Begin;
            found->Comment = FUnit.Text(comment.Begin, comment.End).toString();
            found->NameBegin = nameStart;
            found->NameEnd = nameIdentifierEnd;
            found->AncestryBegin = ancestryStart;
            found->AncestryEnd = ancestryEnd;
            // An empty body at the heading's end, which stands for a class without one; BodyEnd
            // moves on once a body has been read.
            found->BodyBegin = found->BodyEnd = headingEnd;
        }
        if (FTok.Is(u';')) { // "EFoo = class(Exception);"
            if (found) {
                found->End = FTok.End;
                FUnit.Classes.append(std::move(*found));
            }
            Advance();
            return;
        }
        // Without its "end" the extent of the class is unknown, so it is not recorded.
        if (!ParseBody(found ? &found->Members : nullptr, false, nesting + 1,
                       found ? &found->Sections : nullptr))
            return;
        FinishDeclaration();
        if (found) {
            found->BodyEnd = FLastBodyEnd;
            // With the body's end at 100, "end;" puts the last ";" at 104, and the class ends
            // there. Without that ";" the last one is a member's, say at 95, and the class ends
            // with its last token.
            found->End = FLastSemicolonEnd > FLastBodyEnd ? FLastSemicolonEnd : FPreviousEnd;
            // Brings includes, which may be appended ahead of the member before them, back into
            // text order. PlaceInFile relies on this order.
            std::ranges::sort(found->Members, {}, &TUnitMember::Begin);
            FUnit.Classes.append(std::move(*found));
        }
    }

    // The members of a class, record, object or interface, up to and with its "end". False
    // when the text ends or a part of the unit begins before it. 'members' gets the members
    // where they are wanted.
    bool ParseBody(QList<TUnitMember>* members, bool isRecord, int nesting,
                   QList<TUnitSectionWord>* sections = nullptr) {
        if (nesting > kDeepestNesting) {
            FTooDeep = true;
            return false;
        }
        // Bodies nest, and the inner one uses the same fields; they are saved here and put back
        // below, whether or not the body was closed.
        QList<TUnitSectionWord>* const outerSections = FSections;
        FSections = sections;
        QList<TUnitMember>* const outerMembers = FMembers;
        const TUnitSection outerSection = FSection;
        const int outerNesting = FNesting;
        const int outerBodyDepth = FBodyDepth;
        // The depth at the body's first token, so that a conditional around the whole class does
        // not make its section words conditional.
        FBodyDepth = FState.ConditionalDepth;
        FMembers = members;
        FSection = TUnitSection::Default;
        // Advance() took in this gap before FMembers pointed to this body. It is visited again for
        // its includes, which needs FMembers and FSection set first.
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

    bool ParseMembers(bool isRecord) {
        const int baseDepth = FState.ConditionalDepth;
        TBodyMode mode = TBodyMode::Fields;
        while (!AtEnd()) {
            switch (FTok.Keyword) {
            case TKeyword::End:
                // Inner bodies set this too, but the outer "end" comes after theirs and overwrites
                // it.
                FLastBodyEnd = FTok.Start;
                // An include directive after the "end" is not the class's.
                FMembers = nullptr;
                Advance();
                return true;
            // None of these can stand in a body, so its "end" is missing. The word stays at the
            // cursor for the callers.
            case TKeyword::Implementation:
            case TKeyword::Initialization:
            case TKeyword::Finalization:
            case TKeyword::Begin:
                return false;
            default:
                break;
            }
            // Noted before attributes and "class" are passed, so that a member begins with them.
            const qsizetype start = FTok.Start;
            const TDirectiveState startState = FState;
            if (AtSectionWord()) {
                // A section word also ends a "const", "type" or "class var" part: names after it
                // are fields again.
                mode = TBodyMode::Fields;
                continue;
            }
            SkipAttributes();
            TUnitMember member;
            member.Begin = start;
            member.Section = FSection;
            if (FTok.Is(TKeyword::Class)) {
                // "class" before "var" opens a part, while before a method or property it marks
                // that one member; only the word after it tells which.
                const TToken next = PeekNext();
                if (next.Is(TKeyword::Var) || next.Is(TKeyword::Threadvar)) {
                    Advance();
                    Advance();
                    mode = TBodyMode::ClassVars;
                    continue;
                }
                member.IsClassMember = true;
                Advance();
            }
            switch (FTok.Keyword) {
            case TKeyword::Var:
            case TKeyword::Threadvar:
                Advance();
                mode = TBodyMode::Fields;
                continue;
            case TKeyword::Const:
                Advance();
                mode = TBodyMode::Constants;
                continue;
            case TKeyword::Type:
                Advance();
                mode = TBodyMode::Types;
                continue;
            case TKeyword::Case:
                // Outside records "case" begins no variant part and is passed over as an item of
                // kind Other.
                if (isRecord) {
                    SkipVariantPart();
                    continue;
                }
                break;
            default:
                break;
            }
            if (AtMethod()) {
                member.Kind = ParseMethod();
            } else if (FTok.Is(TKeyword::Property)) {
                member.Kind = TUnitMemberKind::Property;
                ParseProperty();
            } else if (FTok.IsName() && mode == TBodyMode::Types && AtTypeDeclaration()) {
                member.Kind = TUnitMemberKind::NestedType;
                // A nested class becomes a member of this kind and gets no entry of its own in
                // FUnit.Classes.
                ParseTypeDeclaration(FNesting + 1, false);
            } else if (FTok.IsName() && !member.IsClassMember) {
                member.Kind = mode == TBodyMode::Constants   ? TUnitMemberKind::Constant
                              : mode == TBodyMode::ClassVars ? TUnitMemberKind::ClassVar
                              : mode == TBodyMode::Types     ? TUnitMemberKind::Other
                                                             : TUnitMemberKind::Field;
                SkipItem();
            } else {
                member.Kind = TUnitMemberKind::Other;
                SkipItem();
            }
            if (FTok.Start == start)
                Advance();
            // A member that lacks its ";" ends with its last token.
            const bool hasSemicolon = FLastSemicolonEnd > member.Begin;
            member.End = hasSemicolon ? FLastSemicolonEnd : FPreviousEnd;
            const TDirectiveState& endState = hasSemicolon ? FStateAtLastSemicolon : FState;
            // True for a member that begins deeper than the body, and for one with any conditional
            // directive between its start and its ";", even if the depth is the same at both.
            member.IsConditional = startState.ConditionalDepth > baseDepth ||
                                   endState.ConditionalChanges != startState.ConditionalChanges;
            if (FMembers)
                FMembers->append(member);
        }
        return false;
    }

    // "private", "strict protected", ...: a word that opens a section, not a field of that name.
    bool AtSectionWord() {
        // For "strict private" the recorded word begins at "strict".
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
        // "Private: Integer" declares a field of that name and opens no section.
        if (NextIsOneOf({u':', u',', u'='}))
            return false;
        if (FSections)
            FSections->append({section, start, FTok.End, FState.ConditionalDepth > FBodyDepth});
        Advance();
        FSection = section;
        return true;
    }

    bool AtMethod() const {
        switch (FTok.Keyword) {
        case TKeyword::Procedure:
        case TKeyword::Function:
        case TKeyword::Constructor:
        case TKeyword::Destructor:
            return true;
        case TKeyword::Operator:
            // "operator" may also be the name of a field, which the token after it shows.
            return !NextIsOneOf({u':', u',', u'='});
        default:
            return false;
        }
    }

    // A method's heading and its directives, up to the last ";".
    TUnitMemberKind ParseMethod() {
        // Does the work of SkipTail but watches for "=" outside brackets, as in "function IFoo.Bar
        // = Baz;". Inside brackets "=" gives a parameter its default value and says nothing about
        // the method.
        Advance();
        SkipQualifiedName();
        bool resolution = false;
        int brackets = 0;
        while (!AtEnd()) {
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

    // "property Items[Index: Integer]: TItem read GetItem; default;"
    void ParseProperty() {
        Advance();
        SkipTail(false);
        if (!FTok.Is(u';'))
            return;
        TakeSemicolon();
        // "default;" after the property's ";" still belongs to it. The ";" is required so that a
        // member named Default is not taken for the directive.
        if (FTok.Is(TKeyword::Default) && PeekNext().Is(u';')) {
            Advance();
            TakeSemicolon();
        }
    }

    // A record's variant part runs to the record's "end"; its variants stand in parentheses.
    void SkipVariantPart() {
        int brackets = 0;
        while (!AtEnd()) {
            // An "end" inside parentheses closes a record nested in a variant. The record's own
            // stays at the cursor for ParseMembers to take.
            if (brackets == 0 && FTok.Is(TKeyword::End))
                return;
            if (FTok.Is(u'(') || FTok.Is(u'['))
                ++brackets;
            else if ((FTok.Is(u')') || FTok.Is(u']')) && brackets > 0)
                --brackets;
            Advance();
        }
    }

    TUnitSource& FUnit;
    TUnitScanner FScanner;
    TToken FTok;
    qsizetype FPreviousEnd = 0;
    // Set by TakeSemicolon() only and not reset, so it is meaningful only when compared with where
    // a declaration begins.
    qsizetype FLastSemicolonEnd = 0;
    qsizetype FLastBodyEnd = 0;
    TDirectiveState FState;
    TDirectiveState FStateAtLastSemicolon;
    // Where the body being read puts its members; null where they are only stepped over.
    QList<TUnitMember>* FMembers = nullptr;
    QList<TUnitSectionWord>* FSections = nullptr;
    TUnitSection FSection = TUnitSection::Default;
    int FNesting = 0;
    // The conditional depth where the body being read begins.
    int FBodyDepth = 0;
    bool FInImplementation = false;
    bool FTooDeep = false;
    // Whether the last declaration read at the top level was a type's.
    bool FLastWasType = false;
};

// Places in the text as bytes of the file, asked in ascending order.
void PlaceInFile(TUnitSource& unit) {
    const TUnitText& source = unit.Source;
    for (TUnitClass& c : unit.Classes) {
        // A class's begin, its members in text order and then its end are asked in turn, which
        // keeps the places ascending.
        c.FirstByte = source.ByteOffset(c.Begin);
        for (TUnitMember& m : c.Members) {
            m.FirstByte = source.ByteOffset(m.Begin);
            // End lies one past the member, while LastByte is the last byte in it: an end at byte
            // 50 gives 49.
            m.LastByte = source.ByteOffset(m.End) - 1;
        }
        c.LastByte = source.ByteOffset(c.End) - 1;
    }
}

} // namespace

// Gives nullopt where the bytes cannot be decoded or the parser refuses the text, so a caller gets
// no partly filled unit.
std::optional<TUnitSource> ReadUnitSource(QByteArrayView bytes) {
    std::optional<TUnitText> text = TUnitText::Decode(bytes);
    if (!text)
        return std::nullopt;
    TUnitSource unit(std::move(*text));
    if (!TUnitParser(unit).Read())
        return std::nullopt;
    PlaceInFile(unit);
    return unit;
}

// Makes the same test as the start of Read() and needs only the first token, so the beginning of a
// file is enough.
bool BeginsLikeUnit(QStringView text) {
    const TToken first = TUnitScanner(text).Scan(0);
    return first.Is(TKeyword::Unit);
}

// Rebuilds the text from its tokens: comments and line breaks lie in the gaps and vanish, and a
// gap of any length becomes at most one blank. "( const A : Integer ;" gives "(const A :
// Integer;".
QString OneLineText(QStringView source) {
    const TUnitScanner scanner(source);
    QString line;
    // The result is not longer than the source, since each blank stands for a gap of at least one
    // character.
    line.reserve(source.size());
    bool afterOpening = false;
    for (TToken token = scanner.Scan(0); token.Kind != TTokenKind::End;
         token = scanner.Scan(token.End)) {
        // No blank inside brackets or before a separator: "Run(const A: Integer;", as typed
        // on one line, of a parameter list spread over several.
        const bool tight =
            afterOpening || token.Is(u')') || token.Is(u']') || token.Is(u';') || token.Is(u',');
        if (token.Start > token.GapStart && !line.isEmpty() && !tight)
            line.append(u' ');
        // Set after 'tight' was worked out, because it concerns the gap before the next token.
        afterOpening = token.Is(u'(') || token.Is(u'[');
        line.append(source.sliced(token.Start, token.End - token.Start));
    }
    return line;
}
