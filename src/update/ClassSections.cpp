/*
 * Turns a parsed class into a list of text spans, one per section word plus one for members above
 * the first word, and answers from it at which text offset new lines belong. The constructor does
 * all the measuring in one pass over the members, recording in each span where its last field,
 * method, property and so on end. The queries afterwards only read these offsets, where -1 means
 * that there is none. A member's place comes from a rule that first picks a span and then a mark
 * inside it.
 */
#include "update/ClassSections.h"

#include "entries/ClassEntries.h"
#include "pascal/UnitScanner.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// The class is kept by reference and read again after construction, so it must outlive this
// object; the lines are needed only here.
TClassSections::TClassSections(const TUnitClass& c, const TUnitLines& lines,
                               TVisibility defaultVisibility)
    : FClass(c) {
    // A class such as "class(TBase);" has no "end" of its own, so the token at the body's end
    // tells whether there is a body to add sections to.
    const TToken end = TUnitScanner(lines.Text()).Scan(c.BodyEnd);
    FHasEnd = end.Is(TKeyword::End);
    FClassIndentation = lines.IndentationAt(c.Begin);
    // The members before the first section word are a section only where there are some.
    const qsizetype firstWord = c.Sections.isEmpty() ? c.BodyEnd : c.Sections.constFirst().Begin;
    if (!c.Members.isEmpty() && c.Members.constFirst().Begin < firstWord)
        FSpans.append({defaultVisibility, -1, c.BodyBegin, firstWord});
    for (qsizetype i = 0; i < c.Sections.size(); ++i) {
        const TUnitSectionWord& word = c.Sections.at(i);
        // A span runs from after its word to the next word. Words at 50-57 and 120-126 in a body
        // ending at 200 give spans 57-120 and 126-200.
        const qsizetype spanEnd =
            i + 1 < c.Sections.size() ? c.Sections.at(i + 1).Begin : c.BodyEnd;
        TSectionSpan span{VisibilityOf(word.Section, defaultVisibility), word.Begin, word.End,
                          spanEnd};
        span.IsConditional = word.IsConditional;
        FSpans.append(span);
    }
    // The span index only moves forward, so the members must come in text order.
    qsizetype span = 0;
    for (const TUnitMember& m : c.Members) {
        while (span + 1 < FSpans.size() && m.Begin >= FSpans.at(span + 1).Begin)
            ++span;
        if (FSpans.isEmpty() || m.Begin < FSpans.at(span).Begin)
            continue;
        const bool isBlockItem = m.Kind == TUnitMemberKind::NestedType ||
                                 m.Kind == TUnitMemberKind::Constant ||
                                 m.Kind == TUnitMemberKind::ClassVar;
        // Nothing goes into a conditional block: what is inserted there would vanish where its
        // symbol is not defined.
        if (!m.IsConditional) {
            FSpans[span].LastMemberEnd = m.End;
            if (m.Kind == TUnitMemberKind::Field || isBlockItem)
                FSpans[span].LastDataEnd = m.End;
            // With field A, a constant, then field B, this stays at the end of A, while
            // LastFieldEnd moves on to B.
            if (m.Kind == TUnitMemberKind::Field && !FSpans[span].HoldsBlocks)
                FSpans[span].LastFieldAboveBlocksEnd = m.End;
            if (m.Kind == TUnitMemberKind::Field)
                FSpans[span].LastFieldEnd = m.End;
            else if (m.Kind == TUnitMemberKind::Method ||
                     m.Kind == TUnitMemberKind::MethodResolution)
                FSpans[span].LastMethodEnd = m.End;
            else if (m.Kind == TUnitMemberKind::Property)
                FSpans[span].LastPropertyEnd = m.End;
        }
        // Must run before HoldsBlocks is set below, or the first block's begin would never be
        // recorded. Conditional members count here too, unlike for the marks above.
        if (isBlockItem && !FSpans[span].HoldsBlocks)
            FSpans[span].FirstBlockBegin = m.BlockBegin >= 0 ? m.BlockBegin : m.Begin;
        FSpans[span].HoldsBlocks = FSpans[span].HoldsBlocks || isBlockItem;
    }
    // A field may go above the blocks of a section where they begin on a line of their own.
    for (TSectionSpan& s : FSpans) {
        // In "private const X = 1;" the line starts before the word ends, so no line for a field
        // fits between word and block.
        if (s.HoldsBlocks && lines.LineStart(s.FirstBlockBegin) > s.Begin)
            s.FieldsAboveBlocks = true;
    }
    if (!c.Sections.isEmpty())
        FWordIndentation = lines.IndentationAt(c.Sections.constFirst().Begin);
    else
        FWordIndentation = FClassIndentation;
    if (!c.Members.isEmpty())
        FMemberIndentation = lines.IndentationAt(c.Members.constLast().Begin);
    else
        FMemberIndentation = FWordIndentation + u"  "_s;
}

