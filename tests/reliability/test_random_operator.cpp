#include "platform/look.h"
#include "random_operator.h"

#include <QElapsedTimer>

using namespace bingo::test;

namespace {

QString report(std::uint64_t seed, const Outcome& o)
{
    const QList<Action> shortest = RandomOperator::shrink(seed, o.actions);
    QString text = QStringLiteral("seed %1: %2\nshortest reproduction (%3 actions):\n").arg(seed).arg(o.failure).arg(shortest.size());
    for (const Action& a : shortest)
        text += QStringLiteral("  %1\n").arg(a.describe());
    return text;
}

} // namespace

class TestRandomOperator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Many seeds of a long random evening at the caller; every check must hold throughout.
    void nothingBreaks()
    {
        // CTest runs the seeds in slices side by side; alone, the program runs them all.
        const int seeds = qEnvironmentVariableIntValue("BINGO_OPERATOR_SEEDS") > 0
                              ? qEnvironmentVariableIntValue("BINGO_OPERATOR_SEEDS")
                              : 40;
        const int firstSeed = std::max(1, qEnvironmentVariableIntValue("BINGO_OPERATOR_FIRST_SEED"));
        const int actions = 2500;
        qint64 total = 0;
        int programs = 0;
        int longestGame = 0;
        qint64 pages = 0;
        int winners = 0;
        QElapsedTimer clock;
        clock.start();
        for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
            const Outcome o = RandomOperator::generate(std::uint64_t(seed), actions);
            if (!o.failure.isEmpty())
                QFAIL(qPrintable(report(std::uint64_t(seed), o)));
            total += o.actions.size();
            programs += o.programs;
            longestGame = std::max(longestGame, o.longestGame);
            pages += o.pages;
            winners += o.winners;
        }
        qInfo("%lld actions over %d seeds, %d program starts, longest game %d draws, %lld pages printed, "
              "%d winners confirmed, %lld ms",
              total, seeds, programs, longestGame, pages, winners, clock.elapsed());
    }

    // A failure found is reproduced by replaying its list, and the shrinking keeps it failing.
    void replayRepeatsAGeneratedRun()
    {
        const Outcome first = RandomOperator::generate(99, 600);
        const Outcome again = RandomOperator::replay(99, first.actions);
        QCOMPARE(again.failure, first.failure);
        QCOMPARE(again.programs, first.programs);
    }
};

BINGO_TEST_MAIN(TestRandomOperator)
#include "test_random_operator.moc"
