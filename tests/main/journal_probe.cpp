// Runs the real program, with its database, event loop and start-up, for the test that kills
// it. The roulette runs a hundred times faster and the random source is seeded; the data
// folder is the program's own (XDG_DATA_HOME), and pages go to a PDF file where there is no
// printer.
//
//   journal_probe play SEED   plays a game scripted by SEED and prints a line at each roulette
//                             tick ("tick"), draw ("drawn N"), printed page ("page"), card
//                             generation ("cards") and confirmed winner ("winner S"); after
//                             each step, once the event loop has
//                             run, "step K", the shown state (game_state.h) and "end"
//   journal_probe resume      starts, answers "続ける" when asked; prints "asked N" or "not
//                             asked", the shown state and "end"; then draws one number and
//                             prints one sheet: "next number X", "next serial S", and what the
//                             record of rounds holds of the round: "recorded round N: C calls,
//                             winners S,S"
#include "app/application.h"
#include "app/program.h"
#include "game_state.h"
#include "platform/look.h"
#include "app/qt_services.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <random>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    // Flushed after every line, because stdout into a pipe is buffered in blocks: a line still in
    // the buffer when the process is killed would be lost, and the reader would miss an event that
    // had happened.
    std::fflush(stdout);
}

// A seeded source that the program's start-up does not reseed.
class SeededRandom : public bingo::RandomSource {
public:
    // The seed is fixed here once; with seedFromClock() empty, the sequence goes on from it for
    // the whole run.
    explicit SeededRandom(std::uint64_t seed) : inner_(seed) {}
    double next() override { return inner_.next(); }
    void seedFromClock() override {}

private:
    bingo::Mt64Random inner_;
};

// The program's timer a hundred times faster.
class FastTimer : public bingo::TimerBackend {
public:
    FastTimer()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { onFire(); });
    }
    // Whole-number division: 250 ms becomes 2 ms, and anything under 100 ms would become 0. The
    // lower bound of 1 matters because a QTimer at 0 ms fires on each pass of the event loop.
    void start(int ms) override { timer_.start(std::max(1, ms / 100)); }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

// Wraps the job that does the printing, owns it and hands every call on. Results go back
// unchanged, so the program sees the inner job's own statuses.
class ReportingJob : public bingo::PrintJob {
public:
    explicit ReportingJob(std::unique_ptr<bingo::PrintJob> inner) : inner_(std::move(inner)) {}
    bingo::Status addPage(QWidget& inside) override
    {
        const bingo::Status added = inner_->addPage(inside);
        // Said once the inner job has returned, whatever its status, so a kill on this line comes
        // after the page was handed over and possibly before finish().
        say(QStringLiteral("page"));
        return added;
    }
    bingo::Status finish(const std::function<void(const bingo::Destination&)>& aboutToGo) override
    {
        return inner_->finish(aboutToGo);
    }
    QString outputFile() const override { return inner_->outputFile(); }
    QString printerName() const override { return inner_->printerName(); }
    QString warning() const override { return inner_->warning(); }

private:
    std::unique_ptr<bingo::PrintJob> inner_;
};

// Both ways to begin a job pass through reporting(), which puts a ReportingJob around it; the
// questions about queues and papers go straight to the inner printer.
class ReportingPrinter : public bingo::Printer {
public:
    explicit ReportingPrinter(bingo::Printer& inner) : inner_(inner) {}
    bingo::Result<std::unique_ptr<bingo::PrintJob>> begin() override { return reporting(inner_.begin()); }
    bingo::Result<std::unique_ptr<bingo::PrintJob>> begin(const bingo::PaperChoice& choice) override
    {
        return reporting(inner_.begin(choice));
    }
    void askQueues(QObject& receiver, std::function<void(std::optional<std::vector<bingo::PrintQueue>>)> answer) override
    {
        inner_.askQueues(receiver, std::move(answer));
    }
    void askPapers(const QString& queue, QObject& receiver, std::function<void(std::optional<bingo::PaperOffer>)> answer) override
    {
        inner_.askPapers(queue, receiver, std::move(answer));
    }

private:
    static bingo::Result<std::unique_ptr<bingo::PrintJob>> reporting(bingo::Result<std::unique_ptr<bingo::PrintJob>> begun)
    {
        // Only a successful begin has a job to wrap; a failed one is returned as it came.
        if (begun.ok())
            begun.value = std::make_unique<ReportingJob>(std::move(begun.value));
        return begun;
    }

    // Not owned: the inner printer has to outlive this one.
    bingo::Printer& inner_;
};

