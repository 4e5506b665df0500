#include "update/ClassUpdate.h"

#include "update/ClassUpdateSteps.h"

#include "generator/ClassWriter.h"
#include "pascal/ClassComment.h"

#include <algorithm>

using namespace Qt::StringLiterals;

TClassUpdate::TClassUpdate(const TUnitSource& unit, qsizetype classIndex,
                           const TClassHeading& heading, const TPropertyList& properties,
                           const TMethodList& methods)
    : FUnit(unit), FClass(unit.Classes.at(classIndex)), FLines(unit.Content),
      FDeclarations(unit, classIndex, heading, properties, methods),
      FOld(FDeclarations.OldEntries()), FOldHeading{FClass.Name.section(u'<', 0, 0),
                                                    FClass.Ancestry.isEmpty() ? u"TObject"_s
                                                                              : FClass.Ancestry},
      FOldPlan(FDeclarations.OldPlan()), FNewPlan(FDeclarations.NewPlan()), FHeading(heading),
      FMethods(FDeclarations.Methods()), FSections(FClass, FLines, FOld.DefaultVisibility),
      FBodies(unit, FClass.Name), FOldDeclarations(FDeclarations.Old()),
      FNewDeclarations(FDeclarations.New()) {
    for (qsizetype i = 0; i < FOldDeclarations.size(); ++i) {
        const TDeclaration& old = FOldDeclarations.at(i);
        FOldNames.insert(old.Name.isEmpty() ? old.Key : old.Name, i);
        if (old.Kind == TDeclarationKind::Property)
            FOldProperties.insert(old.Key, i);
    }
    for (qsizetype i = 0; i < FNewDeclarations.size(); ++i) {
        const TDeclaration& item = FNewDeclarations.at(i);
        if (item.Owner && item.Kind == TDeclarationKind::Property)
            FPropertyDeclarations.insert(item.Owner, i);
        else if (item.Owner && item.Kind == TDeclarationKind::Method)
            FAccessorDeclarations.insert(item.Owner, i);
        else if (item.Owner && item.Kind == TDeclarationKind::Field)
            FFieldDeclarations.insert(item.Owner, i);
    }
    CountMemberHomes();
}

// The class's fields, and the methods its properties name, by whether they stand in private.
void TClassUpdate::CountMemberHomes() {
    const auto count = [](TMemberHomes& homes, TVisibility v) {
        (v == TVisibility::vPrivate ? homes.Private : homes.Elsewhere) += 1;
    };
    for (const TUnitMember& m : FClass.Members) {
        if (m.Kind == TUnitMemberKind::Field && !m.IsConditional)
            count(FFieldHomes,
                  VisibilityOf(m.Section, FOld.DefaultVisibility).value_or(TVisibility::vPublic));
    }
    for (const TDeclaration& old : std::as_const(FOldDeclarations)) {
        const bool isAccessor = old.Kind == TDeclarationKind::Method &&
                                (old.Accessor || (old.IsEntry && old.Method >= 0 &&
                                                  FOldPlan.NamingProperty(old.Method)));
        if (isAccessor)
            count(FAccessorHomes, old.Visibility);
    }
}

TClassChange TClassUpdate::Plan(const QString& description) {
    Heading();
    Description(description);
    QList<const TUnitMember*> unusedFields;
    QList<TDeclaration*> fields;
    DecideOldDeclarations(unusedFields, fields);
    MoveOrRewriteFields(fields);
    Bodies();
    // Whether a field is still named depends on which bodies go.
    RemoveUnusedFields(unusedFields);
    InsertNewDeclarations();
    AddStubs();
    for (const auto& [name, edits] : std::as_const(FKeptBlocks))
        FChange.Add(TDecision::KeepBody, name, edits);
    NameAnchors();
    return std::move(FChange);
}

