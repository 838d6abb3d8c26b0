// The real program killed with SIGKILL in the middle of a scripted game, then started again on
// the same data folder: "続ける" shows the game as it was last shown and written, field by
// field, its round with its pattern, prizes and winners among them, and the record of rounds
// holds that round as the game does. The probe program (journal_probe.cpp) plays the game and reports where it is; a run
// that is not killed gives the state after every step to compare with.
#include "platform/look.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <optional>
#include <random>

namespace {

// The states a probe printed, by step, and what it printed else, line by line.
struct Output {
    std::map<int, QStringList> steps;
    QStringList lines;
};

struct Resumed {
    QStringList lines;
    bool asked = false;
    QStringList state;
    int nextNumber = 0;
    long long nextSerial = 0;
    QString recorded;
    QStringList notices;
};

QProcessEnvironment probeEnvironment(const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    // No printer: the pages go to a PDF file in the documents folder.
    env.insert("CUPS_SERVER", home.filePath("no-cups.sock"));
    env.remove("PRINTER");
    env.remove("LPDEST");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// The steps a probe printed, each state between "step K" and "end".
void parse(Output& out, const QString& line, std::optional<int>& step, QStringList& block)
{
    out.lines << line;
    if (line.startsWith(QLatin1String("step ")))
        step = line.mid(5).toInt();
    else if (line == QLatin1String("end") && step)
        out.steps[*std::exchange(step, std::nullopt)] = std::exchange(block, {});
    else if (step)
        block << line;
}

// Reads the probe's lines as they come; stops it with SIGKILL once killAt says so, if ever.
// The probe runs on while the signal is on its way: what it printed meanwhile is read too.
Output runProbe(const QTemporaryDir& home, const QStringList& args, const std::function<bool(const QString&)>& killAt = {})
{
    QProcess p;
    p.setProcessEnvironment(probeEnvironment(home));
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral(BINGO_TEST_JOURNAL_PROBE), args);
    Output out;
    std::optional<int> step;
    QStringList block;
    bool killed = false;
    while (!killed) {
        if (!p.canReadLine() && !p.waitForReadyRead(60000))
            break;
        while (p.canReadLine() && !killed) {
            const QString line = QString::fromUtf8(p.readLine()).chopped(1);
            parse(out, line, step, block);
            if (killAt && killAt(line)) {
                p.kill();
                killed = true;
            }
        }
    }
    p.waitForFinished(60000);
    for (const QByteArray& rest : p.readAllStandardOutput().split('\n'))
        if (!rest.isEmpty())
            parse(out, QString::fromUtf8(rest), step, block);
    return out;
}

Resumed resume(const QTemporaryDir& home)
{
    const Output out = runProbe(home, {QStringLiteral("resume")});
    Resumed r;
    r.lines = out.lines;
    bool inState = false;
    for (const QString& line : out.lines) {
        if (line.startsWith(QLatin1String("asked ")) || line == QLatin1String("not asked")) {
            r.asked = line != QLatin1String("not asked");
            inState = true;
        } else if (line == QLatin1String("end")) {
            inState = false;
        } else if (inState) {
            r.state << line;
        } else if (line.startsWith(QLatin1String("next number "))) {
            r.nextNumber = line.mid(12).toInt();
        } else if (line.startsWith(QLatin1String("next serial "))) {
            r.nextSerial = line.mid(12).toLongLong();
        } else if (line.startsWith(QLatin1String("recorded round "))) {
            r.recorded = line.mid(15);
        } else if (line.startsWith(QLatin1String("notice: ")) && r.state.isEmpty() && !inState) {
            // Told at start, before the game came back.
            r.notices << line;
        }
    }
    return r;
}

QString field(const QStringList& state, const QString& name)
{
    for (const QString& line : state)
        if (line.startsWith(name + QStringLiteral(": ")))
            return line.mid(name.size() + 2);
    return {};
}

// The first line where two states differ, or nothing when they are the same.
std::optional<QString> difference(const QStringList& a, const QStringList& b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = i < a.size() ? a[i] : QStringLiteral("(none)");
        const QString y = i < b.size() ? b[i] : QStringLiteral("(none)");
        if (x != y)
            return x + QStringLiteral("  ≠  ") + y;
    }
    return std::nullopt;
}

} // namespace

class TestJournalKill : public QObject {
    Q_OBJECT

    // The uninterrupted game of each seed, run once.
    std::map<int, Output> reference_;

