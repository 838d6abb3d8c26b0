#pragma once

#include "platform/help_viewer.h"
#include "platform/services.h"

#include <memory>

namespace bingo {

// The services of the real program: a clock-seeded random source, precise Qt timers, real
// modal event loops, and an end that leaves the application's event loop.
class QtServices : public Services {
public:
    RandomSource& random() override { return random_; }
    std::unique_ptr<TimerBackend> makeTimerBackend() override;
    void runModal(Form& form) override;
    std::optional<QFont> chooseFont(int flags) override;
    void showHelp(const QString& file, int command) override;

protected:
    void leaveEventLoop() override;

private:
    Mt64Random random_;
    std::unique_ptr<HelpViewer> help_;
};

} // namespace bingo
