// Plays a short evening at the caller with the real program and saves a picture of each of
// its windows into the folder given:  picture_tour OUT_DIR
// Run again on the same home, it saves the question about the unfinished game the first run
// left, and goes on with it:  picture_tour OUT_DIR resume
// Run on a fresh home in an English session, it saves the main window as it starts there:
//   picture_tour OUT_DIR english
// Meant to run under Xvfb (scripts/pictures does that), so that the windows are drawn by
// the same platform as on a desk. Every run on a fresh home plays the same game at the same
// hours and saves the same pictures: the random source keeps a seed of its own, and the time
// of day is a fixed evening moved on by the tour's planned waits, not by the machine's clock.

#include "app/application.h"
#include "app/program.h"
#include "core/lines.h"
#include "platform/datadir.h"
#include "platform/help_viewer.h"
#include "platform/look.h"
#include "app/qt_services.h"
#include "platform/qt_phone_page.h"
#include "qr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// The players' page, served on the loopback address alone (nothing of the tour reaches the
// network), shown at an address of a hall's network as an operator would see it.
class TourPhonePage : public bingo::PhonePage {
public:
    void turnOn(const QByteArray&, const QString& address) override
    {
        inner_.onState = [this](bingo::PhoneServerState state) {
            if (state.listening) {
                state.url.replace(QStringLiteral("127.0.0.1:%1").arg(state.port), QStringLiteral("192.168.1.20:7575"));
                state.address = QStringLiteral("192.168.1.20");
                state.port = 7575;
                state.addresses = {state.address};
                state.qr = bingo::web::encodeQr(state.url.toLatin1());
            }
            if (onState)
                onState(state);
        };
        // A password of the tour's own stands in for the random one, so that the address and
        // its code are the same at every run; the page is on the loopback address alone.
        inner_.turnOn(QByteArrayLiteral("picturetakenhere"), address);
    }
    void turnOff() override { inner_.turnOff(); }
    bool on() const override { return inner_.on(); }
    void publish(std::shared_ptr<const bingo::PhoneGame> game) override { inner_.publish(std::move(game)); }

private:
    bingo::QtPhonePage inner_{{.loopback = true}};
};

// The seed of the tour's game, as the golden master of the random mapping plays it.
constexpr std::uint64_t kSeed = 20251;

// How long a roulette takes, on the tour's clock: the time of day of a call is that of its
// button plus this.
constexpr int kRouletteMs = 5000;

// Where the program would seed its random source from the clock, the tour keeps its seed.
class TourRandom : public bingo::Mt64Random {
public:
    TourRandom() : Mt64Random(kSeed) {}
    void seedFromClock() override {}
};

// The tour's own services: what the operator would be told is printed instead of shown.
class TourServices : public bingo::QtServices {
public:
    bingo::PhonePage& phonePage() override { return phones_; }
    bingo::RandomSource& random() override { return random_; }
    // 19:00 in Tokyo, where scripts/pictures sets the time zone, on the day of the first release.
    QDateTime now() override
    {
        return QDateTime(QDate(2026, 12, 20), QTime(10, 0), Qt::UTC).addMSecs(planned);
    }
    // The milliseconds the tour's steps have planned to wait so far.
    std::int64_t planned = 0;
    void notify(bingo::Notice, const QString& text) override { std::printf("%s\n", qPrintable(text)); }
    // The question about the last run's game is pictured, then answered "続ける".
    void runModal(bingo::Form& form) override
    {
        if (form.name() == QLatin1String("frmzokkou"))
            QTimer::singleShot(500, &form, [this, &form] {
                if (onQuestion)
                    onQuestion(form);
            });
        QtServices::runModal(form);
    }
    std::function<void(bingo::Form&)> onQuestion;

private:
    TourPhonePage phones_;
    TourRandom random_;
};

void save(QWidget* w, const QString& dir, const char* name)
{
    if (!w || !w->grab().save(QDir(dir).filePath(QString::fromLatin1(name) + ".png")))
        std::fprintf(stderr, "picture_tour: could not save %s\n", name);
}

void click(bingo::Form& f, const char* name)
{
    if (auto* b = f.window()->findChild<QAbstractButton*>(QString::fromLatin1(name)))
        b->click();
}

void menu(bingo::Program& p, const char* item)
{
    if (auto* a = p.Frmbingo.window()->findChild<QAction*>(QString::fromLatin1(item)))
        a->trigger();
}

