// The rules that turn the texts of the entry fields into entries.
#pragma once

#include "entries/Entries.h"

#include <optional>

// Removes every leading and trailing character whose code is 32 or below.
QString Trim(const QString& text);
QStringView TrimView(QStringView text);

// Lower-casing that gives the same result in every locale, so that keyword tests
// ("function", "inherited") and visibility names do not change with the user's language.
QString LowerInvariant(const QString& text);

// A property as Delphi declares it after the word "property", into a property entry:
//   Count: Integer                              field FCount, setter SetCount
//   Items[Index: Integer]: TObject              getter GetItems, setter SetItems
//   Count: Integer read FCount                  read-only
//   Size: Int64 read GetSize write SetSize      the accessors named
//   Left: Integer index 0 read GetCoord write SetCoord stored IsLeftStored default 0
//   Items[Index: Integer]: TObject read GetItems; default
//   Color default clWindow                      published again, from an ancestor
// A leading "property" and a closing ";" may be typed. std::nullopt for any other text; 'fault'
// gets a short German line where Delphi refuses a clause beside read and write. The text is
// already trimmed and not empty.
std::optional<TPropertyInfo> ParsePropertyEntry(const QString& text, TVisibility visibility,
                                                QString* fault = nullptr);

// "property Align;": a property of an ancestor that the class publishes, without a type of its
// own; it has no accessors, no fields, and no clauses but storage ones.
inline bool IsRepublished(const TPropertyInfo& entry) {
    return entry.DataType.isEmpty();
}

// The text that gives the entry again when typed: "Count: Integer", with its read and write
// clauses where they are not the ones made from the name.
QString PropertyEntryText(const TPropertyInfo& entry);

// Whether the entry is one that ParsePropertyEntry makes; a project file may hold any texts.
bool IsDeclarableProperty(const TPropertyInfo& entry);

// The name of a property as the entry holds it: "&Type", "Items[Index: Integer]".
struct TPropertyName {
    QStringView Identifier;      // "Items", "&Type"
    QStringView BareName;        // without "&": what fields and accessors are named after
    QStringView IndexParameters; // "Index: Integer", empty for a property that is no array
    bool IsArray = false;
};
TPropertyName ReadPropertyName(QStringView name);

// Whether an access clause names a field rather than a method, by Delphi's naming habit: "F" or
// "f" and a capital letter, a digit or "_" ("FCount", "fCount", "F_Count"), or the field made
// from the property's own name ("Fi" of "i"). A method the class declares under that name is a
// method all the same; the generator looks at the methods.
bool IsFieldIdentifier(QStringView identifier, QStringView bareName);

TMethodInfo MakeMethodEntry(const QString& declaration, TVisibility visibility);
// The same, read at once and keeping its reading: for a method read from a unit, which is
// planned with it right away.
TMethodInfo MakeReadMethodEntry(const QString& declaration, TVisibility visibility);

// Whether the text is a method heading that Delphi compiles in a class (MethodDeclaration.h);
// 'fault' gets a short German line where the fault is clearly one thing.
bool IsMethodDeclaration(QStringView text, QString* fault = nullptr);

// "constructor", "destructor", "function" or "procedure": the kind of a declaration, or, for a
// text that is none, by a plain prefix test.
QString DetermineMethodType(const QString& declaration);
