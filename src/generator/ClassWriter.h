// The text the unit holds for a planned class: the whole unit, or the pieces of it that stand for
// one entry (its fields, accessor headers, declaration and bodies), as lines into a sink.
#pragma once

#include "files/LineSink.h"
#include "generator/ClassPlaces.h"
#include "generator/ClassPlan.h"
#include "pascal/ClassHeading.h"

#include <QString>

#include <cstdint>

// The pieces of the class are indented as in a new unit (members by four blanks, section words
// by two) or not at all, for a unit of the user's that indents them as it does its own.
// Bodies are not indented.
class TClassWriter {
public:
    enum class TIndentation : std::uint8_t { AsInNewUnit, None };

    TClassWriter(TLineSink& sink, const TClassPlan& plan, const TClassHeading& heading,
                 TIndentation indentation = TIndentation::AsInNewUnit)
        : FSink(sink), FPlan(plan), FDeclaredName(heading.DeclaredName()),
          FClassName(heading.TypeName()), FAncestry(heading.Ancestry),
          FClassIndent(indentation == TIndentation::None ? u"" : u"  "),
          FMemberIndent(indentation == TIndentation::None ? u"" : u"    ") {}

    // The unit for the class: heading, uses, the class with its sections, the bodies.
    void Unit(const QString& unitName, const QString& description, const TMethodList& methods);

    // The class's declaration: its description, its heading, its sections, its "end;".
    void ClassDeclaration(const QString& description);
    // The bodies of the accessors and methods that the class declares.
    void Bodies(const TMethodList& methods);

    // The comment block that holds the description; nothing for a blank one.
    void Description(const QString& description);
    // "private", "published".
    void SectionLine(TVisibility v);
    // Method entry 'i' in the class, with the ";" that ends it before a closing comment.
    void DeclarationLine(qsizetype i);
    // A property with neither clause left (an array property whose accessors the user declares
    // with other signatures) cannot be declared and is left out.
    void PropertyLine(const TPlannedProperty& p);
    // The bodies of the accessors a property declares, and each of them alone.
    void AccessorBodies(const TPlannedProperty& p);
    void GetterStub(const TPlannedProperty& p) { GetterBody(p, {}); }
    void SetterStub(const TPlannedProperty& p) { SetterBody(p, {}); }
    void StoredStub(const TPlannedProperty& p) { StoredBody(p); }
    // The body of method entry 'i'; nothing for an abstract method.
    void MethodStub(qsizetype i);
    // Only the header line of that body.
    void MethodHeader(qsizetype i);

private:
    // A method's header in the implementation: "class function", the name, its type parameters
    // without constraints, and what follows the name up to the end of the signature.
    struct TMethodStubHeader {
        QStringView Head;
        QStringView Name;
        QString TypeParameters;
        QStringView Tail;
        QList<TParameterGroup> Parameters;
        bool IsEmpty() const { return Head.isEmpty(); }
    };

    void Line(TLineSink::TPieces pieces) { FSink.Line(pieces); }
    // "unit ...;" up to "type".
    void UnitHead(const QString& unitName);
    // The class's declaration up to its first section.
    void ClassHead(const QString& description);
    // One line of the class's layout.
    void PlacedLine(const TPlacedLine& line);
    // The bodies of the properties' accessors and of the methods from 'begin' to 'end', counted
    // over both, the properties first.
    void Bodies(const TMethodList& methods, qsizetype begin, qsizetype end);
    TMethodStubHeader StubHeader(qsizetype i) const;
    void GetterHeader(QStringView indent, const TPlannedProperty& p, QStringView owner);
    void SetterHeader(QStringView indent, const TPlannedProperty& p, QStringView owner);
    void HeadingLine(QStringView indent, const THeadingPieces& heading);
    void GetterBody(const TPlannedProperty& p, const TMethodStubHeader& header);
    void SetterBody(const TPlannedProperty& p, const TMethodStubHeader& header);
    void StoredBody(const TPlannedProperty& p);
    void StoredResult();
    void HeaderLine(const TMethodStubHeader& h);
    static bool IsAssignOverride(const TMethodDeclaration& d);
    void AssignBody(const TMethodDeclaration& d);
    void InheritedCall(const TMethodDeclaration& d);
    void DefaultResultLine(QStringView type, const QList<TParameterGroup>& parameters);

    TLineSink& FSink;
    const TClassPlan& FPlan;
    // "TCache<TKey; TValue: class>" in the class's heading, "TCache<TKey, TValue>" elsewhere.
    const QString FDeclaredName;
    const QString FClassName;
    const QString& FAncestry;
    const QString FOwnerPrefix = FClassName + u'.';
    const QStringView FClassIndent;
    const QStringView FMemberIndent;
};
