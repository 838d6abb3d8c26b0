#pragma once

#include <vector>

namespace bingo {

class CommonDialog;
class Label;
class frmdeme;
class frmprint;

// The labels the screen font command sets, in order: the main window's given (its number,
// letter, count and history), then the board's row letters and cells. Reaching the board
// loads it.
std::vector<Label*> screenFontTargets(std::vector<Label*> mainWindow, frmdeme& board);

// The labels the print font command sets, in order: the print sheet's serial, its letter row
// and its 25 cells.
std::vector<Label*> printFontTargets(frmprint& sheet);

// "画面フォント" and "印刷フォント": the face and boldness chosen in the font dialog go onto the
// targets; sizes and italics stay. A cancelled dialog changes nothing.
void chooseScreenFont(CommonDialog& dialog, const std::vector<Label*>& mainWindow, frmdeme& board);
void choosePrintFont(CommonDialog& dialog, frmprint& sheet);

} // namespace bingo
