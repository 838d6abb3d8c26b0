// The game of the rules layer on its own: a seeded game draws what it always drew, the
// roulette's waits, the marks of the cards as their windows paint them, new games and their
// undo, the rounds of an event with their winners, and what the listeners hear, in order.
#include "core/game.h"
#include "core/numbers.h"
#include "scripted_random.h"

#include <QTest>

using namespace bingo;
using bingo::test::ScriptedRandom;
using bingo::test::SeededRandom;

namespace {

const QDateTime kMorning = QDateTime(QDate(2026, 12, 20), QTime(9, 0), Qt::UTC);

// What a listener hears, one word each.
class Heard : public GameListener {
public:
    QStringList said;
    void rouletteTick(int shown) override { said << QStringLiteral("tick %1").arg(shown); }
    void drawn(int number) override { said << QStringLiteral("drawn %1").arg(number); }
    void gameOver() override { said << QStringLiteral("over"); }
    void clearing() override { said << QStringLiteral("clearing"); }
    void newGame() override { said << QStringLiteral("new"); }
    void cardsGenerated() override { said << QStringLiteral("cards"); }
    void gameRestored() override { said << QStringLiteral("restored"); }
    void ending(bool gameOver) override { said << QStringLiteral("ending %1").arg(gameOver); }
    void roundChanged() override { said << QStringLiteral("round"); }
    void winnerConfirmed(const RoundWinner& w) override { said << QStringLiteral("confirmed %1").arg(w.serial); }
    void winnerWithdrawn(const RoundWinner& w) override { said << QStringLiteral("withdrawn %1").arg(w.serial); }
};

// A game on a scripted source and a clock that moves a minute at each call.
struct Fixture {
    ScriptedRandom random{1};
    int minutes = 0;
    Game game{random, [this] { return kMorning.addSecs(60 * minutes++); }};

    // One whole roulette, the timer's ticks at the waits the game gives.
    void roulette()
    {
        game.startRoulette();
        while (game.rouletteTick() == Roulette::Turning) {
        }
        game.draw();
    }
    // A call of x: the nine ticks show 1, then x is the candidate.
    void call(int x)
    {
        for (int i = 0; i < 9; ++i)
            random.push(0.0);
        random.pushPick(x, 75, 1);
        roulette();
    }
    // Every column numbered with the first five numbers of its range, top down: cell k of
    // column c and row r holds 15c + r + 1, so that 33 is the centre.
    void scriptCard()
    {
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                random.pushPick(15 * c + r + 1, 15, 15 * c + 1);
    }
    // A script of steps separated by blanks: B a big card, S13 small cards 1 and 3, dX the call
    // of X, N a new game, U its undo, Xb and Xs the big and the small cards' windows closed;
    // E5/2 event 5 begun after its round 2, WX sheet X of the round's event confirmed, T the
    // last confirmation taken back.
    void play(const QString& script)
    {
        for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step.startsWith('E')) {
                const QStringList parts = step.mid(1).split('/');
                game.beginEvent(parts[0].toLongLong(), parts[1].toInt());
            } else if (step.startsWith('W')) {
                game.confirm({.event = game.round().event, .serial = step.mid(1).toLongLong()});
            } else if (step == "T") {
                game.withdrawLastWinner();
            } else if (step == "B") {
                scriptCard();
                game.makeBigCard();
            } else if (step.startsWith('S')) {
                std::array<bool, 4> chosen{};
                for (int n = 1; n <= 4; ++n)
                    if (step.contains(QString::number(n))) {
                        chosen[std::size_t(n - 1)] = true;
                        scriptCard();
                    }
                game.makeSmallCards({"一", "二", "三", "四"}, chosen);
            } else if (step.startsWith('d')) {
                call(step.mid(1).toInt());
            } else if (step == "N") {
                game.newGame();
            } else if (step == "U") {
                game.undoNewGame();
            } else if (step == "Xb") {
                game.putAwayBigCard();
            } else if (step == "Xs") {
                game.putAwaySmallCards();
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
        }
    }
};

