/*
 * Answers questions about type names and moves a cursor through Pascal text, both on top of
 * TPascalLexer, so comments, strings and paired symbols are seen alike in both. The free functions
 * take names apart, or reduce a type to a key that is equal for different spellings of the same
 * type. TPascalReader holds a position that its methods advance on success; the ones that read or
 * take something leave it where it was on failure, so a caller can try one form after another. The
 * lower-casing helpers at the end take a quick path for ASCII text and leave the rest to Qt.
 */
#include "pascal/PascalSyntax.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

QStringView TrimmedView(QStringView text) {
    while (!text.isEmpty() && IsBlankChar(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsBlankChar(text.back()))
        text.chop(1);
    return text;
}

} // namespace

TWordSet::TWordSet(QStringView words) {
    // Runs of blanks add no empty word, so a list may be broken over several literals that end in
    // a blank.
    for (QStringView word : words.tokenize(u' ', Qt::SkipEmptyParts))
        FWords.insert({word});
}

bool TWordSet::Contains(QStringView word) const {
    // Without the ASCII test, Unicode case folding could match a word that merely folds to a
    // listed one.
    return IsAsciiWord(word) && FWords.contains({word});
}

qsizetype LastNamePartStart(QStringView name) {
    const TPascalLexer lexer(name);
    int depth = 0;
    qsizetype start = 0;
    for (TToken t = lexer.Scan(0); t.Kind != TTokenKind::End; t = lexer.Scan(t.End)) {
        // Dots between "<" and ">" belong to an argument: "TList<System.Integer>" gives 0, while
        // "TFoo<Integer>.TBar" gives 14, where "TBar" begins. The lexer has no symbol for ">>", so
        // nested lists close one level at a time.
        depth += t.Is(u'<') ? 1 : t.Is(u'>') ? -1 : 0;
        if (t.Is(u'.') && depth == 0)
            start = t.End;
    }
    return start;
}

qsizetype TypeArgumentsStart(QStringView name) {
    const TPascalLexer lexer(name);
    for (TToken t = lexer.Scan(0); t.Kind != TTokenKind::End; t = lexer.Scan(t.End)) {
        if (t.Is(u'<'))
            return t.Start;
    }
    // The full length stands for "no arguments", so WithoutTypeArguments can cut there without a
    // special case.
    return name.size();
}

QStringView WithoutTypeArguments(QStringView name) {
    return TrimmedView(name.first(TypeArgumentsStart(name)));
}

QStringView OwnTypeName(QStringView type) {
    return type.sliced(LastNamePartStart(type));
}

QStringView FirstAncestorName(QStringView ancestry) {
    const TPascalLexer lexer(ancestry);
    TToken t = lexer.Scan(0);
    // Stops at whichever comes first. "Classes.TComponent, IFoo" ends at the comma and gives
    // "TComponent"; "TList<Integer>, IFoo" meets "<" first and gives an empty name, as a generic
    // ancestor is not named here.
    while (t.Kind != TTokenKind::End && !t.Is(u',') && !t.Is(u'<'))
        t = lexer.Scan(t.End);
    if (t.Is(u'<'))
        return {};
    return OwnTypeName(
        TrimmedView(ancestry.first(t.Kind == TTokenKind::End ? ancestry.size() : t.Start)));
}

QString TypeIdentityKey(QStringView type, const QList<QStringView>& typeParameters) {
    QString key;
    key.reserve(type.size());
    AppendTypeIdentityKey(key, type, typeParameters);
    return key;
}

