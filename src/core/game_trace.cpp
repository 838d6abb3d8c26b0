#include "core/game_trace.h"

#include "core/logging.h"

namespace bingo {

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

void GameTrace::ending(bool gameOver)
{
    qCDebug(lcGame) << "the program ends" << (gameOver ? "with the game over" : "in the game") << "after"
                    << m.kaisuu << "draws";
}

} // namespace bingo
