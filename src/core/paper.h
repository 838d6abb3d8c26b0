#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

class QSettings;

namespace bingo {

// A size of paper by the name print queues give it (a PWG media name such as
// "iso_a4_210x297mm"), and the edges a printer cannot print on.
struct PaperSize {
    QString name;
    QSizeF mm;
    QMarginsF marginsMm;
};

// The operator's choice of printer and paper. A program that never had one prints as it
// always did: on the default printer's own paper, one card a page, on the sheet's colours.
struct PaperChoice {
    QString printer; // a print queue; empty: a PDF file in the documents folder
    PaperSize paper;
    int perPage = 1; // 1, 2 or 4
    bool inkSaving = false;
};

// The name of a size as a Japanese office says it: "A4", "B5" (the JIS one), "はがき",
// "ISO B5", whatever a queue calls it and however its measures are rounded; a size without
// such a name is told by its measures.
QString paperLabel(const PaperSize& paper);

// The size that a PWG media name spells out, or an empty size.
QSizeF paperSizeOf(const QString& name);

// The sizes a PDF file is offered in, A4 first.
std::vector<PaperSize> pdfPaperSizes();

// The sizes in the order the dialog lists them: A4 first, then the other sizes common in
// Japan, then the rest as the printer gave them. A size the printer offers twice (with and
// without margins) is listed once, with its margins.
std::vector<PaperSize> listedPapers(std::vector<PaperSize> sizes);

// One line for the operator: "A4・4 枚／ページ・PDF".
QString describe(const PaperChoice& choice);

// The choice kept in the settings, or nothing when none was ever made or what is kept
// there is not a choice the program could have made.
std::optional<PaperChoice> readPaperChoice(QSettings& settings);
void writePaperChoice(QSettings& settings, const PaperChoice& choice);

// Where the cards of one page go: each card's outline on the page and whether it is turned
// a quarter clockwise (its top to the page's right edge), in the order the cards fill the
// page. All cards of a page have one size, the largest that the printable area allows with
// a gap between them to cut along; each sits centred in its share of the area.
struct CardPlace {
    QRectF box;
    bool turned = false;
};
std::vector<CardPlace> cardPlaces(const QRectF& area, const QSizeF& card, int perPage, qreal gap);

} // namespace bingo
