#pragma once

#include "core/status.h"
#include "platform/sound_module.h"

#include <QByteArray>
#include <QString>

namespace bingo {

// The sound of a RIFF WAVE file of 16-bit PCM, as the build writes them, or why it cannot be
// played. The reasons are in the operator's words.
Result<Pcm> decodeWav(const QByteArray& file);
Result<Pcm> loadWav(const QString& path);

} // namespace bingo
