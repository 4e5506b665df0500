#include "generator/UnitSource.h"

#include "files/FileSaving.h"
#include "generator/Declaration.h"
#include "generator/PropertyPlan.h"
#include "model/EntryRules.h"
#include "model/PascalSyntax.h"

#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>
#include <algorithm>
#include <bitset>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QString kCommentRule = QString(65, u'=');
const QStringView kSectionLines[] = {u"  private", u"  protected", u"  public", u"  published"};

using TPieces = std::initializer_list<QStringView>;

qsizetype TotalSize(TPieces pieces) {
    qsizetype size = 0;
    for (QStringView piece : pieces)
        size += piece.size();
    return size;
}

// Encodes the lines as UTF-8 with CR LF into a device as they are generated, through a buffer of
// fixed size: a unit of many megabytes is never held in memory whole, which would cost more
// than writing it.
class TUtf8FileSink final {
public:
    explicit TUtf8FileSink(QIODevice& device)
        : FDevice(device), FBuffer(kBufferSize, Qt::Uninitialized) {
        FDevice.write(kUtf8Bom);
    }
    ~TUtf8FileSink() { Flush(); }
    TUtf8FileSink(const TUtf8FileSink&) = delete;
    TUtf8FileSink& operator=(const TUtf8FileSink&) = delete;

    void Line(TPieces pieces) {
        // One UTF-16 code unit takes at most three bytes in UTF-8.
        Reserve(3 * TotalSize(pieces) + 2);
        char* out = FBuffer.data() + FUsed;
        for (QStringView piece : pieces)
            out = Encode(out, piece);
        *out++ = '\r';
        *out++ = '\n';
        FUsed = out - FBuffer.data();
    }

private:
    static constexpr qsizetype kBufferSize = 256 * 1024;

    // Unit text is mostly ASCII, which is narrowed eight code units at a time where the
    // processor allows, then byte by byte; the encoder takes the rest.
    char* Encode(char* out, QStringView piece) {
        const char16_t* unit = piece.utf16();
        const char16_t* end = unit + piece.size();
#if defined(__SSE2__)
        const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
        while (end - unit >= 8) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unit));
            const __m128i high = _mm_and_si128(chunk, nonAscii);
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(chunk, chunk));
            unit += 8;
            out += 8;
        }
#endif
        while (unit != end && *unit < 0x80)
            *out++ = static_cast<char>(*unit++);
        if (unit != end)
            out = FEncoder.appendToBuffer(out, QStringView(unit, end));
        return out;
    }

    void Reserve(qsizetype needed) {
        if (FUsed + needed <= FBuffer.size())
            return;
        Flush();
        if (needed > FBuffer.size())
            FBuffer.resize(needed);
    }

    void Flush() {
        FDevice.write(FBuffer.constData(), FUsed);
        FUsed = 0;
    }

    QIODevice& FDevice;
    QByteArray FBuffer;
    qsizetype FUsed = 0;
    QStringEncoder FEncoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};

bool IsDeclared(TVisibility v) {
    return VisibilityValue(v) <= MaxDeclaredVisibility;
}

bool EqualsIgnoringCase(QStringView text, QStringView word) {
    return text.compare(word, Qt::CaseInsensitive) == 0;
}

// Types that "<>" compares, predefined in both Delphi and Free Pascal. Nothing else is known
// from a type's name alone: an event (a method pointer) in an expression is a call, and a
// record compares only where it declares the operators.
bool IsComparableType(QStringView type) {
    static constexpr QStringView kComparable =
        u"Integer Cardinal ShortInt SmallInt LongInt Int64 Byte Word LongWord UInt64 "
        u"NativeInt NativeUInt Int8 Int16 Int32 UInt8 UInt16 UInt32 FixedInt FixedUInt "
        u"Boolean ByteBool WordBool LongBool Char AnsiChar WideChar UCS4Char "
        u"Real Single Double Extended Comp Currency TDateTime TDate TTime "
        u"string ShortString AnsiString WideString UnicodeString RawByteString UTF8String "
        u"Variant OleVariant Pointer PChar PAnsiChar PWideChar";
    static const QList<QStringView> comparable = [] {
        QList<QStringView> names;
        for (QStringView name : kComparable.tokenize(u' '))
            names.append(name);
        return names;
    }();
    const QStringView name = TrimView(type);
    return std::ranges::any_of(comparable, [name](QStringView known) {
        return known.size() == name.size() && EqualsIgnoringCase(name, known);
    });
}

