// Reads the classes that a Delphi unit declares: their headings, the comment above each and
// every member with its section and its place in the file. The unit is read, never compiled:
// an include directive is not followed, and conditional code is read in all of its branches.
#pragma once

#include "pascal/UnitText.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The section a member stands in, as written.
enum class TUnitSection : std::uint8_t {
    Default, // before the first visibility word
    StrictPrivate,
    Private,
    StrictProtected,
    Protected,
    Public,
    Published,
    Automated,
};

enum class TUnitMemberKind : std::uint8_t {
    Method,           // procedure, function, constructor, destructor, operator
    MethodResolution, // procedure IFoo.Bar = Baz;
    Property,
    Field,
    ClassVar,   // a field of a "class var" section
    Constant,   // an item of a "const" section
    NestedType, // an item of a "type" section
    Include,    // "{$I file}": what it brings in is not read
    Other,      // anything the reader does not know
};

struct TUnitMember {
    TUnitMemberKind Kind = TUnitMemberKind::Other;
    TUnitSection Section = TUnitSection::Default;
    // "class procedure", "class property": a member of the class, not of its objects.
    bool IsClassMember = false;
    // Inside or across a conditional block ({$IFDEF ...}): what Delphi compiles depends on
    // symbols the reader does not know.
    bool IsConditional = false;
    // The declaration from its attributes to its last ";" (a "default;" after an array property
    // and a method's directives included), as code units of the text ...
    qsizetype Begin = 0;
    qsizetype End = 0;
    // ... and as bytes of the file, the last one included.
    qsizetype FirstByte = 0;
    qsizetype LastByte = 0;
    // Where the declaration begins after its attributes ("[Test]" on a line of its own above
    // it); Begin where it has none.
    qsizetype DeclarationBegin = 0;
    // Where the words that open its block begin ("class var", "const", "type", "var"), for the
    // first member of a block; -1 for any other.
    qsizetype BlockBegin = -1;
    // A class variable that its "class var" declares alone: the words go with it.
    bool IsAloneInBlock = false;
};

// A visibility word of a class: "private", "strict protected".
struct TUnitSectionWord {
    TUnitSection Section = TUnitSection::Default;
    qsizetype Begin = 0;
    qsizetype End = 0;
    // Inside a conditional block of the class: the section is there only where its symbol is.
    bool IsConditional = false;
};

struct TUnitClass {
    // "TOrderService", "TList<T>": the name as written, with type parameters.
    QString Name;
    // "TOrderService = class(TInterfacedObject, IOrderService)": the heading as written, on one
    // line, without comments.
    QString Heading;
    // "TInterfacedObject, IOrderService": what stands in the parentheses, on one line; empty
    // for a class without them.
    QString Ancestry;
    bool IsInImplementation = false;
    // Whether {$M+} or {$TYPEINFO ON} is in force where the class is declared.
    bool HasTypeInformationSwitch = false;
    // The comment block directly above the declaration, its text as it stands in the file
    // between its first and its last character: "{ ... }", or "// ..." lines.
    QString Comment;
    qsizetype CommentBegin = 0;
    // The name without type parameters, and what stands in the parentheses after "class"
    // (where they would stand, an empty range, for a class without them).
    qsizetype NameBegin = 0;
    qsizetype NameEnd = 0;
    // Where the type parameters of a generic class end, after their ">"; NameEnd for a class
    // that is not generic.
    qsizetype TypeParametersEnd = 0;
    qsizetype AncestryBegin = 0;
    qsizetype AncestryEnd = 0;
    // The declaration from its attributes to its last ";".
    qsizetype Begin = 0;
    qsizetype End = 0;
    qsizetype FirstByte = 0;
    qsizetype LastByte = 0;
    // Where the heading ends and the class's "end" begins; equal for a class without a body
    // ("EFoo = class(Exception);").
    qsizetype BodyBegin = 0;
    qsizetype BodyEnd = 0;
    QList<TUnitMember> Members;
    QList<TUnitSectionWord> Sections;
};

// A routine with a body at the top level of the implementation section whose name is qualified:
// a method's body, "procedure TFoo.Bar(A: Integer);" up to its "end;".
struct TUnitRoutine {
    // "TFoo.Bar", "TList<T>.Add": the name as written, on one line.
    QString QualifiedName;
    qsizetype NameBegin = 0;
    qsizetype NameEnd = 0;
    // Inside or across a conditional block: kept as it stands.
    bool IsConditional = false;
    // From "class" or the routine's kind to the ";" after its last directive ...
    qsizetype Begin = 0;
    qsizetype HeaderEnd = 0;
    // ... and on to the ";" after its "end".
    qsizetype End = 0;
};

struct TUnitSource {
    explicit TUnitSource(TUnitText content) : Content(std::move(content)) {}

    // The unit's text as decoded from its bytes, with their encoding.
    TUnitText Content;
    // "Vendor.Orders": the unit's name as its heading gives it.
    QString Name;
    // The classes of the interface section, then those of the implementation section, each in
    // the order of the file.
    QList<TUnitClass> Classes;
    // The method bodies of the implementation section, in the order of the file.
    QList<TUnitRoutine> Routines;
    // Where "implementation" begins, and where the implementation's declarations end:
    // at "initialization", "finalization", "begin" or the final "end".
    qsizetype ImplementationBegin = 0;
    qsizetype DeclarationsEnd = 0;
    // Whether the interface section ends with a type declaration (after "type"), so that a
    // class declared at its end needs no "type" of its own.
    bool InterfaceEndsWithType = false;
    // Whether the unit has an implementation section and ends with "end.": the places above
    // are known only then.
    bool IsComplete = false;
    // Where the reader lost a class that the unit begins to declare, and what it missed there;
    // the first such place only.
    struct TLostClass {
        qsizetype At = 0;
        QString Name;
        enum class TCause : std::uint8_t { NoEnd, UnclosedComment } Cause{};
    };
    std::optional<TLostClass> LostClass;
    // Where the outermost conditional directive ("{$IFDEF X}") that is never closed begins;
    // such a unit is not complete.
    std::optional<qsizetype> UnclosedConditionalAt;

    QStringView Text(qsizetype begin, qsizetype end) const {
        return QStringView(Content.Text()).sliced(begin, end - begin);
    }
};

// std::nullopt when the bytes are no unit: no "unit" heading after a byte order mark and
// comments, or text that cannot be decoded. Throws TQuorbelError, naming the line, where the
// unit nests deeper than any real unit does: it is neither read nor changed.
std::optional<TUnitSource> ReadUnitSource(QByteArrayView bytes);

// Whether the decoded text begins as a unit does: "unit", after blanks and comments.
bool BeginsLikeUnit(QStringView text);

// The line and the column (both from 1, the column in UTF-16 code units) of a place in a text;
// CR LF, LF and CR each end a line.
std::pair<qsizetype, qsizetype> LineAndColumn(QStringView text, qsizetype at);

// A piece of source on one line as a user would type it: comments left out, each run of blanks
// and line breaks one blank, none at either end, after an opening or before a closing bracket,
// or before ";" and ","; string literals are kept as they stand.
QString OneLineText(QStringView source);