// Nothing goes into a section whose word stands in a conditional block.
const TClassSections::TSectionSpan* TClassSections::Span(TSectionChoice choice,
                                                         TVisibility v) const {
    const auto takes = [&](const TSectionSpan& s) {
        // An automated section has no visibility and so never equals the one asked for.
        if (s.Visibility != v || s.IsConditional)
            return false;
        return choice != TSectionChoice::FirstTakingFields || !s.HoldsBlocks ||
               s.LastFieldAboveBlocksEnd >= 0 || s.FieldsAboveBlocks;
    };
    if (choice == TSectionChoice::Last) {
        const auto last = std::ranges::find_if(FSpans.crbegin(), FSpans.crend(), takes);
        return last == FSpans.crend() ? nullptr : &*last;
    }
    const auto first = std::ranges::find_if(FSpans, takes);
    return first == FSpans.cend() ? nullptr : &*first;
}

qsizetype TClassSections::MarkEnd(const TSectionSpan& span, TSectionMark mark) {
    switch (mark) {
    case TSectionMark::LastMethod:
        return span.LastMethodEnd;
    case TSectionMark::LastField:
        return span.LastFieldEnd;
    case TSectionMark::LastProperty:
        return span.LastPropertyEnd;
    case TSectionMark::LastMember:
        return span.LastMemberEnd;
    case TSectionMark::LastData:
        return span.LastDataEnd;
    case TSectionMark::LastFieldAboveBlocks:
        return span.LastFieldAboveBlocksEnd;
    case TSectionMark::LastMemberIfBlocks:
        // Without blocks this gives -1, which makes Place try the rule's next mark.
        return span.HoldsBlocks ? span.LastMemberEnd : -1;
    case TSectionMark::Start:
        return span.Begin;
    }
    return span.Begin;
}

std::optional<qsizetype> TClassSections::Place(TNewMember kind, TVisibility v) const {
    const TPlaceRule rule = PlaceRule(kind);
    const TSectionSpan* span = Span(rule.Section, v);
    if (!span)
        return std::nullopt;
    // The marks are tried in the rule's order and the first one present wins. In a span beginning
    // at 57 without fields, LastField gives -1 and the search goes on; if no mark is present, the
    // result is 57.
    for (const TSectionMark mark : rule.Below) {
        if (const qsizetype end = MarkEnd(*span, mark); end >= 0)
            return end;
    }
    return span->Begin;
}

std::optional<qsizetype> TClassSections::SectionPlace(TVisibility v) const {
    // The members above the first word have no word to stand before, so their span is passed over.
    // The check for a visibility must precede its dereference.
    const auto before = std::ranges::find_if(FSpans, [v](const TSectionSpan& span) {
        return span.WordBegin >= 0 && !span.IsConditional && span.Visibility &&
               SectionGoesAbove(v, *span.Visibility);
    });
    if (before != FSpans.cend())
        return before->WordBegin;
    return TrailingSectionPlace();
}

std::optional<qsizetype> TClassSections::TrailingSectionPlace() const {
    if (!FHasEnd)
        return std::nullopt;
    return FClass.BodyEnd;
}

QString TClassSections::SectionLine(TVisibility v) const {
    return FWordIndentation + SectionWord(v).toString();
}
