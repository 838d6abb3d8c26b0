// The random operator for as long as asked:  soak [seconds] [first seed]
// Prints each failure with its seed and the shortest list of actions that reproduces it.

#include "platform/look.h"
#include "random_operator.h"

#include <QElapsedTimer>

#include <cstdio>

using namespace bingo::test;

int main(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    bingo::applyLook(app);
    const qint64 seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 60;
    std::uint64_t seed = argc > 2 ? QString::fromLocal8Bit(argv[2]).toULongLong() : 1000;
    QElapsedTimer clock;
    clock.start();
    qint64 actions = 0;
    int failures = 0;
    int seeds = 0;
    while (clock.elapsed() < seconds * 1000) {
        const Outcome o = RandomOperator::generate(seed, 5000);
        actions += o.actions.size();
        ++seeds;
        if (!o.failure.isEmpty()) {
            ++failures;
            const QList<Action> shortest = RandomOperator::shrink(seed, o.actions);
            std::printf("seed %llu: %s\n", static_cast<unsigned long long>(seed), qPrintable(o.failure));
            for (const Action& a : shortest)
                std::printf("  %s\n", qPrintable(a.describe()));
        }
        ++seed;
    }
    std::printf("%lld actions, %d seeds, %d failures, %lld s\n", actions, seeds, failures, clock.elapsed() / 1000);
    return failures == 0 ? 0 : 1;
}