// Methods that TObject, TPersistent or TComponent declare with a body; an override of one of
// them calls it, or the ancestor never constructs, loads or streams the component. Other
// overrides may stand over an abstract method, which must not be called.
bool IsAncestorMethodWithBody(QStringView name) {
    static constexpr QStringView kNames =
        u"Create Destroy AfterConstruction BeforeDestruction NewInstance FreeInstance "
        u"SafeCallException DefaultHandler DefaultHandlerStr Dispatch DispatchStr Equals "
        u"GetHashCode ToString Assign AssignTo DefineProperties GetOwner GetNamePath "
        u"GetChildren GetChildOwner GetChildParent Loaded Loading Notification PaletteCreated "
        u"ReadState SetName SetChildOrder SetParentComponent Updating Updated UpdateRegistry "
        u"ValidateRename ValidateContainer ValidateInsert QueryInterface WriteState "
        u"ExecuteAction UpdateAction GetParentComponent HasParent CanObserve ObserverAdded "
        u"GetObservers";
    for (QStringView known : kNames.tokenize(u' ')) {
        if (EqualsIgnoringCase(name, known))
            return true;
    }
    return false;
}

// Whether 'text' holds 'word' (ASCII, lower case) in any letter case: Qt's case-insensitive
// search is slow for a test made on every function.
bool ContainsIgnoringCase(QStringView text, QStringView word) {
    const qsizetype last = text.size() - word.size();
    for (qsizetype i = 0; i <= last; ++i) {
        qsizetype k = 0;
        while (k < word.size() && (text.at(i + k).unicode() | 0x20) == word.at(k).unicode())
            ++k;
        if (k == word.size())
            return true;
    }
    return false;
}

// The method name of a declaration, read quickly past attributes, "class" and the method
// kind; the whole declaration is read only where the name matters.
QStringView QuickMethodName(QStringView declaration) {
    TPascalReader reader(declaration);
    reader.SkipBlanks();
    while (reader.Peek() == u'[' && reader.SkipGroup(u'[', u']'))
        reader.SkipBlanks();
    reader.TakeWord(u"class");
    reader.SkipBlanks();
    reader.ReadIdentifier();
    reader.SkipBlanks();
    const QStringView name = reader.ReadIdentifier();
    return name.startsWith(u'&') ? name.sliced(1) : name;
}

// Runs of blanks and tabs as one blank, outside quoted texts, without blanks at either end:
// the declaration as the unit writes it.
QString CollapsedDeclaration(const QString& declaration) {
    const QStringView trimmed = TrimView(declaration);
    bool needed = trimmed.size() != declaration.size();
    for (qsizetype i = 0; i + 1 < trimmed.size() && !needed; ++i)
        needed =
            IsBlankChar(trimmed.at(i)) && (trimmed.at(i) != u' ' || IsBlankChar(trimmed.at(i + 1)));
    if (!needed)
        return declaration;
    QString text;
    text.reserve(trimmed.size());
    bool inQuotes = false;
    for (QChar c : trimmed) {
        if (c == u'\'')
            inQuotes = !inQuotes;
        if (inQuotes || !IsBlankChar(c))
            text.append(c);
        else if (!text.endsWith(u' '))
            text.append(u' ');
    }
    return text;
}

// The method kind is the last word of the head: "function" of "class function". The entry's
// method type comes from a plain prefix test, which an attribute or "class" defeats.
bool IsFunctionHead(QStringView head) {
    return head.endsWith(u"function", Qt::CaseInsensitive);
}

bool IsDestructorHead(QStringView head) {
    return head.endsWith(u"destructor", Qt::CaseInsensitive);
}

// A member name as a hash key that matches in any letter case, without a lowered copy: a class
// may have many thousands of members. The view must outlive the key.
struct TNameKey {
    QStringView Name;
    friend bool operator==(TNameKey a, TNameKey b) { return EqualsIgnoringCase(a.Name, b.Name); }
};

