// Reading a method declaration line as the generator needs it for the implementation part.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Parts of a declaration; the views look into the text given to ReadDeclaration, which must
// outlive them.
struct TDeclarationParts {
    // The declaration after its attributes up to its first ";" outside parentheses, quotes and
    // the method's type parameters, trimmed: "function Total(A: Integer): Integer" of
    // "function Total(A: Integer): Integer; virtual;".
    QStringView Signature;
    // The method kind, with a leading "class" kept: "function", "class function".
    // Empty when the signature holds no blank (a bare name), which gets no body.
    QStringView Head;
    // The method's name: "Total", "Pick" of "Pick<T: class>(A: T): T".
    QStringView Name;
    // The names of the method's type parameters without their constraints, as the
    // implementation must list them: "TService, TDecorator" of
    // "<TService: class; TDecorator: class>"; empty for a method that is not generic.
    QString TypeParameters;
    // The header text between the head and the type parameters: the name, as typed.
    QStringView NameAsTyped;
    // What follows the name and its type parameters: "(A: Integer): Integer".
    QStringView Tail;
    // The trimmed text after the colon that follows the parameter list (or the name);
    // empty when none is declared.
    QStringView ResultType;
    // Directives after the signature, in any letter case.
    bool IsAbstract = false;
    bool IsOverride = false;
    bool IsOverload = false;
    bool IsStatic = false;
};

TDeclarationParts ReadDeclaration(QStringView fullDeclaration);

struct TParameter {
    QStringView Name;
    QStringView Type; // empty for an untyped parameter
};

// The parameters declared in 'tail', in order: A and B of type Integer and an untyped C of
// "(const A, B: Integer; var C): Boolean".
QList<TParameter> Parameters(QStringView tail);
// The same for a list without its parentheses: "const A, B: Integer; var C".
QList<TParameter> ParameterList(QStringView list);
QList<QStringView> ParameterNames(QStringView tail);

// Whether a parameter is named Default, which hides the intrinsic Default() in its method.
bool NamesDefault(const QList<TParameter>& parameters);
