// The bodies the class writer writes in the implementation: the accessors' and the methods'
// stubs, each with its header.
#include "generator/ClassWriter.h"

#include "entries/EntryRules.h"
#include "entries/PropertySpecifiers.h"
#include "entries/TypeKnowledge.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Entries above the last section have no declaration; a body without one does not compile.
void TClassWriter::AccessorBodies(const TPlannedProperty& p) {
    if (p.DeclaresGetter)
        GetterBody(p, {});
    if (p.DeclaresSetter)
        SetterBody(p, {});
    if (p.DeclaresStored)
        StoredBody(p);
}

void TClassWriter::StoredBody(const TPlannedProperty& p) {
    Line({StoredHeading(p.Plan, FOwnerPrefix), u";"});
    StoredResult();
}

// Stored, as a property without "stored" is: the developer says when it is not.
void TClassWriter::StoredResult() {
    Line({u"begin"});
    Line({u"  Result := True;"});
    Line({u"end;"});
    Line({});
}

// A getter returns the field its property writes, where it writes one; 'header' is the
// user's own declaration where the user declares the getter.
void TClassWriter::GetterBody(const TPlannedProperty& p, const TMethodStubHeader& header) {
    if (header.IsEmpty())
        GetterHeader({}, p, FOwnerPrefix);
    else
        HeaderLine(header);
    Line({u"begin"});
    if (!p.Plan.WriteField.isEmpty())
        Line({u"  Result := ", p.Plan.WriteField, u";"});
    else if (header.IsEmpty())
        DefaultResultLine(p.Entry->DataType, ReadParameterText(p.Plan.IndexParameters));
    else
        DefaultResultLine(p.Entry->DataType, header.Parameters);
    Line({u"end;"});
    Line({});
}

// A setter assigns the field its property reads; the guard skips a no-op assignment where
// "<>" is known to compile for the type. A property read through a getter keeps its value
// where the user puts it: its setter is left empty.
void TClassWriter::SetterBody(const TPlannedProperty& p, const TMethodStubHeader& header) {
    QStringView value = p.Plan.ValueName;
    if (header.IsEmpty()) {
        SetterHeader({}, p, FOwnerPrefix);
    } else {
        HeaderLine(header);
        value = header.Parameters.constLast().Names.constLast();
    }
    Line({u"begin"});
    const QString& field = p.Plan.ReadField;
    if (field.isEmpty()) {
        // nothing to assign
    } else if (IsComparableType(p.Entry->DataType)) {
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

TClassWriter::TMethodStubHeader TClassWriter::StubHeader(qsizetype i) const {
    const TMethodDeclaration& d = *FPlan.Reading(i);
    const QStringView text = FPlan.Declaration(i);
    TMethodStubHeader header{text.sliced(d.Start, d.KindEnd - d.Start),
                             d.Name,
                             {},
                             text.sliced(d.NameEnd, d.SignatureEnd - d.NameEnd),
                             d.Parameters};
    for (QStringView name : d.TypeParameters)
        header.TypeParameters.append(header.TypeParameters.isEmpty() ? u"" : u", ").append(name);
    return header;
}

void TClassWriter::MethodHeader(qsizetype i) {
    if (const std::optional<TMethodDeclaration>& d = FPlan.Reading(i); d && !d->Has(u"abstract"))
        HeaderLine(StubHeader(i));
}

void TClassWriter::HeaderLine(const TMethodStubHeader& h) {
    if (h.TypeParameters.isEmpty())
        Line({h.Head, u" ", FClassName, u".", h.Name, h.Tail, u";"});
    else
        Line({h.Head, u" ", FClassName, u".", h.Name, u"<", h.TypeParameters, u">", h.Tail, u";"});
}

// The header repeats the signature only: attributes and directives such as override or
// static may not stand in the implementation, and an abstract method has no body at all.
// A generic method lists its type parameters there without their constraints.
void TClassWriter::MethodStub(qsizetype i) {
    const std::optional<TMethodDeclaration>& d = FPlan.Reading(i);
    if (!d || d->Has(u"abstract"))
        return;
    const TMethodStubHeader header = StubHeader(i);
    // The user's own accessor gets the body the unit would give it.
    if (FPlan.StoredOf(i) && d->Kind == TMethodKind::Function) {
        HeaderLine(header);
        StoredResult();
        return;
    }
    if (const TPlannedProperty* p = FPlan.AccessorOf(i)) {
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
bool TClassWriter::IsAssignOverride(const TMethodDeclaration& d) {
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
void TClassWriter::AssignBody(const TMethodDeclaration& d) {
    const bool isAssignTo = EqualsIgnoringCase(d.BareName(), u"AssignTo");
    const QStringView name = d.BareName();
    const QStringView other = d.ParameterList().constFirst().Name;
    Line({u"  if ", other, u" is ", FClassName, u" then"});
    Line({u"  begin"});
    if (!isAssignTo && AncestorAssignCopies(FAncestry))
        Line({u"    inherited ", name, u"(", other, u");"});
    for (const TPlannedProperty& p : FPlan.Properties()) {
        // A class property belongs to the class, not to the object copied.
        if (p.Entry->IsClassProperty)
            continue;
        const QString& field = p.Plan.ReadField.isEmpty() ? p.Plan.WriteField : p.Plan.ReadField;
        if (field.isEmpty() || !IsCopiedByAssignment(p.Entry->DataType))
            Line({u"    // Von Hand kopieren: ", p.Entry->Name, u": ", p.Entry->DataType});
        else if (isAssignTo)
            Line({u"    ", FClassName, u"(", other, u").", field, u" := ", field, u";"});
        else
            Line({u"    ", field, u" := ", FClassName, u"(", other, u").", field, u";"});
    }
    Line({u"  end"});
    Line({u"  else"});
    Line({u"    inherited ", name, u"(", other, u");"});
}

void TClassWriter::InheritedCall(const TMethodDeclaration& d) {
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
void TClassWriter::DefaultResultLine(QStringView type, const QList<TParameterGroup>& parameters) {
    const auto namedDefault = [](QStringView name) {
        return EqualsIgnoringCase(name, u"Default") || EqualsIgnoringCase(name, u"&Default");
    };
    const bool hidden =
        FPlan.DefaultIsMember() || std::ranges::any_of(parameters, [&](const TParameterGroup& g) {
            return std::ranges::any_of(g.Names, namedDefault);
        });
    Line({hidden ? u"  Result := System.Default(" : u"  Result := Default(", type,
          u"); // Standard-Rückgabewert"});
}
