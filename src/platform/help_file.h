#pragma once

#include <QByteArray>
#include <QString>

namespace bingo {

// What keeps a help file from being shown, or a file it refers to from being used.
enum class HelpProblem {
    None,
    Missing,       // no such file
    NotAFile,      // a folder, a device, a pipe, a socket
    Outside,       // a link, or a path, that leads out of the help's folder
    TooLarge,      // more bytes than the limit
    Unreadable,    // there, but it cannot be opened or read
    TooManyTags,   // more markup than lays out at once
    TablesTooDeep, // tables nested deeper than lays out at once
    TooManyCells,  // more table cells than lay out at once
    LineTooLong,   // a run of text without a place to break the line
};

// The limits that keep a help file quick to take in and to lay out, whatever is in it. Our own
// bingo.hlp is 11 KB with 288 tags, one level of tables and no run longer than a word; the
// costliest files within the limits take the viewer half a second (bench/help_check.cpp).
namespace helplimits {
constexpr qint64 kFileBytes = 128 * 1024;
constexpr int kTags = 2000;
// Each level of nested tables lays out what it holds about twice over.
constexpr int kTableNesting = 3;
constexpr int kTableCells = 4000;
// Breaking a line without a place to break it costs the square of its length.
constexpr int kUnbrokenRun = 4000;
// Pictures and what they decode to, per picture and for the whole file.
constexpr qint64 kPictureBytes = 4 * 1024 * 1024;
constexpr int kPictureSide = 4096;
constexpr qint64 kAllPictureBytes = 16 * 1024 * 1024;
constexpr qint64 kAllPicturePixels = 32 * 1024 * 1024;
} // namespace helplimits

struct FolderFile {
    QByteArray bytes;
    HelpProblem problem = HelpProblem::None;
};

// The bytes of a regular file inside folder, named by a path relative to it ("bingo.hlp",
// "pictures/board.png"): never a device, a pipe or a socket (each is refused before it is
// opened, so none can block or run on without end), never anything outside the folder, also
// through links, and never more than maxBytes.
FolderFile readFolderFile(const QString& folder, const QString& relativePath, qint64 maxBytes);

// The markup without its style sheets. Matching a style sheet's selectors can take minutes
// on a file of a few kilobytes, so a help file's look comes from its tags and their style
// attributes alone.
QString withoutStyleSheets(const QString& html);

// How many tags the markup has. The markup is taken in at a cost that grows with the square
// of this count.
int countTags(const QString& html);

// What the viewer shows in place of a help file it does not show, naming the file.
QString helpRefusal(HelpProblem problem, const QString& name);

} // namespace bingo
