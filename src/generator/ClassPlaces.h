// Where everything a class declares goes: the order of its sections and of the lines in each,
// the section of a property's fields and accessors, where a new member goes into a class the
// unit already has, where a new section and a new body go, and when {$M+} goes above the class.
// Writing a new class and changing one in its unit both read these rules and no others.
#pragma once

#include "entries/Entries.h"

#include <QList>
#include <QStringView>

#include <array>
#include <cstdint>

struct TPlannedProperty;
class TClassPlan;

// ---- The sections ----

// The order the sections of a class are written in, and new ones are placed by.
inline constexpr std::array<TVisibility, MaxDeclaredVisibility + 1> kSectionOrder = {
    TVisibility::vPrivate, TVisibility::vProtected, TVisibility::vPublic, TVisibility::vPublished};

// "private", "protected", "public", "published": the word that opens a section.
QStringView SectionWord(TVisibility v);

// The section of the fields a property of 'v' declares. A published section may hold only
// class-typed fields, so the fields of published properties stand in the private section.
inline TVisibility FieldSection(TVisibility v) {
    return v == TVisibility::vPublished ? TVisibility::vPrivate : v;
}

// The section of the accessors a property of 'v' declares: its own.
inline TVisibility AccessorSection(TVisibility v) {
    return v;
}

// Published members need run-time type information; Delphi adds it to a class that has none
// with a warning, Free Pascal refuses the class. {$M+} above the class gives it in both, and
// goes there only where the class has published members and no type information of its own
// (from its ancestor or a {$M+} in force).
inline bool NeedsTypeInformationLine(bool hasPublishedMembers, bool hasTypeInformation) {
    return hasPublishedMembers && !hasTypeInformation;
}

// ---- A class as it is written ----

// One line of a class's declaration as the writer writes it.
struct TPlacedLine {
    enum class TKind : std::uint8_t {
        SectionWord, // "private"
        ReadField,   // the field a property reads, "FCount: Integer;"
        WriteField,  // the field it writes, where that is another
        Getter,      // the accessors a property declares
        Setter,
        Stored,
        Method,   // a method entry's declaration
        Property, // a property's line
    };
    TKind Kind = TKind::SectionWord;
    TVisibility Section = TVisibility::vPrivate;
    // Whose line it is: a property's (fields, accessors, property line), or method entry
    // 'Method''s.
    const TPlannedProperty* Property = nullptr;
    qsizetype Method = -1;
};

// The lines of a planned class, section by section in kSectionOrder. A section holds, in this
// order: the fields (a field after a method declaration does not compile), the fields of the
// published properties in the private section, then the class variables of class properties
// (after the objects' fields, which after them would be class variables too), the accessors,
// the methods, the properties. A property whose accessor the user declares in a later section
// goes after all sections, in a repeated section of its own visibility: a property may name
// only a method declared above it.
QList<TPlacedLine> ClassLayout(const TClassPlan& plan);

// ---- New members in a class the unit has ----

// What goes into a class the unit already declares.
enum class TNewMember : std::uint8_t {
    Field,
    ClassVar,
    Method,
    NamedMethod, // a method a property names: it must stand above the property
    Property,
};

// Which section of the member's visibility takes it, of those whose word stands in no
// conditional block (what is inserted there would vanish where its symbol is not defined).
enum class TSectionChoice : std::uint8_t {
    First,
    Last,
    // The first that holds no nested types, constants or class variables, or whose fields
    // stand above them (a field after them would be one of them).
    FirstTakingFields,
};

// The ends of what a section holds, outside conditional blocks, that a new member goes below.
enum class TSectionMark : std::uint8_t {
    LastMethod,
    LastField,
    LastProperty,
    LastMember,
    LastData,             // fields, class variables, constants, nested types
    LastFieldAboveBlocks, // the last field above the section's first block
    LastMemberIfBlocks,   // where a block of nested types or constants may begin on the word's line
    Start,                // right after the section word
};

// A new member goes below the first of 'Below' that the section has.
struct TPlaceRule {
    TSectionChoice Section;
    std::array<TSectionMark, 4> Below;
};

// A method below the section's last method, else below its fields, else at its start, above
// its properties; a property below the section's last property, else below its last member;
// fields below the last field above the section's blocks; class variables below the last of
// its data, which they follow as the last of them.
inline constexpr TPlaceRule PlaceRule(TNewMember kind) {
    using enum TSectionMark;
    switch (kind) {
    case TNewMember::Field:
        return {TSectionChoice::FirstTakingFields, {LastFieldAboveBlocks, Start, Start, Start}};
    case TNewMember::ClassVar:
        return {TSectionChoice::First, {LastData, Start, Start, Start}};
    case TNewMember::Method:
        return {TSectionChoice::Last, {LastMethod, LastField, LastMemberIfBlocks, Start}};
    case TNewMember::NamedMethod:
        return {TSectionChoice::First, {LastMethod, LastField, LastMemberIfBlocks, Start}};
    case TNewMember::Property:
        return {TSectionChoice::Last, {LastProperty, LastMember, Start, Start}};
    }
    return {TSectionChoice::Last, {Start, Start, Start, Start}};
}

// A new section of 'added' goes above the first section word of a later visibility in
// kSectionOrder ('existing') that stands in no conditional block, else above the class's "end".
// Sections after all others (for late properties) go above "end". A class without a body
// ("EFoo = class(Exception);") gets its sections where its heading ends, and "end" after them.
bool SectionGoesAbove(TVisibility added, TVisibility existing);

// ---- The class's own convention ----

// How many of a class's own fields (or of the accessors its properties name) stand in its
// private sections, and how many elsewhere.
struct TMemberHomes {
    int Private = 0;
    int Elsewhere = 0;
};

// The section of a new field (or accessor) that the layout puts in 'section': where the class
// keeps all of its own in private sections, a private one, as Delphi's class completion does; a
// class that keeps them with its properties, or has none, keeps the layout.
inline TVisibility NewMemberSection(TVisibility section, const TMemberHomes& homes) {
    return homes.Private > 0 && homes.Elsewhere == 0 ? TVisibility::vPrivate : section;
}

// ---- What stays where the user put it ----

// A member of the user's class whose section differs from the model's: an entry (method or
// property) goes where the model has it; what a property needs (a field, an accessor) stays
// where the user has it, and is rewritten there where it changed. A moved property moves its own
// line only.
inline bool MovesToItsSection(bool isEntry) {
    return isEntry;
}

// ---- New bodies ----

// Where text goes: after the line that holds 'At', or before it.
struct TTextPlace {
    qsizetype At = 0;
    bool After = false;
};

// A new body goes after the last body of the class that stays ('lastBodyEnd', -1 for none), or,
// where the class has none, where the implementation's declarations end; a blank line stands
// between bodies.
TTextPlace NewBodyPlace(qsizetype lastBodyEnd, qsizetype declarationsEnd);
