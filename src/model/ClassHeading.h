// The class name typed at the Generate prompt, with the ancestor and interfaces it may name.
#pragma once

#include <QString>
#include <optional>

inline constexpr char16_t DefaultAncestor[] = u"TComponent";

struct TClassHeading {
    // "TStringList"
    QString Name;
    // What stands in "class(…)": "TStrings", "TInterfacedObject, IService".
    QString Ancestry = QString::fromUtf16(DefaultAncestor);
    // Whether the text named the ancestry; a name alone derives from the default ancestor.
    bool AncestryNamed = false;

    friend bool operator==(const TClassHeading&, const TClassHeading&) = default;
};

// Reads "Name" or "Name(Ancestor, Interface, …)" in Delphi's notation, with blanks allowed
// around the parts; a name that does not begin with T or t gets a T in front, unless it is
// 'keptName' in any letter case (the class a unit was opened with, named as its unit names it).
// A name alone derives from TComponent. std::nullopt when the text forms no class name and
// ancestor list.
std::optional<TClassHeading> ParseClassHeading(QStringView text, QStringView keptName = {});
