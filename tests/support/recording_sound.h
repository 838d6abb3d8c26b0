#pragma once

#include "manual_clock.h"
#include "platform/sound.h"

#include <QStringList>

namespace bingo::test {

// The sound requests of a test, each with the manual clock's time: "4680 play chime".
class RecordingSound : public SoundOutput {
public:
    explicit RecordingSound(ManualClock& time) : clock(time) {}

    void prepare() override { ++prepared; }
    void play(Sound s) override { record("play", s); }
    void stop(Sound s) override { record("stop", s); }

    // The requests from the given time on, without their times: "play roll".
    QStringList requestsSince(std::int64_t ms) const;

    ManualClock& clock;
    QStringList log;
    int prepared = 0;

private:
    void record(const char* what, Sound s);
};

} // namespace bingo::test
