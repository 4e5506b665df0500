// The lines the class writer writes for the unit and the class declaration: the unit's head, the
// class's heading, its sections in runs, its end.
#include "generator/ClassWriter.h"

#include "entries/EntryRules.h"
#include "entries/PropertySpecifiers.h"
#include "entries/TypeKnowledge.h"
#include "generator/ClassPlaces.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kCommentRule = QString(65, u'=');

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
    for (const TPlacedLine& line : ClassLayout(FPlan))
        PlacedLine(line);
    Line({FClassIndent, u"end;"});
}

void TClassWriter::ClassHead(const QString& description) {
    Description(description);
    if (NeedsTypeInformationLine(FPlan.HasPublishedMembers(),
                                 AncestorCarriesTypeInformation(FAncestry)))
        Line({FClassIndent, u"{$M+}"});
    Line({FClassIndent, FDeclaredName, u" = class(", FAncestry, u")"});
}

void TClassWriter::PlacedLine(const TPlacedLine& line) {
    using TKind = TPlacedLine::TKind;
    const TPlannedProperty* p = line.Property;
    const QStringView classVar = p && p->Entry->IsClassProperty ? u"class var " : u"";
    switch (line.Kind) {
    case TKind::SectionWord:
        SectionLine(line.Section);
        break;
    case TKind::ReadField:
        Line({FMemberIndent, classVar, p->Plan.ReadField, u": ", p->Entry->DataType, u";"});
        break;
    case TKind::WriteField:
        Line({FMemberIndent, classVar, p->Plan.WriteField, u": ", p->Entry->DataType, u";"});
        break;
    case TKind::Getter:
        GetterHeader(FMemberIndent, *p, {});
        break;
    case TKind::Setter:
        SetterHeader(FMemberIndent, *p, {});
        break;
    case TKind::Stored:
        Line({FMemberIndent, StoredHeading(p->Plan), u";"});
        break;
    case TKind::Method:
        DeclarationLine(line.Method);
        break;
    case TKind::Property:
        PropertyLine(*p);
        break;
    }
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
    Line({FClassIndent, SectionWord(v)});
}

void TClassWriter::PropertyLine(const TPlannedProperty& p) {
    if (IsRepublished(*p.Entry)) {
        Line({FMemberIndent, p.Entry->Attributes, p.Entry->Attributes.isEmpty() ? u"" : u" ",
              u"property ", p.Entry->Name, StorageText(*p.Entry), u";"});
        return;
    }
    const bool reads = !p.ReadClause.isEmpty();
    const bool writes = !p.WriteClause.isEmpty();
    if (!reads && !writes)
        return;
    const bool indexed = !p.Entry->Index.isEmpty();
    Line({FMemberIndent, p.Entry->Attributes, p.Entry->Attributes.isEmpty() ? u"" : u" ",
          p.Entry->IsClassProperty ? u"class property " : u"property ", p.Entry->Name, u" : ",
          p.Entry->DataType, indexed ? u" index " : u"", p.Entry->Index, reads ? u" read " : u"",
          p.ReadClause, writes ? u" write " : u"", p.WriteClause, StorageText(*p.Entry), u";"});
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
