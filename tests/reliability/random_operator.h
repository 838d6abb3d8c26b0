#pragma once

// A random operator: a long random sequence of real operator inputs on a fresh program with
// test services, checking after every input that the program's rules still hold. A failure
// is replayed and shrunk to the shortest list of inputs that still shows it.

#include "drive.h"

#include <QList>
#include <QString>

#include <memory>
#include <random>
#include <set>

namespace bingo::test {

struct Action {
    enum class Kind { Click, Menu, Key, Close, Type, Focus, Advance, FontAnswer, Printer };
    Kind kind = Kind::Advance;
    QString form{};
    QString target{};
    QString text{};
    qint64 amount = 0;

    QString describe() const;
};

struct Outcome {
    QString failure;   // empty when every check held
    int failedAt = -1; // index of the action after which a check failed
    QList<Action> actions;
    int programs = 0;  // program objects started
    int longestGame = 0; // most draws seen in one game
    std::int64_t pages = 0; // sheets that reached the printer
    int winners = 0; // sheets confirmed as winners of a round
};

class RandomOperator {
public:
    // Generates `budget` actions from the seed.
    static Outcome generate(std::uint64_t seed, int budget);
    // Replays a list of actions on programs seeded as in the generating run.
    static Outcome replay(std::uint64_t seed, const QList<Action>& actions);
    // The shortest sublist found that still fails.
    static QList<Action> shrink(std::uint64_t seed, QList<Action> actions);

private:
    RandomOperator(std::uint64_t seed, QList<Action> script, int budget);
    Outcome run();
    void startProgram();
    bool step();
    Action nextAction();
    Action generateAction();
    Action proposeAction();
    bool disruptive(const Action& a) const;
    void apply(const Action& a);
    QString check(const Action& a);
    void onModal(Form& form);
    std::optional<QFont> onFontDialog();
    QList<Form*> forms() const;
    QList<Form*> reachableForms() const;
    // A printed sheet of the current event complete in the round's pattern, if there is one.
    std::optional<std::int64_t> completeSheet() const;

    std::uint64_t seed_;
    std::mt19937_64 gen_;
    // Some evenings play long games: a new game or the end comes only now and then.
    bool steady_;
    QList<Action> actions_;
    int cursor_ = 0;
    bool generating_;
    int budget_;
    std::unique_ptr<App> app_;
    int programs_ = 0;
    QList<Form*> modals_;
    QString failure_;
    int failedAt_ = -1;
    std::int64_t lastMaime_ = 0;
    int longestGame_ = 0;
    std::int64_t lastSerial_ = 0;
    // The ledger's current event, whose sheets lastSerial_ counts.
    std::int64_t event_ = 0;
    std::int64_t pages_ = 0;
    int winners_ = 0;
    std::size_t lastWinners_ = 0;
    bool timerWasOn_ = false;
    bool automaticBefore_ = false;
    int kaisuuBefore_ = 0;
    // The game the venue display showed at the last check outside its wait for an undo, which
    // it goes on showing during that wait.
    std::set<int> venueDrawn_;
    int venueCount_ = 0;
};

} // namespace bingo::test
