#pragma once

namespace bingo {

class Program;

// "ヘルプ": the help file at its contents, asked of the help viewer afresh each time.
void showHelpContents(Program& p);

} // namespace bingo
