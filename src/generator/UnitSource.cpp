#include "generator/UnitSource.h"

#include "files/FileSaving.h"
#include "files/Utf8LineWriter.h"
#include "generator/NamePrefixes.h"
#include "generator/PropertyPlan.h"
#include "generator/TypeKnowledge.h"
#include "model/EntryRules.h"
#include "model/MethodDeclaration.h"
#include "model/PascalSyntax.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <bitset>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kCommentRule = QString(65, u'=');
const QStringView kSectionLines[] = {u"  private", u"  protected", u"  public", u"  published"};

using TPieces = TUtf8LineWriter::TPieces;

// Runs of blanks, tabs and line breaks as one blank, outside string literals, without blanks at
// either end: the declaration as the unit writes it, on one line. 'hasAngle' tells whether it
// holds a "<", looked for in the same pass.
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
    TPascalReader reader(trimmed);
    while (!reader.AtEnd()) {
        const qsizetype start = reader.Position();
        if (IsBlankChar(reader.Peek())) {
            while (!reader.AtEnd() && IsBlankChar(reader.Peek()))
                reader.MoveTo(reader.Position() + 1);
            text.append(u' ');
            continue;
        }
        // A string keeps its blanks; a comment is a token like any other here.
        if (!reader.SkipString() && !reader.SkipComment())
            reader.MoveTo(start + 1);
        text.append(reader.Between(start, reader.Position()));
    }
    return text;
}

// A method's header in the implementation: "class function", the name, its type parameters
// without constraints, and what follows the name up to the end of the signature.
struct TMethodStubHeader {
    QStringView Head;
    QStringView Name;
    QString TypeParameters;
    QStringView Tail;
    QList<TParameter> Parameters;
    bool IsEmpty() const { return Head.isEmpty(); }
};

// Writes the unit for one class into a sink, line by line. Without a sink it only plans the
// class and finds the members that cannot stand together.
class TUnitWriter {
public:
    TUnitWriter(TUtf8LineWriter* sink, const TClassHeading& heading)
        : FSink(sink), FClassName(heading.Name), FAncestry(heading.Ancestry) {}

    QStringList Conflicts(const TPropertyList& properties, const TMethodList& methods) {
        FFindingConflicts = true;
        PlanProperties(properties);
        ReadMethods(methods);
        return FConflicts;
    }

    TWrittenEntries Written(const TPropertyList& properties, const TMethodList& methods) {
        PlanProperties(properties);
        ReadMethods(methods);
        TWrittenEntries written;
        for (const TPlannedProperty& p : FProperties) {
            if (p.ReadClause.isEmpty() && p.WriteClause.isEmpty())
                continue;
            TPropertyInfo entry = *p;
            entry.ReadIdentifier = p.ReadClause;
            entry.WriteIdentifier = p.WriteClause;
            written.Properties.append(entry);
        }
        for (qsizetype i = 0; i < methods.size(); ++i) {
            if (!IsDeclared(methods.at(i).Visibility))
                continue;
            TMethodInfo entry = methods.at(i);
            entry.FullDeclaration = FDeclarations.at(i);
            written.Methods.append(entry);
        }
        return written;
    }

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
                GetterBody(p, {});
            if (p.DeclaresSetter)
                SetterBody(p, {});
        }
        for (qsizetype i = 0; i < methods.size(); ++i) {
            if (IsDeclared(methods.at(i).Visibility))
                MethodStub(i);
        }
        Line({u"end."});
    }

