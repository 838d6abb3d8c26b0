#include "drive.h"
#include "platform/look.h"

#include <QFile>

using namespace bingo;
using bingo::test::App;

namespace {

// Resident memory of this process, in kilobytes.
long residentKb()
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

// The cycles of a run of the suite, where a leak of 2 KB a cycle would show. CI runs ten times
// as many (BINGO_LIFECYCLES in .ci/run), where a tenth of that shows.
#ifdef __SANITIZE_ADDRESS__
// Freed memory waits in the sanitizer's quarantine, so the resident size says nothing; the
// sanitizer finds leaks itself, and fewer cycles keep the run short.
constexpr bool kMeasureMemory = false;
constexpr int kCycles = 100;
#else
constexpr bool kMeasureMemory = true;
constexpr int kCycles = 1000;
#endif

int cycles()
{
    const int asked = qEnvironmentVariableIntValue("BINGO_LIFECYCLES");
    return asked > 0 ? asked : kCycles;
}

void checkMemory(long before)
{
    if (kMeasureMemory)
        QVERIFY2(residentKb() - before < 2048, qPrintable(QString("grew by %1 KB").arg(residentKb() - before)));
}

void flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestLifecycle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every window loaded and unloaded many times leaves no widget behind and the memory
    // where it was.
    void windowsLeaveNothingBehind_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* name : {"frmcard", "frmbig", "frmsyo", "frmdeme", "frmkaad", "frmowari", "frmkaijou"})
            QTest::newRow(name) << name;
    }
    void windowsLeaveNothingBehind()
    {
        QFETCH(QString, window);
        App app;
        Form* f = nullptr;
        for (Form* candidate : std::initializer_list<Form*>{&app.prog.frmcard, &app.prog.frmbig, &app.prog.frmsyo,
                                                            &app.prog.frmdeme, &app.prog.frmkaad, &app.prog.frmowari,
                                                            &app.prog.frmkaijou})
            if (candidate->name() == window)
                f = candidate;
        QVERIFY(f);
        auto cycle = [&] {
            f->Load();
            f->Show();
            f->Unload();
            flush();
            app.svc.log.clear(); // the test's own record would grow, not the program
        };
        for (int i = 0; i < 100; ++i)
            cycle();
        const auto widgets = QApplication::allWidgets().size();
        const long memory = residentKb();
        for (int i = 0; i < cycles(); ++i)
            cycle();
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        checkMemory(memory);
    }

    // The main window unloads only by ending its program: whole programs, started and closed.
    void programsLeaveNothingBehind()
    {
        auto cycle = [] {
            App app;
            app.draw();
            test::requestClose(app.prog.Frmbingo);
        };
        for (int i = 0; i < 20; ++i)
            cycle();
        flush();
        const auto widgets = QApplication::allWidgets().size();
        const long memory = residentKb();
        for (int i = 0; i < cycles() / 10; ++i) {
            cycle();
            flush();
        }
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        checkMemory(memory);
    }
};

BINGO_TEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
