/*
 * Encodes bytes through libqrencode and copies the result into a row-by-row grid of dark and light
 * modules.
 */
#include "qr.h"

#include <qrencode.h>

#include <memory>

namespace bingo::web {

QrCode encodeQr(const QByteArray& text)
{
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    QrCode qr;
    if (!code)
        return qr;
    qr.size = code->width;
    qr.dark.resize(std::size_t(qr.size) * std::size_t(qr.size));
    // Only the lowest bit holds the colour; the higher ones describe the module's role.
    for (std::size_t i = 0; i < qr.dark.size(); ++i)
        qr.dark[i] = (code->data[i] & 1) != 0;
    return qr;
}

} // namespace bingo::web
