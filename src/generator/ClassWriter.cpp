// The lines the class writer writes for the unit and the class declaration: the unit's head, the
// class's heading, its sections in runs, its end.
#include "generator/ClassWriter.h"

#include "entries/EntryRules.h"
#include "entries/PropertySpecifiers.h"
#include "entries/TypeKnowledge.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kCommentRule = QString(65, u'=');
const QStringView kSectionWords[] = {u"private", u"protected", u"public", u"published"};

} // namespace

void TClassWriter::Unit(const QString& unitName, const QString& description,
                        const TMethodList& methods) {
    UnitHead(unitName);
    ClassDeclaration(description);
    Line({});
    Line({u"implementation"});
    Line({});
    Bodies(methods);
    Line({u"end."});
}

void TClassWriter::UnitHead(const QString& unitName) {
    Line({u"unit ", unitName, u";"});
    Line({});
    Line({u"interface"});
    Line({});
    Line({u"uses"});
    if (FPlan.UsesGenericCollections(FAncestry))
        Line({u"  System.SysUtils, System.Classes, System.Rtti, System.Generics.Collections;"});
    else
        Line({u"  System.SysUtils, System.Classes, System.Rtti;"});
    Line({});
    Line({u"type"});
}

void TClassWriter::ClassDeclaration(const QString& description) {
    ClassHead(description);
    for (int v = 0; v <= MaxDeclaredVisibility; ++v)
        Section(static_cast<TVisibility>(v));
    ClassEnd();
}

void TClassWriter::ClassHead(const QString& description) {
    Description(description);
    // Published members need run-time type information; Delphi adds it to a class that
    // has none with a warning, Free Pascal refuses the class. {$M+} gives it in both.
    if (FPlan.HasPublishedMembers() && !AncestorCarriesTypeInformation(FAncestry))
        Line({FClassIndent, u"{$M+}"});
    Line({FClassIndent, FDeclaredName, u" = class(", FAncestry, u")"});
}

void TClassWriter::ClassEnd() {
    for (int v = 0; v <= MaxDeclaredVisibility; ++v)
        LateProperties(static_cast<TVisibility>(v));
    Line({FClassIndent, u"end;"});
}

void TClassWriter::Bodies(const TMethodList& methods) {
    Bodies(methods, 0, FPlan.Properties().size() + methods.size());
}

// The properties' accessors come first, then the methods: 'begin' and 'end' count both.
void TClassWriter::Bodies(const TMethodList& methods, qsizetype begin, qsizetype end) {
    const QList<TPlannedProperty>& properties = FPlan.Properties();
    for (qsizetype i = begin; i < std::min(end, properties.size()); ++i)
        AccessorBodies(properties.at(i));
    for (qsizetype i = std::max(begin - properties.size(), qsizetype(0));
         i < end - properties.size(); ++i) {
        if (IsDeclared(methods.at(i).Visibility))
            MethodStub(i);
    }
}

void TClassWriter::SectionLine(TVisibility v) {
    Line({FClassIndent, kSectionWords[VisibilityValue(v)]});
}

void TClassWriter::PropertyLine(const TPlannedProperty& p) {
    if (IsRepublished(*p.Entry)) {
        Line({FMemberIndent, u"property ", p.Entry->Name, StorageText(*p.Entry), u";"});
        return;
    }
    const bool reads = !p.ReadClause.isEmpty();
    const bool writes = !p.WriteClause.isEmpty();
    if (!reads && !writes)
        return;
    const bool indexed = !p.Entry->Index.isEmpty();
    Line({FMemberIndent, p.Entry->IsClassProperty ? u"class property " : u"property ",
          p.Entry->Name, u" : ", p.Entry->DataType, indexed ? u" index " : u"", p.Entry->Index,
          reads ? u" read " : u"", p.ReadClause, writes ? u" write " : u"", p.WriteClause,
          StorageText(*p.Entry), u";"});
}

void TClassWriter::LateProperties(TVisibility v) {
    bool sectionWritten = false;
    for (const TPlannedProperty* p : FPlan.SectionProperties(v)) {
        if (!p->IsLate())
            continue;
        if (!sectionWritten)
            SectionLine(v);
        sectionWritten = true;
        PropertyLine(*p);
    }
}

void TClassWriter::Description(const QString& description) {
    if (TrimView(description).isEmpty())
        return;
    // A closing brace would end the comment early and turn the rest of the description
    // into code; the full-width brace looks the same to a reader and keeps the comment whole.
    QString body = description;
    body.replace(u'}', QChar(0xFF5D));
    // Pascal compilers take Ctrl+Z (SUB) as the end of the file, even inside a comment;
    // the picture of that control character stands in for it.
    body.replace(QChar(0x1A), QChar(0x241A));
    body.replace(u"\r\n"_s, u"\r\n"_s + FClassIndent.toString() + u"  "_s);
    Line({FClassIndent, u"{", kCommentRule});
    Line({FClassIndent, u"  ", body});
    Line({FClassIndent, u" ", kCommentRule, u"}"});
}

void TClassWriter::FieldLines(const TPlannedProperty& p) {
    const QStringView classVar = p.Entry->IsClassProperty ? u"class var " : u"";
    if (p.DeclaresReadField)
        Line({FMemberIndent, classVar, p.Plan.ReadField, u": ", p.Entry->DataType, u";"});
    if (p.DeclaresWriteField)
        Line({FMemberIndent, classVar, p.Plan.WriteField, u": ", p.Entry->DataType, u";"});
}

