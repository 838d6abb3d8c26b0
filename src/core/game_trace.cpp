#include "core/game_trace.h"

#include "core/game.h"
#include "core/logging.h"

namespace bingo {

GameTrace::GameTrace(const Game& game) : game_(game), m(game.record()) {}

void GameTrace::drawn(int number)
{
    qCDebug(lcGame) << "draw" << m.kaisuu << "is" << number;
}

void GameTrace::gameOver()
{
    qCDebug(lcGame) << "the game has all its" << m.kaisuu << "draws";
}

void GameTrace::newGame()
{
    qCDebug(lcGame) << "a new game";
}

void GameTrace::cardsGenerated()
{
    qCDebug(lcGame) << "cards numbered, the card counter at" << m.maime;
}

void GameTrace::sheetsPrinted(std::int64_t lastSerial)
{
    qCDebug(lcGame) << "sheets printed up to serial" << lastSerial;
}

void GameTrace::gameRestored()
{
    qCDebug(lcGame) << "a game put back at" << m.kaisuu << "draws";
}

void GameTrace::roundChanged()
{
    const GameRound& r = game_.round();
    qCDebug(lcGame) << "round" << r.number << "of event" << r.event << "for pattern" << int(r.pattern.kind)
                    << "cells" << Qt::hex << r.pattern.cells() << Qt::dec << "with" << r.prizes.size() << "prizes";
}

void GameTrace::winnerConfirmed(const RoundWinner& winner)
{
    qCDebug(lcGame) << "sheet" << winner.serial << "of event" << winner.event << "a winner of round"
                    << game_.round().number << "with prize" << winner.prize;
}

void GameTrace::winnerWithdrawn(const RoundWinner& winner)
{
    qCDebug(lcGame) << "sheet" << winner.serial << "of event" << winner.event << "no winner of round"
                    << game_.round().number << "any more";
}

void GameTrace::ending(bool gameOver)
{
    qCDebug(lcGame) << "the program ends" << (gameOver ? "with the game over" : "in the game") << "after"
                    << m.kaisuu << "draws";
}

} // namespace bingo
