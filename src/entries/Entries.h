// The entry records of the class model and the model itself.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

// A section of the class. Stored in one byte: a project file may bring any value 0..255,
// which is kept as loaded and written back unchanged.
enum class TVisibility : std::uint8_t {
    vPrivate = 0,
    vProtected = 1,
    vPublic = 2,
    vPublished = 3,
};

// Highest visibility that has a section of the class; higher values are shown and declared nowhere.
inline constexpr int MaxDeclaredVisibility = 3;

inline int VisibilityValue(TVisibility v) {
    return static_cast<int>(v);
}

// Whether the unit declares an entry of this visibility: values above 3 stand in no section.
inline bool IsDeclared(TVisibility v) {
    return VisibilityValue(v) <= MaxDeclaredVisibility;
}

// What an entry's text reads as (EntryReading.h): made from the text alone the first time it is
// asked for, kept with the entry and its copies, and made anew once the text changed.
struct TPropertyReading;
struct TMethodReading;

struct TPropertyInfo {
    QString Name;
    QString DataType;
    QString ReadIdentifier;
    QString WriteIdentifier;
    TVisibility Visibility = TVisibility::vPrivate;
    bool IsInherited = false;
    // The clauses beside read and write (PropertySpecifiers.h): the constant after "index",
    // "stored ... default ..." or "nodefault" after the accessors, and whether the array
    // property is the class's default one ("; default").
    QString Index{};
    QString Specifiers{};
    bool IsDefaultProperty = false;
    // "class property": a property of the class, not of its objects, read and written through a
    // "class var" field or static class methods.
    bool IsClassProperty = false;
    // The attributes before the declaration, "[JSONName('id')]", on one line.
    QString Attributes{};
    mutable std::shared_ptr<const TPropertyReading> Reading = nullptr;

    friend bool operator==(const TPropertyInfo& a, const TPropertyInfo& b) {
        return a.Name == b.Name && a.DataType == b.DataType &&
               a.ReadIdentifier == b.ReadIdentifier && a.WriteIdentifier == b.WriteIdentifier &&
               a.Visibility == b.Visibility && a.IsInherited == b.IsInherited &&
               a.Index == b.Index && a.Specifiers == b.Specifiers &&
               a.IsDefaultProperty == b.IsDefaultProperty &&
               a.IsClassProperty == b.IsClassProperty && a.Attributes == b.Attributes;
    }
};

struct TMethodInfo {
    QString FullDeclaration;
    QString MethodType;
    TVisibility Visibility = TVisibility::vPrivate;
    bool IsInherited = false;
    mutable std::shared_ptr<const TMethodReading> Reading = nullptr;

    friend bool operator==(const TMethodInfo& a, const TMethodInfo& b) {
        return a.FullDeclaration == b.FullDeclaration && a.MethodType == b.MethodType &&
               a.Visibility == b.Visibility && a.IsInherited == b.IsInherited;
    }
};

using TPropertyList = QList<TPropertyInfo>;
using TMethodList = QList<TMethodInfo>;

// An entry just added to its list, told apart from those the class had before it.
struct TNewestEntry {
    const TPropertyInfo* Property = nullptr;
    const TMethodInfo* Method = nullptr;
};