size_t qHash(TNameKey key, size_t seed = 0) {
    // Case folding keeps the length in code units; surrogates count alike whatever they fold to.
    // FNV-1a over the folded code units; names are mostly ASCII, folded without a table.
    size_t hash = seed ^ 14695981039346656037ULL;
    for (QChar c : key.Name) {
        char16_t folded = c.unicode();
        if (folded < 0x80)
            folded = folded >= u'A' && folded <= u'Z' ? folded + 32 : folded;
        else
            folded = c.isSurrogate() ? 0 : c.toCaseFolded().unicode();
        hash = (hash ^ folded) * 1099511628211ULL;
    }
    return hash;
}

// The first two letters of a set of names, in any letter case: most methods are no accessor,
// and this tells so without a lookup. A name that starts with other than ASCII passes.
class TNamePrefixes {
public:
    void Add(QStringView name) {
        const auto key = Key(name);
        FAll = FAll || !key;
        if (key)
            FSeen.set(*key);
    }
    bool MayHold(QStringView name) const {
        const auto key = Key(name);
        return FAll || !key || FSeen.test(*key);
    }

private:
    static std::optional<std::size_t> Key(QStringView name) {
        std::size_t key = 0;
        for (qsizetype i = 0; i < 2; ++i) {
            const char16_t c = i < name.size() ? name.at(i).unicode() : u'\0';
            if (c >= 0x80)
                return std::nullopt;
            key = key * 128 + (c >= u'A' && c <= u'Z' ? c + 32 : c);
        }
        return key;
    }

    std::bitset<128 * 128> FSeen;
    bool FAll = false;
};

// Writes the unit for one class into a sink, line by line.
class TUnitWriter {
public:
    TUnitWriter(TUtf8FileSink& sink, const TClassHeading& heading)
        : FSink(sink), FClassName(heading.Name), FAncestry(heading.Ancestry) {}

    void Write(const QString& unitName, const QString& description, const TPropertyList& properties,
               const TMethodList& methods) {
        PlanProperties(properties);
        ReadMethods(methods);
        Line({u"unit ", unitName, u";"});
        Line({});
        Line({u"interface"});
        Line({});
        Line({u"uses"});
        Line({u"  System.SysUtils, System.Classes, System.Rtti;"});
        Line({});
        Line({u"type"});
        Description(description);
        Line({u"  ", FClassName, u" = class(", FAncestry, u")"});
        for (int v = 0; v <= MaxDeclaredVisibility; ++v)
            Section(static_cast<TVisibility>(v));
        for (int v = 0; v <= MaxDeclaredVisibility; ++v)
            LateProperties(static_cast<TVisibility>(v));
        Line({u"  end;"});
        Line({});
        Line({u"implementation"});
        Line({});
        // Entries above the last section have no declaration; a body without one does not
        // compile.
        for (const TPlannedProperty& p : FProperties) {
            if (p.DeclaresGetter)
                GetterBody(p);
            if (p.DeclaresSetter)
                SetterBody(p);
        }
        for (qsizetype i = 0; i < methods.size(); ++i) {
            if (IsDeclared(methods.at(i).Visibility))
                MethodStub(methods.at(i), FDeclarations.at(i));
        }
        Line({u"end."});
    }

private:
    // A declared property with what the unit writes for it.
    struct TPlannedProperty {
        const TPropertyInfo* Entry;
        TPropertyPlan Plan;
        bool DeclaresGetter = false;
        bool DeclaresSetter = false;
        // The last section in which the user declares one of its accessors; -1 when none.
        int UserAccessorSection = -1;

        const TPropertyInfo& operator*() const { return *Entry; }
        const TPropertyInfo* operator->() const { return Entry; }
        bool IsArray() const { return !Plan.IndexParameters.isEmpty(); }
    };

    void Line(TPieces pieces) { FSink.Line(pieces); }

