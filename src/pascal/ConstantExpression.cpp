#include "pascal/ConstantExpression.h"

#include <cstdint>

namespace {

// A constant expression as a default value or a directive's argument: numbers, strings,
// constants, type casts, sets and the operators between them. Delphi checks what the names
// stand for; this checks that the expression is whole.
class TConstantExpression {
public:
    explicit TConstantExpression(TPascalReader& reader) : FReader(reader) {}

    bool Read() { return Expression(); }
    // An ordinal or string constant without a comparison at its top, as "message" takes one.
    bool ReadWithoutComparison() { return Simple(); }

private:
    bool Expression() {
        if (!Simple())
            return false;
        if (TakeRelation())
            return Simple();
        return true;
    }

    bool TakeRelation() {
        for (QStringView op : {u"<=", u">=", u"<>"}) {
            if (TakeSymbol(op))
                return true;
        }
        return FReader.Take(u'=') || FReader.Take(u'<') || FReader.Take(u'>') ||
               FReader.TakeWord(u"in");
    }

    bool Simple() {
        if (!FReader.Take(u'+'))
            FReader.Take(u'-');
        if (!Term())
            return false;
        while (FReader.Take(u'+') || FReader.Take(u'-') || FReader.TakeWord(u"or") ||
               FReader.TakeWord(u"xor")) {
            if (!Term())
                return false;
        }
        return true;
    }

    bool Term() {
        if (!Factor())
            return false;
        while (FReader.Take(u'*') || FReader.Take(u'/') || FReader.TakeWord(u"div") ||
               FReader.TakeWord(u"mod") || FReader.TakeWord(u"and") || FReader.TakeWord(u"shl") ||
               FReader.TakeWord(u"shr")) {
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
        FReader.SkipBlanks();
        if (FReader.TakeWord(u"not") || FReader.Take(u'@'))
            return Factor();
        if (FReader.TakeWord(u"nil"))
            return true;
        if (FReader.Take(u'('))
            return Expression() && FReader.Take(u')');
        if (FReader.Take(u'['))
            return SetElements();
        FReader.SkipBlanks();
        if (FReader.SkipString() || Number())
            return true;
        // A constant, a qualified one, or a type cast "Integer(5)".
        if (FReader.ReadName().isEmpty())
            return false;
        while (FReader.Take(u'.')) {
            FReader.SkipBlanks();
            if (FReader.ReadName().isEmpty())
                return false;
        }
        if (FReader.Take(u'(')) {
            do {
                if (!Expression())
                    return false;
            } while (FReader.Take(u','));
            return FReader.Take(u')');
        }
        return true;
    }

    // "[]", "[1, 3..5]"
    bool SetElements() {
        if (FReader.Take(u']'))
            return true;
        do {
            if (!Expression())
                return false;
            if (TakeSymbol(u"..") && !Expression())
                return false;
        } while (FReader.Take(u','));
        return FReader.Take(u']');
    }

    // 12, 1.5, 2E10, 1.5e-3, $FF, %101, &17
    bool Number() {
        const QStringView rest = FReader.Rest();
        qsizetype end = 0;
        const auto digits = [&](auto isDigit) {
            const qsizetype from = end;
            while (end < rest.size() && isDigit(rest.at(end)))
                ++end;
            return end > from;
        };
        const auto decimal = [](QChar c) { return c >= u'0' && c <= u'9'; };
        const auto hex = [decimal](QChar c) {
            return decimal(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        };
        const auto binary = [](QChar c) { return c == u'0' || c == u'1'; };
        const auto octal = [](QChar c) { return c >= u'0' && c <= u'7'; };
        bool ok = false;
        if (rest.startsWith(u'$')) {
            end = 1;
            ok = digits(hex);
        } else if (rest.startsWith(u'%')) {
            end = 1;
            ok = digits(binary);
        } else if (rest.startsWith(u'&')) {
            end = 1;
            ok = digits(octal);
        } else if (digits(decimal)) {
            ok = true;
            // "1.5", but not the range "1..5".
            if (end + 1 < rest.size() && rest.at(end) == u'.' && decimal(rest.at(end + 1))) {
                ++end;
                digits(decimal);
            }
            if (end < rest.size() && (rest.at(end) == u'e' || rest.at(end) == u'E')) {
                ++end;
                if (end < rest.size() && (rest.at(end) == u'+' || rest.at(end) == u'-'))
                    ++end;
                ok = digits(decimal);
            }
        }
        if (!ok || (end < rest.size() && IsIdentifierPart(rest.at(end))))
            return false;
        FReader.MoveTo(FReader.Position() + end);
        return true;
    }

    bool TakeSymbol(QStringView symbol) {
        const qsizetype start = FReader.Position();
        FReader.SkipBlanks();
        if (FReader.Rest().startsWith(symbol)) {
            FReader.MoveTo(FReader.Position() + symbol.size());
            return true;
        }
        FReader.MoveTo(start);
        return false;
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

// What a default value that is a single literal holds: "'abc'", "12", "1.5", "True", "nil".
TValueKind LiteralKind(QStringView value) {
    TPascalReader reader(value);
    if (reader.SkipString())
        return (reader.SkipBlanks(), reader.AtEnd()) ? TValueKind::Text : TValueKind::Other;
    if (reader.TakeWord(u"nil"))
        return (reader.SkipBlanks(), reader.AtEnd()) ? TValueKind::Nil : TValueKind::Other;
    if (reader.TakeWord(u"True") || reader.TakeWord(u"False"))
        return (reader.SkipBlanks(), reader.AtEnd()) ? TValueKind::Boolean : TValueKind::Other;
    qsizetype i = value.startsWith(u'-') || value.startsWith(u'+') ? 1 : 0;
    bool digits = false;
    bool real = false;
    for (; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' || c == u'e' || c == u'E')
            real = true;
        else
            return TValueKind::Other;
    }
    if (!digits)
        return TValueKind::Other;
    return real ? TValueKind::Real : TValueKind::Integer;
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