void TClassWriter::DeclarationLine(qsizetype i) {
    const QString& declaration = FPlan.Declaration(i);
    const std::optional<TMethodDeclaration>& d = FPlan.Reading(i);
    if (d && declaration.at(d->CodeEnd - 1) != u';') {
        Line({FMemberIndent, QStringView(declaration).first(d->CodeEnd), u";",
              QStringView(declaration).sliced(d->CodeEnd)});
        return;
    }
    const bool hasSemicolon = TrimView(declaration).endsWith(u';');
    Line({FMemberIndent, declaration, hasSemicolon ? u"" : u";"});
}

// One visibility section. A published section may hold only class-typed fields, so the
// fields of published properties stand in the private section instead. Within a section
// fields come first: a field after a method declaration does not compile. The class var
// fields of class properties follow the objects' fields, which after them would be class
// variables too.
void TClassWriter::Section(TVisibility v) {
    const TSectionRunLengths runs = SectionRuns(v);
    if (!IsWritten(runs))
        return;
    SectionLine(v);
    for (int run = 0; run < kSectionRunCount; ++run)
        SectionRun(v, static_cast<TSectionRun>(run), 0, runs[run]);
}

TClassWriter::TSectionRunLengths TClassWriter::SectionRuns(TVisibility v) const {
    const bool isPublished = v == TVisibility::vPublished;
    const QList<const TPlannedProperty*>& properties = FPlan.SectionProperties(v);
    const QList<const TPlannedProperty*>& published =
        FPlan.SectionProperties(TVisibility::vPublished);
    const qsizetype methods = FPlan.SectionMethods(v).size();
    const bool takesPublishedFields = v == TVisibility::vPrivate && FPlan.HasPublishedField();
    if (properties.isEmpty() && methods == 0 && !takesPublishedFields)
        return {};
    // Most classes have no class property: the class vars' runs are made only for one.
    const auto hasClassProperty = [](const QList<const TPlannedProperty*>& sectionProperties) {
        return std::ranges::any_of(
            sectionProperties, [](const TPlannedProperty* p) { return p->Entry->IsClassProperty; });
    };
    const qsizetype own = isPublished ? 0 : properties.size();
    const qsizetype others = takesPublishedFields ? published.size() : 0;
    const bool hasClassVars =
        (own > 0 && hasClassProperty(properties)) || (others > 0 && hasClassProperty(published));
    return {own,
            others,
            hasClassVars ? own : 0,
            hasClassVars ? others : 0,
            properties.size(),
            methods,
            properties.size()};
}

bool TClassWriter::IsWritten(const TSectionRunLengths& runs) {
    return std::ranges::any_of(runs, [](qsizetype length) { return length > 0; });
}

void TClassWriter::SectionRun(TVisibility v, TSectionRun run, qsizetype begin, qsizetype end) {
    const QList<const TPlannedProperty*>& own = FPlan.SectionProperties(v);
    const QList<const TPlannedProperty*>& published =
        FPlan.SectionProperties(TVisibility::vPublished);
    const QList<qsizetype>& methodIndexes = FPlan.SectionMethods(v);
    const auto fields = [&](const QList<const TPlannedProperty*>& properties, bool classVars) {
        for (qsizetype i = begin; i < end; ++i) {
            if (properties[i]->Entry->IsClassProperty == classVars)
                FieldLines(*properties[i]);
        }
    };
    switch (run) {
    case TSectionRun::Fields:
        fields(own, false);
        break;
    case TSectionRun::PublishedFields:
        fields(published, false);
        break;
    case TSectionRun::ClassVars:
        fields(own, true);
        break;
    case TSectionRun::PublishedClassVars:
        fields(published, true);
        break;
    case TSectionRun::AccessorHeaders:
        for (qsizetype i = begin; i < end; ++i)
            AccessorHeaders(*own[i]);
        break;
    case TSectionRun::Declarations:
        for (qsizetype i = begin; i < end; ++i)
            DeclarationLine(methodIndexes[i]);
        break;
    case TSectionRun::Properties:
        for (qsizetype i = begin; i < end; ++i) {
            if (!own[i]->IsLate())
                PropertyLine(*own[i]);
        }
        break;
    }
}

// "function GetItems(Index: Integer): TObject;" in the class, with "TFoo." before the name
// as a body's header ('owner' "TFoo.").
void TClassWriter::GetterHeader(QStringView indent, const TPlannedProperty& p, QStringView owner) {
    HeadingLine(indent, GetterHeadingPieces(p.Plan, p.Entry->DataType, owner));
}

void TClassWriter::SetterHeader(QStringView indent, const TPlannedProperty& p, QStringView owner) {
    HeadingLine(indent, SetterHeadingPieces(p.Plan, p.Entry->DataType, owner));
}

void TClassWriter::HeadingLine(QStringView indent, const THeadingPieces& heading) {
    const auto& [p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11] = heading;
    Line({indent, p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, u";"});
}

void TClassWriter::AccessorHeaders(const TPlannedProperty& p) {
    if (p.DeclaresGetter)
        GetterHeader(FMemberIndent, p, {});
    if (p.DeclaresSetter)
        SetterHeader(FMemberIndent, p, {});
    if (p.DeclaresStored)
        Line({FMemberIndent, StoredHeading(p.Plan), u";"});
}
