#include "update/ClassSections.h"

#include "entries/ClassEntries.h"
#include "pascal/UnitScanner.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kSectionWords[] = {u"private"_s, u"protected"_s, u"public"_s, u"published"_s};

} // namespace

TClassSections::TClassSections(const TUnitClass& c, const TUnitLines& lines,
                               TVisibility defaultVisibility)
    : FClass(c) {
    const TToken end = TUnitScanner(lines.Text()).Scan(c.BodyEnd);
    FHasEnd = end.Is(TKeyword::End);
    FClassIndentation = lines.IndentationAt(c.Begin);
    // The members before the first section word are a section only where there are some.
    const qsizetype firstWord = c.Sections.isEmpty() ? c.BodyEnd : c.Sections.constFirst().Begin;
    if (!c.Members.isEmpty() && c.Members.constFirst().Begin < firstWord)
        FSpans.append({defaultVisibility, -1, c.BodyBegin, firstWord});
    for (qsizetype i = 0; i < c.Sections.size(); ++i) {
        const TUnitSectionWord& word = c.Sections.at(i);
        const qsizetype spanEnd =
            i + 1 < c.Sections.size() ? c.Sections.at(i + 1).Begin : c.BodyEnd;
        TSectionSpan span{VisibilityOf(word.Section, defaultVisibility), word.Begin, word.End,
                          spanEnd};
        span.IsConditional = word.IsConditional;
        FSpans.append(span);
    }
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
        if (isBlockItem && !FSpans[span].HoldsBlocks)
            FSpans[span].FirstBlockBegin = m.BlockBegin >= 0 ? m.BlockBegin : m.Begin;
        FSpans[span].HoldsBlocks = FSpans[span].HoldsBlocks || isBlockItem;
    }
    // A field may go above the blocks of a section where they begin on a line of their own.
    for (TSectionSpan& s : FSpans) {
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

const TClassSections::TSectionSpan* TClassSections::LastSpan(TVisibility v) const {
    for (auto span = FSpans.crbegin(); span != FSpans.crend(); ++span) {
        if (span->Visibility == v && !span->IsConditional)
            return &*span;
    }
    return nullptr;
}

const TClassSections::TSectionSpan* TClassSections::FirstSpan(TVisibility v) const {
    const auto first = std::ranges::find_if(
        FSpans, [v](const TSectionSpan& s) { return s.Visibility == v && !s.IsConditional; });
    return first == FSpans.cend() ? nullptr : &*first;
}

std::optional<qsizetype> TClassSections::MethodPlace(TVisibility v, bool first) const {
    const TSectionSpan* span = first ? FirstSpan(v) : LastSpan(v);
    if (!span)
        return std::nullopt;
    for (const qsizetype end : {span->LastMethodEnd, span->LastFieldEnd}) {
        if (end >= 0)
            return end;
    }
    // Nothing that a method follows: above whatever the section holds, unless that is a block
    // of nested types or constants, which may begin on the section word's line.
    return span->HoldsBlocks ? span->LastMemberEnd : span->Begin;
}

std::optional<qsizetype> TClassSections::PropertyPlace(TVisibility v) const {
    const TSectionSpan* span = LastSpan(v);
    if (!span)
        return std::nullopt;
    for (const qsizetype end : {span->LastPropertyEnd, span->LastMemberEnd}) {
        if (end >= 0)
            return end;
    }
    return span->Begin;
}

std::optional<qsizetype> TClassSections::FieldPlace(TVisibility v) const {
    // The first section: the fields must stand above the properties that name them.
    const auto span = std::ranges::find_if(FSpans, [v](const TSectionSpan& s) {
        return s.Visibility == v && !s.IsConditional &&
               (!s.HoldsBlocks || s.LastFieldAboveBlocksEnd >= 0 || s.FieldsAboveBlocks);
    });
    if (span == FSpans.cend())
        return std::nullopt;
    if (span->HoldsBlocks)
        return span->LastFieldAboveBlocksEnd >= 0 ? span->LastFieldAboveBlocksEnd : span->Begin;
    return span->LastFieldEnd >= 0 ? span->LastFieldEnd : span->Begin;
}

std::optional<qsizetype> TClassSections::ClassVarPlace(TVisibility v) const {
    const TSectionSpan* span = FirstSpan(v);
    if (!span)
        return std::nullopt;
    return span->LastDataEnd >= 0 ? span->LastDataEnd : span->Begin;
}

std::optional<qsizetype> TClassSections::SectionPlace(TVisibility v) const {
    const auto before = std::ranges::find_if(FSpans, [v](const TSectionSpan& span) {
        return span.WordBegin >= 0 && !span.IsConditional && span.Visibility &&
               VisibilityValue(*span.Visibility) > VisibilityValue(v);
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
    return FWordIndentation + kSectionWords[VisibilityValue(v)];
}