void AppendTypeIdentityKey(QString& key, QStringView type,
                           const QList<QStringView>& typeParameters) {
    // The values are looked up once and not again, so each must be the final spelling, in lower
    // case like the names that AppendLowerCase adds.
    static const QHash<TNameKey, QString> aliases = {
        {{u"Longint"}, u"integer"_s},      {{u"LongWord"}, u"cardinal"_s},
        {{u"UnicodeString"}, u"string"_s}, {{u"WideChar"}, u"char"_s},
        {{u"PWideChar"}, u"pchar"_s},      {{u"Int32"}, u"integer"_s},
        {{u"UInt32"}, u"cardinal"_s},      {{u"Int16"}, u"smallint"_s},
        {{u"Int8"}, u"shortint"_s},        {{u"UInt16"}, u"word"_s},
        {{u"UInt8"}, u"byte"_s},           {{u"FixedInt"}, u"integer"_s},
        {{u"FixedUInt"}, u"cardinal"_s},   {{u"Real"}, u"double"_s},
        {{u"IntPtr"}, u"nativeint"_s},     {{u"UIntPtr"}, u"nativeuint"_s},
    };
    const TPascalLexer lexer(type);
    // The key may already hold text from the caller; a dot at its end must not count as part of
    // this type.
    const qsizetype keyStart = key.size();
    bool wordBefore = false;
    for (TToken t = lexer.Scan(0); t.Kind != TTokenKind::End; t = lexer.Scan(t.End)) {
        const QStringView text = type.sliced(t.Start, t.End - t.Start);
        const bool isWord = t.Kind == TTokenKind::Word;
        // "System.Integer" is Integer: the unit's name goes, but not a name after a dot.
        const bool afterDot = key.size() > keyStart && key.back() == u'.';
        if (isWord && EqualsIgnoringCase(text, u"System") && !afterDot) {
            // "System" goes only when a dot and a word follow, so a type that is itself called
            // "System" stays. Setting 't' to the dot makes the loop go on behind it:
            // "System.Classes.TList" becomes "classes.tlist".
            const TToken dot = lexer.Scan(t.End);
            if (dot.Is(u'.') && lexer.Scan(dot.End).Kind == TTokenKind::Word) {
                t = dot;
                continue;
            }
        }
        // Blanks and comments are dropped from the key, but two words in a row need one blank:
        // "set  of Byte" becomes "set of byte" and not "setofbyte".
        if (isWord && wordBefore)
            key.append(u' ');
        const bool isOwnName = isWord && !afterDot;
        // A type parameter is written as its index in the list, so "TList<T>" with the parameter T
        // and "TList<U>" with the parameter U both give "tlist<%0>". A name after a dot is a
        // member of something else and is neither a parameter nor an alias.
        const qsizetype parameter =
            isOwnName ? std::ranges::find_if(
                            typeParameters,
                            [text](QStringView name) { return EqualsIgnoringCase(name, text); }) -
                            typeParameters.cbegin()
                      : typeParameters.size();
        const auto alias = isOwnName ? aliases.constFind({text}) : aliases.cend();
        // The parameter is tested before the alias, so a type parameter called "Real" hides the
        // predefined type.
        if (parameter < typeParameters.size())
            key.append(u'%').append(QString::number(parameter));
        else if (alias != aliases.cend())
            key.append(*alias);
        else
            AppendLowerCase(key, text);
        wordBefore = isWord;
    }
}

bool SameType(QStringView a, QStringView b) {
    // The plain comparison spares building two keys when the spellings agree. Otherwise
    // "System.Integer" and "Int32" both come to "integer" and match.
    return EqualsIgnoringCase(a, b) || TypeIdentityKey(a) == TypeIdentityKey(b);
}

bool IsPredefinedType(QStringView word) {
    // "string" is missing because it is a reserved word; ReadTypeName treats it apart.
    static const TWordSet predefined(
        u"Integer Cardinal ShortInt SmallInt LongInt Int64 Byte Word LongWord UInt64 NativeInt "
        u"NativeUInt Int8 Int16 Int32 UInt8 UInt16 UInt32 FixedInt FixedUInt Boolean ByteBool "
        u"WordBool LongBool Char AnsiChar WideChar UCS4Char Real Single Double Extended Comp "
        u"Currency ShortString AnsiString WideString UnicodeString RawByteString UTF8String "
        u"Pointer PChar PAnsiChar PWideChar Variant OleVariant TObject TClass TGUID");
    return predefined.Contains(word);
}

QString UnspecializedGenericFault(QStringView type) {
    // Types that the RTL declares generic only; TList, TQueue and TStack have older
    // non-generic namesakes in Classes and Contnrs.
    static const TWordSet genericOnly(
        u"TArray TDictionary TObjectDictionary TPair TEnumerable TThreadedQueue "
        u"TCollectionNotifyEvent TFunc TPredicate TComparer TEqualityComparer IComparer "
        u"IEqualityComparer");
    TPascalReader reader(type);
    // Looks at one name after another and reports the first that lacks its "<". Take steps behind
    // the bracket, so the arguments are looked at too: "TArray<TPair>" is reported for "TPair". An
    // empty result means no fault.
    while (!reader.AtEnd()) {
        reader.SkipBlanks();
        const QStringView word = reader.ReadIdentifier();
        if (word.isEmpty()) {
            // Whatever is no identifier is passed one unit at a time, which keeps the loop moving.
            reader.MoveTo(reader.Position() + 1);
            continue;
        }
        // "System.TArray" is the same type; a name after a dot is looked at as it stands.
        if (genericOnly.Contains(word) && !reader.Take(u'<'))
            return QStringLiteral(u"\"%1\" ist generisch und braucht Typargumente, etwa "
                                  u"\"%1<Integer>\".")
                .arg(word);
    }
    return {};
}

