#pragma once

#include <memory>
#include <vector>

namespace bingo {

class Form;
class Timer;
class TimerBackend;

enum class FormEvent { Loaded, Shown, Hidden, Unloaded };

// What every window and timer of the program is made in: the clocks that drive the timers,
// the modal waits, and the list of windows and timers that the end of the program closes and
// stops. A window asks it only whether the program has ended; the rest is for the window
// model itself (Form, Timer), for the end, and for the tests that watch the windows.
class WindowSystem {
public:
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // Whether the program has ended: nothing it does afterwards has any effect.
    bool ended() const { return ended_; }

protected:
    WindowSystem() = default;
    virtual ~WindowSystem() = default;

    // Stops every timer for good and closes every window without running its handlers; false
    // when that was done already.
    bool endWindows();
    // Every window of the program, in the order they were made.
    const std::vector<Form*>& forms() const { return forms_; }

private:
    friend class Form;
    friend class Timer;

    virtual std::unique_ptr<TimerBackend> makeTimerBackend() = 0;
    // Waits while the form is open as a modal window: returns once it is hidden or unloaded,
    // or the program has ended.
    virtual void runModal(Form& form) = 0;
    // Seen by tests; the program itself needs no record of them.
    virtual void formEvent(const Form&, FormEvent) {}

    void add(Form* f) { forms_.push_back(f); }
    void remove(Form* f);
    void add(Timer* t) { timers_.push_back(t); }
    void remove(Timer* t);

    bool ended_ = false;
    std::vector<Form*> forms_;
    std::vector<Timer*> timers_;
};

} // namespace bingo
