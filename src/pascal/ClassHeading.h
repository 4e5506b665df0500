// The class name typed at the Generate prompt, with the ancestor and interfaces it may name.
#pragma once

#include <QString>
#include <optional>

inline constexpr char16_t DefaultAncestor[] = u"TComponent";

struct TClassHeading {
    // "TStringList", "TCache": the name without type parameters.
    QString Name;
    // What stands in "class(…)": "TStrings", "TInterfacedObject, IService".
    QString Ancestry = QString::fromUtf16(DefaultAncestor);
    // Whether the text named the ancestry; a name alone derives from the default ancestor.
    bool AncestryNamed = false;
    // "TKey; TValue: class, constructor": a generic class's type parameters with their
    // constraints, as its declaration lists them; empty for a class that is not generic.
    QString TypeParameters = {};
    // "TKey, TValue": their names alone, as a method body's heading and the class's own code
    // name the class.
    QString TypeParameterNames = {};

    // "TCache<TKey; TValue: class, constructor>", as the class's declaration names it.
    QString DeclaredName() const {
        return TypeParameters.isEmpty() ? Name : Name + u'<' + TypeParameters + u'>';
    }
    // "TCache<TKey; TValue: class>(TObject)", as the Generate prompt takes it.
    QString PromptText() const { return DeclaredName() + u'(' + Ancestry + u')'; }
    // "TCache<TKey, TValue>", as a body's heading and code name the class.
    QString TypeName() const {
        return TypeParameterNames.isEmpty() ? Name : Name + u'<' + TypeParameterNames + u'>';
    }

    friend bool operator==(const TClassHeading&, const TClassHeading&) = default;
};

// Reads "Name" or "Name(Ancestor, Interface, …)" in Delphi's notation, the name with the type
// parameters of a generic class where it has them ("TCache<TKey; TValue: class>(TObject)"), with
// blanks allowed around the parts; a name that does not begin with T or t gets a T in front, unless
// it is 'keptName' in any letter case (the class a unit was opened with, named as its unit names
// it). A name alone derives from TComponent. std::nullopt when the text forms no class name and
// ancestor list.
std::optional<TClassHeading> ParseClassHeading(QStringView text, QStringView keptName = {});
