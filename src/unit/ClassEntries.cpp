#include "unit/ClassEntries.h"

#include "generator/PropertyPlan.h"
#include "generator/TypeKnowledge.h"
#include "model/EntryRules.h"
#include "model/PascalSyntax.h"

#include <QSet>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kBannerRule = QString(65, u'=');

QList<QStringView> SplitLines(QStringView text) {
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r' || text.at(i) == u'\n') {
            lines.append(text.sliced(start, i - start));
            if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    lines.append(text.sliced(start));
    return lines;
}

qsizetype Indentation(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && (line.at(i) == u' ' || line.at(i) == u'\t'))
        ++i;
    return i;
}

QStringView RightTrimmed(QStringView line) {
    while (!line.isEmpty() && IsBlankChar(line.back()))
        line.chop(1);
    return line;
}

bool IsBlankLine(QStringView line) {
    return RightTrimmed(line).isEmpty();
}

// Lines without the indentation they all share, blank ones not counted, and without blanks at
// their ends.
QString WithoutCommonIndentation(QList<QStringView> lines) {
    qsizetype common = -1;
    for (QStringView line : lines) {
        if (!IsBlankLine(line))
            common = common < 0 ? Indentation(line) : std::min(common, Indentation(line));
    }
    QStringList result;
    for (QStringView line : lines)
        result.append(IsBlankLine(line) ? QString() : RightTrimmed(line.sliced(common)).toString());
    return result.join(u"\r\n"_s);
}

// The generator's banner: the rule, the description's lines each indented by four blanks, the
// rule again.
std::optional<QString> BannerText(QStringView comment) {
    const QString opening = u'{' + kBannerRule;
    const QString closing = kBannerRule + u'}';
    if (!comment.startsWith(opening) || !comment.endsWith(closing) ||
        comment.size() < opening.size() + closing.size())
        return std::nullopt;
    QList<QStringView> lines = SplitLines(comment);
    if (lines.size() < 3 || lines.constFirst() != opening || lines.constLast().trimmed() != closing)
        return std::nullopt;
    QStringList body;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        QStringView line = lines.at(i);
        line = line.sliced(std::min<qsizetype>(4, Indentation(line)));
        body.append(line.toString());
    }
    return body.join(u"\r\n"_s);
}

// Whether the class carries run-time type information: {$M+} where it, or an ancestor in the
// same unit, is declared, or an ancestor derived from TPersistent.
bool HasTypeInformation(const TUnitSource& unit, const TUnitClass& start) {
    QSet<QString> seen;
    const TUnitClass* c = &start;
    while (c) {
        if (c->HasTypeInformationSwitch || AncestorCarriesTypeInformation(c->Ancestry))
            return true;
        const QStringView ancestor = FirstAncestorName(c->Ancestry);
        if (ancestor.isEmpty() || seen.contains(ancestor.toString().toLower()))
            return false;
        seen.insert(ancestor.toString().toLower());
        const auto found = std::ranges::find_if(unit.Classes, [ancestor](const TUnitClass& k) {
            return EqualsIgnoringCase(k.Name, ancestor);
        });
        c = found == unit.Classes.cend() ? nullptr : &*found;
    }
    return false;
}

std::optional<TVisibility> VisibilityOf(TUnitSection section, TVisibility defaultVisibility) {
    switch (section) {
    case TUnitSection::Default:
        return defaultVisibility;
    case TUnitSection::StrictPrivate:
    case TUnitSection::Private:
        return TVisibility::vPrivate;
    case TUnitSection::StrictProtected:
    case TUnitSection::Protected:
        return TVisibility::vProtected;
    case TUnitSection::Public:
        return TVisibility::vPublic;
    case TUnitSection::Published:
        return TVisibility::vPublished;
    case TUnitSection::Automated:
        break;
    }
    return std::nullopt;
}

QString WithoutLastSemicolon(QString text) {
    if (text.endsWith(u';'))
        text.chop(1);
    return TrimView(text).toString();
}

// A method or field that the generator writes by itself for one of the properties: the
// accessor headings in the property's own section, the fields by name and type.
class TImpliedMembers {
public:
    explicit TImpliedMembers(const TPropertyList& properties) {
        for (const TPropertyInfo& p : properties) {
            const TPropertyPlan plan = PlanProperty(p);
            if (!plan.Getter.isEmpty())
                FAccessors.append({GetterHeading(plan, p.DataType), p.Visibility});
            if (!plan.Setter.isEmpty())
                FAccessors.append({SetterHeading(plan, p.DataType), p.Visibility});
            for (const QString& field : {plan.ReadField, plan.WriteField}) {
                if (!field.isEmpty())
                    FFields.append({field, p.DataType});
            }
        }
    }

