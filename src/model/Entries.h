// The entry records of the class model and the model itself.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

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

struct TPropertyInfo {
    QString Name;
    QString DataType;
    QString ReadIdentifier;
    QString WriteIdentifier;
    TVisibility Visibility = TVisibility::vPrivate;
    bool IsInherited = false;

    friend bool operator==(const TPropertyInfo&, const TPropertyInfo&) = default;
};

struct TMethodInfo {
    QString FullDeclaration;
    QString MethodType;
    TVisibility Visibility = TVisibility::vPrivate;
    bool IsInherited = false;

    friend bool operator==(const TMethodInfo&, const TMethodInfo&) = default;
};

using TPropertyList = QList<TPropertyInfo>;
using TMethodList = QList<TMethodInfo>;
