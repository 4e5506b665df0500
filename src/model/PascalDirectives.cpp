// Delphi's directives and where each may stand.
#include "model/PascalLexer.h"

#include "model/WordTable.h"

namespace {

constexpr std::uint8_t kClassMethod = kMethodDirective;
constexpr std::uint8_t kProperty = kPropertyDirective;
// The values are masks, so a word that may stand in several places has one entry with its bits
// joined: "dispid" holds 1 | 2 = 3. "inline" and "library" stand here although KeywordOf finds
// them reserved, so being a directive does not mean that a word can name something; ReadTypeName
// asks both tables.
constexpr TWordTable kDirectives(std::to_array<TWordEntry<std::uint8_t>>({
    {"virtual", kClassMethod},
    {"dynamic", kClassMethod},
    {"abstract", kClassMethod},
    {"override", kClassMethod},
    {"overload", kClassMethod},
    {"reintroduce", kClassMethod},
    {"static", kClassMethod},
    {"final", kClassMethod},
    {"inline", kClassMethod},
    {"message", kClassMethod},
    {"dispid", kClassMethod | kProperty},
    {"register", kClassMethod},
    {"pascal", kClassMethod},
    {"cdecl", kClassMethod},
    {"stdcall", kClassMethod},
    {"safecall", kClassMethod},
    {"winapi", kClassMethod},
    {"varargs", kClassMethod},
    {"deprecated", kHintDirective},
    {"platform", kHintDirective},
    {"experimental", kHintDirective},
    {"library", kHintDirective},
    {"far", kOldDirective},
    {"near", kOldDirective},
    {"export", kOldDirective},
    {"assembler", kOldDirective},
    {"external", kRoutineDirective},
    {"forward", kRoutineDirective},
    {"delayed", kRoutineDirective},
    {"local", kRoutineDirective},
    {"unsafe", kRoutineDirective},
    {"absolute", kOtherDirective},
    {"out", kOtherDirective},
    {"read", kProperty},
    {"write", kProperty},
    {"stored", kProperty},
    {"default", kProperty},
    {"nodefault", kProperty},
    {"implements", kProperty},
    {"index", kProperty},
    {"readonly", kProperty},
    {"writeonly", kProperty},
}));

} // namespace

// Callers test single bits of the mask: "default" gives 2, so IsDirective accepts it, while
// IsMethodDirective, which masks with 1 | 4 | 8 | 16, does not. A word with its "&" matches no
// entry and gives 0.
std::uint8_t DirectivePlaces(QStringView word) {
    const auto* entry = kDirectives.Find(word.utf16(), word.size());
    return entry ? entry->Value : 0;
}
