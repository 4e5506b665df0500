#include "update/ClassSections.h"

#include "unit/ClassEntries.h"
#include "unit/UnitScanner.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kSectionWords[] = {u"private"_s, u"protected"_s, u"public"_s, u"published"_s};

} // namespace

TClassSections::TClassSections(const TUnitClass& c, const TTextEdits& edits,
                               TVisibility defaultVisibility)
    : FClass(c) {
    const TToken end = TUnitScanner(edits.Text()).Scan(c.BodyEnd);
    FHasEnd = end.Is(TKeyword::End);
    FClassIndentation = edits.IndentationAt(c.Begin);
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
        // Nothing goes into a conditional block: what is inserted there would vanish where its
        // symbol is not defined.
        if (!m.IsConditional) {
            FSpans[span].LastMemberEnd = m.End;
            if (m.Kind == TUnitMemberKind::Field)
                FSpans[span].LastFieldEnd = m.End;
        }
        FSpans[span].HoldsBlocks =
            FSpans[span].HoldsBlocks || m.Kind == TUnitMemberKind::NestedType ||
            m.Kind == TUnitMemberKind::Constant || m.Kind == TUnitMemberKind::ClassVar;
    }
    if (!c.Sections.isEmpty())
        FWordIndentation = edits.IndentationAt(c.Sections.constFirst().Begin);
    else
        FWordIndentation = FClassIndentation;
    if (!c.Members.isEmpty())
        FMemberIndentation = edits.IndentationAt(c.Members.constLast().Begin);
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

std::optional<qsizetype> TClassSections::MemberPlace(TVisibility v, bool first) const {
    const TSectionSpan* span = first ? FirstSpan(v) : LastSpan(v);
    if (!span)
        return std::nullopt;
    return span->LastMemberEnd >= 0 ? span->LastMemberEnd : span->Begin;
}

std::optional<qsizetype> TClassSections::FieldPlace(TVisibility v) const {
    // The first section: the fields must stand above the properties that name them.
    const auto span = std::ranges::find_if(FSpans, [v](const TSectionSpan& s) {
        return s.Visibility == v && !s.HoldsBlocks && !s.IsConditional;
    });
    if (span == FSpans.cend())
        return std::nullopt;
    return span->LastFieldEnd >= 0 ? span->LastFieldEnd : span->Begin;
}

void TClassSections::AddSections(const QList<QStringList>& linesByVisibility,
                                 TTextEdits& edits) const {
    QStringList bodiless;
    for (qsizetype v = 0; v < linesByVisibility.size(); ++v) {
        if (linesByVisibility.at(v).isEmpty())
            continue;
        QStringList section{FWordIndentation + kSectionWords[v]};
        section.append(linesByVisibility.at(v));
        const auto before = std::ranges::find_if(FSpans, [v](const TSectionSpan& span) {
            return span.WordBegin >= 0 && !span.IsConditional && span.Visibility &&
                   VisibilityValue(*span.Visibility) > v;
        });
        if (before != FSpans.cend())
            edits.InsertLinesBefore(before->WordBegin, section);
        else if (FHasEnd)
            edits.InsertLinesBefore(FClass.BodyEnd, section);
        else
            bodiless.append(section);
    }
    if (bodiless.isEmpty())
        return;
    // "EFoo = class(Exception);" gets a body.
    QString body;
    for (const QString& line : bodiless)
        body.append(edits.LineEnd()).append(line);
    edits.Insert(FClass.BodyEnd, body + edits.LineEnd() + FClassIndentation + u"end"_s);
}

void TClassSections::AddTrailingSections(const QList<QStringList>& linesByVisibility,
                                         TTextEdits& edits) const {
    QStringList lines;
    for (qsizetype v = 0; v < linesByVisibility.size(); ++v) {
        if (linesByVisibility.at(v).isEmpty())
            continue;
        lines.append(FWordIndentation + kSectionWords[v]);
        lines.append(linesByVisibility.at(v));
    }
    if (!lines.isEmpty() && FHasEnd)
        edits.InsertLinesBefore(FClass.BodyEnd, lines);
}
