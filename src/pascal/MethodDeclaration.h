// A method heading as Delphi reads it in a class, with the places of its parts in the text: what
// the entry rules check, what the generator writes the body's header from, and what a reader of
// existing units finds in a class.
#pragma once

#include "pascal/PascalSyntax.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

enum class TMethodKind : std::uint8_t { Procedure, Function, Constructor, Destructor };

// "procedure", "function", "constructor" or "destructor".
QString MethodKindText(TMethodKind kind);

// One group of parameters: "const A, B: Integer = 0".
struct TParameterGroup {
    // "const", "var" or "out" as typed; empty for value parameters. Free Pascal's "constref" is
    // refused: Delphi writes "const [Ref]".
    QStringView Modifier;
    // The names as typed, "&Type" with its "&".
    QList<QStringView> Names;
    // "Integer", "array of const", "TList<string>"; empty for untyped parameters.
    QStringView Type;
    // The constant expression after "=", empty when there is none.
    QStringView DefaultValue;
};

// One parameter of a group, as the generator pairs names with types.
struct TParameter {
    QStringView Name;
    QStringView Type; // empty for an untyped parameter
};
QList<TParameter> FlatParameters(const QList<TParameterGroup>& groups);

// What a parameter list may hold: a method's allows everything Delphi allows; an array
// property's index allows only typed value, const and var parameters without defaults.
enum class TParameterListKind : std::uint8_t { Method, PropertyIndex };

// The parameter groups up to and with 'close' (")" or "]"; a null QChar reads to the end of
// the text); the opening bracket is read already. False, with the cursor anywhere, when they are
// not as Delphi declares them; 'fault' then names the fault where it is clearly one thing.
bool ReadParameterGroups(TPascalReader& reader, QChar close, TParameterListKind kind,
                         QList<TParameterGroup>& groups, QString* fault = nullptr);

// "TKey; TItem: class, constructor>": the type parameters of a generic method or class with
// their constraints, after the "<" and up to and with the ">"; the names go to 'names'. False
// when they are not as Delphi declares them.
bool ReadTypeParameters(TPascalReader& reader, QList<QStringView>& names, QString* fault = nullptr);

// The groups of a list without its brackets, "const A, B: Integer; var C", as an array
// property's entry keeps its index parameters; empty when the list does not read.
QList<TParameterGroup> ReadParameterText(QStringView list);
// "integer;string;": the types of such a list by Delphi's type identity, one for each
// parameter, in their order: what tells overloaded default properties apart.
QString ParameterTypesKey(QStringView list);

struct TMethodDirective {
    QStringView Word;     // as typed: "override", "MESSAGE"
    QStringView Argument; // "WM_PAINT", "'Bitte Run2 verwenden'"; empty when there is none
};

// The views look into the text that was read, which must outlive them.
struct TMethodDeclaration {
    // Where "class" or the method kind begins, after any attributes.
    qsizetype Start = 0;
    // After the method kind: the text from Start to here is "function" or "class  function".
    qsizetype KindEnd = 0;
    bool IsClassMethod = false;
    TMethodKind Kind = TMethodKind::Procedure;
    // "Total", "&Begin": as typed.
    QStringView Name;
    // The names of a generic method's type parameters, without their constraints.
    QList<QStringView> TypeParameters;
    // After the name and its type parameters.
    qsizetype NameEnd = 0;
    bool HasParameterList = false;
    QList<TParameterGroup> Parameters;
    QStringView ResultType;
    // After the heading's last part: the result type, the parameter list or the name.
    qsizetype SignatureEnd = 0;
    QList<TMethodDirective> Directives;
    // After the last part that is no comment, a closing ";" included.
    qsizetype CodeEnd = 0;

    // The name without "&": what other members and bodies refer to.
    QStringView BareName() const { return WithoutEscape(Name); }
    bool Has(QStringView directive) const;
    QList<TParameter> ParameterList() const { return FlatParameters(Parameters); }
};

// Reads 'text' as Delphi reads a method heading in a class, with its directives: optional
// attributes, optional "class", the kind, the name with optional type parameters, the
// parameters, the result type of a function, then directives each after a ";", and a comment
// at the end. std::nullopt when the text is no heading Delphi compiles in a class; 'fault' then
// gets one short German line where the fault is clearly one thing.
std::optional<TMethodDeclaration> ReadMethodDeclaration(QStringView text, QString* fault = nullptr);
