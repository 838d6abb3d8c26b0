// The rounds of an evening in the real windows, on the manual clock: a winner confirmed in
// 当たり確認 with ビンゴ一覧 and the venue display open, on an event of 32,767 sheets in the middle
// of a game, from the click to every window painted (and, apart, the writes of the journal and
// the record of rounds that follow on the event loop); and 大会の記録 of ten whole rounds read from
// the database and saved as a PDF and as a CSV file.

#include "app/program.h"
#include "core/numbering.h"
#include "drive.h"
#include "harness.h"
#include "report.h"
#include "storage/database.h"
#include "storage/ledger.h"
#include "storage/rounds.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using bench::Clock;
using bench::msSince;

constexpr int kSheets = 32767;
constexpr int kRunSheets = 999;

bool recordSheets(bingo::Database& db, bingo::RandomSource& random)
{
    bingo::Ledger ledger(db, QDateTime::currentDateTime());
    bingo::CardRecord card{};
    for (int first = 1; first <= kSheets; first += kRunSheets) {
        bingo::PrintRunRecord run;
        run.started = QDateTime::currentDateTime();
        run.finished = run.started;
        run.pdfFile = QStringLiteral("/tmp/cards.pdf");
        for (int serial = first; serial < first + kRunSheets && serial <= kSheets; ++serial) {
            bingo::numberCard(card, random, [](int, bingo::Integer) {});
            bingo::PrintedSheet s{serial, card, 0};
            s.setFree(13);
            run.sheets.push_back(s);
        }
        if (!ledger.record(run).ok())
            return false;
    }
    return true;
}