bool TPascalReader::SkipBlanks() {
    const qsizetype start = FPos;
    // Blanks and comments may alternate, so both are tried until no comment follows.
    for (;;) {
        while (!AtEnd() && IsBlankChar(FText.at(FPos)))
            ++FPos;
        if (!SkipComment())
            break;
    }
    return FPos > start;
}

bool TPascalReader::SkipComment() {
    const QChar c = Peek();
    if (c != u'{' && c != u'(' && c != u'/')
        return false;
    const TComment comment = FLexer.CommentAt(FPos);
    // An unclosed comment is not stepped over: the position stays at its opening mark, where the
    // next read fails, instead of jumping to the end of the text.
    if (comment.End == FPos || !comment.Closed)
        return false;
    FPos = comment.End;
    return true;
}

bool TPascalReader::SkipString() {
    // The literal must begin right at the position; no blanks are skipped first.
    bool closed = false;
    const qsizetype end = FLexer.StringEnd(FPos, &closed);
    if (end == FPos || !closed)
        return false;
    FPos = end;
    return true;
}

bool TPascalReader::Take(QChar c) {
    const TToken token = NextToken();
    if (token.Unclosed || token.Kind != TTokenKind::Symbol)
        return false;
    // Whole tokens are compared, so asking for "." does not take half of a "..".
    if (token.Is(c.unicode())) {
        FPos = token.End;
        return true;
    }
    // A list of type arguments closes before an "=": "TList<Integer>= nil".
    if (c == u'>' && token.Is(kGreaterEqualSymbol)) {
        // Only the ">" is taken; the "=" is left as the next token.
        FPos = token.Start + 1;
        return true;
    }
    return false;
}

bool TPascalReader::TakeWord(QStringView word) {
    const qsizetype start = FPos;
    SkipBlanks();
    const QStringView found = ReadIdentifier();
    if (!found.startsWith(u'&') && EqualsIgnoringCase(found, word))
        return true;
    // Goes back to before the blanks as well, so a failed try leaves no trace.
    FPos = start;
    return false;
}

QStringView TPascalReader::ReadIdentifier() {
    const qsizetype start = FPos;
    // With no identifier here the end equals the start, which gives an empty view and no move. A
    // leading "&" is part of the view, and reserved words are returned like others.
    FPos = FLexer.IdentifierEnd(start);
    return FText.sliced(start, FPos - start);
}

QStringView TPascalReader::ReadName() {
    const qsizetype start = FPos;
    const QStringView name = ReadIdentifier();
    // "&begin" passes as a name, while a bare "begin" is put back.
    if (!name.startsWith(u'&') && IsReservedWord(name)) {
        FPos = start;
        return {};
    }
    return name;
}

QStringView TPascalReader::ReadTypeName() {
    const qsizetype start = FPos;
    // A failure at any depth returns to where that call began, and the outer calls do the same, so
    // a half-read type is never left behind.
    const auto fail = [this, start] {
        FPos = start;
        return QStringView();
    };
    const QStringView first = ReadIdentifier();
    // "string" is the one reserved word accepted as a type without "&". It takes neither a dotted
    // part nor arguments, so what follows it is left unread.
    const bool isString = EqualsIgnoringCase(first, u"string");
    if (first.isEmpty() ||
        (!isString && !first.startsWith(u'&') && (IsReservedWord(first) || IsDirective(first))))
        return fail();
    // "System.Classes.TStrings": unit names before the type's own name, blanks allowed.
    while (!isString && Take(u'.')) {
        SkipBlanks();
        if (ReadName().isEmpty())
            return fail();
    }
    // Remembered so that the view ends at the name itself, without blanks behind it.
    const qsizetype end = FPos;
    // Delphi's predefined types take no type arguments.
    if (!isString && !IsPredefinedType(first) && Take(u'<')) {
        // The arguments are types themselves and are read by recursion: "TDictionary<string,
        // TList<Integer>>" goes two levels down, and each level takes its own ">". What follows
        // the closing bracket is left to the caller.
        do {
            SkipBlanks();
            if (ReadTypeName().isEmpty())
                return fail();
        } while (Take(u','));
        if (!Take(u'>'))
            return fail();
        return FText.sliced(start, FPos - start);
    }
    FPos = end;
    return FText.sliced(start, end - start);
}

bool TPascalReader::SkipAttributes() {
    SkipBlanks();
    // Several groups may follow one another, as in "[A] [B]". If one is not closed, the position
    // stays at its bracket, behind the groups already skipped.
    while (Peek() == u'[') {
        if (!SkipGroup(u'[', u']'))
            return false;
        SkipBlanks();
    }
    return true;
}

