#pragma once

#include <vector>

namespace bingo {

class Label;
class Program;

// The labels the screen font command sets, in order: the main window's number, letter, count
// and history, then the board's row letters and cells. Reaching the board loads it.
std::vector<Label*> screenFontTargets(Program& p);

// "画面フォント": the face and boldness chosen in the font dialog go onto the screen targets;
// sizes and italics stay. A cancelled dialog changes nothing.
void chooseScreenFont(Program& p);

} // namespace bingo