    void PlanProperties(const TPropertyList& properties) {
        FProperties.reserve(properties.size());
        for (const TPropertyInfo& p : properties) {
            if (!IsDeclared(p.Visibility))
                continue;
            TPlannedProperty planned{&p, PlanProperty(p)};
            for (const QString* accessor : {&planned.Plan.Getter, &planned.Plan.Setter}) {
                if (!accessor->isEmpty())
                    FAccessorPrefixes.Add(*accessor);
            }
            FDefaultIsMember =
                FDefaultIsMember || EqualsIgnoringCase(planned.Plan.BareName, u"Default");
            FHasPublishedField = FHasPublishedField ||
                                 (p.Visibility == TVisibility::vPublished && HasField(planned));
            FProperties.append(std::move(planned));
        }
        // Each section looks at its own properties only.
        for (const TPlannedProperty& p : FProperties)
            FSectionProperties[VisibilityValue(p->Visibility)].append(&p);
    }

    // The declarations as the unit writes them, and what the bodies need to know of the other
    // members: which accessors the user declares as methods, in which section, and whether a
    // member named Default hides the intrinsic.
    void ReadMethods(const TMethodList& methods) {
        FDeclarations.reserve(methods.size());
        for (qsizetype i = 0; i < methods.size(); ++i) {
            const TMethodInfo& m = methods.at(i);
            FDeclarations.append(CollapsedDeclaration(m.FullDeclaration));
            if (!IsDeclared(m.Visibility))
                continue;
            const int section = VisibilityValue(m.Visibility);
            FSectionMethods[section].append(i);
            const QStringView name = QuickMethodName(FDeclarations.last());
            FDefaultIsMember = FDefaultIsMember || EqualsIgnoringCase(name, u"Default");
            if (FAccessorPrefixes.MayHold(name)) {
                const auto known = FUserMethodSections.find({name});
                if (known == FUserMethodSections.end())
                    FUserMethodSections.insert({name}, section);
                else
                    *known = qMin(*known, section);
            }
        }
        for (TPlannedProperty& p : FProperties) {
            const int getter = UserSection(p.Plan.Getter);
            const int setter = UserSection(p.Plan.Setter);
            p.DeclaresGetter = !p.Plan.Getter.isEmpty() && getter < 0;
            p.DeclaresSetter = !p.Plan.Setter.isEmpty() && setter < 0;
            p.UserAccessorSection = qMax(getter, setter);
        }
    }

    // The section of the user's method of that name; -1 when the user declares none.
    int UserSection(const QString& accessor) const {
        if (accessor.isEmpty() || FUserMethodSections.isEmpty())
            return -1;
        return FUserMethodSections.value({accessor}, -1);
    }

    // A property may name only a method declared above it. One whose accessor the user declares
    // in a later section follows all sections, in a repeated section of its own visibility.
    static bool IsLate(const TPlannedProperty& p) {
        return p.UserAccessorSection > VisibilityValue(p->Visibility);
    }

    void PropertyLine(const TPlannedProperty& p) {
        const bool reads = !p->ReadIdentifier.isEmpty();
        const bool writes = !p->WriteIdentifier.isEmpty();
        Line({u"    property ", p->Name, u" : ", p->DataType, reads ? u" read " : u"",
              p->ReadIdentifier, writes ? u" write " : u"", p->WriteIdentifier, u";"});
    }

    void LateProperties(TVisibility v) {
        bool sectionWritten = false;
        for (const TPlannedProperty* p : FSectionProperties[VisibilityValue(v)]) {
            if (!IsLate(*p))
                continue;
            if (!sectionWritten)
                Line({kSectionLines[VisibilityValue(v)]});
            sectionWritten = true;
            PropertyLine(*p);
        }
    }

    void Description(const QString& description) {
        if (TrimView(description).isEmpty())
            return;
        // A closing brace would end the comment early and turn the rest of the description
        // into code; the full-width brace looks the same to a reader and keeps the comment whole.
        QString body = description;
        body.replace(u'}', QChar(0xFF5D));
        // Pascal compilers take Ctrl+Z (SUB) as the end of the file, even inside a comment;
        // the picture of that control character stands in for it.
        body.replace(QChar(0x1A), QChar(0x241A));
        body.replace(u"\r\n"_s, u"\r\n    "_s);
        Line({u"  {", kCommentRule});
        Line({u"    ", body});
        Line({u"   ", kCommentRule, u"}"});
    }

    static bool HasField(const TPlannedProperty& p) {
        return !p.Plan.ReadField.isEmpty() || !p.Plan.WriteField.isEmpty();
    }

