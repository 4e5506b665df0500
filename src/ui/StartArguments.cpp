/*
 * Sorts the arguments into options and files in one pass and counts the files afterwards, so an
 * unknown option is refused before a surplus of files is.
 */
#include "ui/StartArguments.h"

using namespace Qt::StringLiterals;

namespace {

const QString kUsage = u"Aufruf: Quorbel [Datei]"_s;

} // namespace

TStartRequest ReadStartArguments(const QStringList& arguments) {
    QStringList files;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument == u"--"_s) {
            // Only the first "--" is dropped: "-- -a.pas" gives the file "-a.pas", and a second
            // "--" counts as a file.
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith(u'-')) {
            return {std::nullopt, u"Unbekannte Option \"%1\".\r\n%2"_s.arg(argument, kUsage)};
        } else {
            files.append(argument);
        }
    }
    if (files.size() > 1)
        return {std::nullopt,
                u"Quorbel öffnet nur eine Datei, angegeben waren %1.\r\n%2"_s.arg(files.size())
                    .arg(kUsage)};
    if (files.isEmpty())
        return {};
    return {files.constFirst(), {}};
}
