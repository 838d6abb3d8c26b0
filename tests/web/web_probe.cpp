// The program with its page on at the loopback address, for the browser test: it prints the
// page's address, then takes one command a line on its standard input and answers each once
// it is done, so that the test knows when to look at the page.
//   draw N    draws N ("drawn N")
//   new       starts a new game, as 最初から does ("new")
//   pattern K the round is played for the pattern of kind K, no prizes ("pattern K")
//   confirm S sheet S is confirmed a winner of the round ("confirmed S")
//   withdraw  the round's last winner is taken back ("withdrawn")
//   sheet S   the numbers of sheet S in card order, "F" for a free cell ("sheet S n1 … n25")
//   quit      ends the probe

#include "drive.h"
#include "platform/look.h"
#include "storage/ledger.h"

#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

using namespace bingo;

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString sheetLine(test::App& app, std::int64_t serial)
{
    Ledger& ledger = app.prog.storage.ledger();
    const auto found = ledger.findSerial(serial);
    if (!found.ok() || found.value.empty())
        return QStringLiteral("sheet %1 none").arg(serial);
    const PrintedSheet& sheet = found.value.front().sheet;
    QStringList cells;
    for (int k = 1; k <= 25; ++k)
        cells << (sheet.isFree(k) ? QStringLiteral("F") : QString::number(sheet.numbers[std::size_t(k)]));
    return QStringLiteral("sheet %1 %2").arg(serial).arg(cells.join(QLatin1Char(' ')));
}

} // namespace

int main(int argc, char* argv[])
{
    prepareEnvironment();
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    applyLook(qapp);
    test::App app;
    // Two sheets, printed as the operator prints them, with the centre free.
    app.print(QStringLiteral("2"));
    app.prog.Frmbingo.mnuweb_Click();
    test::click(app.prog.frmweb, QStringLiteral("Check1"));
    Label& url = test::label(app.prog.frmweb, QStringLiteral("lblurl"));
    if (!QTest::qWaitFor([&] { return url.caption().startsWith(QLatin1String("http://")); }, 10000)) {
        say(QStringLiteral("failed ") + test::label(app.prog.frmweb, QStringLiteral("lbljoutai")).caption());
        return 1;
    }
    say(QStringLiteral("url ") + url.caption());

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QTextStream in(stdin);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        const QString line = in.readLine();
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (line.isNull() || words.value(0) == QLatin1String("quit")) {
            QCoreApplication::exit(0);
        } else if (words.value(0) == QLatin1String("draw")) {
            app.drawNumber(words.value(1).toInt());
            say(QStringLiteral("drawn %1").arg(app.prog.m.deme(app.prog.m.kaisuu)));
        } else if (words.value(0) == QLatin1String("new")) {
            test::click(app.prog.Frmbingo, QStringLiteral("Command4"));
            say(QStringLiteral("new"));
        } else if (words.value(0) == QLatin1String("pattern")) {
            app.prog.game.setRound(Pattern::of(PatternKind(words.value(1).toInt())), {});
            say(QStringLiteral("pattern %1").arg(int(app.prog.game.round().pattern.kind)));
        } else if (words.value(0) == QLatin1String("confirm")) {
            const Confirmation c = app.prog.game.confirm({.event = app.prog.game.round().event, .serial = words.value(1).toLongLong()});
            say(QStringLiteral("confirmed %1").arg(c.winner.serial));
        } else if (words.value(0) == QLatin1String("withdraw")) {
            app.prog.game.withdrawLastWinner();
            say(QStringLiteral("withdrawn"));
        } else if (words.value(0) == QLatin1String("sheet")) {
            say(sheetLine(app, words.value(1).toLongLong()));
        } else {
            say(QStringLiteral("unknown ") + line);
        }
    });
    return qapp.exec();
}
