// The help viewer, a program of its own that marlop BINGO! starts beside itself: it shows the
// help files the program asks for, one request a line on its standard input, and answers each
// on its standard output. It ends when its input ends, that is, when the program goes.

#include "platform/desktop.h"
#include "platform/help_process.h"
#include "platform/help_viewer.h"
#include "platform/language.h"
#include "platform/look.h"

#include <QApplication>
#include <QSettings>
#include <QSocketNotifier>

#include <cerrno>
#include <unistd.h>

namespace {

// Longer than any request the program sends; a longer line is dropped.
constexpr qsizetype kLongestLine = 64 * 1024;

void writeAll(const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    bingo::setUpApplication(app);
    // The viewer's messages and the menu of the help's text in the program's language.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("marlop-bingo"),
                       QStringLiteral("marlop-bingo"));
    const QLocale language = bingo::programLanguage(bingo::readLanguageChoice(settings));
    const bingo::ProgramTexts texts(language);
    bingo::installTranslations(language);
    bingo::HelpViewer viewer;

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &viewer, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (n <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (const auto request = bingo::decodeHelpRequest(line))
                writeAll(bingo::encodeHelpAnswer(viewer.showContents(request->name, request->path)));
        }
        if (pending.size() > kLongestLine)
            pending.clear();
    });
    return app.exec();
}