// The serial of this run's sheet that is nearest to bingo: the first to complete a line, or
// the one with the most lines a cell short, or the most cells marked.
std::int64_t furthestSheet(bingo::Program& p)
{
    const auto event = p.storage.ledger().currentEvent();
    if (!event.ok())
        return 1;
    const auto sheets = p.storage.ledger().eventSheets(event.value.id);
    std::int64_t best = 1;
    std::tuple<int, int, int> bestRank{-1, -1, -1};
    for (const bingo::PrintedSheet& s : sheets.value) {
        const bingo::LineResult r = bingo::judgeSheet(s, p.m.draws());
        const std::tuple<int, int, int> rank{r.bingo() ? 100 - r.call : 0, r.reachCount(), std::popcount(r.marked)};
        if (rank > bestRank) {
            bestRank = rank;
            best = s.serial;
        }
    }
    return best;
}

} // namespace

int main(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    bingo::setUpApplication(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(out);

    TourServices svc;
    bingo::Program p(svc);
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("resume")) {
        svc.onQuestion = [&](bingo::Form& question) {
            save(question.window(), out, "resume");
            click(question, "Command1");
            QTimer::singleShot(300, [&] { p.Frmbingo.closeRequest(); });
        };
        p.start();
        return app.exec();
    }
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("english")) {
        p.start();
        QTimer::singleShot(500, [&] {
            save(p.Frmbingo.window(), out, "main-en");
            p.Frmbingo.closeRequest();
        });
        return app.exec();
    }
    p.start();

    // Each step runs when the one before it is over and has had its time. A draw is over once
    // its number is out, however long the roulette takes on the machine: a click in the middle
    // of a roulette would start it again and draw other numbers.
    struct Step {
        int ms;
        std::function<void()> work;
        bool draws = false;
    };
    std::vector<Step> steps;
    auto then = [&](int ms, std::function<void()> step) { steps.push_back({ms, std::move(step)}); };
    auto draw = [&](int ms) { steps.push_back({ms, [&] { click(p.Frmbingo, "Command1"); }, true}); };
    // The evening begins as a host begins it, with a new event, so that the event's hour is the
    // tour's own and not the hour at which the tour's fresh record was made.
    then(500, [&] {
        QTimer::singleShot(300, [&] { click(p.frmtaikai, "Command1"); });
        menu(p, "mnutaikai");
    });
    then(100, [&] {
        const char* names[] = {"山田さん", "鈴木さん", "佐藤さん", "高橋さん"};
        for (int i = 0; i < 4; ++i) {
            p.frmsyo.ctl().Text[std::size_t(i)]->setText(QString::fromUtf8(names[i]));
            p.frmsyo.ctl().Check[std::size_t(i)]->setChecked(true);
        }
        p.frmsyo.Show();
    });
    then(300, [&] { save(p.frmsyo.window(), out, "card-settings"); });
    then(100, [&] { click(p.frmsyo, "Command4"); });
    for (int n = 0; n < 6; ++n)
        draw(300);
    then(500, [&] { menu(p, "mnudeme"); });
    then(200, [&] { menu(p, "mnurireki"); });
    then(300, [&] { save(p.frmrireki.window(), out, "calls"); });
    then(200, [&] { menu(p, "mnubig"); });
    // The venue display as a projector shows it, with the draw automatic; with a single screen
    // it opens as a window, sized here to the whole screen, the projector's.
    then(200, [&] { menu(p, "mnukaijou"); });
    then(100, [&] { menu(p, "mnujidou"); });
    then(300, [&] { p.frmkaijou.window()->resize(p.frmkaijou.window()->screen()->size()); });
    then(300, [&] {
        save(p.Frmbingo.window(), out, "main");
        save(p.frmdeme.window(), out, "board");
        save(p.frmbig.window(), out, "big-number");
        save(p.frmcard.window(), out, "big-card");
        save(p.frmkaad.window(), out, "small-cards");
        save(p.frmkaijou.window(), out, "venue");
        menu(p, "mnujidou");
    });
    // The players' page turned on: its window, and the venue display with its code.
    then(100, [&] {
        menu(p, "mnuweb");
        click(p.frmweb, "Check1");
    });
    then(1500, [&] {
        save(p.frmweb.window(), out, "web");
        save(p.frmkaijou.window(), out, "venue-phones");
        p.frmweb.Unload();
    });
    // A stray 最初から, and the note of how to undo it, which the undo takes away again.
    then(100, [&] { menu(p, "mnusaisyo"); });
    then(300, [&] { save(p.Frmbingo.window(), out, "main-undo"); });
    then(100, [&] { menu(p, "mnutorikesi"); });
    then(100, [&] {
        // The dialogs are modal: their answers come from within their waits, and the tour
        // goes on once they have closed.
        QTimer::singleShot(300, [&] {
            save(p.frmjidou.window(), out, "jidou");
            click(p.frmjidou, "Command2");
        });
        menu(p, "mnukankaku");
    });
    then(100, [&] {
        QTimer::singleShot(300, [&] {
            p.frmyousi.ctl().Option3->click();
            save(p.frmyousi.window(), out, "paper");
            click(p.frmyousi, "Command1");
        });
        menu(p, "mnuyousi");
    });
    then(100, [&] {
        QTimer::singleShot(300, [&] {
            p.frminsatu.ctl().Text1->setText(QStringLiteral("2"));
            p.frminsatu.ctl().Option3->click();
            save(p.frminsatu.window(), out, "print-settings");
            click(p.frminsatu, "Command1");
        });
        menu(p, "mnuinsatu");
        menu(p, "mnuprev");
    });
    then(300, [&] { save(p.frmprint.window(), out, "preview"); });
    // The players' cards, and more of the game: then the claim check of the card that has
    // come furthest, and the winners list.
    then(100, [&] {
        QTimer::singleShot(300, [&] {
            p.frminsatu.ctl().Text1->setText(QStringLiteral("300"));
            click(p.frminsatu, "Command1");
        });
        menu(p, "mnuinsatu");
    });
    // The round's settings: its prizes, and a pattern of one's own drawn (an H), which the
    // picture shows and キャンセル leaves unset, so that the round is played for one line.
    then(100, [&] {
        QTimer::singleShot(300, [&] {
            p.frmkai.ctl().Option[std::size_t(bingo::PatternKind::Custom)]->click();
            for (int k = 1; k <= 25; ++k)
                if (bingo::cellColumn(k) == 0 || bingo::cellColumn(k) == 4 || bingo::cellRow(k) == 2)
                    p.frmkai.Chkmasu(k).click();
            p.frmkai.ctl().Text1->setPlainText(QStringLiteral("1 等 自転車\n2 等 お米 5 kg\n3 等 お菓子の詰め合わせ"));
            save(p.frmkai.window(), out, "kai");
            click(p.frmkai, "Command2");
        });
        menu(p, "mnukai");
    });
    then(100, [&] {
        QTimer::singleShot(300, [&] {
            p.frmkai.ctl().Text1->setPlainText(QStringLiteral("1 等 自転車\n2 等 お米 5 kg\n3 等 お菓子の詰め合わせ"));
            click(p.frmkai, "Command1");
        });
        menu(p, "mnukai");
    });
    for (int n = 0; n < 12; ++n)
        draw(300);
    // The claim of the card that has come furthest, confirmed when it is complete, and the
    // winners list; the venue display announces the winner.
    then(500, [&] {
        menu(p, "mnuitiran");
        menu(p, "mnuatari");
        p.frmatari.ctl().Text1->setText(QString::number(furthestSheet(p)));
        click(p.frmatari, "Command1");
        click(p.frmatari, "Command2");
    });
    then(300, [&] {
        save(p.frmatari.window(), out, "atari");
        save(p.frmitiran.window(), out, "itiran");
        save(p.frmkaijou.window(), out, "venue-winner");
    });
    then(100, [&] { menu(p, "mnukiroku"); });
    then(300, [&] { save(p.frmkiroku.window(), out, "kiroku"); });
    // The room told how close it is, by the counts of the 300 sheets.
    then(100, [&] { menu(p, "mnureach"); });
    then(300, [&] { save(p.frmkaijou.window(), out, "venue-reach"); });
    // The question before a new event, answered "キャンセル": the evening goes on.
    then(100, [&] {
        QTimer::singleShot(300, [&] {
            save(p.frmtaikai.window(), out, "taikai");
            click(p.frmtaikai, "Command2");
        });
        menu(p, "mnutaikai");
    });
    // The help viewer is a program of its own; its window is the same one shown here.
    bingo::HelpViewer help;
    then(100, [&] { help.showContents(QStringLiteral("bingo.hlp"), bingo::findDataFile(QStringLiteral("bingo.hlp"))); });
    then(500, [&] {
        save(&help, out, "help");
        p.Frmbingo.closeRequest();
    });

    std::function<void(std::size_t)> run = [&](std::size_t i) {
        if (i == steps.size())
            return;
        QTimer::singleShot(steps[i].ms, [&, i] {
            const Step& step = steps[i];
            svc.planned += step.ms + (step.draws ? kRouletteMs : 0);
            const int before = p.m.kaisuu;
            step.work();
            if (!step.draws) {
                run(i + 1);
                return;
            }
            auto* wait = new QTimer(&app);
            wait->setInterval(50);
            QObject::connect(wait, &QTimer::timeout, wait, [&, i, before, wait] {
                if (p.m.kaisuu == before)
                    return;
                wait->stop();
                wait->deleteLater();
                run(i + 1);
            });
            wait->start();
        });
    };
    run(0);
    return app.exec();
}
