// What the unit declares for one property: its fields, its accessor methods and the property
// line's clauses, worked out from the entry's read and write identifiers.
#pragma once

#include "entries/Entries.h"

#include <QSet>
#include <QString>

#include <array>

struct TPropertyPlan {
    // The property's name without "&" and index parameters; a view into the entry's name.
    QStringView BareName;
    // The index parameters of an array property, "Index: Integer"; empty for others.
    QString IndexParameters;
    // The name of the setter's value parameter: "Value", unless an index parameter has it.
    QString ValueName;
    // Fields to declare, each once: the read field and a write field of another name.
    QString ReadField;
    QString WriteField;
    // Accessor methods the property names; the unit declares and stubs them unless the user
    // declares one that fits.
    QString Getter;
    QString Setter;
    // The method after "stored" that tells whether the value is stored ("IsColorStored"); the
    // unit declares and stubs it unless the user declares one, or it is a field.
    QString Stored;
    // A class property's fields are "class var" fields, its accessors static class methods.
    bool IsClassProperty = false;
};

// Identifiers named as fields are fields (IsFieldIdentifier), any others methods; the
// generator makes a field a method where the class declares a method of its name.
TPropertyPlan PlanProperty(const TPropertyInfo& entry);

// For a class that a unit declares: a clause that names one of 'fieldNames' (the names the
// unit declares as the class's fields, in lower case) reads or writes that field, whatever its
// prefix ("read emCount").
void UseDeclaredFields(TPropertyPlan& plan, const QSet<QString>& fieldNames);
// Whether UseDeclaredFields changes the plan.
bool NamesDeclaredFields(const TPropertyPlan& plan, const QSet<QString>& fieldNames);

// The accessors' headings as the unit declares them: "function GetItems(Index: Integer):
// TObject", "procedure SetCount(const Value: Integer)"; 'owner' ("TFoo.") stands before the
// name in a body's header. A class property's accessors are "class function GetCount:
// Integer; static" in the class, and without "static" in a body's header, where Delphi
// takes no directive.
QString GetterHeading(const TPropertyPlan& plan, QStringView dataType, QStringView owner = {});
QString SetterHeading(const TPropertyPlan& plan, QStringView dataType, QStringView owner = {});
// The same headings as pieces to be joined without separator, empty where a heading lacks a
// part: the writer writes them as they are, without putting the text together first.
using THeadingPieces = std::array<QStringView, 12>;
THeadingPieces GetterHeadingPieces(const TPropertyPlan& plan, QStringView dataType,
                                   QStringView owner = {});
THeadingPieces SetterHeadingPieces(const TPropertyPlan& plan, QStringView dataType,
                                   QStringView owner = {});
// "function IsColorStored: Boolean"; with the index, "function IsLeftStored(Index: Integer):
// Boolean", for a property with an index specifier.
QString StoredHeading(const TPropertyPlan& plan, QStringView owner = {});
