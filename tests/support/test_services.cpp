#include "test_services.h"

#include "platform/form.h"

namespace bingo::test {

void TestServices::runModal(Form& form)
{
    modalsOpened << form.name();
    if (!modalAnswers.empty()) {
        auto answer = std::move(modalAnswers.front());
        modalAnswers.pop_front();
        answer(form);
    } else if (onModal) {
        onModal(form);
    }
    if (form.visible() && !ended())
        stuckModals << form.name();
}

std::optional<QFont> TestServices::chooseFont(int flags)
{
    fontDialogs << flags;
    if (!fontAnswers.empty()) {
        auto answer = fontAnswers.front();
        fontAnswers.pop_front();
        return answer;
    }
    return onFontDialog ? onFontDialog(flags) : std::nullopt;
}

void TestServices::showHelp(const QString& file, int command)
{
    helpShown << file + QLatin1Char(' ') + QString::number(command);
}

void TestServices::afterFirstPaint(Form& form, std::function<void()> work)
{
    if (onFirstPaint)
        onFirstPaint(std::move(work));
    else
        Services::afterFirstPaint(form, std::move(work));
}

void TestServices::formEvent(const Form& form, FormEvent event)
{
    static const char* const kWords[] = {"load", "show", "hide", "unload"};
    if (ended() && event == FormEvent::Loaded)
        loadsAfterEnd << form.name();
    log << QString::fromLatin1(kWords[int(event)]) + QLatin1Char(' ') + form.name();
}

QString TestServices::dataFolder()
{
    if (!dataFolderInUse.isEmpty())
        return dataFolderInUse;
    if (!tempData_)
        tempData_ = std::make_unique<QTemporaryDir>();
    return tempData_->path();
}

QString TestServices::documentsFolder()
{
    if (!documentsFolderInUse.isEmpty())
        return documentsFolderInUse;
    if (!tempDocuments_)
        tempDocuments_ = std::make_unique<QTemporaryDir>();
    return tempDocuments_->path();
}

std::unique_ptr<QSettings> TestServices::openSettings()
{
    if (settingsFileInUse.isEmpty()) {
        tempSettings_ = std::make_unique<QTemporaryDir>();
        settingsFileInUse = tempSettings_->filePath(QStringLiteral("marlop-bingo.conf"));
    }
    return std::make_unique<QSettings>(settingsFileInUse, QSettings::IniFormat);
}

void TestServices::leaveEventLoop()
{
    ++ends;
    log << QStringLiteral("end");
}

} // namespace bingo::test
