#pragma once

#include "core/status.h"
#include "platform/pending_file.h"
#include "windows/rounds/kiroku_text.h"

#include <QString>

namespace bingo {

// The record of an evening saved as a file in folder, named after stem (stem.pdf, or stem-2.pdf
// where that is taken): the path of the file, which is whole on disk, or the reason it could
// not be saved, and then no file is left.

// As a PDF document of A4 pages whose text stays text: each round's pattern as a picture,
// its calls in order with their times, its winners with prize, call and line.
Result<QString> saveRecordPdf(const EveningRecord& record, const QString& folder, const QString& stem,
                              DiskCalls& disk = systemDiskCalls());

// As the table of recordCsv.
Result<QString> saveRecordCsv(const EveningRecord& record, const QString& folder, const QString& stem,
                              DiskCalls& disk = systemDiskCalls());

} // namespace bingo