class ProbeServices : public bingo::QtServices {
public:
    explicit ProbeServices(std::uint64_t seed) : random_(seed) {}

    bingo::RandomSource& random() override { return random_; }
    std::unique_ptr<bingo::TimerBackend> makeTimerBackend() override { return std::make_unique<FastTimer>(); }
    bingo::Printer& printer() override { return printer_; }
    void notify(bingo::Notice, const QString& text) override { say(QStringLiteral("notice: ") + text); }
    void runModal(bingo::Form& form) override
    {
        if (form.name() == QLatin1String("frmzokkou")) {
            asked = true;
            // Queued before the form is run, since the call below keeps control while the form
            // waits for its answer; the zero timer fires in the event loop that runs meanwhile.
            // With the form as context, the click is dropped if the form goes first.
            QTimer::singleShot(0, &form, [&form] { form.window()->findChild<QAbstractButton*>("Command1")->click(); });
        }
        QtServices::runModal(form);
    }
    void afterFirstPaint(bingo::Form& form, std::function<void()> work) override
    {
        // Runs started after the program's own work for the first paint, so the probe finds that
        // work done. started is read at that moment, not when this is called.
        QtServices::afterFirstPaint(form, [this, work = std::move(work)] {
            work();
            if (started)
                started();
        });
    }

    std::function<void()> started;
    bool asked = false;

private:
    SeededRandom random_;
    // The qualified call reaches the base class's printer. A plain printer() would pick the
    // override above and give the wrapper a reference to itself, which would then call itself
    // without end.
    ReportingPrinter printer_{QtServices::printer()};
};

class Watcher : public bingo::GameListener {
public:
    void rouletteTick(int) override { say(QStringLiteral("tick")); }
    void drawn(int number) override { say(QStringLiteral("drawn %1").arg(number)); }
    void cardsGenerated() override { say(QStringLiteral("cards")); }
    void winnerConfirmed(const bingo::RoundWinner& w) override { say(QStringLiteral("winner %1").arg(w.serial)); }
};

// Handling one event may post another, so the queue is run several times; the fixed count ends
// this even while a timer keeps firing.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void sayState(bingo::Program& prog)
{
    for (const QString& line : bingo::test::shownState(prog))
        say(line);
    // Closes the block, so a reader can tell a whole state from one cut short by a kill.
    say(QStringLiteral("end"));
}

void trigger(bingo::Program& prog, const char* item)
{
    // The item has to be the object name of an action in the main window, as the result of
    // findChild is used directly.
    prog.Frmbingo.window()->findChild<QAction*>(QString::fromLatin1(item))->trigger();
}

