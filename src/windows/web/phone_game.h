#pragma once

#include "platform/phone_module.h"
#include "storage/database.h"

#include <memory>
#include <vector>

namespace bingo {

class Game;
class Storage;

// The sheets a phone's serial is looked up in, by serial, and whether they could be read.
struct PhoneSheets {
    std::vector<PrintedSheet> bySerial;
    bool unreadable = false;
};

// The sheets the players hold tonight: the current event's, whose serials never repeat. The
// one place that says which sheets a phone's serial names.
PhoneSheets phoneSheets(Storage& storage);

// The game as the phones are to see it now: the draws so far, the round when anything is
// chosen for it, and every sheet judged against them by the round's pattern, as the claim
// check judges it.
std::shared_ptr<const PhoneGame> phoneGame(const Game& game, std::shared_ptr<const PhoneSheets> sheets);

} // namespace bingo
