#include "generator/UnitSource.h"

#include "files/FileSaving.h"
#include "files/Utf8LineWriter.h"
#include "generator/Declaration.h"
#include "generator/PropertyPlan.h"
#include "generator/TypeKnowledge.h"
#include "model/EntryRules.h"
#include "model/PascalSyntax.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <bitset>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kCommentRule = QString(65, u'=');
const QStringView kSectionLines[] = {u"  private", u"  protected", u"  public", u"  published"};

using TPieces = TUtf8LineWriter::TPieces;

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
    reader.SkipAttributes();
    reader.TakeWord(u"class");
    reader.SkipBlanks();
    reader.ReadIdentifier();
    reader.SkipBlanks();
    const QStringView name = reader.ReadIdentifier();
    return name.startsWith(u'&') ? name.sliced(1) : name;
}

// Runs of blanks and tabs as one blank, outside quoted texts, without blanks at either end:
// the declaration as the unit writes it. 'hasAngle' tells whether it holds a "<", looked for in
// the same pass.
QString CollapsedDeclaration(const QString& declaration, bool& hasAngle) {
    const QStringView trimmed = TrimView(declaration);
    bool needed = trimmed.size() != declaration.size();
    hasAngle = false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        hasAngle = hasAngle || c == u'<';
        needed = needed || (IsBlankChar(c) && (c != u' ' || IsBlankChar(trimmed.at(i + 1))));
    }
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

// The first two letters of a set of names, in any letter case: most accessors are named like
// no method, and this tells so without a lookup. A name that starts with other than ASCII
// passes.
class TNamePrefixes {
public:
    void Add(QStringView name) {
        const int key = Key(name);
        FAll = FAll || key < 0;
        if (key >= 0)
            FSeen.set(static_cast<std::size_t>(key));
    }
    bool MayHold(QStringView name) const {
        const int key = Key(name);
        return FAll || key < 0 || FSeen.test(static_cast<std::size_t>(key));
    }

private:
    static int Key(QStringView name) {
        int key = 0;
        for (qsizetype i = 0; i < 2; ++i) {
            const char16_t c = i < name.size() ? name.at(i).unicode() : u'\0';
            if (c >= 0x80)
                return -1;
            key = key * 128 + (c >= u'A' && c <= u'Z' ? c + 32 : c);
        }
        return key;
    }

    std::bitset<128 * 128> FSeen;
    bool FAll = false;
};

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

// Writes the unit for one class into a sink, line by line.
class TUnitWriter {
public:
    TUnitWriter(TUtf8LineWriter& sink, const TClassHeading& heading)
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
        if (UsesGenericCollections())
            Line({u"  System.SysUtils, System.Classes, System.Rtti, System.Generics.Collections;"});
        else
            Line({u"  System.SysUtils, System.Classes, System.Rtti;"});
        Line({});
        Line({u"type"});
        Description(description);
        // Published members need run-time type information; Delphi adds it to a class that
        // has none with a warning, Free Pascal refuses the class. {$M+} gives it in both.
        if (HasPublishedMembers() && !AncestorCarriesTypeInformation(FAncestry))
            Line({u"  {$M+}"});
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
    // The declared methods by name, while they are read.
    struct TMethodName {
        int FirstSection = 0;
        qsizetype FirstIndex = 0;
        int Count = 0;
    };