// The names are looked up by place, each place's name found once: a class may have thousands of
// members and many new ones.
void TClassUpdate::NameAnchors() {
    // The places that new lines go to: few, where the class has thousands of members.
    QSet<qsizetype> places;
    for (const TChangeStep& step : FChange.Steps()) {
        if (step.PutsIn())
            places.insert(step.Edits.constFirst().Begin);
    }
    if (places.isEmpty())
        return;
    QHash<qsizetype, QString> after;
    QHash<qsizetype, QString> before;
    const auto name = [&places](QHash<qsizetype, QString>& names, qsizetype at, auto text) {
        if (places.contains(at) && !names.contains(at))
            names.insert(at, text());
    };
    // A declaration that stands for an entry or a property's member is named by its key, any
    // other member by its text.
    for (const TDeclaration& old : FOldDeclarations) {
        const TUnitMember& m = FClass.Members.at(old.Member);
        name(after, m.End, [&] { return old.Key; });
        name(before, m.Begin, [&] { return old.Key; });
    }
    for (const TUnitMember& m : FClass.Members)
        name(after, m.End, [&] { return OneLineText(FUnit.Text(m.Begin, m.End)); });
    for (const TUnitSectionWord& word : FClass.Sections) {
        const auto text = [&] { return FUnit.Text(word.Begin, word.End).toString().toLower(); };
        name(after, word.End, text);
        name(before, word.Begin, text);
    }
    for (const TUnitRoutine& r : FUnit.Routines)
        name(after, r.End, [&] { return r.QualifiedName; });
    if (FConditionalBlocks) {
        for (const auto& [begin, end] : std::as_const(*FConditionalBlocks))
            name(after, end, [] { return u"{$ENDIF}"_s; });
    }
    name(before, FUnit.DeclarationsEnd, [] { return u"implementation's end"_s; });
    name(before, FClass.Begin, [] { return u"class"_s; });
    name(before, FClass.BodyEnd, [] { return u"end"_s; });
    name(after, FClass.BodyEnd, [] { return u"class heading"_s; });
    FChange.NameAnchors([&](qsizetype at, bool isBefore) {
        return (isBefore ? before : after).value(at, QString::number(at));
    });
}

void TClassUpdate::Heading() {
    const QStringView name = FUnit.Text(FClass.NameBegin, FClass.NameEnd);
    if (name != FHeading.Name)
        FChange.Add(TDecision::Rename, FHeading.Name,
                    {TClassChange::ReplaceText(FClass.NameBegin, FClass.NameEnd, FHeading.Name)});
    // "<TKey; TValue: class>": replaced where its tokens change, or taken away.
    const QStringView typeParameters = FUnit.Text(FClass.NameEnd, FClass.TypeParametersEnd);
    const QString newTypeParameters =
        FHeading.TypeParameters.isEmpty() ? QString() : u'<' + FHeading.TypeParameters + u'>';
    if (!SameTokens(typeParameters, newTypeParameters))
        FChange.Add(TDecision::NewTypeParameters, newTypeParameters,
                    {TClassChange::ReplaceText(FClass.NameEnd, FClass.TypeParametersEnd,
                                               newTypeParameters)});
    const QStringView ancestry = FUnit.Text(FClass.AncestryBegin, FClass.AncestryEnd);
    const bool hasParentheses =
        FClass.AncestryBegin > 0 && FUnit.Content.Text().at(FClass.AncestryBegin - 1) == u'(';
    // "class" and "class( )" name no ancestor, as TObject is.
    const bool namesNoAncestor = !hasParentheses || SameTokens(ancestry, {});
    if (namesNoAncestor && EqualsIgnoringCase(FHeading.Ancestry, u"TObject"))
        return;
    if (SameTokens(ancestry, FHeading.Ancestry))
        return;
    FChange.Add(TDecision::NewAncestry, FHeading.Ancestry,
                {hasParentheses
                     ? TClassChange::ReplaceText(FClass.AncestryBegin, FClass.AncestryEnd,
                                                 FHeading.Ancestry)
                     : TClassChange::ReplaceText(FClass.AncestryBegin, FClass.AncestryBegin,
                                                 u'(' + FHeading.Ancestry + u')')});
}

