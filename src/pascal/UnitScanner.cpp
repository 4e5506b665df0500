#include "pascal/UnitScanner.h"

#include "pascal/AsciiWordRun.h"

#include <QVarLengthArray>

namespace {

// +1 for a word that opens a statement block ("begin", "case", "try", "asm"), -1 for "end", 0
// for any other token. "&end" is a name and no keyword.
int BlockDepthChange(const TToken& token) {
    switch (token.Keyword) {
    case TKeyword::Begin:
    case TKeyword::Case:
    case TKeyword::Try:
    case TKeyword::Asm:
        return 1;
    case TKeyword::End:
        return -1;
    default:
        return 0;
    }
}

// The compiler reads one branch of a conditional block: each branch starts at the depth the
// block had where the conditional opened, and after it the block has the depth the branch
// taken left ("{$IFDEF X} try ... {$ELSE} try ... {$ENDIF} ... finally ... end"): the first
// one, or the last one. A conditional opened before the block opened outside it ("{$IFNDEF X}
// var ... begin ... {$ELSE} begin {$ENDIF} end;").
class TBlockBranches {
public:
    explicit TBlockBranches(TUnitScanner::TBranchTaken taken) : FTaken(taken) {}

    void Follow(const TDirective& directive, int& depth) {
        using TKind = TDirective::TKind;
        if (directive.Kind == TKind::OpenConditional) {
            FOpen.append({depth, -1});
        } else if (directive.Kind == TKind::ElseConditional) {
            if (FOpen.isEmpty())
                FOpen.append({0, -1});
            TBranches& branches = FOpen.last();
            if (branches.DepthAfterFirst < 0)
                branches.DepthAfterFirst = depth;
            depth = branches.DepthAtOpen;
        } else if (directive.Kind == TKind::CloseConditional && !FOpen.isEmpty()) {
            if (FTaken == TUnitScanner::TBranchTaken::First && FOpen.last().DepthAfterFirst >= 0)
                depth = FOpen.last().DepthAfterFirst;
            FOpen.removeLast();
        }
    }

private:
    TUnitScanner::TBranchTaken FTaken;
    struct TBranches {
        int DepthAtOpen;
        int DepthAfterFirst;
    };
    QVarLengthArray<TBranches, 8> FOpen;
};

} // namespace

qsizetype TUnitScanner::NextDirective(qsizetype from, qsizetype to, TDirective& directive) const {
    qsizetype i = from;
    while (i < to) {
        const TComment comment = CommentAt(i);
        if (comment.End == i) {
            ++i;
            continue;
        }
        if (comment.IsDirective) {
            directive = ReadDirective(i, comment.End);
            return comment.End;
        }
        i = comment.End;
    }
    return to;
}

TDirective TUnitScanner::ReadDirective(qsizetype start, qsizetype end) const {
    TDirective directive;
    directive.Start = start;
    directive.End = end;
    const QStringView text = Text();
    const char16_t* t = text.utf16();
    qsizetype i = start + (t[start] == u'{' ? 2 : 3);
    const qsizetype nameStart = i;
    while (i < end && IsAsciiWordPart(t[i]))
        ++i;
    const QStringView name = text.sliced(nameStart, i - nameStart);
    const QChar after = i < end ? QChar(t[i]) : QChar();
    const auto is = [&name](QStringView word) {
        return name.compare(word, Qt::CaseInsensitive) == 0;
    };
    using TKind = TDirective::TKind;
    if (is(u"IF") || is(u"IFDEF") || is(u"IFNDEF") || is(u"IFOPT"))
        directive.Kind = TKind::OpenConditional;
    else if (is(u"ELSE") || is(u"ELSEIF"))
        directive.Kind = TKind::ElseConditional;
    else if (is(u"ENDIF") || is(u"IFEND"))
        directive.Kind = TKind::CloseConditional;
    else if (is(u"M") && after == u'+')
        directive.Kind = TKind::TypeInformationOn;
    else if (is(u"M") && after == u'-')
        directive.Kind = TKind::TypeInformationOff;
    else if (is(u"TYPEINFO")) {
        const QStringView value = text.sliced(i, end - i).trimmed();
        if (value.startsWith(u"ON", Qt::CaseInsensitive))
            directive.Kind = TKind::TypeInformationOn;
        else if (value.startsWith(u"OFF", Qt::CaseInsensitive))
            directive.Kind = TKind::TypeInformationOff;
    } else if ((is(u"I") || is(u"INCLUDE")) && after.unicode() <= u' ' && !after.isNull()) {
        directive.Kind = TKind::Include;
    }
    return directive;
}

qsizetype TUnitScanner::BlockEnd(qsizetype from, QList<TDirective>& directives) const {
    const qsizetype known = directives.size();
    const qsizetype end = BlockEnd(from, directives, TBranchTaken::First);
    // A block that only the unit's final "end" closes was read in branches the compiler does
    // not take together: "{$IF V >= 31} if B then begin {$ENDIF} ... {$IF V <= 30} ... {$ELSE}
    // end; ... {$ENDIF}" opens in the first branch of one conditional and closes in the last
    // branch of another. The last branches are read instead where they close it earlier.
    const auto endsUnit = [this](qsizetype at) { return at >= Text().size() || Scan(at).Is(u'.'); };
    if (!endsUnit(end))
        return end;
    QList<TDirective> lastBranches;
    const qsizetype lastEnd = BlockEnd(from, lastBranches, TBranchTaken::Last);
    if (endsUnit(lastEnd))
        return end;
    directives.resize(known);
    directives.append(lastBranches);
    return lastEnd;
}

qsizetype TUnitScanner::BlockEnd(qsizetype from, QList<TDirective>& directives,
                                 TBranchTaken taken) const {
    int depth = 0;
    TBlockBranches conditionals(taken);
    const auto follow = [&](const TDirective& directive) {
        directives.append(directive);
        conditionals.Follow(directive, depth);
    };
    bool afterDot = false;
    TToken token;
    for (ScanInto(from, token); token.Kind != TTokenKind::End; ScanInto(token.End, token)) {
        if (token.GapHasDirective)
            VisitDirectives(token.GapStart, token.Start, follow);
        // A word after a dot ("Parser.End") is a name.
        if (token.Kind == TTokenKind::Word && !afterDot) {
            depth += BlockDepthChange(token);
            if (depth <= 0)
                return token.End;
        }
        afterDot = token.Is(u'.');
    }
    if (token.GapHasDirective)
        VisitDirectives(token.GapStart, Text().size(), follow);
    return Text().size();
}
