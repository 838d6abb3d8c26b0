#include "core/game.h"

#include "core/numbering.h"
#include "core/numbers.h"

#include <algorithm>

namespace bingo {

namespace {

void paintCells(CardFace& face, Ink ink)
{
    for (int k = 1; k <= 25; ++k)
        face.ink[std::size_t(k)] = ink;
}

CardRecord& numbersOf(Module1& m, int card)
{
    return card == bigCard ? m.card : m.kaad(card);
}

const CardRecord& numbersOf(const Module1& m, int card)
{
    return card == bigCard ? m.card : m.kaad(card);
}

} // namespace

CardFace loadedFace(int card)
{
    CardFace face;
    if (card != bigCard) {
        paintCells(face, Ink::Plain);
        face.ink[13] = Ink::Design;
    }
    return face;
}

Game::Game(RandomSource& random, std::function<QDateTime()> clock) : random_(random), clock_(std::move(clock))
{
    for (int n = 0; n < cardCount; ++n)
        faces_[std::size_t(n)] = loadedFace(n);
}

std::vector<Call> Game::calls() const
{
    std::vector<Call> out;
    out.reserve(std::size_t(m_.kaisuu));
    for (int i = 1; i <= m_.kaisuu; ++i)
        out.push_back(call(i));
    return out;
}

Call Game::call(int i) const
{
    return {m_.deme(i), calledAt_.at(std::size_t(i))};
}

bool Game::holds(int card, int number) const
{
    const CardRecord& numbers = numbersOf(m_, card);
    return std::find(numbers.begin() + 1, numbers.end(), number) != numbers.end();
}

GameState Game::state() const
{
    GameState s;
    s.calls = calls();
    s.maime = m_.maime;
    for (int n = 0; n < cardCount; ++n) {
        GameCard& card = s.cards[std::size_t(n)];
        card.numbers = numbersOf(m_, n);
        if (n != bigCard)
            card.name = m_.namae(n);
        card.face = faces_[std::size_t(n)];
    }
    s.round = round_;
    return s;
}

void Game::setRound(const Pattern& pattern, const QStringList& prizes)
{
    if (pattern == round_.pattern && prizes == round_.prizes)
        return;
    round_.pattern = pattern;
    round_.prizes = prizes;
    events_.tell([](GameListener& l) { l.roundChanged(); });
}

Confirmation Game::confirm(const RoundWinner& claim)
{
    if (const RoundWinner* already = round_.winner(claim.event, claim.serial))
        return {*already, false};
    RoundWinner winner = claim;
    winner.prize = round_.nextPrize();
    winner.confirmed = clock_();
    round_.winners.push_back(winner);
    events_.tell([&winner](GameListener& l) { l.winnerConfirmed(winner); });
    return {winner, true};
}

std::optional<RoundWinner> Game::withdrawLastWinner()
{
    if (round_.winners.empty())
        return std::nullopt;
    const RoundWinner last = round_.winners.back();
    round_.winners.pop_back();
    events_.tell([&last](GameListener& l) { l.winnerWithdrawn(last); });
    return last;
}

void Game::beginEvent(std::int64_t event, int lastRound)
{
    event_ = event;
    lastRound_ = lastRound;
    if (roundPlayed())
        return;
    round_.event = event;
    round_.number = lastRound + 1;
    events_.tell([](GameListener& l) { l.roundChanged(); });
}

void Game::moveRound(std::int64_t event, int lastRound)
{
    event_ = event;
    lastRound_ = lastRound;
    round_.event = event;
    events_.tell([](GameListener& l) { l.roundChanged(); });
}

void Game::startRoulette()
{
    m_.kankaku = 900;
}

Roulette Game::rouletteTick()
{
    m_.kankaku = Integer(m_.kankaku - 95);
    const int r = pickInt(random_.next(), 75, 1);
    m_.kigou = letterOf(r);
    events_.tell([r](GameListener& l) { l.rouletteTick(r); });
    return m_.kankaku >= 50 ? Roulette::Turning : Roulette::Stopped;
}

void Game::draw()
{
    m_.kaisuu = Integer(m_.kaisuu + 1);
    const Integer x = chooseNewNumber(m_, random_);
    m_.deme(m_.kaisuu) = x;
    m_.kigou = letterOf(x);
    calledAt_.at(std::size_t(m_.kaisuu)) = clock_();
    // Every cell holding the number is marked, the centres included, shown or not.
    for (int n = 0; n < cardCount; ++n) {
        const CardRecord& numbers = numbersOf(m_, n);
        for (int k = 1; k <= 25; ++k)
            if (numbers[std::size_t(k)] == x)
                faces_[std::size_t(n)].ink[std::size_t(k)] = Ink::After;
    }
    undo_.reset();
    events_.tell([x](GameListener& l) { l.drawn(x); });
    if (m_.kaisuu == 74)
        events_.tell([](GameListener& l) { l.gameOver(); });
}

void Game::newGame()
{
    events_.tell([](GameListener& l) { l.clearing(); });
    // A new game of a game without calls leaves the game that may be undone as it is.
    if (m_.kaisuu > 0)
        undo_ = state();
    // A round not played yet stays the round to play, as it was set up.
    if (roundPlayed()) {
        if (round_.event == event_)
            lastRound_ = std::max(lastRound_, round_.number);
        round_ = GameRound{.event = event_, .number = lastRound_ + 1, .pattern = round_.pattern};
    }
    for (int i = 1; i <= 75; ++i)
        m_.deme(i) = 0;
    m_.kaisuu = 0;
    // The cards keep their numbers, which later calls still mark, but show them no more. The
    // big card's window is loaded again, its cells plain around the designed centre; the small
    // cards keep their "F".
    CardFace& big = faces_[bigCard];
    big = loadedFace(bigCard);
    for (int k = 1; k <= 25; ++k)
        if (k != 13)
            big.ink[std::size_t(k)] = Ink::Plain;
    for (int n = 1; n < cardCount; ++n) {
        CardFace& small = faces_[std::size_t(n)];
        small.numbered = false;
        for (int k = 1; k <= 25; ++k)
            if (k != 13)
                small.ink[std::size_t(k)] = Ink::Plain;
    }
    events_.tell([](GameListener& l) { l.newGame(); });
}

void Game::undoNewGame()
{
    if (!undo_)
        return;
    const GameState back = std::move(*undo_);
    undo_.reset();
    apply(back);
}

void Game::offerUndo(const GameState& cleared)
{
    undo_ = cleared;
    events_.tell([](GameListener& l) { l.undoOffered(); });
}

void Game::restore(const GameState& state)
{
    apply(state);
}

void Game::apply(const GameState& state)
{
    for (int i = 1; i <= 75; ++i)
        m_.deme(i) = 0;
    m_.kaisuu = Integer(state.calls.size());
    for (std::size_t i = 0; i < state.calls.size(); ++i) {
        m_.deme(int(i + 1)) = state.calls[i].number;
        calledAt_.at(i + 1) = state.calls[i].at;
    }
    if (m_.kaisuu > 0)
        m_.kigou = letterOf(m_.deme(m_.kaisuu));
    for (int n = 0; n < cardCount; ++n) {
        const GameCard& card = state.cards[std::size_t(n)];
        numbersOf(m_, n) = card.numbers;
        if (n != bigCard)
            m_.namae(n) = card.name;
        faces_[std::size_t(n)] = card.face;
    }
    m_.maime = std::max(m_.maime, state.maime);
    round_ = state.round;
    events_.tell([](GameListener& l) { l.gameRestored(); });
}

void Game::makeBigCard()
{
    makeCard(bigCard);
    ++m_.maime;
    faces_[bigCard].count = m_.maime;
    events_.tell([](GameListener& l) { l.cardsGenerated(); });
}

void Game::makeSmallCards(const std::array<QString, 4>& names, const std::array<bool, 4>& chosen)
{
    for (int n = 1; n <= 4; ++n)
        m_.namae(n) = names[std::size_t(n - 1)];
    for (int n = 1; n <= 4; ++n)
        if (chosen[std::size_t(n - 1)])
            makeCard(n);
    events_.tell([](GameListener& l) { l.cardsGenerated(); });
}

void Game::makeCard(int card)
{
    CardRecord& numbers = numbersOf(m_, card);
    numberCard(numbers, random_, [](int, Integer) {});
    CardFace& face = faces_[std::size_t(card)];
    face.numbered = true;
    paintCells(face, Ink::Plain);
    for (int i = 1; i <= m_.kaisuu; ++i)
        for (int k = 1; k <= 25; ++k)
            if (numbers[std::size_t(k)] == m_.deme(i))
                face.ink[std::size_t(k)] = Ink::Before;
    face.ink[13] = Ink::Before;
}

void Game::putAwayBigCard()
{
    faces_[bigCard] = loadedFace(bigCard);
}

void Game::putAwaySmallCards()
{
    for (int n = 1; n < cardCount; ++n)
        faces_[std::size_t(n)] = loadedFace(n);
}

void Game::end(bool gameOver)
{
    events_.tell([gameOver](GameListener& l) { l.ending(gameOver); });
}

} // namespace bingo
