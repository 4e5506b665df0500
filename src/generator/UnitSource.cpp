#include "generator/UnitSource.h"

#include "files/FileSaving.h"
#include "files/Utf8LineWriter.h"
#include "generator/ClassPlan.h"
#include "generator/ClassWriter.h"

#include <QFileInfo>

void WriteUnitSource(QIODevice& device, const TClassHeading& heading, const QString& unitName,
                     const QString& description, const TPropertyList& properties,
                     const TMethodList& methods) {
    const TClassPlan plan(properties, methods);
    TUtf8LineWriter sink(device);
    TClassWriter(sink, plan, heading).Unit(unitName, description, methods);
}

QStringList MemberConflicts(const TPropertyList& properties, const TMethodList& methods,
                            TNewestEntry newest) {
    return TClassPlan(properties, methods, TClassPlan::TPurpose::FindingConflicts, newest)
        .Conflicts();
}

TWrittenEntries WrittenEntries(const TPropertyList& properties, const TMethodList& methods) {
    const TClassPlan plan(properties, methods);
    TWrittenEntries written;
    for (const TPlannedProperty& p : plan.Properties()) {
        if (p.ReadClause.isEmpty() && p.WriteClause.isEmpty())
            continue;
        TPropertyInfo entry = *p.Entry;
        entry.ReadIdentifier = p.ReadClause;
        entry.WriteIdentifier = p.WriteClause;
        written.Properties.append(entry);
    }
    for (qsizetype i = 0; i < methods.size(); ++i) {
        if (!IsDeclared(methods.at(i).Visibility))
            continue;
        TMethodInfo entry = methods.at(i);
        entry.FullDeclaration = plan.Declaration(i);
        written.Methods.append(entry);
    }
    return written;
}

void WriteUnitFile(const QString& path, const TClassHeading& heading, const QString& unitName,
                   const QString& description, const TPropertyList& properties,
                   const TMethodList& methods) {
    SaveFile(path, [&](QIODevice& device) {
        WriteUnitSource(device, heading, unitName, description, properties, methods);
    });
}

QString UnitNameFor(const QString& unitPath) {
    const QString name = QFileInfo(unitPath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}
