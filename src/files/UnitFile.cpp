#include "files/UnitFile.h"

#include "errors/QuorbelError.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>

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

// The length of the bytes without a UTF-8 sequence that the end cuts in two: a read of the
// beginning of a file may end inside one, through no fault of the file.
qsizetype WholeUtf8Sequences(QByteArrayView bytes) {
    qsizetype lead = bytes.size() - 1;
    while (lead > 0 && lead > bytes.size() - 4 && (std::uint8_t(bytes[lead]) & 0xC0) == 0x80)
        --lead;
    if (lead < 0)
        return 0;
    const std::uint8_t b = std::uint8_t(bytes[lead]);
    const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return lead + length > bytes.size() ? lead : bytes.size();
}

} // namespace

bool IsUnitFile(const QString& path) {
    if (QFileInfo(path).suffix().compare(u"pas", Qt::CaseInsensitive) == 0)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.read(kBeginning);
    const bool isUtf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (!isUtf16 && !file.atEnd())
        bytes.truncate(WholeUtf8Sequences(bytes));
    const std::optional<TUnitText> beginning = TUnitText::Decode(bytes);
    return beginning && BeginsLikeUnit(beginning->Text());
}

std::optional<QByteArray> ReadUnitBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TQuorbelError(OpenError(path, file));
    if (file.size() > kLargestUnit)
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TQuorbelError(
            u"Datei %1 kann nicht gelesen werden. %2"_s.arg(path, file.errorString()));
    return bytes;
}

std::optional<TUnitSource> ReadUnitFile(const QString& path) {
    const std::optional<QByteArray> bytes = ReadUnitBytes(path);
    return bytes ? ReadUnitSource(*bytes) : std::nullopt;
}