private:
    // The declared methods by name, while they are read.
    struct TMethodName {
        int FirstSection = 0;
        qsizetype FirstIndex = 0;
        int Count = 0;
        int PublishedCount = 0;
    };

    // A declared property with what the unit writes for it.
    struct TPlannedProperty {
        const TPropertyInfo* Entry;
        TPropertyPlan Plan;
        // What the property line reads and writes: the entry's identifiers, or the field
        // where the user's method of an accessor's name cannot be the accessor.
        QString ReadClause;
        QString WriteClause;
        bool NeedsGetter = false;
        bool NeedsSetter = false;
        // What the property declares: a field or accessor that several need is declared by the
        // first of them only.
        bool DeclaresReadField = false;
        bool DeclaresWriteField = false;
        bool DeclaresGetter = false;
        bool DeclaresSetter = false;
        // The last section in which the user declares one of its accessors; -1 when none.
        int UserAccessorSection = -1;

        const TPropertyInfo& operator*() const { return *Entry; }
        const TPropertyInfo* operator->() const { return Entry; }
        bool IsArray() const { return !Plan.IndexParameters.isEmpty(); }
    };

    void Line(TPieces pieces) { FSink->Line(pieces); }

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

    // The declarations as the unit writes them, each read once, and what the bodies need to
    // know of the other members: which accessors the user declares as methods, in which
    // section, which names several methods share, and whether a member named Default hides the
    // intrinsic.
    void ReadMethods(const TMethodList& methods) {
        FDeclarations.reserve(methods.size());
        FReadings.reserve(methods.size());
        FMethodNames.reserve(methods.size());
        FAccessorOf.resize(methods.size());
        qsizetype declared = 0;
        for (qsizetype i = 0; i < methods.size(); ++i) {
            const TMethodInfo& m = methods.at(i);
            bool hasAngle = false;
            FDeclarations.append(CollapsedDeclaration(m.FullDeclaration, hasAngle));
            FReadings.append(ReadMethodDeclaration(FDeclarations.last()));
            if (!IsDeclared(m.Visibility))
                continue;
            ++declared;
            FAngleInDeclarations = FAngleInDeclarations || hasAngle;
            const int section = VisibilityValue(m.Visibility);
            const bool isPublished = m.Visibility == TVisibility::vPublished;
            FSectionMethods[section].append(i);
            const QStringView name = MethodName(i);
            FDefaultIsMember = FDefaultIsMember || EqualsIgnoringCase(name, u"Default");
            FMethodPrefixes.Add(name);
            const auto known = FMethodNames.find({name});
            if (known == FMethodNames.end()) {
                FMethodNames.insert({name}, {section, i, 1, isPublished ? 1 : 0});
            } else {
                known->FirstSection = qMin(known->FirstSection, section);
                ++known->Count;
                known->PublishedCount += isPublished ? 1 : 0;
                // Delphi publishes one method of a name at most (E2266).
                if (isPublished && known->PublishedCount == 2)
                    FConflicts.append(u"Von überladenen Methoden darf nur eine published sein: "
                                      u"\"%1\"."_s.arg(name));
            }
        }
        ResolveAccessors();
        DeclareNames();
        if (FFindingConflicts)
            FindMembersNamedLikeTypes();
        if (FMethodNames.size() < declared)
            AddMissingOverloads(methods);
        // The keys look into the declarations, which may have changed.
        FMethodNames.clear();
    }

    QStringView MethodName(qsizetype i) const {
        const std::optional<TMethodDeclaration>& reading = FReadings.at(i);
        return reading ? reading->BareName() : QStringView();
    }

    // A user's method of an accessor's name is the accessor when its signature fits; otherwise
    // it stays as typed and the property reads or writes its field instead. An array property
    // has no field: the clause is left out. A field named like a method of the class is that
    // method.
    void ResolveAccessors() {
        for (TPlannedProperty& p : FProperties) {
            TPropertyPlan& plan = p.Plan;
            const auto field = [&plan] { return u"F"_s + plan.BareName.toString(); };
            if (!plan.ReadField.isEmpty() && UserMethod(plan.ReadField)) {
                plan.Getter = plan.ReadField;
                plan.ReadField.clear();
            }
            if (!plan.WriteField.isEmpty() && UserMethod(plan.WriteField)) {
                plan.Setter = plan.WriteField;
                plan.WriteField.clear();
            }
            if (!plan.Getter.isEmpty()) {
                const TMethodName* user = UserMethod(plan.Getter);
                if (user && FitsAsGetter(p, user->FirstIndex)) {
                    p.UserAccessorSection = user->FirstSection;
                    FAccessorOf[user->FirstIndex] = &p;
                } else if (user) {
                    plan.Getter.clear();
                    plan.ReadField = p.IsArray() ? QString() : field();
                    p.ReadClause = plan.ReadField;
                } else {
                    p.NeedsGetter = true;
                }
            }
            if (!plan.Setter.isEmpty()) {
                const TMethodName* user = UserMethod(plan.Setter);
                if (user && FitsAsSetter(p, user->FirstIndex)) {
                    p.UserAccessorSection = qMax(p.UserAccessorSection, user->FirstSection);
                    FAccessorOf[user->FirstIndex] = &p;
                } else if (user) {
                    plan.Setter.clear();
                    const bool hasField = !p.IsArray();
                    p.WriteClause = hasField ? field() : QString();
                    plan.WriteField = p.WriteClause;
                } else {
                    p.NeedsSetter = true;
                }
            }
            // A property that reads and writes one field declares it once.
            if (EqualsIgnoringCase(plan.WriteField, plan.ReadField))
                plan.WriteField.clear();
        }
        SortPropertiesIntoSections();
    }

    // Which property declares each field and accessor: the first that needs it in the first
    // section where one does, so that every property line comes after what it names. A name
    // that members need in different forms is a conflict.
    void DeclareNames() {
        using TKind = TDeclaredName::TKind;
        // The forms are compared only where a name is needed twice.
        const auto sameForm = [](TKind kind, const TPlannedProperty& a, const TPlannedProperty& b) {
            if (!EqualsIgnoringCase(a->DataType, b->DataType))
                return false;
            if (kind == TKind::Field)
                return true;
            const QList<TParameter> aIndex =
                FlatParameters(ReadParameterText(a.Plan.IndexParameters));
            const QList<TParameter> bIndex =
                FlatParameters(ReadParameterText(b.Plan.IndexParameters));
            return std::ranges::equal(aIndex, bIndex, [](const TParameter& x, const TParameter& y) {
                return EqualsIgnoringCase(x.Type, y.Type);
            });
        };
        // Whether 'p' is the first to need 'name' and so declares it.
        const auto claim = [&](const QString& name, TKind kind, const TPlannedProperty& p) {
            if (name.isEmpty())
                return false;
            if (UserMethod(name)) {
                FConflicts.append(
                    u"\"%1\" ist in der Klasse schon als Methode deklariert."_s.arg(name));
                return false;
            }
            const auto known = FDeclaredNames.constFind({name});
            if (known == FDeclaredNames.cend()) {
                FDeclaredNames.insert({name}, {kind, &p});
                return true;
            }
            if (known->Kind != kind || !sameForm(kind, *known->Home, p))
                FConflicts.append(
                    u"\"%1\" wird in der Klasse für verschiedene Typen gebraucht."_s.arg(name));
            return false;
        };
        // Fields of published properties stand in the private section.
        const auto fieldSection = [](const TPlannedProperty& p) {
            return p->Visibility == TVisibility::vPublished ? 0 : VisibilityValue(p->Visibility);
        };
        for (int section = 0; section <= MaxDeclaredVisibility; ++section) {
            for (TPlannedProperty& p : FProperties) {
                if (fieldSection(p) == section) {
                    p.DeclaresReadField = claim(p.Plan.ReadField, TKind::Field, p);
                    p.DeclaresWriteField = claim(p.Plan.WriteField, TKind::Field, p);
                }
                if (VisibilityValue(p->Visibility) == section) {
                    p.DeclaresGetter = p.NeedsGetter && claim(p.Plan.Getter, TKind::Getter, p);
                    p.DeclaresSetter = p.NeedsSetter && claim(p.Plan.Setter, TKind::Setter, p);
                }
            }
        }
    }

    // A member hides a type of its name from the members after it: "function Integer: Integer"
    // does not compile. Every name that stands in a type of the class is looked at.
    void FindMembersNamedLikeTypes() {
        QSet<TNameKey> typeNames;
        const auto addTypeNames = [&typeNames](QStringView type) {
            TPascalReader reader(type);
            while (!reader.AtEnd()) {
                const QStringView word = reader.ReadIdentifier();
                if (word.isEmpty())
                    reader.MoveTo(reader.Position() + 1);
                else
                    typeNames.insert({WithoutEscape(word)});
            }
        };
        for (const TPlannedProperty& p : FProperties) {
            addTypeNames(p->DataType);
            for (const TParameter& index :
                 FlatParameters(ReadParameterText(p.Plan.IndexParameters)))
                addTypeNames(index.Type);
        }
        for (const QList<qsizetype>& section : FSectionMethods) {
            for (qsizetype i : section) {
                const std::optional<TMethodDeclaration>& d = FReadings.at(i);
                if (!d)
                    continue;
                addTypeNames(d->ResultType);
                for (const TParameterGroup& group : d->Parameters)
                    addTypeNames(group.Type);
            }
        }
        if (typeNames.isEmpty())
            return;
        const auto check = [this, &typeNames](QStringView name) {
            if (!name.isEmpty() && typeNames.contains({name}))
                FConflicts.append(u"\"%1\" ist in der Klasse auch ein Typname."_s.arg(name));
        };
        for (const TPlannedProperty& p : FProperties)
            check(p.Plan.BareName);
        for (auto name = FDeclaredNames.cbegin(); name != FDeclaredNames.cend(); ++name)
            check(name.key().Name);
        for (auto name = FMethodNames.cbegin(); name != FMethodNames.cend(); ++name)
            check(name.key().Name);
    }

    const TMethodName* UserMethod(const QString& name) const {
        if (!FMethodPrefixes.MayHold(name))
            return nullptr;
        const auto found = FMethodNames.constFind({name});
        return found == FMethodNames.cend() ? nullptr : &*found;
    }

    // "function GetItems(Index: Integer): TObject", no class method.
    bool FitsAsGetter(const TPlannedProperty& p, qsizetype method) const {
        const std::optional<TMethodDeclaration>& d = FReadings.at(method);
        return d && d->Kind == TMethodKind::Function && !d->IsClassMethod &&
               d->TypeParameters.isEmpty() && EqualsIgnoringCase(d->ResultType, p->DataType) &&
               TakesIndexParameters(p, d->ParameterList(), 0);
    }

    // "procedure SetItems(Index: Integer; const Value: TObject)", no class method.
    bool FitsAsSetter(const TPlannedProperty& p, qsizetype method) const {
        const std::optional<TMethodDeclaration>& d = FReadings.at(method);
        if (!d || d->Kind != TMethodKind::Procedure || d->IsClassMethod ||
            !d->TypeParameters.isEmpty())
            return false;
        const QList<TParameter> parameters = d->ParameterList();
        return !parameters.isEmpty() && EqualsIgnoringCase(parameters.last().Type, p->DataType) &&
               TakesIndexParameters(p, parameters, 1);
    }

    // Whether the parameters are the property's index parameters, by type, and 'more' others.
    static bool TakesIndexParameters(const TPlannedProperty& p, const QList<TParameter>& parameters,
                                     qsizetype more) {
        const QList<TParameter> index = FlatParameters(ReadParameterText(p.Plan.IndexParameters));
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
            const std::optional<TMethodDeclaration>& d = FReadings.at(i);
            if (!IsDeclared(methods.at(i).Visibility) || !d || d->Has(u"overload"))
                continue;
            if (FMethodNames.value({d->BareName()}).Count < 2)
                continue;
            insertions.append({i, d->SignatureEnd});
        }
        for (const auto& [i, end] : insertions) {
            QString& declaration = FDeclarations[i];
            declaration = declaration.left(end) + u"; overload"_s + declaration.mid(end);
            FReadings[i] = ReadMethodDeclaration(declaration);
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
        if (p.DeclaresReadField)
            Line({u"    ", p.Plan.ReadField, u": ", p->DataType, u";"});
        if (p.DeclaresWriteField)
            Line({u"    ", p.Plan.WriteField, u": ", p->DataType, u";"});
    }

    // The declaration in the class, with the ";" that ends it before a closing comment.
    void DeclarationLine(qsizetype i) {
        const QString& declaration = FDeclarations.at(i);
        const std::optional<TMethodDeclaration>& d = FReadings.at(i);
        if (d && declaration.at(d->CodeEnd - 1) != u';') {
            Line({u"    ", QStringView(declaration).first(d->CodeEnd), u";",
                  QStringView(declaration).sliced(d->CodeEnd)});
            return;
        }
        const bool hasSemicolon = TrimView(declaration).endsWith(u';');
        Line({u"    ", declaration, hasSemicolon ? u"" : u";"});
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
        for (qsizetype i : methodIndexes)
            DeclarationLine(i);
        for (const TPlannedProperty* p : properties) {
            if (!IsLate(*p))
                PropertyLine(*p);
        }
    }

    // "function GetItems(Index: Integer): TObject;" in the class, with "TFoo." before the name
    // as a body's header ('owner' "TFoo.").
    void GetterHeader(QStringView indent, const TPlannedProperty& p, QStringView owner) {
        Line({indent, GetterHeading(p.Plan, p->DataType, owner), u";"});
    }

    void SetterHeader(QStringView indent, const TPlannedProperty& p, QStringView owner) {
        Line({indent, SetterHeading(p.Plan, p->DataType, owner), u";"});
    }

    // A getter returns the field its property writes, where it writes one; 'header' is the
    // user's own declaration where the user declares the getter.
    void GetterBody(const TPlannedProperty& p, const TMethodStubHeader& header) {
        if (header.IsEmpty())
            GetterHeader({}, p, FOwnerPrefix);
        else
            HeaderLine(header);
        Line({u"begin"});
        if (!p.Plan.WriteField.isEmpty())
            Line({u"  Result := ", p.Plan.WriteField, u";"});
        else if (header.IsEmpty())
            DefaultResultLine(p->DataType,
                              FlatParameters(ReadParameterText(p.Plan.IndexParameters)));
        else
            DefaultResultLine(p->DataType, header.Parameters);
        Line({u"end;"});
        Line({});
    }

    // A setter assigns the field its property reads; the guard skips a no-op assignment where
    // "<>" is known to compile for the type. A property read through a getter keeps its value
    // where the user puts it: its setter is left empty.
    void SetterBody(const TPlannedProperty& p, const TMethodStubHeader& header) {
        QStringView value = p.Plan.ValueName;
        if (header.IsEmpty()) {
            SetterHeader({}, p, FOwnerPrefix);
        } else {
            HeaderLine(header);
            value = header.Parameters.constLast().Name;
        }
        Line({u"begin"});
        const QString& field = p.Plan.ReadField;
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

    void HeaderLine(const TMethodStubHeader& h) {
        if (h.TypeParameters.isEmpty())
            Line({h.Head, u" ", FClassName, u".", h.Name, h.Tail, u";"});
        else
            Line({h.Head, u" ", FClassName, u".", h.Name, u"<", h.TypeParameters, u">", h.Tail,
                  u";"});
    }

    // The header repeats the signature only: attributes and directives such as override or
    // static may not stand in the implementation, and an abstract method has no body at all.
    // A generic method lists its type parameters there without their constraints.
    void MethodStub(qsizetype i) {
        const std::optional<TMethodDeclaration>& d = FReadings.at(i);
        if (!d || d->Has(u"abstract"))
            return;
        const QStringView text = FDeclarations.at(i);
        TMethodStubHeader header{text.sliced(d->Start, d->KindEnd - d->Start),
                                 d->Name,
                                 {},
                                 text.sliced(d->NameEnd, d->SignatureEnd - d->NameEnd),
                                 d->ParameterList()};
        for (QStringView name : d->TypeParameters)
            header.TypeParameters.append(header.TypeParameters.isEmpty() ? u"" : u", ")
                .append(name);
        // The user's own accessor gets the body the unit would give it.
        if (const TPlannedProperty* p = FAccessorOf.at(i)) {
            if (d->Kind == TMethodKind::Function)
                GetterBody(*p, header);
            else
                SetterBody(*p, header);
            return;
        }
        HeaderLine(header);
        Line({u"begin"});
        if (IsAssignOverride(*d))
            AssignBody(*d);
        else if (d->Kind == TMethodKind::Destructor)
            Line({u"  inherited;"});
        else if (d->Has(u"override") && IsAncestorMethodWithBody(d->BareName()))
            InheritedCall(*d);
        else if (d->Kind == TMethodKind::Function)
            DefaultResultLine(d->ResultType, header.Parameters);
        Line({u"end;"});
        Line({});
    }

    // "procedure Assign(Source: TPersistent); override;" and AssignTo(Dest).
    static bool IsAssignOverride(const TMethodDeclaration& d) {
        return d.Has(u"override") && d.Kind == TMethodKind::Procedure && !d.IsClassMethod &&
               (EqualsIgnoringCase(d.BareName(), u"Assign") ||
                EqualsIgnoringCase(d.BareName(), u"AssignTo")) &&
               d.ParameterList().size() == 1;
    }

    // TPersistent raises for any object it does not know, so the override copies an object of
    // its own class and hands every other to its ancestor; an ancestor known to copy objects of
    // its own class copies its part first. Fields of types that an assignment copies are
    // copied; every other property is named for the developer to copy by hand (an object may
    // need its own Assign).
    void AssignBody(const TMethodDeclaration& d) {
        const bool isAssignTo = EqualsIgnoringCase(d.BareName(), u"AssignTo");
        const QStringView name = d.BareName();
        const QStringView other = d.ParameterList().constFirst().Name;
        Line({u"  if ", other, u" is ", FClassName, u" then"});
        Line({u"  begin"});
        if (!isAssignTo && AncestorAssignCopies(FAncestry))
            Line({u"    inherited ", name, u"(", other, u");"});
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
        Line({u"    inherited ", name, u"(", other, u");"});
    }

    void InheritedCall(const TMethodDeclaration& d) {
        if (d.Kind != TMethodKind::Function) {
            Line({u"  inherited;"});
            return;
        }
        const QList<TParameter> arguments = d.ParameterList();
        if (arguments.isEmpty()) {
            Line({u"  Result := inherited ", d.Name, u";"});
            return;
        }
        QString list;
        for (const TParameter& argument : arguments)
            list.append(list.isEmpty() ? u"" : u", ").append(argument.Name);
        Line({u"  Result := inherited ", d.Name, u"(", list, u");"});
    }

    // A parameter or a member named Default hides the intrinsic; the System unit declares it,
    // and naming the unit reaches it in Delphi and Free Pascal alike.
    void DefaultResultLine(QStringView type, const QList<TParameter>& parameters) {
        const bool hidden =
            FDefaultIsMember || std::ranges::any_of(parameters, [](const TParameter& parameter) {
                return EqualsIgnoringCase(parameter.Name, u"Default") ||
                       EqualsIgnoringCase(parameter.Name, u"&Default");
            });
        Line({hidden ? u"  Result := System.Default(" : u"  Result := Default(", type,
              u"); // Standard-Rückgabewert"});
    }

    TUtf8LineWriter* FSink;
    const QString& FClassName;
    const QString& FAncestry;
    const QString FOwnerPrefix = FClassName + u'.';
    QList<TPlannedProperty> FProperties; // the declared properties in entry order
    QList<const TPlannedProperty*> FSectionProperties[MaxDeclaredVisibility + 1];
    QStringList FDeclarations; // the method entries' declarations as the unit writes them
    QList<std::optional<TMethodDeclaration>> FReadings; // each declaration read
    // The property whose accessor a method is, where the user declares the accessor.
    QList<const TPlannedProperty*> FAccessorOf;
    QList<qsizetype> FSectionMethods[MaxDeclaredVisibility + 1]; // indexes of declared methods
    QHash<TNameKey, TMethodName> FMethodNames;
    // The fields and accessor methods that the unit declares for the properties: each name once
    // per class, whatever letter case, and in one form.
    struct TDeclaredName {
        enum class TKind : std::uint8_t { Field, Getter, Setter };
        TKind Kind;
        const TPlannedProperty* Home; // the property that declares it
    };
    QHash<TNameKey, TDeclaredName> FDeclaredNames;
    TNamePrefixes FMethodPrefixes;
    QStringList FConflicts;
    bool FFindingConflicts = false;
    bool FAngleInDeclarations = false;
    bool FDefaultIsMember = false;
    bool FHasPublishedField = false;
};

} // namespace

void WriteUnitSource(QIODevice& device, const TClassHeading& heading, const QString& unitName,
                     const QString& description, const TPropertyList& properties,
                     const TMethodList& methods) {
    TUtf8LineWriter sink(device);
    TUnitWriter(&sink, heading).Write(unitName, description, properties, methods);
}

QStringList MemberConflicts(const TPropertyList& properties, const TMethodList& methods) {
    const TClassHeading heading;
    return TUnitWriter(nullptr, heading).Conflicts(properties, methods);
}

TWrittenEntries WrittenEntries(const TPropertyList& properties, const TMethodList& methods) {
    const TClassHeading heading;
    return TUnitWriter(nullptr, heading).Written(properties, methods);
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
