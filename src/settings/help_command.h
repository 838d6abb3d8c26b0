#pragma once

namespace bingo {

class CommonDialog;

// "ヘルプ": the help file at its contents, asked of the help viewer afresh each time.
void showHelpContents(CommonDialog& dialog);

} // namespace bingo
