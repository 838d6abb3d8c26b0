#pragma once

#include "manual_clock.h"
#include "platform/sound.h"

#include <QStringList>

namespace bingo::test {

// The sound requests of a test, each with the manual clock's time: "4680 play chime",
// "4680 say ビー の じゅうご", "5000 hush".
class RecordingSound : public SoundOutput {
public:
    explicit RecordingSound(ManualClock& time) : clock(time) {}

    void prepare() override { ++prepared; }
    void prepareVoice() override { ++voicePrepared; }
    void play(Sound s) override { record("play", s); }
    void stop(Sound s) override { record("stop", s); }
    void say(const QString& words) override;
    void hush() override;

    // The requests from the given time on, without their times: "play roll".
    QStringList requestsSince(std::int64_t ms) const;

    ManualClock& clock;
    QStringList log;
    int prepared = 0;
    int voicePrepared = 0;

private:
    void record(const char* what, Sound s);
};

} // namespace bingo::test
