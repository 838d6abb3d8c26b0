// The floor of the start-up benchmark: the least a Qt Widgets program does to show one
// window of the main window's size, reporting its first paint the same way. With the
// argument "text" the window holds one label of Japanese text, which shows what setting up
// the fonts and drawing text costs any program.

#include "first_paint.h"

#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    const bool text = argc > 1 && std::strcmp(argv[1], "text") == 0;
    bench::FirstPaintApplication app(argc, argv, QStringLiteral("floor"));
    QWidget window;
    window.setObjectName(QStringLiteral("floor"));
    window.resize(446, 245);
    if (text)
        new QLabel(QStringLiteral("marlop BINGO! 次のﾅﾝﾊﾞｰ"), &window);
    window.show();
    return app.exec();
}
