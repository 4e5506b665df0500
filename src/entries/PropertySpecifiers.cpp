/*
 * Reads the clauses that may stand beside a property's read and write, checks whether they go
 * together, and puts them back into text. Both reading functions move the caller's reader forward
 * and fill one shared TPropertySpecifiers: ReadIndexSpecifier for the part before read and write,
 * ReadStorageSpecifiers for the part after. A missing operand is noted in Fault rather than ending
 * the reading, and SpecifiersFault reports it ahead of its own checks. StoredName later reads an
 * entry's clause text again with the same code.
 */
#include "entries/PropertySpecifiers.h"

#include "entries/EntryRules.h"
#include "pascal/ConstantExpression.h"

using namespace Qt::StringLiterals;

namespace {

// The constant after a clause's word, as typed; the cursor after it. Empty, with the cursor
// where it was, when none stands there whole.
QString ReadConstant(TPascalReader& reader) {
    reader.SkipBlanks();
    // Taken after the blanks, so a failed read still leaves those skipped.
    const qsizetype start = reader.Position();
    // The next clause's word is no constant: "index read GetCount" lacks the index.
    static const TWordSet clauseWords(u"index read write stored default nodefault implements");
    // A second reader looks ahead, so the caller's cursor stays on the clause word and that clause
    // can still be read: "stored default 0" notes the missing operand and then reads 0 as the
    // default.
    TPascalReader word(reader.Rest());
    if (clauseWords.Contains(word.ReadIdentifier()))
        return {};
    if (!ReadConstantExpression(reader)) {
        reader.MoveTo(start);
        return {};
    }
    return TrimView(reader.Between(start, reader.Position())).toString();
}

// Types that hold no default value in Delphi: strings, floating point numbers, variants, arrays,
// records and method pointers known by name. Any other type may be ordinal: only Delphi can
// judge it.
bool HoldsNoDefault(QStringView type) {
    // An empty type, as in "Color default clWindow", matches nothing here, so its default is left
    // for Delphi to judge.
    static const TWordSet noDefault(
        u"string ShortString AnsiString WideString UnicodeString RawByteString UTF8String "
        u"Real Real48 Single Double Extended Comp Currency TDateTime TDate TTime Variant "
        u"OleVariant TBytes TGUID TPoint TRect TSize TPointF TRectF TValue TNotifyEvent");
    const QStringView bare = TrimView(type);
    if (noDefault.Contains(OwnTypeName(bare)))
        return true;
    // Types that are spelled out rather than named are known by their first word: "array of Byte",
    // "string[20]".
    TPascalReader reader(bare);
    return reader.TakeWord(u"array") || reader.TakeWord(u"string") ||
           bare.startsWith(u"TArray<", Qt::CaseInsensitive) ||
           bare.startsWith(u"System.TArray<", Qt::CaseInsensitive);
}

// Whether a property's type may be a class or an interface: predefined types other than TObject,
// and the types that hold no default, are neither.
bool MayBeClassOrInterface(QStringView type) {
    const QStringView bare = TrimView(type);
    // These names are accepted first because the last test turns down predefined types. A type
    // unknown to both lists passes, since nothing here can look up its declaration.
    if (EqualsIgnoringCase(bare, u"TObject") || EqualsIgnoringCase(bare, u"System.TObject") ||
        EqualsIgnoringCase(bare, u"IInterface") || EqualsIgnoringCase(bare, u"IUnknown"))
        return true;
    return !IsPredefinedType(bare) && !HoldsNoDefault(bare);
}

} // namespace

// The specifier is optional: without the word "index" the cursor goes back to where it was, before
// the blanks, and the specifiers stay untouched.
void ReadIndexSpecifier(TPascalReader& reader, TPropertySpecifiers& specifiers) {
    const qsizetype start = reader.Position();
    reader.SkipBlanks();
    if (!reader.TakeWord(u"index")) {
        reader.MoveTo(start);
        return;
    }
    specifiers.Index = ReadConstant(reader);
    // Set without regard to an earlier fault, so this function belongs before
    // ReadStorageSpecifiers, which keeps the first fault it finds.
    if (specifiers.Index.isEmpty())
        specifiers.Fault = u"Nach \"index\" fehlt eine Konstante."_s;
}

// Every clause is optional, but the order is fixed: stored, then default or nodefault, then
// implements, then the closing "default" directive. A clause out of this order is not taken and
// stays at the cursor.
void ReadStorageSpecifiers(TPascalReader& reader, TPropertySpecifiers& specifiers) {
    reader.SkipBlanks();
    if (reader.TakeWord(u"stored")) {
        specifiers.Stored = ReadConstant(reader);
        if (specifiers.Stored.isEmpty() && specifiers.Fault.isEmpty())
            specifiers.Fault = u"Nach \"stored\" fehlt True, False oder ein Name."_s;
        reader.SkipBlanks();
    }
    if (reader.TakeWord(u"nodefault")) {
        specifiers.NoDefault = true;
    } else {
        // Only what follows the word tells its two meanings apart: "default 0" gives a value,
        // while "default" before ";" or the end of the text is the directive for array properties.
        const qsizetype start = reader.Position();
        if (reader.TakeWord(u"default")) {
            reader.SkipBlanks();
            if (reader.Peek() == u';' || reader.AtEnd()) {
                // "default;" after an array property's ";" is read below.
                reader.MoveTo(start);
            } else {
                specifiers.Default = ReadConstant(reader);
                if (specifiers.Default.isEmpty() && specifiers.Fault.isEmpty())
                    specifiers.Fault = u"Nach \"default\" fehlt eine Konstante."_s;
            }
        }
    }
    reader.SkipBlanks();
    if (reader.TakeWord(u"implements")) {
        // "implements IFoo, IBar": interface types, as a property's type is named.
        do {
            reader.SkipBlanks();
            const QStringView type = reader.ReadTypeName();
            // Names read before the gap are kept: "implements IFoo," leaves "IFoo" in Implements
            // and sets the fault.
            if (type.isEmpty()) {
                if (specifiers.Fault.isEmpty())
                    specifiers.Fault = u"Nach \"implements\" fehlt ein Interface."_s;
                break;
            }
            // Joining the names here evens out the typed spacing: "IFoo,IBar" becomes "IFoo,
            // IBar".
            if (!specifiers.Implements.isEmpty())
                specifiers.Implements += u", "_s;
            specifiers.Implements += type;
        } while (reader.Take(u','));
    }
    const bool semicolon = reader.Take(u';');
    reader.SkipBlanks();
    const qsizetype beforeDirective = reader.Position();
    if (reader.TakeWord(u"default")) {
        // "property Items[...]: T read GetItems; default;" and "... read GetItems default;".
        specifiers.IsDefaultProperty = true;
        reader.Take(u';');
    } else if (!semicolon) {
        reader.MoveTo(beforeDirective);
    }
    reader.SkipBlanks();
}

