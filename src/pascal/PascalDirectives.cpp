// Delphi's directives and where each may stand.
#include "pascal/PascalLexer.h"

#include "pascal/PascalNames.h"

#include <QHash>

namespace {

constexpr std::uint8_t kClassMethod = kMethodDirective;
constexpr std::uint8_t kProperty = kPropertyDirective;
// The words in any letter case, each with its value.
const QHash<TNameKey, std::uint8_t>& Directives() {
    // Built on the first call and kept from then on. The keys are views, which holds because they
    // point at string literals. The values are bit masks, so a word with two places joins them:
    // "dispid" gets 1 | 2 = 3. Some words, such as "inline", "library" and "default", stand in the
    // lexer's keyword table too; the two tables are separate, and a change to one does not reach
    // the other.
    static const QHash<TNameKey, std::uint8_t> words = {
        {{u"virtual"}, kClassMethod},
        {{u"dynamic"}, kClassMethod},
        {{u"abstract"}, kClassMethod},
        {{u"override"}, kClassMethod},
        {{u"overload"}, kClassMethod},
        {{u"reintroduce"}, kClassMethod},
        {{u"static"}, kClassMethod},
        {{u"final"}, kClassMethod},
        {{u"inline"}, kClassMethod},
        {{u"message"}, kClassMethod},
        {{u"dispid"}, kClassMethod | kProperty},
        {{u"register"}, kClassMethod},
        {{u"pascal"}, kClassMethod},
        {{u"cdecl"}, kClassMethod},
        {{u"stdcall"}, kClassMethod},
        {{u"safecall"}, kClassMethod},
        {{u"winapi"}, kClassMethod},
        {{u"varargs"}, kClassMethod},
        {{u"deprecated"}, kHintDirective},
        {{u"platform"}, kHintDirective},
        {{u"experimental"}, kHintDirective},
        {{u"library"}, kHintDirective},
        {{u"far"}, kOldDirective},
        {{u"near"}, kOldDirective},
        {{u"export"}, kOldDirective},
        {{u"assembler"}, kOldDirective},
        {{u"external"}, kRoutineDirective},
        {{u"forward"}, kRoutineDirective},
        {{u"delayed"}, kRoutineDirective},
        {{u"local"}, kRoutineDirective},
        {{u"unsafe"}, kRoutineDirective},
        {{u"absolute"}, kOtherDirective},
        {{u"out"}, kOtherDirective},
        {{u"read"}, kProperty},
        {{u"write"}, kProperty},
        {{u"stored"}, kProperty},
        {{u"default"}, kProperty},
        {{u"nodefault"}, kProperty},
        {{u"implements"}, kProperty},
        {{u"index"}, kProperty},
        {{u"readonly"}, kProperty},
        {{u"writeonly"}, kProperty},
    };
    return words;
}

} // namespace

std::uint8_t DirectivePlaces(QStringView word) {
    // The ASCII test comes first because the keys match by Unicode case folding, where the long s,
    // U+017F, folds to "s" and would let a non-ASCII spelling pass for "static". An empty word
    // finds no key and gets 0.
    return IsAsciiWord(word) ? Directives().value({word}, 0) : 0;
}