bool TPascalReader::SkipGroup(QChar open, QChar close) {
    if (Peek() != open)
        return false;
    int depth = 0;
    TToken token;
    // Going by tokens keeps brackets in strings and comments out of the count: in "['a]']" the
    // first "]" is text. The first token is the opening bracket itself and brings the depth to 1.
    // The position moves only once the group is closed.
    for (FLexer.ScanInto(FPos, token); token.Kind != TTokenKind::End && !token.Unclosed;
         FLexer.ScanInto(token.End, token)) {
        if (token.Is(open.unicode())) {
            ++depth;
        } else if (token.Is(close.unicode()) && --depth == 0) {
            FPos = token.End;
            return true;
        }
    }
    return false;
}

namespace {

bool IsAsciiText(QStringView text) {
    const auto* begin = reinterpret_cast<const char16_t*>(text.utf16());
    return std::none_of(begin, begin + text.size(), [](char16_t c) { return c >= 0x80; });
}

// The ASCII capitals of text[from, to) in lower case.
void LowerAsciiCapitals(QString& text, qsizetype from, qsizetype to) {
    // data() detaches a shared string, so other copies keep their capitals.
    QChar* data = text.data();
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = data[i].unicode();
        if (c >= u'A' && c <= u'Z')
            data[i] = QChar(char16_t(c + 32));
    }
}

} // namespace

QString LowerCase(QStringView text) {
    QString lower;
    AppendLowerCase(lower, text);
    return lower;
}

void MakeLowerCase(QString& text) {
    if (!IsAsciiText(text)) {
        // Beyond ASCII, lower-casing can change the length, so it cannot be done in place unit by
        // unit.
        text = std::move(text).toLower();
        return;
    }
    // A text without capitals stays as it is, shared where it is.
    const auto* begin = reinterpret_cast<const char16_t*>(text.utf16());
    const auto upper =
        std::find_if(begin, begin + text.size(), [](char16_t c) { return c >= u'A' && c <= u'Z'; });
    if (upper != begin + text.size())
        LowerAsciiCapitals(text, upper - begin, text.size());
}

void AppendLowerCase(QString& to, QStringView text) {
    if (!IsAsciiText(text)) {
        to.append(text.toString().toLower());
        return;
    }
    // Taken before the append, so capitals that 'to' already held stay as they are.
    const qsizetype start = to.size();
    to.append(text);
    LowerAsciiCapitals(to, start, to.size());
}

bool ContainsInLowerCase(QStringView text, QStringView word) {
    // 'word' must come in lower case, as only the text is converted: "Begin" would not be found in
    // "begin". An empty word is found in any text.
    if (!IsAsciiText(text))
        return LowerCase(text).contains(word);
    // An ASCII code unit with its case bit set is a lower-case letter only where it is a letter.
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const auto* wanted = reinterpret_cast<const char16_t*>(word.utf16());
    // A word longer than the text never enters the loop and gives false.
    for (qsizetype at = 0; at + word.size() <= text.size(); ++at) {
        qsizetype k = 0;
        while (k < word.size() && char16_t(units[at + k] | 0x20) == wanted[k])
            ++k;
        if (k == word.size())
            return true;
    }
    return false;
}

int TypeParameterCount(QStringView name) {
    int depth = 0;
    int count = 0;
    // A constraint list's commas separate constraints, not parameters.
    bool inConstraint = false;
    for (QChar c : name) {
        // The depth grows with each "<", but the count starts at the outer one alone; without any
        // "<" the result is 0. For "TMap<K, V: class, constructor>" the first comma makes 2, the
        // colon opens a constraint list, and the second comma no longer counts. A ";" ends that
        // list and begins the next parameter.
        if (c == u'<' && depth++ == 0) {
            count = 1;
        } else if (c == u'>') {
            --depth;
        } else if (depth == 1 && c == u':') {
            inConstraint = true;
        } else if (depth == 1 && (c == u';' || (c == u',' && !inConstraint))) {
            ++count;
            inConstraint = false;
        }
    }
    return count;
}

qsizetype TooDeepBracketAt(QStringView text) {
    // Nearly every text has too few brackets to nest that deep, and is not lexed for it.
    if (text.count(u'(') + text.count(u'[') <= kDeepestNesting)
        return -1;
    // The quick count above includes brackets in strings and comments, so it may be too high but
    // never too low; the tokens decide.
    const TPascalLexer lexer(text);
    int depth = 0;
    for (TToken token = lexer.Scan(0); token.Kind != TTokenKind::End;
         token = lexer.Scan(token.End)) {
        // Round and square brackets share one depth, as either kind takes a reader one level down.
        // The result is the place of the first bracket on level 65.
        if ((token.Is(u'(') || token.Is(u'[')) && ++depth > kDeepestNesting)
            return token.Start;
        // A stray closing bracket must not bring the depth below 0, or it would hide one level of
        // what follows.
        if ((token.Is(u')') || token.Is(u']')) && depth > 0)
            --depth;
    }
    return -1;
}