// Returns the first fault found, or an empty text if there is none. An empty read, write or
// dataType means that the property has no such part.
QString SpecifiersFault(const TPropertySpecifiers& specifiers, QStringView dataType, bool isArray,
                        QStringView read, QStringView write, QStringView bareName) {
    if (!specifiers.Fault.isEmpty())
        return specifiers.Fault;
    if (!specifiers.Index.isEmpty()) {
        if (isArray)
            return u"\"index\" und Index-Parameter in eckigen Klammern schließen einander aus."_s;
        // "Left: Integer index 0 read FLeft" is refused here with "FLeft" in the message, because
        // only a method can be handed the index.
        for (const QStringView identifier : {read, write}) {
            if (IsFieldIdentifier(identifier, bareName))
                return u"Eine Property mit \"index\" liest und schreibt über Methoden, nicht über "
                       u"ein Feld (\"%1\")."_s.arg(identifier);
        }
    }
    if (isArray && !specifiers.Stored.isEmpty())
        return u"\"stored\" gibt es bei einer Array-Property nicht."_s;
    if (isArray && (!specifiers.Default.isEmpty() || specifiers.NoDefault))
        return u"Eine Array-Property hat keinen Vorgabewert; \"default;\" nach ihrem Semikolon "
               u"macht sie zur Standard-Property der Klasse."_s;
    if (!isArray && specifiers.IsDefaultProperty)
        return u"Nur eine Array-Property kann mit \"default;\" die Standard-Property der Klasse "
               u"sein."_s;
    if (!specifiers.Implements.isEmpty() && (isArray || !specifiers.Index.isEmpty()))
        return u"Eine Property mit Index kann kein Interface implementieren (\"implements\")."_s;
    if (!specifiers.Implements.isEmpty() && !write.isEmpty())
        return u"Eine Property mit \"implements\" wird nur gelesen: ohne \"write\"."_s;
    // A republished property has no type of its own to judge, so the test is left out for it.
    if (!specifiers.Implements.isEmpty() && !dataType.isEmpty() && !MayBeClassOrInterface(dataType))
        return u"\"implements\" verlangt eine Property vom Typ einer Klasse oder eines "
               u"Interfaces, nicht \"%1\"."_s.arg(TrimView(dataType));
    if (!specifiers.Default.isEmpty() && HoldsNoDefault(dataType))
        return u"\"default\" gibt es nur für ordinale Typen, kleine Mengen und Zeiger, nicht für "
               u"\"%1\"."_s.arg(TrimView(dataType));
    return {};
}

// Writes the clauses in the order in which ReadStorageSpecifiers takes them, so that the text can
// be read again: Stored "False" and Default "0" give "stored False default 0". The index and the
// "default" directive are not part of it.
QString StorageClauses(const TPropertySpecifiers& specifiers) {
    QString text;
    if (!specifiers.Stored.isEmpty())
        text += u"stored "_s + specifiers.Stored;
    if (!specifiers.Default.isEmpty())
        text += (text.isEmpty() ? u"default "_s : u" default "_s) + specifiers.Default;
    if (specifiers.NoDefault)
        text += text.isEmpty() ? u"nodefault"_s : u" nodefault"_s;
    if (!specifiers.Implements.isEmpty())
        text += (text.isEmpty() ? u"implements "_s : u" implements "_s) + specifiers.Implements;
    return text;
}

QString StoredName(const TPropertyInfo& entry) {
    // "stored" can only be the first clause, so a text that begins otherwise names no method and
    // need not be parsed.
    if (!entry.Specifiers.startsWith(u"stored ", Qt::CaseInsensitive))
        return {};
    TPascalReader reader(entry.Specifiers);
    TPropertySpecifiers specifiers;
    ReadStorageSpecifiers(reader, specifiers);
    TPascalReader stored(specifiers.Stored);
    const QStringView name = stored.ReadName();
    // Only a single name counts: "stored IsLeftStored" gives "IsLeftStored", while a constant or a
    // longer expression gives an empty text.
    if (name.isEmpty() || !stored.AtEnd() || EqualsIgnoringCase(name, u"True") ||
        EqualsIgnoringCase(name, u"False"))
        return {};
    // The name is a view into the local specifiers and has to be copied before they go.
    return name.toString();
}

// Begins with its own blank or semicolon, so that it can be appended directly to the clauses
// before it; with neither part present it is empty.
QString StorageText(const TPropertyInfo& entry) {
    QString text;
    if (!entry.Specifiers.isEmpty())
        text += u' ' + entry.Specifiers;
    if (entry.IsDefaultProperty)
        text += u"; default"_s;
    return text;
}