    void FieldLines(const TPlannedProperty& p) {
        for (const QString* field : {&p.Plan.ReadField, &p.Plan.WriteField}) {
            if (!field->isEmpty())
                Line({u"    ", *field, u": ", p->DataType, u";"});
        }
    }

    // One visibility section. A published section may hold only class-typed fields, so the
    // fields of published properties stand in the private section instead. Within a section
    // fields come first: a field after a method declaration does not compile.
    void Section(TVisibility v) {
        const bool isPrivate = v == TVisibility::vPrivate;
        const bool isPublished = v == TVisibility::vPublished;
        const QList<const TPlannedProperty*>& properties = FSectionProperties[VisibilityValue(v)];
        const QList<qsizetype>& methodIndexes = FSectionMethods[VisibilityValue(v)];
        if (properties.isEmpty() && methodIndexes.isEmpty() && !(isPrivate && FHasPublishedField))
            return;

        Line({kSectionLines[VisibilityValue(v)]});
        if (!isPublished) {
            for (const TPlannedProperty* p : properties)
                FieldLines(*p);
        }
        if (isPrivate && FHasPublishedField) {
            for (const TPlannedProperty* p :
                 FSectionProperties[VisibilityValue(TVisibility::vPublished)])
                FieldLines(*p);
        }
        for (const TPlannedProperty* p : properties) {
            if (p->DeclaresGetter)
                GetterHeader(u"    ", *p, {});
            if (p->DeclaresSetter)
                SetterHeader(u"    ", *p, {});
        }
        for (qsizetype i : methodIndexes) {
            const QString& declaration = FDeclarations.at(i);
            const bool hasSemicolon = TrimView(declaration).endsWith(u';');
            Line({u"    ", declaration, hasSemicolon ? u"" : u";"});
        }
        for (const TPlannedProperty* p : properties) {
            if (!IsLate(*p))
                PropertyLine(*p);
        }
    }

    // "function GetItems(Index: Integer): TObject;" in the class, with "TFoo." before the name
    // as a body's header ('owner' "TFoo.").
    void GetterHeader(QStringView indent, const TPlannedProperty& p, QStringView owner) {
        if (p.IsArray())
            Line({indent, u"function ", owner, p.Plan.Getter, u"(", p.Plan.IndexParameters, u"): ",
                  p->DataType, u";"});
        else
            Line({indent, u"function ", owner, p.Plan.Getter, u": ", p->DataType, u";"});
    }

    void SetterHeader(QStringView indent, const TPlannedProperty& p, QStringView owner) {
        Line({indent, u"procedure ", owner, p.Plan.Setter, u"(", p.Plan.IndexParameters,
              p.IsArray() ? u"; const " : u"const ", p.Plan.ValueName, u": ", p->DataType, u");"});
    }

    void GetterBody(const TPlannedProperty& p) {
        GetterHeader({}, p, FOwnerPrefix);
        Line({u"begin"});
        const bool hidden =
            FDefaultIsMember ||
            (p.IsArray() && ContainsIgnoringCase(p.Plan.IndexParameters, u"default") &&
             std::ranges::any_of(ParameterNames(u"("_s + p.Plan.IndexParameters + u")"_s),
                                 [](QStringView n) { return EqualsIgnoringCase(n, u"Default"); }));
        DefaultResultLine(p->DataType, hidden);
        Line({u"end;"});
        Line({});
    }

    // A setter assigns the field its property reads; the guard skips a no-op assignment where
    // "<>" is known to compile for the type. A property read through a getter keeps its value
    // where the user puts it: its setter is left empty.
    void SetterBody(const TPlannedProperty& p) {
        SetterHeader({}, p, FOwnerPrefix);
        Line({u"begin"});
        const QString& field = p.Plan.ReadField;
        const QString& value = p.Plan.ValueName;
        if (field.isEmpty()) {
            // nothing to assign
        } else if (IsComparableType(p->DataType)) {
            Line({u"  if ", field, u" <> ", value, u" then"});
            Line({u"  begin"});
            Line({u"    ", field, u" := ", value, u";"});
            Line({u"  end;"});
        } else {
            Line({u"  ", field, u" := ", value, u";"});
        }
        Line({u"end;"});
        Line({});
    }

