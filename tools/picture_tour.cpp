// Plays a short evening at the caller with the real program and saves a picture of each of
// its windows into the folder given:  picture_tour OUT_DIR
// Meant to run under Xvfb (scripts/pictures does that), so that the windows are drawn by
// the same platform as on a desk.

#include "app/application.h"
#include "app/program.h"
#include "platform/datadir.h"
#include "platform/help_viewer.h"
#include "platform/look.h"
#include "platform/qt_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The tour's own services: what the operator would be told is printed instead of shown.
class TourServices : public bingo::QtServices {
public:
    void notify(bingo::Notice, const QString& text) override { std::printf("%s\n", qPrintable(text)); }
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
    p.start();

    // Each step runs when the one before it is over and has had its time; a draw takes its
    // roulette's.
    std::vector<std::pair<int, std::function<void()>>> steps;
    auto then = [&](int ms, std::function<void()> step) { steps.emplace_back(ms, std::move(step)); };
    then(500, [&] {
        const char* names[] = {"山田さん", "鈴木さん", "佐藤さん", "高橋さん"};
        for (int i = 0; i < 4; ++i) {
            p.frmsyo.ctl().Text[std::size_t(i)]->setText(QString::fromUtf8(names[i]));
            p.frmsyo.ctl().Check[std::size_t(i)]->setChecked(true);
        }
        p.frmsyo.Show();
    });
    then(300, [&] { save(p.frmsyo.window(), out, "card-settings"); });
    then(100, [&] { click(p.frmsyo, "Command4"); });
    for (int draw = 0; draw < 6; ++draw)
        then(draw == 0 ? 300 : 4900, [&] { click(p.Frmbingo, "Command1"); });
    then(5400, [&] { menu(p, "mnudeme"); });
    then(200, [&] { menu(p, "mnubig"); });
    then(300, [&] {
        save(p.Frmbingo.window(), out, "main");
        save(p.frmdeme.window(), out, "board");
        save(p.frmbig.window(), out, "big-number");
        save(p.frmcard.window(), out, "big-card");
        save(p.frmkaad.window(), out, "small-cards");
    });
    then(100, [&] {
        // The dialog is modal: its answer comes from within its wait, and the tour goes on
        // once the print run has closed it.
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
        QTimer::singleShot(steps[i].first, [&, i] {
            steps[i].second();
            run(i + 1);
        });
    };
    run(0);
    return app.exec();
}
