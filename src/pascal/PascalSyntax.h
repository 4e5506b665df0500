// The pieces of Object Pascal that the entry rules and the generator read: identifiers, reserved
// words, type names, strings, comments and bracketed groups.
#pragma once

#include "pascal/PascalLexer.h"
#include "pascal/PascalNames.h"

#include <QSet>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

// Characters with a code of 32 or below: blanks, tabs, line breaks and other control characters.
inline bool IsBlankChar(QChar c) {
    return c.unicode() <= u' ';
}

// A name without the "&" that lets a reserved word name something: "Type" of "&Type".
inline QStringView WithoutEscape(QStringView name) {
    return name.startsWith(u'&') ? name.sliced(1) : name;
}

// The text in lower case, as QString::toLower gives it; ASCII text, as nearly all of a unit is,
// without a call into Unicode's tables.
QString LowerCase(QStringView text);
void MakeLowerCase(QString& text);
// Appends the text in lower case, as LowerCase gives it.
void AppendLowerCase(QString& to, QStringView text);
// Whether LowerCase(text) contains 'word' (lower-case ASCII letters), found without making it
// where the text is ASCII.
bool ContainsInLowerCase(QStringView text, QStringView word);

// A fixed set of ASCII words, such as keywords or the names of known types, found in any
// letter case of their ASCII letters.
class TWordSet {
public:
    // The words, separated by blanks; a literal, into which the set looks.
    explicit TWordSet(QStringView words);
    bool Contains(QStringView word) const;

private:
    QSet<TNameKey> FWords;
};

// Where the last part of a dotted name begins, the dots inside angle brackets aside: 12 of
// "TCache<A.B>.Put", 0 of "Run".
qsizetype LastNamePartStart(QStringView name);

// Where a name's type arguments or parameters begin: 5 of "TList<T>", of "TList <T>" and of
// "TList<T>.TNode"; the name's size where it has none.
qsizetype TypeArgumentsStart(QStringView name);
// The name without them and the blanks before them: "TList" of "TList <T>".
QStringView WithoutTypeArguments(QStringView name);

// A type's own name after its unit names: "Exception" of "System.SysUtils.Exception",
// "TList<System.Integer>" of "System.Generics.Collections.TList<System.Integer>".
QStringView OwnTypeName(QStringView type);

// The own name of the first type in a class's parentheses: "TStrings" of
// "System.Classes.TStrings, IService"; empty for a generic one ("TList<T>").
QStringView FirstAncestorName(QStringView ancestry);

// The key under which Delphi takes type names as one type, for the Windows targets: letter case
// and blanks aside, "System." before a name aside, and each alias the System unit declares
// taken as the type it stands for: Longint as Integer, LongWord as Cardinal (both 64 bits wide
// on 64-bit Linux, macOS and iOS, where they differ), UnicodeString as string, WideChar as Char,
// PWideChar as PChar, Int32, UInt32, Int16, Int8, UInt16, UInt8, FixedInt, FixedUInt, Real,
// IntPtr and UIntPtr as theirs. Type arguments count alike: "TList<Longint>" is
// "TList<Integer>". The type parameters of a generic method count by their place, whatever
// their names: "T" of Pick<T> is "U" of Pick<U>.
QString TypeIdentityKey(QStringView type, const QList<QStringView>& typeParameters = {});
void AppendTypeIdentityKey(QString& key, QStringView type,
                           const QList<QStringView>& typeParameters = {});
bool SameType(QStringView a, QStringView b);

// Whether 'word' names one of the System unit's predefined types, none of them generic:
// "Integer", "Double", "Pointer", "TObject".
bool IsPredefinedType(QStringView word);

// How many type parameters or arguments a name has: 2 of "TCache<TKey, TValue>", of
// "TCache<TKey; TValue: class, constructor>" and of "TDictionary<TKey, TList<T>>"; 0 of "TCache".
int TypeParameterCount(QStringView name);

// Where a type names a type that is generic only without its type arguments ("TArray",
// "TDictionary"): a short German line that says so; empty otherwise. Delphi refuses such a type
// ("Generics without specialization cannot be used as a type").
QString UnspecializedGenericFault(QStringView type);

// Where 'text' opens more brackets, "(" and "[", inside each other than kDeepestNesting: the
// place of the first that is too deep; -1 where none is.
qsizetype TooDeepBracketAt(QStringView text);

// A cursor over a text for reading it token by token, by the lexer's rules. Every Read* function
// leaves the cursor where it was when it reads nothing.
class TPascalReader {
public:
    explicit TPascalReader(QStringView text) : FText(text), FLexer(text) {}

    qsizetype Position() const { return FPos; }
    void MoveTo(qsizetype position) { FPos = position; }
    bool AtEnd() const { return FPos >= FText.size(); }
    QChar Peek() const { return AtEnd() ? QChar() : FText.at(FPos); }
    QStringView Rest() const { return FText.sliced(FPos); }
    QStringView Between(qsizetype from, qsizetype to) const {
        return FText.sliced(from, to - from);
    }

    // The lexer's token at the cursor, after any blanks and comments; the cursor moves only
    // with MoveTo(token.End).
    TToken NextToken() const { return FLexer.Scan(FPos); }

    // Skips blanks and comments ("{ }", "(* *)", "//" to the end of the line; compiler
    // directives "{$...}" are comments too); true when there were any. An unclosed comment is
    // left where it stands, for the caller to refuse.
    bool SkipBlanks();
    // The comment at the cursor; false, with nothing taken, when none stands there or it is not
    // closed.
    bool SkipComment();
    // The string literal at the cursor, "'It''s'" or "'a'#13#10'b'"; false, with nothing
    // taken, when none stands there or a quoted part is not closed on its line.
    bool SkipString();
    // Takes 'c' after any blanks; false, with nothing taken, when something else follows.
    bool Take(QChar c);
    // Takes the word 'word' (ASCII, lower case) in any letter case when it stands whole next.
    bool TakeWord(QStringView word);

    // An identifier, with a leading "&" if one is typed: the text as typed, empty when none
    // stands next. A reserved word without "&" is read too; the caller decides.
    QStringView ReadIdentifier();
    // A name that may be declared: an identifier that is no reserved word, or one escaped by
    // "&". Empty when none stands next.
    QStringView ReadName();
    // A type as a property or parameter names it: a name, dotted names of units, generic
    // arguments in angle brackets; "string" too, but no reserved word or directive. Empty when no
    // type stands next. The text as typed, blanks between its parts included.
    QStringView ReadTypeName();
    // The group that the bracket 'open' at the cursor opens, up to and with its closing bracket,
    // skipping string literals, comments and nested brackets of the same kind. False when the
    // group is not closed.
    bool SkipGroup(QChar open, QChar close);
    // Attributes before a declaration, "[Test] [TestCase('A', '1]')]", with the blanks around
    // them. False when one is not closed; the cursor then stands at its "[".
    bool SkipAttributes();

private:
    QStringView FText;
    TPascalLexer FLexer;
    qsizetype FPos = 0;
};