void TClassUpdate::Description(const QString& description) {
    // A class that had published members has its type information already.
    const bool needsTypeInformation = NeedsTypeInformationLine(
        FDeclarations.HasPublishedMembers(),
        FDeclarations.HadPublishedMembers() || FOld.DefaultVisibility == TVisibility::vPublished);
    // A description brings the CR LF of the model, which parts its lines as the sink's.
    TTextLineSink sink(u"\r\n");
    TClassWriter(sink, FNewPlan, FHeading, TClassWriter::TIndentation::None)
        .Description(description);
    const QStringList banner = sink.TakeLines();
    // The same text, or the same as the banner gives it back (what the comment cannot hold
    // is written so).
    const QString written =
        banner.isEmpty() ? QString() : CommentText(banner.join(u"\r\n"_s).trimmed());
    if (description != FOld.Description && written != FOld.Description) {
        const qsizetype commentEnd = FClass.CommentBegin + FClass.Comment.size();
        if (!FClass.Comment.isEmpty() && banner.isEmpty())
            FChange.Add(TDecision::NewComment, {},
                        {TClassChange::RemoveLines(FClass.CommentBegin, commentEnd)});
        else if (!FClass.Comment.isEmpty())
            // The comment keeps its form ("///" lines stay such) where it can hold the text.
            FChange.Add(
                TDecision::NewComment, {},
                {TClassChange::ReplaceText(
                    FClass.CommentBegin, commentEnd,
                    CommentInItsForm(FClass.Comment, description,
                                     FLines.IndentationAt(FClass.CommentBegin), FLines.LineEnd())
                        .value_or(Indented(banner).join(FLines.LineEnd()).trimmed()))});
        else
            FChange.Add(TDecision::NewComment, {},
                        {TClassChange::LinesBefore(FClass.Begin, Indented(banner))});
    }
    // {$M-} after the class gives the classes after it what they had before.
    if (needsTypeInformation) {
        const QString indentation = FLines.IndentationAt(FClass.Begin);
        QList<TPlannedEdit> edits = {
            TClassChange::LinesBefore(FClass.Begin, {indentation + u"{$M+}"_s}),
            TClassChange::LinesAfter(FClass.End, {indentation + u"{$M-}"_s})};
        // Members before the first section word are public without type information and
        // published with it: a section word of their own keeps them public.
        const auto leading =
            std::ranges::find(FClass.Members, TUnitSection::Default, &TUnitMember::Section);
        if (leading != FClass.Members.cend() &&
            FLines.LineStart(leading->Begin) > FLines.LineStart(FClass.BodyBegin))
            edits.append(TClassChange::LinesAfter(FClass.BodyBegin, {indentation + u"public"_s}));
        FChange.Add(TDecision::TypeInformation, {}, edits);
    }
}

QStringList TClassUpdate::Indented(QStringList lines) const {
    const QString indentation = FLines.IndentationAt(FClass.Begin);
    for (QString& line : lines)
        line = indentation + line;
    return lines;
}

TClassChange PlanClassChange(const TUnitSource& unit, qsizetype classIndex,
                             const TClassHeading& heading, const QString& description,
                             const TPropertyList& properties, const TMethodList& methods) {
    return TClassUpdate(unit, classIndex, heading, properties, methods).Plan(description);
}

TClassChange PlanNewClass(const TUnitSource& unit, const TClassHeading& heading,
                          const QString& description, const TPropertyList& properties,
                          const TMethodList& methods) {
    const TClassPlan plan(properties, methods);
    // A description brings the CR LF of the model, which parts its lines as the sink's.
    TTextLineSink sink(u"\r\n");
    TClassWriter writer(sink, plan, heading);
    writer.ClassDeclaration(description);
    QStringList lines = sink.TakeLines();
    writer.Bodies(methods);
    const QStringList bodyLines = sink.TakeLines();
    if (!unit.InterfaceEndsWithType)
        lines.prepend(u"type"_s);
    lines.append(QString());
    int entries = static_cast<int>(plan.Properties().size());
    for (int v = 0; v <= MaxDeclaredVisibility; ++v)
        entries += static_cast<int>(plan.SectionMethods(static_cast<TVisibility>(v)).size());
    TClassChange change;
    change.Add(TDecision::AddClass, heading.Name,
               {TClassChange::LinesBefore(unit.ImplementationBegin, lines),
                TClassChange::LinesBefore(unit.DeclarationsEnd, bodyLines)},
               entries);
    return change;
}
