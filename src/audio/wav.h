#pragma once

#include "core/status.h"

#include <QByteArray>
#include <QString>

namespace bingo {

// A sound as an audio stream takes it: 16-bit samples in the machine's byte order, the
// channels of each frame side by side.
struct Pcm {
    int channels = 0;
    int rate = 0;
    QByteArray samples;
};

// The sound of a RIFF WAVE file of 16-bit PCM, as the build writes them, or why it cannot be
// played. The reasons are in the operator's words.
Result<Pcm> decodeWav(const QByteArray& file);
Result<Pcm> loadWav(const QString& path);

} // namespace bingo
