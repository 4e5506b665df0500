// What the generator knows of Delphi's predefined types and library classes by their names.
#pragma once

#include <QStringView>

// Types that "<>" compares, predefined in both Delphi and Free Pascal.
bool IsComparableType(QStringView type);

// Types whose values an assignment copies whole: the comparable ones and variants.
bool IsCopiedByAssignment(QStringView type);

// Methods that TObject, TPersistent or TComponent declare with a body.
bool IsAncestorMethodWithBody(QStringView name);

// Whether the first ancestor in a class's parentheses ("TComponent", "System.Classes.TStrings,
// IService") is known to carry run-time type information, which published members need.
bool AncestorCarriesTypeInformation(QStringView ancestry);

// Whether the first ancestor's Assign is known to copy its part of an object of its own class;
// any other ancestor's may raise, as TPersistent's does for every source.
bool AncestorAssignCopies(QStringView ancestry);

// Whether the text names one of the RTL's generic collections, TList<T>, TDictionary<K, V> and
// the like, which System.Generics.Collections declares.
bool NamesGenericCollection(QStringView text);

// Whether the first ancestor is one of the library's root classes (TObject, TPersistent,
// TComponent, TInterfacedObject) and declares no property 'name' that a class could publish
// again ("property Tag;").
bool AncestorLacksProperty(QStringView ancestry, QStringView name);