// The sheets complete in the round's pattern now, as the claim check would find them.
std::vector<std::int64_t> completeSheets(bingo::Program& p)
{
    std::vector<std::int64_t> out;
    const auto event = p.storage.ledger().currentEvent();
    for (const bingo::PrintedSheet& s : p.storage.ledger().eventSheets(event.value.id).value)
        if (bingo::judgeSheet(s, p.m.draws(), p.game.round().pattern).complete)
            out.push_back(s.serial);
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::ProgramApplication qapp(argc, argv);

    const bool quick = bench::quick();
    bingo::Mt64Random random(2026);
    QTemporaryDir folder;
    {
        bingo::Database db(folder.path());
        if (!db.available() || !recordSheets(db, random)) {
            std::fprintf(stderr, "evening: the ledger could not be filled\n");
            return 1;
        }
    }

    // Confirmations: each claim checked, then confirmed; the click is timed.
    std::vector<double> confirmMs;
    std::vector<double> writeMs;
    {
        bingo::test::App app(7, bingo::test::dataIn(folder.path()));
        bingo::Program& p = app.prog;
        p.game.setRound({}, {QStringLiteral("1 等 自転車"), QStringLiteral("2 等 お米"), QStringLiteral("3 等 お菓子")});
        p.Frmbingo.mnuitiran_Click();
        p.Frmbingo.mnukaijou_Click();
        p.Frmbingo.mnuatari_Click();
        const int rounds = quick ? 2 : 6;
        for (int r = 0; r < rounds; ++r) {
            p.Frmbingo.mnusaisyo_Click();
            QApplication::processEvents();
            // The middle of a game, when many sheets are complete and ビンゴ一覧 is long.
            app.drawUpTo(20);
            QApplication::processEvents();
            const std::vector<std::int64_t> complete = completeSheets(p);
            for (std::size_t i = 0; i < complete.size() && i < 25; ++i) {
                p.frmatari.ctl().Text1->setText(QString::number(complete[i]));
                p.frmatari.Command1_Click();
                QApplication::processEvents();
                const Clock::time_point t0 = Clock::now();
                p.frmatari.Command2_Click();
                // What the windows were asked to repaint, painted; the writes queued after the
                // handler wait.
                QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
                confirmMs.push_back(msSince(t0));
                const Clock::time_point t1 = Clock::now();
                QApplication::processEvents();
                writeMs.push_back(msSince(t1));
            }
        }
        if (confirmMs.empty() || p.game.round().winners.empty()) {
            std::fprintf(stderr, "evening: nothing was confirmed\n");
            return 1;
        }
        if (!app.svc.notices.empty()) {
            std::fprintf(stderr, "evening: %s\n", qPrintable(app.svc.notices.front().second));
            return 1;
        }
    }
    const bench::Summary confirm = bench::summarise(confirmMs);
    bench::row("a winner confirmed in 当たり確認, to every window painted (ビンゴ一覧 and the venue display open, 32,767 sheets, " +
                   std::to_string(confirmMs.size()) + " confirmations)",
               bench::medianRange(confirm, "%.2f", "ms"), "—", "—", "median ≤ 5 ms", bench::yesNo(confirm.median <= 5));
    bench::row("the journal's and the record of rounds' writes after a confirmation",
               bench::medianRange(bench::summarise(writeMs), "%.2f", "ms"), "—", "—", "report only", "—");

    // Ten whole rounds of 74 calls and five winners each, in the record of rounds.
    QTemporaryDir evening;
    QTemporaryDir documents;
    {
        bingo::Database db(evening.path());
        bingo::Ledger ledger(db, QDateTime::currentDateTime());
        bingo::PrintRunRecord run;
        run.started = QDateTime::currentDateTime();
        run.finished = run.started;
        run.printer = QStringLiteral("bench");
        bingo::CardRecord card{};
        for (int serial = 1; serial <= 100; ++serial) {
            bingo::numberCard(card, random, [](int, bingo::Integer) {});
            run.sheets.push_back({serial, card, bingo::cellBit(13)});
        }
        const auto event = ledger.currentEvent();
        bingo::Rounds rounds(db);
        if (!ledger.record(run).ok() || !event.ok()) {
            std::fprintf(stderr, "evening: the record could not be filled\n");
            return 1;
        }
        const QDateTime at = QDateTime::currentDateTimeUtc();
        for (int n = 1; n <= 10; ++n) {
            const auto row = rounds.begin({.event = event.value.id, .number = n, .started = at,
                                           .pattern = bingo::Pattern::of(bingo::PatternKind(n % bingo::patternKindCount)),
                                           .prizes = {QStringLiteral("1 等 自転車"), QStringLiteral("2 等 お米")}});
            for (int seq = 1; row.ok() && seq <= 74; ++seq)
                rounds.addCall(row.value, seq, {bingo::Integer(seq), at.addSecs(seq * 30)});
            for (int w = 1; row.ok() && w <= 5; ++w)
                rounds.confirm(row.value, w, {.event = event.value.id, .serial = 10 * w + n, .prize = QStringLiteral("賞品"),
                                              .call = 40 + w, .number = bingo::Integer(40 + w), .lines = 1,
                                              .confirmed = at.addSecs(1300 + w)});
        }
        if (rounds.ofEvent(event.value.id).value.size() != 10) {
            std::fprintf(stderr, "evening: the rounds could not be recorded\n");
            return 1;
        }
    }
    std::vector<double> recordMs;
    {
        bingo::test::App app(8, [&](bingo::test::TestServices& svc) {
            svc.dataFolderInUse = evening.path();
            svc.documentsFolderInUse = documents.path();
        });
        for (int i = 0; i < (quick ? 3 : 10); ++i) {
            const Clock::time_point t0 = Clock::now();
            app.prog.Frmbingo.mnukiroku_Click();
            app.prog.frmkiroku.Command1_Click();
            app.prog.frmkiroku.Command2_Click();
            recordMs.push_back(msSince(t0));
            if (app.prog.frmkiroku.record().rounds.size() != 10 || !app.svc.notices.empty()) {
                std::fprintf(stderr, "evening: the record was not saved\n");
                return 1;
            }
            app.prog.frmkiroku.Unload();
            QApplication::processEvents();
        }
    }
    const qsizetype files = QDir(documents.path()).entryList(QDir::Files).size();
    if (files != qsizetype(recordMs.size()) * 2) {
        std::fprintf(stderr, "evening: %lld files saved\n", static_cast<long long>(files));
        return 1;
    }
    const bench::Summary record = bench::summarise(recordMs);
    bench::row("大会の記録 of 10 rounds (74 calls, 5 winners each): read, saved as PDF and as CSV",
               bench::medianRange(record, "%.1f", "ms"), "—", "—", "≤ 1 s", bench::yesNo(record.max <= 1000));
    return 0;
}
