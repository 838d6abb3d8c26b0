#pragma once

#include "core/game_events.h"
#include "platform/clocks.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "platform/pending_file.h"
#include "windows/rounds/kiroku_text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace bingo {

class RoundRecord;
class Storage;

struct FrmkirokuControls {
    Label* Label1;
    // The current event, then the older ones where rounds were played, the newest first.
    ComboBox* Combo1;
    // The record, round by round.
    ListBox* List1;
    // What became of the last save.
    Label* lblkekka;
    CommandButton* Command1;
    CommandButton* Command2;
    CommandButton* Command3;
};

// "大会の記録": the evening round by round (pattern, calls in order with their times, winners
// with prize, call and line), kept up with the game while it is open, and saved as a PDF or a
// CSV file in the documents folder. A file is named as saved only once it is whole on disk.
class frmkiroku : public FormOf<FrmkirokuControls>, public GameListener {
public:
    // It reads the record of rounds, which record has written up to the game as it stands, and
    // saves into the folder that documents gives when asked.
    frmkiroku(WindowSystem& windows, Clocks& clocks, Messages& messages, std::function<QString()> documents,
              Storage& storage, RoundRecord& record);
    using FormOf::ctl;

    // The record shown.
    const EveningRecord& record() const { return record_; }

    void Combo1_Click();
    // "PDF で保存", "CSV で保存", "閉じる".
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    void drawn(int number) override;
    void newGame() override;
    void eventStarted() override;
    void roundChanged() override;
    void winnerConfirmed(const RoundWinner& winner) override;
    void winnerWithdrawn(const RoundWinner& winner) override;
    void gameRestored() override;

protected:
    void build(FrmkirokuControls& c, QWidget* client) override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    Clocks& clocks_;
    Messages& messages_;
    std::function<QString()> documents_;
    // Reads the events and shows the chosen one, or the current one when none was chosen.
    void readEvents();
    // The record of events_[index] read again and listed.
    void showRecord(std::size_t index);
    // The record as the game stands now, while the window is open.
    void follow();
    using Writer = Result<QString> (*)(const EveningRecord&, const QString& folder, const QString& stem, DiskCalls&);
    // The record shown, saved by the writer into the documents folder.
    void save(Writer writer);
    // "stem" for a file saved now: marlop-bingo-kiroku-20261220-210512.
    QString fileStem();
    void tellSaved(const Result<QString>& saved);

    Storage& storage_;
    RoundRecord& roundRecord_;
    std::vector<Event> events_;
    std::optional<std::int64_t> chosen_;
    EveningRecord record_;
    bool readable_ = false;
};

} // namespace bingo