    // Each accessor stands for one declaration only.
    bool TakeAccessor(const QString& declaration, TVisibility visibility) {
        const auto found = std::ranges::find_if(FAccessors, [&](const TAccessor& a) {
            return a.Visibility == visibility && a.Heading == declaration;
        });
        if (found == FAccessors.end())
            return false;
        FAccessors.erase(found);
        return true;
    }

    // "FCount: Integer"
    bool IsField(QStringView declaration) const {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            return false;
        const QStringView name = declaration.first(colon).trimmed();
        const QStringView type = declaration.sliced(colon + 1).trimmed();
        return std::ranges::any_of(FFields, [&](const std::pair<QString, QString>& f) {
            return EqualsIgnoringCase(f.first, name) &&
                   EqualsIgnoringCase(OneLineText(f.second), type);
        });
    }

private:
    struct TAccessor {
        QString Heading;
        TVisibility Visibility;
    };
    QList<TAccessor> FAccessors;
    QList<std::pair<QString, QString>> FFields;
};

} // namespace

QString CommentText(QStringView comment) {
    if (const std::optional<QString> banner = BannerText(comment))
        return *banner;
    if (comment.startsWith(u"//")) {
        QList<QStringView> lines;
        for (QStringView line : SplitLines(comment)) {
            line = line.trimmed();
            while (line.startsWith(u'/'))
                line = line.sliced(1);
            lines.append(line);
        }
        return WithoutCommonIndentation(lines);
    }
    const bool isBrace = comment.startsWith(u'{');
    QStringView body = comment.sliced(isBrace ? 1 : 2);
    if (body.endsWith(isBrace ? u"}" : u"*)"))
        body.chop(isBrace ? 1 : 2);
    QList<QStringView> lines = SplitLines(body);
    // Text on the line of the opening mark stands after it; the other lines keep their
    // indentation to one another.
    const QString first = lines.takeFirst().trimmed().toString();
    while (!lines.isEmpty() && IsBlankLine(lines.constLast()))
        lines.removeLast();
    if (first.isEmpty()) {
        while (!lines.isEmpty() && IsBlankLine(lines.constFirst()))
            lines.removeFirst();
        return WithoutCommonIndentation(lines);
    }
    return lines.isEmpty() ? first : first + u"\r\n"_s + WithoutCommonIndentation(lines);
}

TClassEntries ClassEntriesOf(const TUnitSource& unit, qsizetype classIndex) {
    const TUnitClass& c = unit.Classes.at(classIndex);
    TClassEntries entries;
    entries.Description = c.Comment.isEmpty() ? QString() : CommentText(c.Comment);
    entries.HeadingText = c.Name + u'(' + (c.Ancestry.isEmpty() ? u"TObject"_s : c.Ancestry) + u')';
    // Members before the first section word are published where the class has type
    // information, as Delphi treats them.
    const TVisibility defaultVisibility =
        HasTypeInformation(unit, c) ? TVisibility::vPublished : TVisibility::vPublic;

    struct TCandidate {
        const TUnitMember* Member;
        QString Text;
        std::optional<TVisibility> Visibility;
        bool IsEntry = false;
    };
    QList<TCandidate> candidates;
    for (const TUnitMember& m : c.Members) {
        // An include directive is named as it stands; everything else on one line.
        const QStringView source = unit.Text(m.Begin, m.End);
        TCandidate candidate{
            &m, m.Kind == TUnitMemberKind::Include ? source.toString() : OneLineText(source),
            VisibilityOf(m.Section, defaultVisibility)};
        if (candidate.Visibility && !m.IsConditional) {
            if (m.Kind == TUnitMemberKind::Property && !m.IsClassMember) {
                if (auto p = ParsePropertyEntry(candidate.Text, *candidate.Visibility)) {
                    entries.Properties.append(*p);
                    candidate.IsEntry = true;
                }
            }
        }
        candidates.append(std::move(candidate));
    }

    TImpliedMembers implied(entries.Properties);
    for (TCandidate& candidate : candidates) {
        const TUnitMember& m = *candidate.Member;
        if (candidate.IsEntry)
            continue;
        if (candidate.Visibility && !m.IsConditional && m.Kind == TUnitMemberKind::Method) {
            const QString declaration = WithoutLastSemicolon(candidate.Text);
            if (implied.TakeAccessor(declaration, *candidate.Visibility))
                continue;
            if (IsMethodDeclaration(declaration)) {
                entries.Methods.append(MakeMethodEntry(declaration, *candidate.Visibility));
                continue;
            }
        }
        if (m.Kind == TUnitMemberKind::Field && !m.IsConditional &&
            implied.IsField(WithoutLastSemicolon(candidate.Text)))
            continue;
        entries.NotTaken.append(candidate.Text);
    }
    return entries;
}
