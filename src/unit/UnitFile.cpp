#include "unit/UnitFile.h"

#include "model/QuorbelError.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The largest units of real libraries have a few megabytes; a larger file is no unit, and is
// not read into memory whole.
constexpr qint64 kLargestUnit = 64 * 1024 * 1024;
// Enough for the comments a unit begins with.
constexpr qint64 kBeginning = 64 * 1024;

QString OpenError(const QString& path, const QFile& file) {
    return u"Datei %1 kann nicht geöffnet werden. %2"_s.arg(path, file.errorString());
}

} // namespace

bool IsUnitFile(const QString& path) {
    if (QFileInfo(path).suffix().compare(u"pas", Qt::CaseInsensitive) == 0)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<TUnitText> beginning = TUnitText::Decode(file.read(kBeginning));
    return beginning && BeginsLikeUnit(beginning->Text());
}

std::optional<TUnitSource> ReadUnitFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TQuorbelError(OpenError(path, file));
    if (file.size() > kLargestUnit)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TQuorbelError(
            u"Datei %1 kann nicht gelesen werden. %2"_s.arg(path, file.errorString()));
    return ReadUnitSource(bytes);
}