    // The header repeats the signature only: attributes and directives such as override or
    // static may not stand in the implementation, and an abstract method has no body at all.
    // A generic method lists its type parameters there without their constraints.
    void MethodStub(const TMethodInfo& m, const QString& declaration) {
        const TDeclarationParts parts = ReadDeclaration(declaration);
        if (parts.Head.isEmpty() || parts.IsAbstract)
            return;
        if (parts.TypeParameters.isEmpty())
            Line({parts.Head, u" ", FClassName, u".", parts.NameAsTyped, parts.Tail, u";"});
        else
            Line({parts.Head, u" ", FClassName, u".", parts.NameAsTyped, u"<", parts.TypeParameters,
                  u">", parts.Tail, u";"});
        Line({u"begin"});
        if (m.MethodType == u"destructor" || IsDestructorHead(parts.Head) || m.IsInherited)
            Line({u"  inherited;"});
        else if (parts.IsOverride && IsAncestorMethodWithBody(parts.Name))
            InheritedCall(parts);
        else if (IsFunctionHead(parts.Head) && !parts.ResultType.isEmpty())
            ResultLine(parts);
        Line({u"end;"});
        Line({});
    }

    void InheritedCall(const TDeclarationParts& parts) {
        if (!IsFunctionHead(parts.Head)) {
            Line({u"  inherited;"});
            return;
        }
        const QList<QStringView> arguments = ParameterNames(parts.Tail);
        if (arguments.isEmpty()) {
            Line({u"  Result := inherited ", parts.Name, u";"});
            return;
        }
        QString list;
        for (QStringView argument : arguments)
            list.append(list.isEmpty() ? u"" : u", ").append(argument);
        Line({u"  Result := inherited ", parts.Name, u"(", list, u");"});
    }

    // A parameter or a member named Default hides the intrinsic; the System unit declares it,
    // and naming the unit reaches it in Delphi and Free Pascal alike.
    void ResultLine(const TDeclarationParts& parts) {
        const auto isDefault = [](QStringView name) {
            return EqualsIgnoringCase(name, u"Default");
        };
        const bool hidden =
            FDefaultIsMember || (ContainsIgnoringCase(parts.Tail, u"default") &&
                                 std::ranges::any_of(ParameterNames(parts.Tail), isDefault));
        DefaultResultLine(parts.ResultType, hidden);
    }

    void DefaultResultLine(QStringView type, bool defaultIsHidden) {
        Line({defaultIsHidden ? u"  Result := System.Default(" : u"  Result := Default(", type,
              u"); // Standard-Rückgabewert"});
    }

    TUtf8FileSink& FSink;
    const QString& FClassName;
    const QString& FAncestry;
    const QString FOwnerPrefix = FClassName + u'.';
    QList<TPlannedProperty> FProperties; // the declared properties in entry order
    QList<const TPlannedProperty*> FSectionProperties[MaxDeclaredVisibility + 1];
    QStringList FDeclarations; // the method entries' declarations as the unit writes them
    QList<qsizetype> FSectionMethods[MaxDeclaredVisibility + 1]; // indexes of declared methods
    TNamePrefixes FAccessorPrefixes;
    // The user's methods that may be accessors: name → first section that declares one.
    QHash<TNameKey, int> FUserMethodSections;
    bool FDefaultIsMember = false;
    bool FHasPublishedField = false;
};

} // namespace

void WriteUnitSource(QIODevice& device, const TClassHeading& heading, const QString& unitName,
                     const QString& description, const TPropertyList& properties,
                     const TMethodList& methods) {
    TUtf8FileSink sink(device);
    TUnitWriter(sink, heading).Write(unitName, description, properties, methods);
}

void WriteUnitFile(const QString& path, const TClassHeading& heading, const QString& unitName,
                   const QString& description, const TPropertyList& properties,
                   const TMethodList& methods) {
    SaveFile(path, [&](QIODevice& device) {
        WriteUnitSource(device, heading, unitName, description, properties, methods);
    });
}

QString UnitNameFor(const QString& unitPath) {
    const QString name = QFileInfo(unitPath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}
