// Reading a method declaration line as the generator needs it for the implementation part.
#pragma once

#include <QStringView>

// Parts of a declaration; they view the text given to ReadDeclaration, which must outlive them.
struct TDeclarationParts {
    // The declaration up to its first ";" outside parentheses and quotes, trimmed:
    // "function Total(A: Integer): Integer" of "function Total(A: Integer): Integer; virtual;".
    QStringView Signature;
    // The method kind, with a leading "class" kept: "function", "class function".
    // Empty when the signature holds no blank (a bare name), which gets no body.
    QStringView Head;
    // What follows the head: "Total(A: Integer): Integer".
    QStringView Rest;
    // The trimmed text after the colon that follows the parameter list (or the name);
    // empty when none is declared.
    QStringView ResultType;
    // A directive "abstract" stands after the signature.
    bool IsAbstract = false;
};

TDeclarationParts ReadDeclaration(QStringView fullDeclaration);
