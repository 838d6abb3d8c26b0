#pragma once

#include <QString>

#include <vector>

namespace bingo {

class CommonDialog;
class Label;
class Messages;
class SettingsStore;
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
// targets; sizes and italics stay. A cancelled dialog changes nothing and gives false.
bool chooseScreenFont(CommonDialog& dialog, const std::vector<Label*>& mainWindow, frmdeme& board);
bool choosePrintFont(CommonDialog& dialog, frmprint& sheet);

enum class FontUse { Screen, Print };

// The face chosen for a use, kept for the next runs.
void keepFont(SettingsStore& store, FontUse use, const QString& face, bool bold);

// The faces kept put back onto their targets, as the font commands put them. A face that is no
// longer installed leaves the design's faces, says so once and is forgotten.
void restoreFonts(SettingsStore& store, Messages& messages, const std::vector<Label*>& mainWindow, frmdeme& board,
                  frmprint& sheet);

} // namespace bingo