// One whole roulette, unless the game is at its end.
void draw(bingo::Program& prog)
{
    const int before = prog.m.kaisuu;
    // At 74 calls the button asks how to end the game instead of drawing, and the loop below would
    // wait for a call that does not come.
    if (before >= 74)
        return;
    prog.Frmbingo.Command1_Click();
    // The roulette runs on timers, so events are handled here until the count of calls changes;
    // the wait sleeps between events. The tick and drawn lines are printed from inside this loop.
    while (prog.m.kaisuu == before)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Option 1 clicks Option1 and 2 clicks Option3; any other value leaves the choice as an earlier
// run set it.
void print(bingo::Program& prog, int sheets, int option)
{
    bingo::FrminsatuControls& c = prog.frminsatu.ctl();
    c.Text1->setText(QString::number(sheets));
    if (option == 1)
        c.Option1->click();
    else if (option == 2)
        c.Option3->click();
    prog.frminsatu.Command1_Click();
}

void play(bingo::Program& prog, std::uint64_t seed)
{
    std::mt19937_64 script(seed);
    // Gives 0 to n - 1. All choices share this one generator, so an added or removed pick changes
    // every later step of a seed's game.
    auto pick = [&script](int n) { return int(script() % std::uint64_t(n)); };
    for (int step = 1; step <= 36; ++step) {
        // The bounds below are cumulative: under 50 is a draw, 50 in 100 steps, and 50 to 57 the
        // big card, 8 in 100.
        const int what = pick(100);
        if (what < 50) {
            draw(prog);
        } else if (what < 58) {
            trigger(prog, "mnucard");
        } else if (what < 71) {
            bingo::FrmsyoControls& c = prog.frmsyo.ctl();
            for (int n = 0; n < 4; ++n) {
                c.Check[std::size_t(n)]->setChecked(pick(2) == 1);
                c.Text[std::size_t(n)]->setText(QStringLiteral("名前%1").arg(pick(100)));
            }
            // Of the 13 values that lead here, 58 to 65 press Command1 and 66 to 70 Command4.
            if (what < 66)
                prog.frmsyo.Command1_Click();
            else
                prog.frmsyo.Command4_Click();
        } else if (what < 77) {
            print(prog, 1 + pick(8), pick(3));
        } else if (what < 82) {
            if (pick(2) == 0)
                prog.Frmbingo.Command4_Click();
            else
                trigger(prog, "mnusaisyo");
        } else if (what < 86) {
            trigger(prog, "mnutorikesi");
        } else if (what < 89) {
            if (pick(2) == 0)
                prog.frmcard.closeRequest();
            else
                prog.frmkaad.closeRequest();
        } else if (what < 91) {
            prog.Frmbingo.Command3_Click();
        } else if (what < 94) {
            // The added 1 in the custom mask keeps it from being zero.
            const auto kind = bingo::PatternKind(pick(bingo::patternKindCount));
            prog.game.setRound(kind == bingo::PatternKind::Custom
                                   ? bingo::Pattern::customCells(bingo::CellMask(1 + pick(1 << 25)))
                                   : bingo::Pattern::of(kind),
                               {QStringLiteral("%1 等").arg(1 + pick(3)), QStringLiteral("賞品%1").arg(pick(100))});
        } else if (what < 98) {
            // A printed sheet of the event confirmed, as 当たり確認 confirms one.
            if (prog.frminsatu.insatumaime > 0)
                prog.game.confirm({.event = prog.storage.ledger().currentEvent().value.id,
                                   .serial = 1 + pick(int(prog.frminsatu.insatumaime)),
                                   .call = prog.m.kaisuu,
                                   .number = prog.m.deme(prog.m.kaisuu),
                                   .lines = bingo::LineSet(pick(1 << 12))});
        } else {
            prog.game.withdrawLastWinner();
        }
        // What a step asked to be written is written on the event loop, so that runs before the
        // step is reported: the state printed next is then one whose writes have had their turn.
        settle();
        say(QStringLiteral("step %1").arg(step));
        sayState(prog);
    }
}

int run(int argc, char* argv[], bool playing, std::uint64_t seed)
{
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    bingo::setUpApplication(app);
    // Declared before the program that is built on it, and so destroyed after it.
    ProbeServices svc(seed);
    bingo::Program prog(svc);
    Watcher watcher;
    prog.game.follow(watcher);
    svc.started = [&] {
        // Put off by a zero timer so that the start-up's handler returns first; play() and draw()
        // run the event loop themselves and would otherwise do so inside it.
        QTimer::singleShot(0, &app, [&] {
            if (playing) {
                play(prog, seed);
            } else {
                say(svc.asked ? QStringLiteral("asked %1").arg(prog.m.kaisuu) : QStringLiteral("not asked"));
                sayState(prog);
                draw(prog);
                // If the game already stood at 74 calls, draw() did nothing and this repeats the
                // last number.
                say(QStringLiteral("next number %1").arg(prog.m.deme(prog.m.kaisuu)));
                print(prog, 1, 0);
                // The counter holds the last serial given out: if it came back as 12, the sheet
                // just printed makes it 13.
                say(QStringLiteral("next serial %1").arg(prog.frminsatu.insatumaime));
                // The record is read from storage below, so the writes of the draw and the sheet
                // get their turn first.
                settle();
                const bingo::GameRound& round = prog.game.round();
                for (const bingo::Round& r : prog.storage.rounds().ofEvent(round.event).value) {
                    // The event may hold earlier rounds too; only the one being played is
                    // reported, and no line appears if it is not recorded.
                    if (r.number != round.number)
                        continue;
                    QStringList winners;
                    for (const bingo::RoundWinner& w : r.winners)
                        winners << QString::number(w.serial);
                    say(QStringLiteral("recorded round %1: %2 calls, winners %3")
                            .arg(r.number)
                            .arg(r.calls.size())
                            .arg(winners.join(QLatin1Char(','))));
                }
            }
            QCoreApplication::exit(0);
        });
    };
    // started has to be set by now, since the start-up leads to it.
    prog.start();
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "play") == 0)
        return run(argc, argv, true, std::strtoull(argv[2], nullptr, 10));
    // The seed 1 is fixed, so numbers drawn after a resume do not continue the sequence of the
    // game that was killed.
    if (argc == 2 && std::strcmp(argv[1], "resume") == 0)
        return run(argc, argv, false, 1);
    std::fprintf(stderr, "usage: journal_probe play SEED | resume\n");
    return 2;
}
