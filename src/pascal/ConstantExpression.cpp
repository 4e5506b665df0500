#include "pascal/ConstantExpression.h"

#include <cstdint>

namespace {

// A constant expression as a default value or a directive's argument: numbers, strings,
// constants, type casts, sets and the operators between them, read on the lexer's tokens.
// Delphi checks what the names stand for; this checks that the expression is whole.
class TConstantExpression {
public:
    explicit TConstantExpression(TPascalReader& reader) : FReader(reader) {}

    bool Read() { return Expression(); }
    // An ordinal or string constant without a comparison at its top, as "message" takes one.
    bool ReadWithoutComparison() { return Simple(); }

private:
    // The next token, where no unclosed comment stands before it.
    TToken Next() const {
        TToken token = FReader.NextToken();
        if (token.Unclosed && token.Kind != TTokenKind::String)
            token.Kind = TTokenKind::End;
        return token;
    }

    bool Take(const TToken& token) {
        FReader.MoveTo(token.End);
        return true;
    }

    bool TakeSymbol(char16_t symbol) {
        const TToken token = Next();
        return token.Is(symbol) && Take(token);
    }

    // An operator that is a reserved word: "or", "div", "in".
    bool TakeWord(QStringView word) {
        const TToken token = Next();
        return token.Kind == TTokenKind::Word && token.Keyword != TKeyword::None &&
               EqualsIgnoringCase(FReader.Between(token.Start, token.End), word) && Take(token);
    }

    bool Expression() {
        if (!Simple())
            return false;
        if (TakeRelation())
            return Simple();
        return true;
    }

    bool TakeRelation() {
        for (const char16_t symbol : {kLessEqualSymbol, kGreaterEqualSymbol, kNotEqualSymbol,
                                      char16_t(u'='), char16_t(u'<'), char16_t(u'>')}) {
            if (TakeSymbol(symbol))
                return true;
        }
        return TakeWord(u"in");
    }

    bool Simple() {
        if (!TakeSymbol(u'+'))
            TakeSymbol(u'-');
        if (!Term())
            return false;
        while (TakeSymbol(u'+') || TakeSymbol(u'-') || TakeWord(u"or") || TakeWord(u"xor")) {
            if (!Term())
                return false;
        }
        return true;
    }

    bool Term() {
        if (!Factor())
            return false;
        while (TakeSymbol(u'*') || TakeSymbol(u'/') || TakeWord(u"div") || TakeWord(u"mod") ||
               TakeWord(u"and") || TakeWord(u"shl") || TakeWord(u"shr")) {
            if (!Factor())
                return false;
        }
        return true;
    }

    bool Factor() {
        // Each bracket, "not", "@" and cast goes one level deeper.
        const TDeeper deeper(FDepth);
        if (FDepth > kDeepestNesting)
            return false;
        if (TakeWord(u"not") || TakeSymbol(u'@'))
            return Factor();
        if (TakeWord(u"nil"))
            return true;
        if (TakeSymbol(u'('))
            return Expression() && TakeSymbol(u')');
        if (TakeSymbol(u'['))
            return SetElements();
        const TToken token = Next();
        if (token.Kind == TTokenKind::String)
            return !token.Unclosed && Take(token);
        if (token.Kind == TTokenKind::Number)
            return IsWellFormedNumber(FReader.Between(token.Start, token.End)) && Take(token);
        // A constant, a qualified one, or a type cast "Integer(5)".
        if (!TakeName())
            return false;
        while (TakeSymbol(u'.')) {
            if (!TakeName())
                return false;
        }
        if (TakeSymbol(u'(')) {
            do {
                if (!Expression())
                    return false;
            } while (TakeSymbol(u','));
            return TakeSymbol(u')');
        }
        return true;
    }

    bool TakeName() {
        const TToken token = Next();
        return token.IsName() && Take(token);
    }

    // "[]", "[1, 3..5]"
    bool SetElements() {
        if (TakeSymbol(u']'))
            return true;
        do {
            if (!Expression())
                return false;
            if (TakeSymbol(kRangeSymbol) && !Expression())
                return false;
        } while (TakeSymbol(u','));
        return TakeSymbol(u']');
    }

    struct TDeeper {
        explicit TDeeper(int& depth) : Depth(++depth) {}
        ~TDeeper() { --Depth; }
        int& Depth;
    };

    TPascalReader& FReader;
    int FDepth = 0;
};

} // namespace

bool ReadConstantExpression(TPascalReader& reader, bool comparisons) {
    TConstantExpression expression(reader);
    return comparisons ? expression.Read() : expression.ReadWithoutComparison();
}

namespace {

enum class TValueKind : std::uint8_t { Other, Text, Integer, Real, Boolean, Nil };

// What a predefined type holds, by its name; Other for every type whose constants only Delphi
// can judge.
TValueKind PredefinedTypeKind(QStringView type) {
    static const TWordSet integers(
        u"Integer Cardinal ShortInt SmallInt LongInt Int64 Byte Word LongWord UInt64 NativeInt "
        u"NativeUInt Int8 Int16 Int32 UInt8 UInt16 UInt32 FixedInt FixedUInt");
    static const TWordSet reals(u"Real Single Double Extended Comp Currency");
    static const TWordSet booleans(u"Boolean ByteBool WordBool LongBool");
    static const TWordSet texts(
        u"string ShortString AnsiString WideString UnicodeString RawByteString UTF8String");
    if (integers.Contains(type))
        return TValueKind::Integer;
    if (reals.Contains(type))
        return TValueKind::Real;
    if (booleans.Contains(type))
        return TValueKind::Boolean;
    if (texts.Contains(type))
        return TValueKind::Text;
    return TValueKind::Other;
}

// What a default value that is a single literal holds: "'abc'", "12", "-1.5", "True", "nil".
TValueKind LiteralKind(QStringView value) {
    const TPascalLexer lexer(value);
    TToken token = lexer.Scan(0);
    const bool signed_ = token.Is(u'+') || token.Is(u'-');
    if (signed_)
        token = lexer.Scan(token.End);
    const QStringView text = value.sliced(token.Start, token.End - token.Start);
    if (token.Unclosed || lexer.Scan(token.End).Kind != TTokenKind::End)
        return TValueKind::Other;
    if (token.Kind == TTokenKind::Number && IsWellFormedNumber(text))
        return IsRealNumber(text) ? TValueKind::Real : TValueKind::Integer;
    if (signed_)
        return TValueKind::Other;
    if (token.Kind == TTokenKind::String)
        return TValueKind::Text;
    if (token.Kind == TTokenKind::Word && token.Keyword != TKeyword::None &&
        EqualsIgnoringCase(text, u"nil"))
        return TValueKind::Nil;
    if (token.Kind == TTokenKind::Word &&
        (EqualsIgnoringCase(text, u"True") || EqualsIgnoringCase(text, u"False")))
        return TValueKind::Boolean;
    return TValueKind::Other;
}

} // namespace

bool FitsPredefinedType(QStringView type, QStringView value) {
    const TValueKind typeKind = PredefinedTypeKind(type);
    const TValueKind valueKind = LiteralKind(value);
    if (typeKind == TValueKind::Other || valueKind == TValueKind::Other)
        return true;
    // A whole number is a real number too.
    return typeKind == valueKind ||
           (typeKind == TValueKind::Real && valueKind == TValueKind::Integer);
}