    // A declared property with what the unit writes for it.
    struct TPlannedProperty {
        const TPropertyInfo* Entry;
        TPropertyPlan Plan;
        // What the property line reads and writes: the entry's identifiers, or the field
        // where the user's method of an accessor's name cannot be the accessor.
        QString ReadClause;
        QString WriteClause;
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
            TPlannedProperty planned{&p, PlanProperty(p), p.ReadIdentifier, p.WriteIdentifier};
            FDefaultIsMember =
                FDefaultIsMember || EqualsIgnoringCase(planned.Plan.BareName, u"Default");
            FProperties.append(std::move(planned));
        }
    }

    // Each section looks at its own properties only.
    void SortPropertiesIntoSections() {
        for (const TPlannedProperty& p : FProperties) {
            FSectionProperties[VisibilityValue(p->Visibility)].append(&p);
            FHasPublishedField =
                FHasPublishedField || (p->Visibility == TVisibility::vPublished && HasField(p));
        }
    }

    // The declarations as the unit writes them, and what the bodies need to know of the other
    // members: which accessors the user declares as methods, in which section, which names
    // several methods share, and whether a member named Default hides the intrinsic.
    void ReadMethods(const TMethodList& methods) {
        FDeclarations.reserve(methods.size());
        FMethodNames.reserve(methods.size());
        qsizetype declared = 0;
        for (qsizetype i = 0; i < methods.size(); ++i) {
            const TMethodInfo& m = methods.at(i);
            bool hasAngle = false;
            FDeclarations.append(CollapsedDeclaration(m.FullDeclaration, hasAngle));
            if (!IsDeclared(m.Visibility))
                continue;
            ++declared;
            FAngleInDeclarations = FAngleInDeclarations || hasAngle;
            const int section = VisibilityValue(m.Visibility);
            FSectionMethods[section].append(i);
            const QStringView name = QuickMethodName(FDeclarations.last());
            FDefaultIsMember = FDefaultIsMember || EqualsIgnoringCase(name, u"Default");
            FMethodPrefixes.Add(name);
            const auto known = FMethodNames.find({name});
            if (known == FMethodNames.end()) {
                FMethodNames.insert({name}, {section, i, 1});
            } else {
                known->FirstSection = qMin(known->FirstSection, section);
                ++known->Count;
            }
        }
        ResolveAccessors();
        if (FMethodNames.size() < declared)
            AddMissingOverloads(methods);
        // The keys look into the declarations, which may have changed.
        FMethodNames.clear();
    }

    // A user's method of an accessor's name is the accessor when its signature fits; otherwise
    // it stays as typed and the property reads or writes its field instead. An array property
    // has no field: the clause is left out.
    void ResolveAccessors() {
        for (TPlannedProperty& p : FProperties) {
            TPropertyPlan& plan = p.Plan;
            const auto field = [&plan] { return u"F"_s + plan.BareName.toString(); };
            if (!plan.Getter.isEmpty()) {
                const TMethodName* user = UserMethod(plan.Getter);
                if (user && FitsAsGetter(p, user->FirstIndex)) {
                    p.UserAccessorSection = user->FirstSection;
                } else if (user) {
                    plan.Getter.clear();
                    plan.ReadField = p.IsArray() ? QString() : field();
                    p.ReadClause = plan.ReadField;
                } else {
                    p.DeclaresGetter = true;
                }
            }
            if (!plan.Setter.isEmpty()) {
                const TMethodName* user = UserMethod(plan.Setter);
                if (user && FitsAsSetter(p, user->FirstIndex)) {
                    p.UserAccessorSection = qMax(p.UserAccessorSection, user->FirstSection);
                } else if (user) {
                    plan.Setter.clear();
                    const bool hasField = !p.IsArray();
                    p.WriteClause = hasField ? field() : QString();
                    plan.WriteField = p.WriteClause;
                } else {
                    p.DeclaresSetter = true;
                }
            }
            // A property that reads and writes one field declares it once.
            if (EqualsIgnoringCase(plan.WriteField, plan.ReadField))
                plan.WriteField.clear();
        }
        SortPropertiesIntoSections();
    }

    const TMethodName* UserMethod(const QString& name) const {
        if (!FMethodPrefixes.MayHold(name))
            return nullptr;
        const auto found = FMethodNames.constFind({name});
        return found == FMethodNames.cend() ? nullptr : &*found;
    }

    // "function GetItems(Index: Integer): TObject", no class method.
    bool FitsAsGetter(const TPlannedProperty& p, qsizetype method) const {
        const TDeclarationParts parts = ReadDeclaration(FDeclarations.at(method));
        return EqualsIgnoringCase(parts.Head, u"function") && !parts.IsStatic &&
               EqualsIgnoringCase(parts.ResultType, p->DataType) &&
               TakesIndexParameters(p, Parameters(parts.Tail), 0);
    }

    // "procedure SetItems(Index: Integer; const Value: TObject)", no class method.
    bool FitsAsSetter(const TPlannedProperty& p, qsizetype method) const {
        const TDeclarationParts parts = ReadDeclaration(FDeclarations.at(method));
        if (!EqualsIgnoringCase(parts.Head, u"procedure") || parts.IsStatic)
            return false;
        const QList<TParameter> parameters = Parameters(parts.Tail);
        return !parameters.isEmpty() && EqualsIgnoringCase(parameters.last().Type, p->DataType) &&
               TakesIndexParameters(p, parameters, 1);
    }

    // Whether the parameters are the property's index parameters, by type, and 'more' others.
    static bool TakesIndexParameters(const TPlannedProperty& p, const QList<TParameter>& parameters,
                                     qsizetype more) {
        const QList<TParameter> index = ParameterList(p.Plan.IndexParameters);
        if (parameters.size() != index.size() + more)
            return false;
        for (qsizetype i = 0; i < index.size(); ++i) {
            if (!EqualsIgnoringCase(parameters.at(i).Type, index.at(i).Type))
                return false;
        }
        return true;
    }

    // Delphi wants "overload" on every method of a name that several share; Free Pascal's own
    // mode does without, and many classes are written so. The entries keep what was typed.
    void AddMissingOverloads(const TMethodList& methods) {
        // Where each goes; the declarations change only once all are found, since the names
        // look into them.
        QList<std::pair<qsizetype, qsizetype>> insertions;
        for (qsizetype i = 0; i < methods.size(); ++i) {
            if (!IsDeclared(methods.at(i).Visibility))
                continue;
            const QString& declaration = FDeclarations.at(i);
            if (FMethodNames.value({QuickMethodName(declaration)}).Count < 2)
                continue;
            const TDeclarationParts parts = ReadDeclaration(declaration);
            if (parts.IsOverload || parts.Signature.isEmpty())
                continue;
            insertions.append({i, parts.Signature.constData() + parts.Signature.size() -
                                      declaration.constData()});
        }
        for (const auto& [i, end] : insertions) {
            QString& declaration = FDeclarations[i];
            declaration = declaration.left(end) + u"; overload"_s + declaration.mid(end);
        }
    }

    // A property may name only a method declared above it. One whose accessor the user declares
    // in a later section follows all sections, in a repeated section of its own visibility.
    static bool IsLate(const TPlannedProperty& p) {
        return p.UserAccessorSection > VisibilityValue(p->Visibility);
    }

    // A property with neither clause left (an array property whose accessors the user
    // declares with other signatures) cannot be declared and is left out.
    void PropertyLine(const TPlannedProperty& p) {
        const bool reads = !p.ReadClause.isEmpty();
        const bool writes = !p.WriteClause.isEmpty();
        if (!reads && !writes)
            return;
        Line({u"    property ", p->Name, u" : ", p->DataType, reads ? u" read " : u"", p.ReadClause,
              writes ? u" write " : u"", p.WriteClause, u";"});
    }

    bool HasPublishedMembers() const {
        const int published = VisibilityValue(TVisibility::vPublished);
        return !FSectionProperties[published].isEmpty() || !FSectionMethods[published].isEmpty();
    }

    bool UsesGenericCollections() const {
        if (NamesGenericCollection(FAncestry))
            return true;
        for (const TPlannedProperty& p : FProperties) {
            if (NamesGenericCollection(p->DataType) ||
                NamesGenericCollection(p.Plan.IndexParameters))
                return true;
        }
        if (!FAngleInDeclarations)
            return false;
        for (const QList<qsizetype>& section : FSectionMethods) {
            for (qsizetype i : section) {
                if (NamesGenericCollection(FDeclarations.at(i)))
                    return true;
            }
        }
        return false;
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
        DefaultResultLine(p->DataType, p.Plan.IndexParameters, ParameterList);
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
        if (IsAssignOverride(parts))
            AssignBody(parts);
        else if (m.MethodType == u"destructor" || IsDestructorHead(parts.Head) || m.IsInherited)
            Line({u"  inherited;"});
        else if (parts.IsOverride && IsAncestorMethodWithBody(parts.Name))
            InheritedCall(parts);
        else if (IsFunctionHead(parts.Head) && !parts.ResultType.isEmpty())
            ResultLine(parts);
        Line({u"end;"});
        Line({});
    }

    // "procedure Assign(Source: TPersistent); override;" and AssignTo(Dest).
    static bool IsAssignOverride(const TDeclarationParts& parts) {
        return parts.IsOverride && EqualsIgnoringCase(parts.Head, u"procedure") &&
               (EqualsIgnoringCase(parts.Name, u"Assign") ||
                EqualsIgnoringCase(parts.Name, u"AssignTo")) &&
               Parameters(parts.Tail).size() == 1;
    }

    // TPersistent raises for any object it does not know, so the override copies an object of
    // its own class and hands every other to its ancestor; an ancestor that copies objects of
    // its own class copies its part first. Fields of types that an assignment copies are
    // copied; every other property is named for the developer to copy by hand (an object may
    // need its own Assign).
    void AssignBody(const TDeclarationParts& parts) {
        const bool isAssignTo = EqualsIgnoringCase(parts.Name, u"AssignTo");
        const QStringView other = Parameters(parts.Tail).constFirst().Name;
        Line({u"  if ", other, u" is ", FClassName, u" then"});
        Line({u"  begin"});
        if (!isAssignTo && !AncestorAssignRaises(FAncestry))
            Line({u"    inherited ", parts.Name, u"(", other, u");"});
        for (const TPlannedProperty& p : FProperties) {
            const QString& field =
                p.Plan.ReadField.isEmpty() ? p.Plan.WriteField : p.Plan.ReadField;
            if (field.isEmpty() || !IsCopiedByAssignment(p->DataType))
                Line({u"    // Von Hand kopieren: ", p->Name, u": ", p->DataType});
            else if (isAssignTo)
                Line({u"    ", FClassName, u"(", other, u").", field, u" := ", field, u";"});
            else
                Line({u"    ", field, u" := ", FClassName, u"(", other, u").", field, u";"});
        }
        Line({u"  end"});
        Line({u"  else"});
        Line({u"    inherited ", parts.Name, u"(", other, u");"});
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

    void ResultLine(const TDeclarationParts& parts) {
        DefaultResultLine(parts.ResultType, parts.Tail, Parameters);
    }

    // A parameter or a member named Default hides the intrinsic; the System unit declares it,
    // and naming the unit reaches it in Delphi and Free Pascal alike. The parameters are read
    // only where their text holds the word.
    void DefaultResultLine(QStringView type, QStringView parameterText,
                           QList<TParameter> (*readParameters)(QStringView)) {
        const bool hidden = FDefaultIsMember || (ContainsIgnoringCase(parameterText, u"default") &&
                                                 NamesDefault(readParameters(parameterText)));
        Line({hidden ? u"  Result := System.Default(" : u"  Result := Default(", type,
              u"); // Standard-Rückgabewert"});
    }

    TUtf8LineWriter& FSink;
    const QString& FClassName;
    const QString& FAncestry;
    const QString FOwnerPrefix = FClassName + u'.';
    QList<TPlannedProperty> FProperties; // the declared properties in entry order
    QList<const TPlannedProperty*> FSectionProperties[MaxDeclaredVisibility + 1];
    QStringList FDeclarations; // the method entries' declarations as the unit writes them
    QList<qsizetype> FSectionMethods[MaxDeclaredVisibility + 1]; // indexes of declared methods
    QHash<TNameKey, TMethodName> FMethodNames;
    TNamePrefixes FMethodPrefixes;
    bool FAngleInDeclarations = false;
    bool FDefaultIsMember = false;
    bool FHasPublishedField = false;
};

} // namespace

void WriteUnitSource(QIODevice& device, const TClassHeading& heading, const QString& unitName,
                     const QString& description, const TPropertyList& properties,
                     const TMethodList& methods) {
    TUtf8LineWriter sink(device);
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
