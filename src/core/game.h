#pragma once

#include "core/game_events.h"
#include "core/module1.h"
#include "core/random.h"
#include "core/round.h"

#include <QDateTime>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace bingo {

// The cards of a game: 0 the big card, 1–4 the small cards.
constexpr int bigCard = 0;
constexpr int cardCount = 5;

// How a card's window paints the number of one cell.
enum class Ink : std::uint8_t {
    // As its window is designed: the window was loaded and nothing touched the cell since.
    Design,
    // Not marked.
    Plain,
    // Called before the card was made, and the centre "F".
    Before,
    // Marked by a call after the card was made.
    After,
};

// What a card's window shows of its card.
struct CardFace {
    // The cells show the card's numbers and the centre its "F", from the card's making to the
    // next new game; otherwise they are empty (a small card's centre keeps its "F").
    bool numbered = false;
    // The big card's count of big cards, as it was when the card was made; 0 while it shows
    // the design's letter.
    std::int64_t count = 0;
    // Cells 1–25; 0 is never used.
    std::array<Ink, 26> ink{};

    friend bool operator==(const CardFace&, const CardFace&) = default;
};

// The face of card n on a window just loaded: the big card as designed; the small cards'
// window loads its cells plain around the designed "F" of their centres.
CardFace loadedFace(int card);

// One card of the game.
struct GameCard {
    CardRecord numbers{};
    // A small card's name as copied when it was made; empty for the big card.
    QString name;
    CardFace face;

    friend bool operator==(const GameCard&, const GameCard&) = default;
};

// One number called, and when.
struct Call {
    Integer number = 0;
    QDateTime at;

    friend bool operator==(const Call&, const Call&) = default;
};

// A game as it can be kept and put back: its calls, its cards, the run's count of big cards
// made, and the round it is, with its pattern, prizes and winners.
struct GameState {
    std::vector<Call> calls;
    std::int64_t maime = 0;
    std::array<GameCard, cardCount> cards;
    GameRound round;

    friend bool operator==(const GameState&, const GameState&) = default;
};

// A claim confirmed: the sheet's confirmation, and whether it was made just now or the sheet
// was a winner of the round already.
struct Confirmation {
    RoundWinner winner;
    bool added = false;
};
// How long, after a new game that can be undone, the main window says that Ctrl+Z brings the
// game back; for as long the room's display goes on showing that game, so that a stray Esc
// undone in time never shows in the hall.
constexpr int newGameNoticeMs = 6000;

// Where a roulette stands after a tick: still turning, or at its end, where the number is
// drawn.
enum class Roulette { Turning, Stopped };

// The game: the record of its calls and cards, the roulette that leads to each draw, new
// games and their undo, the round of the event that each game is, and the listeners that
// follow it. The timer that paces the roulette
// is the caller's: each of its ticks calls rouletteTick, at the waits rouletteWait gives,
// and the last one draw. Everything runs on the caller's thread, which is the windows'.
class Game {
public:
    // random: the program's one source of chance; clock: the time of day of each call.
    Game(RandomSource& random, std::function<QDateTime()> clock);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The record of the game as the windows of the design read it. It can be written only for
    // what is not the game's own: the print windows keep their free-cell mode in it.
    const Module1& record() const { return m_; }
    Module1& record() { return m_; }

    // Tells the listener of every event of the game from now on, after those before it.
    void follow(GameListener& listener) { events_.follow(listener); }
    // For the windows that tell the listeners of what they make themselves (printed sheets).
    const GameEvents& events() const { return events_; }

    // The game has its last number: a request for another ends the program.
    bool over() const { return m_.kaisuu >= 74; }
    // The calls in order, with their times.
    std::vector<Call> calls() const;
    Call call(int i) const;
    const CardFace& face(int card) const { return faces_.at(std::size_t(card)); }
    // Whether a card holds the number in any of its cells.
    bool holds(int card, int number) const;
    // Whether a new game has cleared a game that can still be put back.
    bool canUndo() const { return undo_.has_value(); }
    GameState state() const;

    // The round this game is: its number in the event, what it is played for, its winners.
    const GameRound& round() const { return round_; }
    // Whether the round has been played: a number called, or a sheet confirmed.
    bool roundPlayed() const { return m_.kaisuu > 0 || !round_.winners.empty(); }
    // The round is played for this pattern and these prizes from now on.
    void setRound(const Pattern& pattern, const QStringList& prizes);
    // The sheet that completed the round's pattern at this call is a winner of the round with
    // the next prize, confirmed now; a sheet that is a winner already keeps its confirmation.
    // claim names the sheet (its event and serial) and its call, number and lines.
    Confirmation confirm(const RoundWinner& claim);
    // Takes back the round's last confirmation: the one taken back, or none without one.
    std::optional<RoundWinner> withdrawLastWinner();
    // The current event, whose rounds up to lastRound have been played: a round not played
    // yet becomes its next one, and a new game after a played round starts the next.
    void beginEvent(std::int64_t event, int lastRound);
    // The round goes on under its number in another event, whose rounds up to lastRound have
    // been played: the record that held its own event was lost with its file.
    void moveRound(std::int64_t event, int lastRound);

    // A request for the next number: the roulette starts, or starts its waits again.
    void startRoulette();
    // The wait that the tick about to run sets before the next one.
    int rouletteWait() const { return m_.kankaku; }
    // One tick: the roulette shows a number by chance. Stopped: the last tick has shown its
    // number and draw() comes next.
    Roulette rouletteTick();
    // The number of this call: one not yet called, chosen by chance, marked on every card.
    void draw();

    // Clears the calls; a game with calls becomes the one undoNewGame puts back. After a played
    // round the new game is the next round, for the same pattern, its prizes yet to be named.
    void newGame();
    // Puts back the game the last new game cleared, until a call is made.
    void undoNewGame();
    // At start: a game cleared before this run, the one the operator gave up at the question
    // whether to go on, or the one a new game cleared just before the last run ended; what
    // undoNewGame puts back, until a call is made.
    void offerUndo(const GameState& cleared);
    // The game as it was kept; the run's count of big cards never goes back.
    void restore(const GameState& state);

    // A big card numbered afresh, marked with what is called already, counted and shown.
    void makeBigCard();
    // The small cards take these names; those chosen are numbered afresh and marked.
    void makeSmallCards(const std::array<QString, 4>& names, const std::array<bool, 4>& chosen);
    // The window of the big card, or of the small cards, closed: loaded again, it shows them
    // as loadedFace does.
    void putAwayBigCard();
    void putAwaySmallCards();

    // The program is about to end; gameOver: the operator ended the game.
    void end(bool gameOver);

private:
    void makeCard(int card);
    void apply(const GameState& state);

    RandomSource& random_;
    std::function<QDateTime()> clock_;
    Module1 m_;
    // calledAt_[i] is the time of deme(i).
    std::array<QDateTime, 76> calledAt_;
    std::array<CardFace, cardCount> faces_;
    std::optional<GameState> undo_;
    GameRound round_;
    // The current event, and the highest number of its rounds played before this one.
    std::int64_t event_ = 0;
    int lastRound_ = 0;
    GameEvents events_;
};

} // namespace bingo
