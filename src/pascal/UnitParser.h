// The reader behind ReadUnitSource: a cursor over a unit's tokens that follows its compiler
// directives and reads its declarations, types and class bodies. Only the unit reader includes
// this.
#pragma once

#include "pascal/UnitReader.h"
#include "pascal/UnitScanner.h"

#include <initializer_list>
#include <memory>

// What the directives read so far have set.
struct TDirectiveState {
    int ConditionalDepth = 0;
    quint32 ConditionalChanges = 0;
    bool TypeInformation = false;
};

class TUnitParser {
public:
    explicit TUnitParser(TUnitSource& unit);

    // False when the text is no unit, or nests deeper than kDeepestNesting.
    bool Read();
    // Where the text first nests too deep; -1 where it does not.
    qsizetype TooDeepAt() const { return FTooDeepAt; }

private:
    enum class TBodyMode : std::uint8_t { Fields, ClassVars, Constants, Types };

    // Moves to the next token and takes in the directives before it.
    void Advance();

    // The token after the current one; kept, so that the Advance after it does not scan again.
    const TToken& PeekNext() const {
        if (FNext.GapStart != FTok.End || FNext.Kind == TTokenKind::End)
            FScanner.ScanInto(FTok.End, FNext);
        return FNext;
    }

    bool AtEnd() const { return FTok.Kind == TTokenKind::End || FTooDeepAt >= 0; }

    void TooDeep();

    void Apply(const TToken& token);
    void Apply(const TDirective& d);

    // Include directives in the gap before 'token', taken in already: those before a body's
    // first member belong to the body.
    void RecordIncludes(const TToken& token);
    void AddInclude(const TDirective& d);

    bool NextIsOneOf(std::initializer_list<char16_t> symbols) const;

    // A word that begins a new part of the unit or of a declaration list: what a declaration
    // that lacks its ";" runs into.
    // 'typeStart' where a procedural type may begin: "procedure of object", "reference to
    // function".
    bool IsStop(bool typeStart) const;

    // Steps over the rest of a declaration up to its ";" (which stays next), over bracketed
    // groups and the records and objects a type may hold. 'first' when the cursor stands at
    // the type's first word.
    void SkipTail(bool first);

    // The bracketed group at the cursor, with nested ones: "(...)" or "[...]".
    void SkipGroup();

    // Type parameters: "<T: class; U>".
    void SkipAngleGroup();

    void SkipAttributes();

    // "Name", "TFoo.Bar", "TList<T>.Add<U>".
    void SkipQualifiedName();

    QStringView Current() const { return FUnit.Text(FTok.Start, FTok.End); }

    // Takes the ";" at the cursor as the end of what is being read.
    void TakeSemicolon();

    // A directive after a routine's ";", not a name that a declaration begins with.
    bool AtDirectiveWord() const;

    // Directives after a routine's or a method's ";": "overload; virtual; external 'lib' name
    // 'x';". True when one of them says that no body follows.
    bool SkipRoutineDirectives();

    // Whether a declaration of a type section stands next: attributes, a name, then "=" or
    // type parameters.
    bool AtTypeDeclaration() const;

    // Whether an item of a const or var section stands next: "Name:", "Name =", "A, B".
    bool AtItem() const;

    void ParseDeclarations(int nesting, bool withBodies, bool topLevel);

    // Whether the text from the cursor on ends with "end.", nothing but comments after it.
    bool EndsWithFinalEnd();

    void SkipItem();

    void ParseRoutine(int nesting, bool withBodies);

    // A statement block from its "begin" or "asm" to its "end", and the directives in it.
    void SkipBlock();
    qsizetype SkipOtherBranches(int depth, qsizetype end);
    // Whether an {$ELSE} stands in the gap before the token.
    bool ElseBefore(const TToken& token) const;

    // "Name = ...;" or "Name<T> = ...;" in a type section.
    // The type declarations after "type", up to the next section.
    // Where a class the unit begins to declare is lost: at a comment left open before the
    // place where reading stopped, else there.
    void NoteUnclosed(const TToken& token);
    void NoteLostClass(const QString& name);
    void ParseTypeSection(int nesting, bool topLevel);
    void ParseTypeDeclaration(int nesting, bool topLevel);

    // "helper for TTarget" after "class" or "record".
    void SkipHelperTarget();

    // Hint directives after a structured type's "end", and its ";".
    void FinishDeclaration();

    // "class", "class(TBase)", "class;", "class of", "class helper": a class found is completed
    // and added to the unit.
    void ParseClassType(int nesting, TUnitClass* found, qsizetype gapStart, qsizetype nameStart,
                        qsizetype nameEnd);
    void AddClass(TUnitClass&& c);

    // The members of a class, record, object or interface, up to and with its "end". False
    // when the text ends or a part of the unit begins before it. 'members' gets the members
    // where they are wanted.
    bool ParseBody(QList<TUnitMember>* members, bool isRecord, int nesting,
                   QList<TUnitSectionWord>* sections = nullptr);
    bool ParseMembers(bool isRecord);
    // The block of members being read: what it declares; where its words begin, until its
    // first member; its first class variable while that is the only one.
    struct TMemberBlock {
        TBodyMode Mode = TBodyMode::Fields;
        qsizetype Begin = -1;
        qsizetype LoneClassVar = -1;
    };
    bool TakeBlockWord(qsizetype start, bool isRecord, bool& isClassMember, TMemberBlock& block);
    void AddMember(TUnitMember& member, TMemberBlock& block);

    // One member after its attributes and "class": a method, a property, a nested type, or an
    // item of the kind the body's last section word set.
    TUnitMemberKind ParseMember(TBodyMode mode, bool isClassMember);

    // "private", "strict protected", ...: a word that opens a section, not a field of that name.
    bool AtSectionWord();

    bool AtMethod() const;

    // A method's heading and its directives, up to the last ";".
    TUnitMemberKind ParseMethod();

    // "property Items[Index: Integer]: TItem read GetItem; default;"
    void ParseProperty();

    // A record's variant part runs to the record's "end"; its variants stand in parentheses.
    void SkipVariantPart();

    TUnitSource& FUnit;
    TUnitScanner FScanner;
    TToken FTok;
    mutable TToken FNext;
    qsizetype FPreviousEnd = 0;
    qsizetype FLastSemicolonEnd = 0;
    qsizetype FLastBodyEnd = 0;
    TDirectiveState FState;
    TDirectiveState FStateAtLastSemicolon;
    QList<TUnitMember>* FMembers = nullptr;
    QList<TUnitSectionWord>* FSections = nullptr;
    TUnitSection FSection = TUnitSection::Default;
    int FNesting = 0;
    // The conditional depth where the body being read begins.
    int FBodyDepth = 0;
    bool FInImplementation = false;
    // Where the text first nests too deep; -1 where it does not.
    qsizetype FTooDeepAt = -1;
    // Where each conditional directive that is still open begins, the outermost first.
    QList<qsizetype> FOpenConditionals;
    // The first comment left open, where the text has one.
    qsizetype FUnclosedAt = -1;
    // Whether the last declaration read at the top level was a type's.
    bool FLastWasType = false;
};
