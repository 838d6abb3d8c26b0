#include "wav.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QtEndian>

#include <cstdint>
#include <optional>

namespace bingo {

namespace {

constexpr int kPcm = 1;
constexpr int kBits = 16;

// A little-endian number of the given bytes from the given offset.
std::uint32_t le(const QByteArray& b, qsizetype at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

std::uint32_t le32(const QByteArray& b, qsizetype at)
{
    return le(b, at, 4);
}

int le16(const QByteArray& b, qsizetype at)
{
    return int(le(b, at, 2));
}

Result<Pcm> failed(const QString& why)
{
    return {{}, Status::failed(why)};
}

} // namespace

Result<Pcm> decodeWav(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return failed(QCoreApplication::translate("wav", "WAVE ファイルではありません"));
    std::optional<Pcm> format;
    std::optional<QByteArray> data;
    // The chunks follow one another, each padded to an even length; the ones that say nothing
    // about the sound (a LIST of tags, say) are passed over.
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = le32(file, at + 4);
        const qsizetype body = at + 8;
        if (size > file.size() - body)
            return failed(QCoreApplication::translate("wav", "ファイルが途中で切れています"));
        if (id == "fmt ") {
            if (size < 16)
                return failed(QCoreApplication::translate("wav", "形式の記述が短すぎます"));
            const int tag = le16(file, body);
            const int channels = le16(file, body + 2);
            const int rate = int(le32(file, body + 4));
            const int align = le16(file, body + 12);
            const int bits = le16(file, body + 14);
            if (tag != kPcm || bits != kBits)
                return failed(QCoreApplication::translate("wav", "16 ビットの PCM ではありません"));
            if (channels < 1 || rate < 1 || align != channels * kBits / 8)
                return failed(QCoreApplication::translate("wav", "形式の記述が壊れています"));
            format = Pcm{channels, rate, {}};
        } else if (id == "data") {
            data = file.mid(body, size);
        }
        at = body + size + (size % 2);
    }
    if (!format)
        return failed(QCoreApplication::translate("wav", "形式の記述がありません"));
    if (!data)
        return failed(QCoreApplication::translate("wav", "音のデータがありません"));
    const qsizetype frameBytes = format->channels * kBits / 8;
    Pcm pcm = *format;
    // A half frame at the end is no sound.
    pcm.samples = data->left(data->size() / frameBytes * frameBytes);
    if (pcm.samples.isEmpty())
        return failed(QCoreApplication::translate("wav", "音のデータがありません"));
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        auto* s = reinterpret_cast<std::int16_t*>(pcm.samples.data());
        for (qsizetype i = 0; i < pcm.samples.size() / 2; ++i)
            s[i] = qFromLittleEndian(s[i]);
    }
    return {std::move(pcm), {}};
}

Result<Pcm> loadWav(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failed(QCoreApplication::translate("wav", "開けません: %1").arg(f.errorString()));
    return decodeWav(f.readAll());
}

} // namespace bingo
