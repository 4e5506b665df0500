#include "project/ProjectFile.h"

#include "errors/QuorbelError.h"
#include "files/FileSaving.h"
#include "files/WindowsPathRules.h"
#include "project/JsonWriter.h"
#include "project/ProjectReader.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

void WriteProjectContent(QIODevice& device, const QString& description,
                         const TPropertyList& properties, const TMethodList& methods,
                         const QString& classHeading) {
    TJsonWriter json(device);
    json.Raw("\xEF\xBB\xBF{\"Description\":").String(description).Raw(",\"Properties\":[");
    for (qsizetype i = 0; i < properties.size(); ++i) {
        const TPropertyInfo& p = properties.at(i);
        json.Raw(i == 0 ? "{" : ",{").Raw("\"Name\":").String(p.Name);
        json.Raw(",\"DataType\":").String(p.DataType);
        json.Raw(",\"ReadIdentifier\":").String(p.ReadIdentifier);
        json.Raw(",\"WriteIdentifier\":").String(p.WriteIdentifier);
        json.Raw(",\"Visibility\":").Number(VisibilityValue(p.Visibility));
        json.Raw(",\"IsInherited\":").Boolean(p.IsInherited);
        // The clauses beside read and write and the class property flag stand after the six
        // members every reader knows, and only where the entry has them: a file of entries
        // without them stays as it was.
        if (!p.Index.isEmpty())
            json.Raw(",\"Index\":").String(p.Index);
        if (!p.Specifiers.isEmpty())
            json.Raw(",\"Specifiers\":").String(p.Specifiers);
        if (p.IsDefaultProperty)
            json.Raw(",\"IsDefaultProperty\":").Boolean(true);
        if (p.IsClassProperty)
            json.Raw(",\"IsClassProperty\":").Boolean(true);
        if (!p.Attributes.isEmpty())
            json.Raw(",\"Attributes\":").String(p.Attributes);
        json.Raw("}");
    }
    json.Raw("],\"Methods\":[");
    for (qsizetype i = 0; i < methods.size(); ++i) {
        const TMethodInfo& m = methods.at(i);
        json.Raw(i == 0 ? "{" : ",{").Raw("\"FullDeclaration\":").String(m.FullDeclaration);
        json.Raw(",\"MethodType\":").String(m.MethodType);
        json.Raw(",\"Visibility\":").Number(VisibilityValue(m.Visibility));
        json.Raw(",\"IsInherited\":").Boolean(m.IsInherited).Raw("}");
    }
    json.Raw("]");
    if (!classHeading.isEmpty())
        json.Raw(",\"ClassHeading\":").String(classHeading);
    json.Raw("}");
}

void WriteProjectFile(const QString& path, const QString& description,
                      const TPropertyList& properties, const TMethodList& methods,
                      const QString& classHeading) {
    CheckWindowsPath(path);
    SaveFile(path, [&](QIODevice& device) {
        WriteProjectContent(device, description, properties, methods, classHeading);
    });
}

std::optional<TProjectContent> ReadProjectFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TQuorbelError(
            u"Datei %1 kann nicht geöffnet werden. %2"_s.arg(path, file.errorString()));
    return ParseProject(file);
}

QString ProjectPathFor(const QString& unitPath) {
    const qsizetype nameStart =
        std::max(unitPath.lastIndexOf(u'/'), unitPath.lastIndexOf(QDir::separator())) + 1;
    const qsizetype dot = unitPath.lastIndexOf(u'.');
    const QString stem = dot >= nameStart ? unitPath.left(dot) : unitPath;
    return stem + u".qbp"_s;
}
