#pragma once

#include "platform/sound_module.h"

#include <QLibrary>
#include <QObject>
#include <QThread>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

namespace bingo {

// The program's sounds, played in a thread of their own by the sound module: opening an audio
// stream takes a millisecond or more, which the roulette's ticks must not wait for. A request
// only notes what is wanted and wakes the thread, which carries out the latest wish for each
// sound; a play that had to wait too long is dropped, as a late sound is worse than none.
// Where no sound can be played (no module, no audio output, a file missing or unreadable),
// the game goes on in silence, and one line on standard error says why.
class QtSound : public SoundOutput {
public:
    QtSound();
    ~QtSound() override;
    QtSound(const QtSound&) = delete;
    QtSound& operator=(const QtSound&) = delete;

    void prepare() override;
    void play(Sound s) override { want(s, Wish::Play); }
    void stop(Sound s) override { want(s, Wish::Stop); }

private:
    using Clock = std::chrono::steady_clock;
    enum class Wish { None, Play, Stop };
    struct Pending {
        Wish wish = Wish::None;
        Clock::time_point at{};
    };

    void want(Sound s, Wish wish);
    void start();
    // In the sound thread.
    void load();
    void carryOut();
    void report(const QString& why);
    static void filterMessages(QtMsgType type, const QMessageLogContext& context, const QString& text);

    // Lives in the program's thread: the settling wait runs there.
    QObject here_;
    QThread thread_;
    // Lives in the sound thread: what is handed to it runs there.
    QObject inbox_;
    QLibrary module_;
    std::unique_ptr<SoundPlayer> player_;
    bool loaded_ = false;
    bool started_ = false;

    std::mutex mutex_;
    std::array<Pending, kSounds.size()> pending_{};
    bool woken_ = false;

    std::atomic<bool> reported_{false};
};

} // namespace bingo
