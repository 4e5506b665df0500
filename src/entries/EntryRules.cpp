#include "entries/EntryRules.h"

#include "entries/EntryReading.h"
#include "entries/PropertySpecifiers.h"
#include "pascal/MethodDeclaration.h"
#include "pascal/PascalSyntax.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QStringView TrimView(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.sliced(first, last - first);
}

QString Trim(const QString& text) {
    const QStringView trimmed = TrimView(text);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

QString LowerInvariant(const QString& text) {
    // QString::toLower applies the Unicode default case mapping, which takes no locale into
    // account: a capital I always lowers to i, also when the user's language is Turkish.
    return LowerCase(text);
}

namespace {

// "const Index: Integer; var A, B: string", up to and with the closing "]"; no name twice.
bool ReadIndexParameters(TPascalReader& reader) {
    QList<TParameterGroup> groups;
    return ReadParameterGroups(reader, u']', TParameterListKind::PropertyIndex, groups);
}

// The identifier after "read" or "write"; empty when the clause is not there. A word without
// its identifier is left unread, for the caller to find an unknown word.
QStringView ReadAccessClause(TPascalReader& reader, QStringView word) {
    const qsizetype start = reader.Position();
    if (!reader.TakeWord(word))
        return {};
    reader.SkipBlanks();
    const QStringView identifier = reader.ReadName();
    if (identifier.isEmpty())
        reader.MoveTo(start);
    return identifier;
}

struct TAccessors {
    QString Read;
    QString Write;
};

// The accessors of a property typed without read and write clauses. An array property and one
// with an index specifier read through a getter: neither can read a field.
TAccessors DefaultAccessors(const QString& name, bool hasIndex) {
    const TPropertyName parts = ReadPropertyName(name);
    if (parts.Identifier.isEmpty())
        return {u"F"_s + name, u"Set"_s + name};
    const QString bare = parts.BareName.toString();
    return {(parts.IsArray || hasIndex ? u"Get"_s : u"F"_s) + bare, u"Set"_s + bare};
}

// "property Align;", "property Color default clWindow;": a property of an ancestor published
// or given other storage clauses, without type and accessors. The cursor stands after the name.
std::optional<TPropertyInfo> ParseRepublishedProperty(TPascalReader& reader, QStringView name,
                                                      TVisibility visibility, QString* fault) {
    TPropertySpecifiers specifiers;
    ReadStorageSpecifiers(reader, specifiers);
    if (!reader.AtEnd())
        return std::nullopt;
    if (specifiers.Fault.isEmpty() && specifiers.IsDefaultProperty)
        specifiers.Fault = u"Nur eine Array-Property kann mit \"default;\" die Standard-Property "
                           u"der Klasse sein."_s;
    if (!specifiers.Fault.isEmpty()) {
        if (fault)
            *fault = specifiers.Fault;
        return std::nullopt;
    }
    TPropertyInfo entry;
    entry.Name = name.toString();
    entry.Specifiers = StorageClauses(specifiers);
    entry.Visibility = visibility;
    return entry;
}

} // namespace

bool IsFieldIdentifier(QStringView identifier, QStringView bareName) {
    const QStringView bare = WithoutEscape(identifier);
    if (bare.size() < 2 || (bare.at(0) != u'F' && bare.at(0) != u'f'))
        return false;
    const QChar second = bare.at(1);
    return second.isUpper() || second.isDigit() || second == u'_' ||
           EqualsIgnoringCase(bare.sliced(1), WithoutEscape(bareName));
}

TPropertyName ReadPropertyName(QStringView name) {
    TPropertyName parts;
    TPascalReader reader(name);
    reader.SkipBlanks();
    parts.Identifier = reader.ReadName();
    if (parts.Identifier.isEmpty())
        return {};
    parts.BareName = WithoutEscape(parts.Identifier);
    if (reader.Take(u'[')) {
        const qsizetype start = reader.Position();
        if (!ReadIndexParameters(reader))
            return {};
        parts.IndexParameters = TrimView(reader.Between(start, reader.Position() - 1));
        parts.IsArray = true;
    }
    reader.SkipBlanks();
    return reader.AtEnd() ? parts : TPropertyName();
}

namespace {

// Only the objects' properties have run-time type information, which published properties and
// their storage clauses are for.
QString ClassPropertyFault(TVisibility visibility, const TPropertySpecifiers& specifiers) {
    if (visibility == TVisibility::vPublished)
        return u"Eine class property kann nicht published sein."_s;
    if (!specifiers.Stored.isEmpty() || !specifiers.Default.isEmpty() || specifiers.NoDefault ||
        !specifiers.Implements.isEmpty())
        return u"Eine class property hat kein stored, default, nodefault oder implements."_s;
    return {};
}

// The clauses as typed; a property typed without them gets the default accessors.
void SetAccessClauses(TPropertyInfo& entry, QStringView read, QStringView write,
                      const TPropertySpecifiers& specifiers) {
    if (read.isEmpty() && write.isEmpty()) {
        const TAccessors accessors = DefaultAccessors(entry.Name, !entry.Index.isEmpty());
        entry.ReadIdentifier = accessors.Read;
        // A property that implements an interface is read only.
        entry.WriteIdentifier = specifiers.Implements.isEmpty() ? accessors.Write : QString();
    } else {
        entry.ReadIdentifier = read.toString();
        entry.WriteIdentifier = write.toString();
    }
}

} // namespace

std::optional<TPropertyInfo> ParsePropertyEntry(const QString& text, TVisibility visibility,
                                                QString* fault) {
    TPascalReader reader(text);
    reader.SkipBlanks();
    // "[JSONName('id')] Id: Integer": attributes come first.
    const qsizetype attributesStart = reader.Position();
    if (!reader.SkipAttributes())
        return std::nullopt;
    const QStringView attributes = TrimView(reader.Between(attributesStart, reader.Position()));
    // "property Count: Integer", as it stands in a class; "class property Count: Integer".
    const qsizetype start = reader.Position();
    const bool isClassProperty = reader.TakeWord(u"class");
    if (isClassProperty && !reader.TakeWord(u"property"))
        return std::nullopt;
    if (!isClassProperty && (!reader.TakeWord(u"property") || !reader.SkipBlanks()))
        reader.MoveTo(start);
    reader.SkipBlanks();
    const auto refuse = [fault](const QString& reason) -> std::optional<TPropertyInfo> {
        if (fault)
            *fault = reason;
        return std::nullopt;
    };

    const qsizetype nameStart = reader.Position();
    const QStringView identifier = reader.ReadName();
    if (identifier.isEmpty())
        return std::nullopt;
    const bool isArray = reader.Take(u'[');
    if (isArray && !ReadIndexParameters(reader))
        return std::nullopt;
    const QStringView name = reader.Between(nameStart, reader.Position());
    if (!reader.Take(u':')) {
        if (isClassProperty)
            return refuse(u"Eine class property braucht einen Typ: class property Count: "
                          u"Integer."_s);
        if (isArray)
            return std::nullopt;
        std::optional<TPropertyInfo> republished =
            ParseRepublishedProperty(reader, name, visibility, fault);
        if (republished)
            republished->Attributes = attributes.toString();
        return republished;
    }
    reader.SkipBlanks();
    const QStringView dataType = reader.ReadTypeName();
    if (dataType.isEmpty())
        return std::nullopt;
    if (const QString generic = UnspecializedGenericFault(dataType); !generic.isEmpty()) {
        if (fault)
            *fault = generic;
        return std::nullopt;
    }
    TPropertySpecifiers specifiers;
    ReadIndexSpecifier(reader, specifiers);
    const QStringView read = ReadAccessClause(reader, u"read");
    const QStringView write = ReadAccessClause(reader, u"write");
    ReadStorageSpecifiers(reader, specifiers);
    if (!reader.AtEnd())
        return std::nullopt;
    // A property cannot read or write itself, and an array property reads and writes through
    // methods only.
    const QStringView bareName = WithoutEscape(identifier);
    if (EqualsIgnoringCase(WithoutEscape(read), bareName) ||
        EqualsIgnoringCase(WithoutEscape(write), bareName))
        return std::nullopt;
    if (isArray && (IsFieldIdentifier(read, bareName) || IsFieldIdentifier(write, bareName)))
        return std::nullopt;
    if (const QString refused =
            SpecifiersFault(specifiers, dataType, isArray, read, write, bareName);
        !refused.isEmpty())
        return refuse(refused);
    if (const QString refused =
            isClassProperty ? ClassPropertyFault(visibility, specifiers) : QString();
        !refused.isEmpty())
        return refuse(refused);

    TPropertyInfo entry;
    entry.Name = name.toString();
    entry.DataType = dataType.toString();
    entry.Index = specifiers.Index;
    entry.Specifiers = StorageClauses(specifiers);
    entry.IsDefaultProperty = specifiers.IsDefaultProperty;
    entry.IsClassProperty = isClassProperty;
    entry.Attributes = attributes.toString();
    SetAccessClauses(entry, read, write, specifiers);
    entry.Visibility = visibility;
    entry.IsInherited = false;
    return entry;
}

QString PropertyEntryText(const TPropertyInfo& entry) {
    const QString attributes = entry.Attributes.isEmpty() ? QString() : entry.Attributes + u' ';
    if (IsRepublished(entry))
        return attributes + entry.Name + StorageText(entry);
    QString text = attributes + (entry.IsClassProperty ? u"class property "_s : QString()) +
                   entry.Name + u": "_s + entry.DataType;
    if (!entry.Index.isEmpty())
        text += u" index "_s + entry.Index;
    const TAccessors defaults = DefaultAccessors(entry.Name, !entry.Index.isEmpty());
    if (entry.ReadIdentifier != defaults.Read || entry.WriteIdentifier != defaults.Write) {
        if (!entry.ReadIdentifier.isEmpty())
            text += u" read "_s + entry.ReadIdentifier;
        if (!entry.WriteIdentifier.isEmpty())
            text += u" write "_s + entry.WriteIdentifier;
    }
    return text + StorageText(entry);
}

// The same test as typing the entry's text back, without making the text: a project file may
// hold a hundred thousand entries.
bool IsDeclarableProperty(const TPropertyInfo& entry) {
    // Entries published again or with clauses beside read and write are rare: they are read back
    // from the entry's text.
    const auto givesItBack = [&entry] {
        std::optional<TPropertyInfo> typed =
            ParsePropertyEntry(PropertyEntryText(entry), entry.Visibility);
        if (!typed)
            return false;
        typed->IsInherited = entry.IsInherited;
        return *typed == entry;
    };
    if (IsRepublished(entry) || !entry.Attributes.isEmpty())
        return givesItBack();
    const auto isWhole = [](const QString& text, QStringView (TPascalReader::*read)()) {
        TPascalReader reader(text);
        return !(reader.*read)().isEmpty() && reader.AtEnd();
    };
    const auto isAccessor = [&](const QString& identifier) {
        return identifier.isEmpty() || isWhole(identifier, &TPascalReader::ReadName);
    };
    const TPropertyName name = ReadPropertyName(entry.Name);
    const auto isOwnName = [&name](const QString& identifier) {
        return EqualsIgnoringCase(WithoutEscape(identifier), name.BareName);
    };
    if (name.Identifier.isEmpty() || TrimView(entry.Name).size() != entry.Name.size() ||
        isOwnName(entry.ReadIdentifier) || isOwnName(entry.WriteIdentifier) ||
        !isWhole(entry.DataType, &TPascalReader::ReadTypeName) ||
        (entry.ReadIdentifier.isEmpty() && entry.WriteIdentifier.isEmpty()) ||
        !isAccessor(entry.ReadIdentifier) || !isAccessor(entry.WriteIdentifier))
        return false;
    if (name.IsArray && (IsFieldIdentifier(entry.ReadIdentifier, name.BareName) ||
                         IsFieldIdentifier(entry.WriteIdentifier, name.BareName)))
        return false;
    return (entry.Index.isEmpty() && entry.Specifiers.isEmpty() && !entry.IsDefaultProperty &&
            !entry.IsClassProperty) ||
           givesItBack();
}

TMethodInfo MakeMethodEntry(const QString& declaration, TVisibility visibility) {
    TMethodInfo entry;
    entry.FullDeclaration = declaration;
    entry.Visibility = visibility;
    entry.MethodType = DetermineMethodType(declaration);
    entry.IsInherited = ContainsInLowerCase(declaration, u"inherited");
    return entry;
}

// An entry's reading lies beside its texts in memory; entries that are only listed and saved
// (a loaded project) stay without one until it is asked for.
TMethodInfo MakeReadMethodEntry(const QString& declaration, TVisibility visibility) {
    TMethodInfo entry;
    entry.FullDeclaration = declaration;
    entry.Visibility = visibility;
    const TMethodReading& reading = ReadingOf(entry);
    entry.MethodType =
        reading.Heading ? MethodKindText(reading.Heading->Kind) : DetermineMethodType(declaration);
    entry.IsInherited = ContainsInLowerCase(declaration, u"inherited");
    return entry;
}

QString DetermineMethodType(const QString& declaration) {
    // "class constructor Create", "[Weak] destructor Destroy": the kind as Delphi reads it.
    if (const auto read = ReadMethodDeclaration(declaration))
        return MethodKindText(read->Kind);
    const QString lower = LowerInvariant(declaration);
    for (const char16_t* keyword : {u"constructor", u"destructor", u"function"}) {
        if (lower.startsWith(QStringView(keyword)))
            return QString::fromUtf16(keyword);
    }
    return u"procedure"_s;
}

bool IsMethodDeclaration(QStringView text, QString* fault) {
    return ReadMethodDeclaration(text, fault).has_value();
}