// A face as one letter a cell, as the journal keeps it: d designed, p plain, b before, a after.
QString inks(const CardFace& face)
{
    QString out;
    for (int k = 1; k <= 25; ++k)
        out += QLatin1Char("dpba"[int(face.ink[std::size_t(k)])]);
    return out;
}

// 25 letters: every cell plain but those given, cell k at k − 1.
QString cells(std::initializer_list<std::pair<int, char>> marked, char rest = 'p')
{
    QString out(25, QLatin1Char(rest));
    for (auto [k, ink] : marked)
        out[k - 1] = QLatin1Char(ink);
    return out;
}

QList<int> called(const Game& g)
{
    QList<int> out;
    for (const Call& c : g.calls())
        out << c.number;
    return out;
}

} // namespace

class TestGame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program's seeded source gives exactly these cards, these roulettes and these calls:
    // a change of the way chance is used shows here as a change.
    void aSeededGameDrawsWhatItAlwaysDrew()
    {
        SeededRandom random(2026);
        Game game(random, [] { return kMorning; });
        Heard heard;
        game.follow(heard);
        game.makeBigCard();
        QList<int> card;
        for (int k = 1; k <= 25; ++k)
            card << game.record().card[std::size_t(k)];
        QCOMPARE(card, (QList<int>{5, 10, 8, 12, 4, 26, 20, 29, 27, 16, 37, 36, 35, 31, 41, 55, 58, 51, 53, 54, 64, 66,
                                   68, 63, 70}));
        QList<int> ticks;
        for (int d = 0; d < 74; ++d) {
            game.startRoulette();
            for (;;) {
                const Roulette r = game.rouletteTick();
                ticks << heard.said.last().mid(5).toInt();
                if (r == Roulette::Stopped)
                    break;
            }
            game.draw();
        }
        QCOMPARE(called(game),
                 (QList<int>{67, 34, 11, 61, 74, 42, 31, 63, 5,  7,  12, 70, 26, 28, 54, 15, 62, 60, 35,
                             57, 22, 30, 18, 65, 39, 29, 2,  13, 59, 38, 41, 19, 75, 48, 52, 71, 32, 36,
                             44, 25, 9,  14, 55, 27, 1,  20, 40, 23, 46, 56, 6,  16, 8,  64, 47, 73, 21,
                             3,  66, 69, 24, 17, 10, 4,  51, 37, 33, 43, 58, 45, 72, 68, 49, 50}));
        QCOMPARE(ticks.size(), 74 * 9);
        QCOMPARE(ticks.mid(0, 9), (QList<int>{38, 75, 70, 68, 1, 30, 52, 8, 35}));
        QCOMPARE(ticks.mid(73 * 9), (QList<int>{32, 40, 20, 53, 47, 31, 29, 53, 9}));
        qint64 weighted = 0;
        for (int i = 0; i < ticks.size(); ++i)
            weighted += qint64(i + 1) * ticks[i];
        QCOMPARE(weighted, qint64(8568550));
        QVERIFY(game.over());
        QCOMPARE(heard.said.last(), QString("over"));
    }

    // Each tick sets the wait before the next: 900 ms after the request, 95 less at each tick;
    // the ninth tick is the last and the call follows. A request during the roulette starts
    // the waits again.
    void theRouletteWaitsLessAtEachTick()
    {
        Fixture f;
        Heard heard;
        f.game.follow(heard);
        f.game.startRoulette();
        QList<int> waits;
        Roulette r = Roulette::Turning;
        for (int tick = 1; r == Roulette::Turning; ++tick) {
            waits << f.game.rouletteWait();
            r = f.game.rouletteTick();
            if (tick == 3) {
                QCOMPARE(r, Roulette::Turning);
                f.game.startRoulette();
            }
        }
        QCOMPARE(waits, (QList<int>{900, 805, 710, 900, 805, 710, 615, 520, 425, 330, 235, 140}));
        QCOMPARE(int(f.game.record().kaisuu), 0);
        QCOMPARE(heard.said.size(), 12);
        f.game.draw();
        QCOMPARE(int(f.game.record().kaisuu), 1);
        QCOMPARE(heard.said.last(), QStringLiteral("drawn %1").arg(f.game.record().deme(1)));
        QCOMPARE(f.game.record().kigou, letterOf(f.game.record().deme(1)));
        QCOMPARE(f.game.call(1).at, kMorning);
    }

    // What a card's window paints: its numbers while they are shown, each cell in the ink of
    // its call, the centre "F" among them, and the count of big cards.
    void cardsShowTheirCalls_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("card");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("ink");
        QTest::addColumn<int>("count");
        QTest::newRow("made, then called") << "B d1 d33" << 0 << true << cells({{1, 'a'}, {13, 'a'}}) << 1;
        QTest::newRow("called, then made") << "d1 d33 B" << 0 << true << cells({{1, 'b'}, {13, 'b'}}) << 1;
        QTest::newRow("a call on no card") << "B d75" << 0 << true << cells({{13, 'b'}}) << 1;
        QTest::newRow("new game: loaded again, empty") << "B d1 N" << 0 << false << cells({{13, 'd'}}) << 0;
        QTest::newRow("new game, then called") << "B N d2" << 0 << false << cells({{2, 'a'}, {13, 'd'}}) << 0;
        QTest::newRow("closed") << "B d1 Xb" << 0 << false << cells({}, 'd') << 0;
        QTest::newRow("closed, then called") << "B Xb d2" << 0 << false << cells({{2, 'a'}}, 'd') << 0;
        QTest::newRow("small card, new game: its F stays") << "S1 d1 N" << 1 << false << cells({{13, 'b'}}) << 0;
        QTest::newRow("small card, its centre called") << "S1 d33 N" << 1 << false << cells({{13, 'a'}}) << 0;
        QTest::newRow("small card not made") << "S1 d1" << 2 << false << cells({{13, 'd'}}) << 0;
        QTest::newRow("small cards closed") << "S12 d1 Xs" << 1 << false << cells({{13, 'd'}}) << 0;
        QTest::newRow("a new game undone") << "B d1 N B U" << 0 << true << cells({{1, 'a'}, {13, 'b'}}) << 1;
    }
    void cardsShowTheirCalls()
    {
        QFETCH(QString, script);
        QFETCH(int, card);
        QFETCH(bool, numbered);
        QFETCH(QString, ink);
        QFETCH(int, count);
        Fixture f;
        f.play(script);
        const CardFace& face = f.game.face(card);
        QCOMPARE(face.numbered, numbered);
        QCOMPARE(inks(face), ink);
        QCOMPARE(int(face.count), count);
    }

    // A new game of a game with calls can be undone until the next call; it brings back the
    // calls with their times, the cards as they were shown, and the run's count of big cards
    // goes on.
    void aNewGameIsUndoneUntilTheNextCall_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("canUndo");
        QTest::addColumn<QList<int>>("calls");
        QTest::newRow("nothing to undo") << "d4 U" << false << QList<int>{4};
        QTest::newRow("a new game") << "S2 d4 d9 N" << true << QList<int>{};
        QTest::newRow("undone") << "S2 d4 d9 N U" << false << QList<int>{4, 9};
        QTest::newRow("a new game of the empty game keeps the one before") << "d4 N N" << true << QList<int>{};
        QTest::newRow("undone after two") << "d4 N N U" << false << QList<int>{4};
        QTest::newRow("a new game without calls") << "N" << false << QList<int>{};
        QTest::newRow("gone with the next call") << "d4 N d5" << false << QList<int>{5};
        QTest::newRow("undone once only") << "d4 N U U" << false << QList<int>{4};
    }
    void aNewGameIsUndoneUntilTheNextCall()
    {
        QFETCH(QString, script);
        QFETCH(bool, canUndo);
        QFETCH(QList<int>, calls);
        Fixture f;
        f.play(script);
        QCOMPARE(f.game.canUndo(), canUndo);
        QCOMPARE(called(f.game), calls);
        QCOMPARE(int(f.game.record().deme(int(calls.size()) + 1)), 0);
    }
    void anUndoneGameIsTheGameThatWasCleared()
    {
        Fixture f;
        f.play("B S13 d4 d33 d70");
        const GameState before = f.game.state();
        // Cards made meanwhile, and a second new game of the empty game.
        f.play("N B S2 N");
        QCOMPARE(f.game.record().maime, std::int64_t(2));
        Heard heard;
        f.game.follow(heard);
        f.play("U");
        QCOMPARE(heard.said, QStringList{"restored"});
        GameState after = f.game.state();
        QCOMPARE(after.maime, std::int64_t(2));
        after.maime = before.maime;
        QVERIFY(after == before);
        QCOMPARE(f.game.record().kigou, QString("O"));
        QCOMPARE(f.game.call(3).at, kMorning.addSecs(120));
        QCOMPARE(inks(f.game.face(3)), cells({{4, 'a'}, {13, 'a'}}));
    }

    // A game kept and put back: everything as kept, but the run's count of big cards, which
    // never goes back.
    void aKeptGameComesBack()
    {
        Fixture kept;
        kept.play("B S4 d12 d61 B");
        const GameState state = kept.game.state();
        Fixture f;
        f.play("B B B d1 d2 d3 d4");
        f.game.restore(state);
        QCOMPARE(f.game.state().calls, state.calls);
        QVERIFY(f.game.state().cards == state.cards);
        QCOMPARE(f.game.record().maime, std::int64_t(3));
        QCOMPARE(f.game.record().namae(4), QString("四"));
        QVERIFY(!f.game.canUndo());
    }

    // Each game is a round of the event: a new game after a round played (a call or a winner)
    // is the next one, a new game of a round not played leaves it as it is, the undo takes
    // the round back, and a new event numbers from 1 the round not played yet, or the next.
    void roundsOfTheEvent_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<qint64>("event");
        QTest::addColumn<int>("number");
        QTest::newRow("before the record is read") << "" << qint64(0) << 1;
        QTest::newRow("the next after the record's last") << "E5/2" << qint64(5) << 3;
        QTest::newRow("a new game of a round not played") << "E5/2 N N" << qint64(5) << 3;
        QTest::newRow("a new game after a call") << "E5/2 d4 N" << qint64(5) << 4;
        QTest::newRow("and another") << "E5/2 d4 N d5 N" << qint64(5) << 5;
        QTest::newRow("the new game undone") << "E5/2 d4 N U" << qint64(5) << 3;
        QTest::newRow("a new game after the undo") << "E5/2 d4 N U N" << qint64(5) << 4;
        QTest::newRow("a winner alone plays a round") << "E5/2 W1 N" << qint64(5) << 4;
        QTest::newRow("a winner taken back leaves it unplayed") << "E5/2 W1 T N" << qint64(5) << 3;
        QTest::newRow("a new event before the first call") << "E5/2 E6/0" << qint64(6) << 1;
        QTest::newRow("a new event in the middle of a round") << "E5/2 d4 E6/0" << qint64(5) << 3;
        QTest::newRow("its first round") << "E5/2 d4 E6/0 N" << qint64(6) << 1;
        QTest::newRow("its first round undone") << "E5/2 d4 E6/0 N U" << qint64(5) << 3;
        QTest::newRow("and again") << "E5/2 d4 E6/0 N U N" << qint64(6) << 1;
        QTest::newRow("without the record") << "E0/0 d4 N d5 N" << qint64(0) << 3;
    }
    void roundsOfTheEvent()
    {
        QFETCH(QString, script);
        QFETCH(qint64, event);
        QFETCH(int, number);
        Fixture f;
        f.play(script);
        QCOMPARE(qint64(f.game.round().event), event);
        QCOMPARE(f.game.round().number, number);
    }

    // A confirmed winner gets the next prize of the list, and none past its end; a sheet that
    // is a winner already keeps its confirmation and prize; the last confirmation taken back
    // gives its prize to the next winner.
    void winnersGetThePrizesInOrder()
    {
        Fixture f;
        Heard heard;
        f.game.follow(heard);
        f.play("E5/0 d4");
        heard.said.clear();
        f.game.setRound(Pattern::of(PatternKind::FourCorners), {"1 等 自転車", "2 等 米 5 kg"});
        auto confirm = [&f](std::int64_t serial) {
            return f.game.confirm({.event = 5, .serial = serial, .call = 1, .number = 4, .lines = 3});
        };
        const Confirmation first = confirm(18);
        QVERIFY(first.added);
        QCOMPARE(first.winner.prize, QString("1 等 自転車"));
        QCOMPARE(first.winner.confirmed, kMorning.addSecs(60));
        QCOMPARE(first.winner.lines, LineSet(3));
        QCOMPARE(confirm(42).winner.prize, QString("2 等 米 5 kg"));
        QCOMPARE(confirm(7).winner.prize, QString());
        const Confirmation again = confirm(18);
        QVERIFY(!again.added);
        QCOMPARE(again.winner, first.winner);
        QCOMPARE(f.game.withdrawLastWinner()->serial, std::int64_t(7));
        QCOMPARE(f.game.withdrawLastWinner()->serial, std::int64_t(42));
        QCOMPARE(confirm(9).winner.prize, QString("2 等 米 5 kg"));
        // The same serial of another event is another sheet.
        QVERIFY(f.game.confirm({.event = 4, .serial = 18}).added);
        QList<std::int64_t> serials;
        for (const RoundWinner& w : f.game.round().winners)
            serials << w.serial;
        QCOMPARE(serials, (QList<std::int64_t>{18, 9, 18}));
        QCOMPARE(heard.said, (QStringList{"round", "confirmed 18", "confirmed 42", "confirmed 7", "withdrawn 7",
                                          "withdrawn 42", "confirmed 9", "confirmed 18"}));
        // Nothing to take back in a round without winners; setting the same again tells nothing.
        f.play("N");
        heard.said.clear();
        QVERIFY(!f.game.withdrawLastWinner());
        f.game.setRound(f.game.round().pattern, f.game.round().prizes);
        QCOMPARE(heard.said, QStringList{});
    }

    // The round is part of the game's state: a new game keeps it with the game it clears, so
    // that its undo brings back the pattern, the prizes and the winners, and a kept game
    // comes back with its round. The next round is played for the same pattern, its prizes
    // yet to be named.
    void theRoundComesBackWithItsGame()
    {
        Fixture f;
        f.play("E5/2 d4");
        f.game.setRound(Pattern::customCells(cellBit(1) | cellBit(13)), {"1 等"});
        f.play("W18 d9");
        const GameState before = f.game.state();
        QCOMPARE(before.round.number, 3);
        QCOMPARE(int(before.round.winners.size()), 1);
        f.play("N");
        QCOMPARE(f.game.round().number, 4);
        QCOMPARE(f.game.round().pattern, before.round.pattern);
        QCOMPARE(f.game.round().prizes, QStringList{});
        QVERIFY(f.game.round().winners.empty());
        f.play("U");
        QVERIFY(f.game.state() == before);

        Fixture other;
        other.play("E5/8 d1 d2");
        other.game.restore(before);
        QCOMPARE(other.game.round(), before.round);
        // The record's last round is this one's number or past it: the next is past both.
        other.play("N");
        QCOMPARE(other.game.round().number, 9);
    }

    // The listeners hear every step of the game, in the order the game takes them.
    void listenersHearTheGameInOrder()
    {
        Fixture f;
        Heard first;
        Heard second;
        f.game.follow(first);
        f.game.follow(second);
        f.play("d7 B N U");
        f.game.end(true);
        QStringList expected;
        for (int i = 0; i < 9; ++i)
            expected << "tick 1";
        expected << "drawn 7" << "cards" << "clearing" << "new" << "restored" << "ending 1";
        QCOMPARE(first.said, expected);
        QCOMPARE(second.said, expected);
    }
};

QTEST_GUILESS_MAIN(TestGame)
#include "test_game.moc"
