// Every unit the generator writes reads back into the entries it was written from: the
// goldens' models, real library classes and random models.
#include "GeneratorCases.h"
#include "RandomModels.h"
#include "RealClasses.h"
#include "UnitRendering.h"

#include "QtPrinting.h"

#include "entries/ClassEntries.h"
#include "entries/EntryRules.h"
#include "entries/PropertyPlan.h"
#include "generator/UnitSource.h"

#include <QBuffer>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A declaration as the reader gives it back: on one line, without comments and without its
// closing ";".
QString OneLine(const QString& declaration) {
    QString text = OneLineText(declaration);
    if (text.endsWith(u';'))
        text.chop(1);
    return text;
}

// The description as it reads back: the generator keeps a closing brace and Ctrl+Z out of the
// comment it writes it into, writes a lone surrogate as U+FFFD, and writes no comment for a
// description of blanks only. It indents the lines after each CR LF, as the memo breaks them;
// a lone CR or LF (only a project file can bring one) leaves the next line's indentation to be
// mistaken for its own, and such a description is not compared.
std::optional<QString> DescriptionAsWritten(QString description) {
    if (Trim(description).isEmpty())
        return QString();
    const QString breaks = QString(description).remove(u"\r\n"_s);
    if (breaks.contains(u'\r') || breaks.contains(u'\n'))
        return std::nullopt;
    description.replace(u'}', QChar(0xFF5D)).replace(QChar(0x1A), QChar(0x241A));
    for (qsizetype i = 0; i < description.size(); ++i) {
        const QChar c = description.at(i);
        const bool paired = c.isHighSurrogate() && i + 1 < description.size() &&
                            description.at(i + 1).isLowSurrogate();
        if (paired)
            ++i;
        else if (c.isSurrogate())
            description[i] = QChar::ReplacementCharacter;
    }
    return description;
}

// The unit groups the entries by section: methods are compared section by section, in list
// order within each. A property whose accessor the user declares in a later section follows
// that section, so properties are compared as a set.
QString EntryLines(const TPropertyList& properties, TMethodList methods) {
    std::ranges::stable_sort(methods, [](const TMethodInfo& a, const TMethodInfo& b) {
        return VisibilityValue(a.Visibility) < VisibilityValue(b.Visibility);
    });
    QStringList propertyLines;
    for (const TPropertyInfo& p : properties)
        propertyLines.append(
            u"%1 property %2: %3 read %4 write %5\n"_s.arg(VisibilityValue(p.Visibility))
                .arg(p.Name, p.DataType, p.ReadIdentifier, p.WriteIdentifier));
    propertyLines.sort();
    QString text = propertyLines.join(QString());
    for (const TMethodInfo& m : methods)
        text +=
            u"%1 %2 [%3%4]\n"_s.arg(VisibilityValue(m.Visibility))
                .arg(m.FullDeclaration, m.MethodType, m.IsInherited ? u", inherited"_s : QString());
    return text;
}

struct TModel {
    TClassHeading heading;
    QString description;
    TPropertyList properties;
    TMethodList methods;
};

// Reads back the unit written for 'model' and compares; the failure message names 'what'.
// The reader takes a declaration without its comments, so an entry is expected as the entry
// rules make it of its declaration on one line.
void ExpectRoundTrip(const std::string& what, const TModel& model) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteUnitSource(buffer, model.heading, u"RoundTrip"_s, model.description, model.properties,
                    model.methods);
    const std::optional<TUnitSource> unit = ReadUnitSource(buffer.data());
    ASSERT_TRUE(unit.has_value()) << what;
    ASSERT_EQ(unit->Classes.size(), 1) << what << "\n" << buffer.data().toStdString();
    const TClassEntries read = ClassEntriesOf(*unit, 0);
    const std::string context = what + "\n" + buffer.data().toStdString();

    EXPECT_EQ(read.HeadingText, model.heading.DeclaredName() + u'(' + model.heading.Ancestry + u')')
        << context;
    if (const std::optional<QString> description = DescriptionAsWritten(model.description)) {
        EXPECT_EQ(read.Description, *description) << context;
    }
    EXPECT_EQ(read.NotTaken, QStringList()) << context;

    // What the generator itself changes (an "overload" added, an accessor that cannot be one)
    // is read back as changed; entries above the last section stand nowhere in the unit.
    TWrittenEntries expected = WrittenEntries(model.properties, model.methods);
    for (TPropertyInfo& p : expected.Properties) {
        p.Name = OneLineText(p.Name);
        p.DataType = OneLineText(p.DataType);
    }
    // A method entry that is just the accessor heading a property would get anyway, in the
    // property's section, gives the same unit as no entry: it reads back as part of the
    // property.
    QList<std::pair<QString, TVisibility>> accessors;
    for (const TPropertyInfo& p : expected.Properties) {
        const TPropertyPlan plan = PlanProperty(p);
        if (!plan.Getter.isEmpty())
            accessors.append({GetterHeading(plan, p.DataType), p.Visibility});
        if (!plan.Setter.isEmpty())
            accessors.append({SetterHeading(plan, p.DataType), p.Visibility});
        if (!plan.Stored.isEmpty())
            accessors.append({StoredHeading(plan), p.Visibility});
    }
    TMethodList methods;
    for (const TMethodInfo& m : expected.Methods) {
        const QString declaration = OneLine(m.FullDeclaration);
        if (accessors.removeOne({declaration, m.Visibility}))
            continue;
        methods.append(MakeMethodEntry(declaration, m.Visibility));
    }
    EXPECT_EQ(EntryLines(read.Properties, read.Methods), EntryLines(expected.Properties, methods))
        << context;
}

} // namespace

TEST(RoundTrip, theGoldensReadBackIntoTheirEntries) {
    for (const TGeneratorCase& c : GeneratorCases())
        ExpectRoundTrip(c.name.toStdString(), {c.heading, c.description, c.properties, c.methods});
}

TEST(RoundTrip, realClassesReadBackIntoTheirEntries) {
    for (const TRealClassModel& c : RealClassModels())
        ExpectRoundTrip(c.name, {c.heading, {}, c.properties, c.methods});
}

TEST(RoundTrip, randomModelsReadBackIntoTheirEntries) {
    for (quint32 seed = 1; seed <= 300; ++seed) {
        const TRandomModel m = RandomModel(seed, u"RandomUnit"_s);
        ExpectRoundTrip("model seed " + std::to_string(seed),
                        {m.heading, m.description, m.properties, m.methods});
    }
}