    const Output& reference(int seed)
    {
        auto found = reference_.find(seed);
        if (found == reference_.end()) {
            QTemporaryDir home;
            found = reference_.emplace(seed, runProbe(home, {QStringLiteral("play"), QString::number(seed)})).first;
        }
        return found->second;
    }

private Q_SLOTS:
    void killedProgramComesBackWithItsGame_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<QString>("at");
        // Where in the game the program is killed: in a roulette, right after a number is
        // shown, while a print run writes its PDF file, right after cards are shown, right
        // after a winner is confirmed.
        const int seeds = qEnvironmentVariableIntValue("BINGO_KILL_SEEDS") > 0 ? qEnvironmentVariableIntValue("BINGO_KILL_SEEDS") : 6;
        for (int seed = 1; seed <= seeds; ++seed)
            for (const char* at : {"tick", "drawn", "page", "cards", "winner"})
                QTest::addRow("seed %d, %s", seed, at) << seed << QString::fromLatin1(at);
    }
    void killedProgramComesBackWithItsGame()
    {
        QFETCH(int, seed);
        QFETCH(QString, at);
        const Output& whole = reference(seed);
        QVERIFY2(whole.steps.size() == 36, "the probe played no whole game");
        int occurrences = 0;
        for (const QString& line : whole.lines)
            occurrences += line.startsWith(at) ? 1 : 0;
        if (occurrences == 0)
            QSKIP("this game has no such moment");
        // Which occurrence: chosen by the seed, so that every run kills at the same point.
        std::mt19937 chance(std::uint32_t(seed * 31 + int(at.size())));
        const int kill = 1 + int(chance() % std::uint32_t(occurrences));

        QTemporaryDir home;
        int seen = 0;
        const Output killed = runProbe(home, {QStringLiteral("play"), QString::number(seed)}, [&](const QString& line) {
            return line.startsWith(at) && ++seen == kill;
        });
        QCOMPARE(seen, kill);
        const int last = killed.steps.empty() ? 0 : killed.steps.rbegin()->first;
        // The run that was killed played the same game as the whole one, up to its end.
        for (const auto& [step, state] : killed.steps) {
            const std::optional<QString> d = difference(state, whole.steps.at(step));
            QVERIFY2(!d, qPrintable(QStringLiteral("step %1: %2").arg(step).arg(d.value_or(QString()))));
        }

        const Resumed back = resume(home);
        QVERIFY2(back.notices.isEmpty(), qPrintable(back.notices.join('\n')));
        // Died in a roulette, nothing new has been shown since the last step printed; died
        // anywhere else, the step it was in may or may not have been written yet.
        std::vector<QStringList> candidates;
        if (last > 0)
            candidates.push_back(whole.steps.at(last));
        if (killed.lines.back() != QLatin1String("tick") && whole.steps.count(last + 1))
            candidates.push_back(whole.steps.at(last + 1));
        const auto called = [](const QStringList& s) { return field(s, "kaisuu").toInt() > 0; };
        if (!back.asked) {
            QVERIFY2(std::any_of(candidates.begin(), candidates.end(), [&](auto& s) { return !called(s); }) ||
                         candidates.empty(),
                     qPrintable(QStringLiteral("the game after step %1 was not offered: %2")
                                    .arg(last)
                                    .arg(back.lines.join(QLatin1Char('|')).left(400))));
            return;
        }
        QStringList differences;
        bool matched = false;
        for (const QStringList& c : candidates) {
            const std::optional<QString> d = difference(back.state, c);
            matched = matched || !d;
            if (d)
                differences << *d;
        }
        QVERIFY2(matched, qPrintable(QStringLiteral("after step %1: %2").arg(last).arg(differences.join(QStringLiteral("; ")))));

        // The game goes on: the next number is a new one, the next sheet the next serial.
        const int count = field(back.state, "kaisuu").toInt();
        const QStringList deme = field(back.state, "deme").split(',');
        if (count < 74) {
            QVERIFY(back.nextNumber >= 1 && back.nextNumber <= 75);
            QVERIFY(!deme.mid(0, count).contains(QString::number(back.nextNumber)));
        }
        QCOMPARE(back.nextSerial, field(back.state, "insatumaime").toLongLong() + 1);

        // The record of rounds holds the round as the game does, one call more now.
        const QString number = field(back.state, "round").section(QStringLiteral("number "), 1);
        QStringList winners;
        for (const QString& w : field(back.state, "winners").split(QStringLiteral("; "), Qt::SkipEmptyParts))
            winners << w.section(QLatin1Char('/'), 1).section(QLatin1Char(' '), 0, 0);
        QCOMPARE(back.recorded, QStringLiteral("%1: %2 calls, winners %3")
                                    .arg(number)
                                    .arg(std::min(count + 1, 74))
                                    .arg(winners.join(QLatin1Char(','))));
    }
};

int main(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    QCoreApplication app(argc, argv);
    TestJournalKill tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_journal_kill.moc"
