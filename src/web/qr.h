#pragma once

#include "platform/phone_module.h"

#include <QByteArray>

namespace bingo::web {

// The QR code of a text (the page's address), at the error correction that survives a
// projector's glare and a phone held at an angle; empty if it cannot be made.
QrCode encodeQr(const QByteArray& text);

} // namespace bingo::web
