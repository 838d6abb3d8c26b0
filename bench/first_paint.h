#pragma once

#include <QApplication>
#include <QString>

class QWidget;

namespace bench {

// The application object of a start-up probe. Once the top-level widget of the given object
// name has been painted for the first time and the event that painted it is done (so every
// child is drawn and the frame handed to the platform), it writes
//   paint <CLOCK_MONOTONIC ns> hwm <peak resident kB>
// to standard output and leaves at once, so that no teardown is timed.
class FirstPaintApplication : public QApplication {
public:
    FirstPaintApplication(int& argc, char** argv, QString windowName);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    [[noreturn]] void report();

    QString windowName_;
    QWidget* painted_ = nullptr;
    int depth_ = 0;
};

} // namespace bench
