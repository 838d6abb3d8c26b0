#include "displays/frmkaijou.h"

#include "core/game.h"
#include "core/module1.h"
#include "core/numbers.h"
#include "platform/window_place.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QShortcut>

#include <algorithm>
#include <utility>

namespace bingo {

namespace {

// Light on dark, as a projector shows best: every text colour below keeps a contrast ratio of
// at least 4.5:1 with what it stands on, the column colours 7:1 with the background, for the
// number on show, and the columns keep apart by hue.
constexpr Colour kBack = rgb(16, 18, 24);
constexpr Colour kTile = rgb(36, 40, 52);     // a cell whose number has not come
constexpr Colour kDim = rgb(144, 150, 164);   // its number, to be found, not to be taken for a call
constexpr Colour kLatest = rgb(255, 255, 255); // the cell of the number on show
constexpr Colour kInk = kBack;                // the number on a lit cell
constexpr Colour kPlain = rgb(236, 238, 242); // before the first draw; the count
constexpr Colour kHeading = rgb(168, 174, 188);
constexpr Colour kColumn[5] = {rgb(100, 175, 255), rgb(255, 214, 64), rgb(255, 124, 112), rgb(200, 130, 255),
                               rgb(80, 220, 120)};

Colour columnColour(int x)
{
    return kColumn[(x - 1) / 15];
}

// The pointer hides once it has stood still this long in full screen.
const TimerSpec kTimer1{.interval = 2000, .enabled = false};
// Long enough for the room to read a winner's serial, short enough to show the next number.
const TimerSpec kTimer2{.interval = 6000, .enabled = false};
// As long as the main window tells how to undo a new game.
const TimerSpec kTimer3{.interval = newGameNoticeMs, .enabled = false};
// Small enough for a corner of the operator's screen, large enough for every caption.
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 360;

// The large captions in a face whose ascent is little more than its digits, so that the
// number can take most of the height; the Japanese headings and the board's tiles in one
// with room above its ink.
const FontSpec kLargeFont{"ＭＳ Ｐゴシック", 12, true};
const FontSpec kSmallFont{"ＨＧｺﾞｼｯｸE-PRO", 12, true};

const FormSpec kForm{
    .name = "frmkaijou",
    .caption = QT_TRANSLATE_NOOP("frmkaijou", "会場表示"),
    .back = kBack,
};

LabelSpec large(const char* name)
{
    return {.name = name, .fore = kPlain, .font = kLargeFont, .align = Align::Center};
}

LabelSpec heading(const char* name, const char* text)
{
    return {.name = name, .caption = text, .fore = kHeading, .font = kSmallFont, .align = Align::Center};
}

LabelSpec rowHeader(int k)
{
    static const char* const kLetters[] = {"B", "I", "N", "G", "O"};
    return {.name = "Lblmoji", .index = k, .caption = kLetters[k], .fore = kColumn[k], .font = kSmallFont,
            .align = Align::Center};
}

// Hidden until the players' page is on; placed by the layout of the corner.
const PictureSpec kPicqr{.name = "picqr", .visible = false};
const LabelSpec kLblurl{.name = "lblurl", .fore = kPlain, .font = kSmallFont, .align = Align::Center, .visible = false};

// The address in two lines: where the page is, then its token.
QString twoLines(const QString& url)
{
    const qsizetype split = url.indexOf(QLatin1Char('/'), url.indexOf(QLatin1String("://")) + 3);
    return split < 0 ? url : url.left(split + 1) + QLatin1Char('\n') + url.mid(split + 1);
}

// The width of a caption's longest line per pixel of font size.
double widthPerPixel(QFont font, const QString& caption)
{
    font.setPixelSize(256);
    const QFontMetricsF fm(font);
    double widest = 0;
    for (const QString& line : caption.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest / 256;
}
const LabelSpec kLblreach{.name = "lblreach", .fore = kPlain, .font = kSmallFont, .align = Align::Center,
                          .visible = false};

LabelSpec cell(int n)
{
    return {.name = "Lbldeme", .index = n, .fore = kDim, .back = kTile, .font = kSmallFont, .align = Align::Center};
}

const QString kReachKey = QStringLiteral("venue/reach");

const Qt::Key kKeys[] = {Qt::Key_F11,   Qt::Key_Escape,   Qt::Key_Return, Qt::Key_Enter,
                         Qt::Key_Space, Qt::Key_PageDown, Qt::Key_Right,  Qt::Key_R};

} // namespace

frmkaijou::frmkaijou(WindowSystem& windows, SettingsStore& settings, const Game& game, DrawRequest& draws, ReadAgainRequest& readAgain,
                     ClaimRequest& claims, SheetCountSource& counts, Form& operatorWindow)
    : FormOf(windows, kForm),
      Timer1(windows, kTimer1, [this] { guarded([this] { Timer1_Timer(); }); }),
      Timer2(windows, kTimer2, [this] { guarded([this] { Timer2_Timer(); }); }),
      Timer3(windows, kTimer3, [this] { guarded([this] { Timer3_Timer(); }); }),
      settings_(settings),
      game_(game),
      m(game.record()),
      draws_(draws),
      readAgain_(readAgain),
      claims_(claims),
      counts_(counts),
      operatorWindow_(operatorWindow),
      showsReach_(settings.openSettings()->value(kReachKey, false).toBool())
{
}

void frmkaijou::setShowsReach(bool on)
{
    if (on == showsReach_)
        return;
    showsReach_ = on;
    const std::unique_ptr<QSettings> settings = settings_.openSettings();
    settings->setValue(kReachKey, on);
    // Kept at once: a program that is killed later still remembers the choice.
    settings->sync();
    if (!loaded())
        return;
    Form_Resize();
    showReach();
}

Label& frmkaijou::Lbldeme(int n)
{
    return *ctl().Lbldeme.at(std::size_t(n - 1));
}

void frmkaijou::build(FrmkaijouControls& c, QWidget* client)
{
    c.lblsuuji = new Label(client, large("lblsuuji"));
    c.lblkigou = new Label(client, large("lblkigou"));
    c.Label3 = new Label(client, heading("Label3", QT_TRANSLATE_NOOP("frmkaijou", "１回前")));
    c.Label4 = new Label(client, heading("Label4", QT_TRANSLATE_NOOP("frmkaijou", "２回前")));
    c.Label5 = new Label(client, heading("Label5", QT_TRANSLATE_NOOP("frmkaijou", "３回前")));
    c.lbl1mae = new Label(client, large("lbl1mae"));
    c.lbl2mae = new Label(client, large("lbl2mae"));
    c.lbl3mae = new Label(client, large("lbl3mae"));
    c.Label2 = new Label(client, heading("Label2", QT_TRANSLATE_NOOP("frmkaijou", "回数")));
    c.lblkaisuu = new Label(client, large("lblkaisuu"));
    c.Label6 = new Label(client, heading("Label6", ""));
    c.lblnokori = new Label(client, large("lblnokori"));
    for (int k = 0; k < 5; ++k)
        c.Lblmoji[std::size_t(k)] = new Label(client, rowHeader(k));
    // Every cell shows its number from the start, so that a player finds where one will light.
    for (int n = 1; n <= 75; ++n) {
        c.Lbldeme[std::size_t(n - 1)] = new Label(client, cell(n));
        c.Lbldeme[std::size_t(n - 1)]->setCaption(QString::number(n));
    }
    c.picqr = new QrPicture(client, kPicqr);
    c.lblurl = new Label(client, kLblurl);
    c.picqr->setAttribute(Qt::WA_TransparentForMouseEvents);
    round_.build(client);
    c.lblreach = new Label(client, kLblreach);

    // The pointer and double clicks are the window's, wherever they land on it.
    for (Label* l : client->findChildren<Label*>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget* w = window();
    w->setMinimumSize(kMinimumWidth, kMinimumHeight);
    for (QWidget* watched : {w, client}) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }
    for (Qt::Key key : kKeys) {
        auto* shortcut = new QShortcut(QKeySequence(key), w);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { guarded([this, key] { Form_KeyDown(key); }); });
    }
}

void frmkaijou::Form_Load()
{
    placeOnScreen();
    showCorner();
    showGame();
    showCountdown(countdown_);
    placeChanged();
}

void frmkaijou::Form_Unload()
{
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
    Timer3.setEnabled(false);
    placeChanged();
    if (built())
        writeKeptPlace(*settings_.openSettings(), name(), placeOf(*window(), atEnd_));
}

void frmkaijou::unloadAtEnd()
{
    atEnd_ = loaded() && visible();
    Unload();
    atEnd_ = false;
}

bool frmkaijou::openAtEnd()
{
    const auto kept = readKeptPlace(*settings_.openSettings(), name());
    return kept && kept->open;
}

// It comes back where it was put away, on the same screen and full screen if it was. Else, or
// when that screen has gone: with a second screen the display opens full screen on it, away
// from the operator's; with one it opens as a window beside the others. A game that comes back
// with the display open puts it on the screen the game kept.
void frmkaijou::placeOnScreen()
{
    QWidget* w = window();
    // Where the operator last had it, while that screen is there.
    if (const auto kept = keptPlace_ ? std::nullopt : readKeptPlace(*settings_.openSettings(), name());
        kept && restoreKeptPlace(*w, *kept)) {
        if (kept->fullScreen) {
            w->setWindowState(Qt::WindowFullScreen);
            Timer1.setEnabled(true);
        }
        return;
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> areas;
    for (const QScreen* s : screens)
        areas << s->geometry();
    const QWidget* mainWindow = operatorWindow_.window();
    const int venue = venueScreen(areas, mainWindow ? mainWindow->frameGeometry() : QRect());
    QScreen* screen = venue >= 0     ? screens[venue]
                      : mainWindow ? mainWindow->screen()
                                   : QGuiApplication::primaryScreen();
    bool fullScreen = venue >= 0;
    // A screen that is no longer there leaves the choice to the screens there are.
    if (const std::optional<std::pair<QString, bool>> kept = std::exchange(keptPlace_, std::nullopt))
        for (QScreen* s : screens)
            if (s->name() == kept->first) {
                screen = s;
                fullScreen = kept->second;
            }
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize size = QSize(room.width() * 2 / 3, room.width() * 2 / 3 * 9 / 16)
                           .boundedTo(room.size())
                           .expandedTo(w->minimumSize());
    w->setScreen(screen);
    w->setGeometry(QRect(room.center() - QPoint(size.width() / 2, size.height() / 2), size));
    if (fullScreen) {
        w->setWindowState(Qt::WindowFullScreen);
        Timer1.setEnabled(true);
    }
}

WindowPlace frmkaijou::place()
{
    WindowPlace p;
    p.state = stateOf(loaded(), visible());
    if (built() && window()->screen()) {
        p.detail.insert(QStringLiteral("screen"), window()->screen()->name());
        p.detail.insert(QStringLiteral("fullScreen"), window()->isFullScreen());
    }
    return p;
}

void frmkaijou::restorePlace(const WindowPlace& place)
{
    Unload();
    if (place.state == WindowState::Unloaded)
        return;
    if (place.detail.contains(QStringLiteral("screen")))
        keptPlace_ = {place.detail.value(QStringLiteral("screen")).toString(),
                      place.detail.value(QStringLiteral("fullScreen")).toBool()};
    Load();
    if (place.state == WindowState::Shown)
        Show();
}

void frmkaijou::Form_Resize()
{
    FormWindow* w = window();
    FrmkaijouControls& c = ctl();
    w->client()->setGeometry(w->rect());
    if (!metrics_)
        metrics_ = kaijouMetrics({c.lblsuuji->font(), c.Label2->font()});
    const double toPoints = 72.0 / w->logicalDpiY();
    auto put = [toPoints](Label* label, const KaijouItem& item) {
        label->setGeometry(item.box);
        label->setFontSize(item.pixels * toPoints);
    };
    QSize room = w->size();
    if (!phoneUrl_.isEmpty()) {
        const KaijouCorner corner = kaijouCorner(room, widthPerPixel(c.lblurl->font(), c.lblurl->caption()));
        c.picqr->setGeometry(corner.qr);
        put(c.lblurl, corner.url);
        room = corner.strip.left() > 0 ? QSize(corner.strip.left(), room.height()) : QSize(room.width(), corner.strip.top());
    }
    const KaijouLayout l = kaijouLayout(room, *metrics_, game_.round().chosen(), showsReach_);
    put(c.lblsuuji, l.suuji);
    put(c.lblkigou, l.kigou);
    put(c.lbl1mae, l.mae[0]);
    put(c.lbl2mae, l.mae[1]);
    put(c.lbl3mae, l.mae[2]);
    put(c.Label3, l.maeHeading[0]);
    put(c.Label4, l.maeHeading[1]);
    put(c.Label5, l.maeHeading[2]);
    put(c.lblkaisuu, l.kaisuu);
    put(c.Label2, l.kaisuuHeading);
    put(c.lblnokori, l.nokori);
    put(c.Label6, l.jidouHeading);
    for (std::size_t k = 0; k < 5; ++k)
        put(c.Lblmoji[k], l.moji[k]);
    for (std::size_t n = 1; n <= 75; ++n)
        put(c.Lbldeme[n - 1], l.deme[n]);
    round_.place(l.round, l.banner);
    if (showsReach_)
        put(c.lblreach, l.reach);
}

bool frmkaijou::eventFilter(QObject* watched, QEvent* event)
{
    if (!loaded())
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == window())
            guarded([this] { Form_Resize(); });
        break;
    case QEvent::Move:
        // Moved to another screen, perhaps.
        if (watched == window())
            placeChanged();
        break;
    case QEvent::MouseMove:
        guarded([this] { Form_MouseMove(); });
        break;
    case QEvent::MouseButtonDblClick:
        guarded([this] { Form_DblClick(); });
        return true;
    default:
        break;
    }
    return false;
}

void frmkaijou::Form_KeyDown(Qt::Key key)
{
    switch (key) {
    case Qt::Key_F11:
        setFullScreen(!window()->isFullScreen());
        break;
    case Qt::Key_Escape:
        // Only ever a way out of full screen: a new game is the main window's to start.
        if (window()->isFullScreen())
            setFullScreen(false);
        break;
    case Qt::Key_R:
        // The last call read again, as the main window's もう一度.
        readAgain_.readAgainRequest();
        break;
    default:
        // What presentation remotes send: the next number, as the main window's Enter asks.
        draws_.drawRequest(DrawFrom::MainWindow);
        break;
    }
}

void frmkaijou::Form_KeyPress(const QString& text)
{
    if (typesSerial(text))
        claims_.claimRequest(text);
}

void frmkaijou::Form_DblClick()
{
    setFullScreen(!window()->isFullScreen());
}

void frmkaijou::Form_MouseMove()
{
    QWidget* w = window();
    if (w->testAttribute(Qt::WA_SetCursor))
        w->unsetCursor();
    if (w->isFullScreen()) {
        Timer1.setEnabled(false);
        Timer1.setEnabled(true);
    }
}

void frmkaijou::Timer1_Timer()
{
    Timer1.setEnabled(false);
    if (loaded() && window()->isFullScreen())
        window()->setCursor(Qt::BlankCursor);
}

void frmkaijou::Timer2_Timer()
{
    Timer2.setEnabled(false);
    if (loaded())
        band().hideBanner();
}

void frmkaijou::Timer3_Timer()
{
    endHold();
}

void frmkaijou::endHold()
{
    if (!Timer3.enabled())
        return;
    Timer3.setEnabled(false);
    if (loaded())
        showGame();
}

void frmkaijou::setFullScreen(bool on)
{
    QWidget* w = window();
    if (on) {
        w->showFullScreen();
        Timer1.setEnabled(false);
        Timer1.setEnabled(true);
    } else {
        w->showNormal();
        Timer1.setEnabled(false);
        w->unsetCursor();
    }
    placeChanged();
}

void frmkaijou::showPhoneAddress(const QString& url, const QrCode& qr)
{
    phoneUrl_ = url;
    phoneQr_ = qr;
    if (loaded())
        showCorner();
}

void frmkaijou::hidePhoneAddress()
{
    phoneUrl_.clear();
    phoneQr_ = {};
    if (loaded())
        showCorner();
}

void frmkaijou::showCorner()
{
    FrmkaijouControls& c = ctl();
    c.picqr->setCode(phoneQr_, phoneUrl_);
    c.lblurl->setCaption(twoLines(phoneUrl_));
    c.picqr->setVisible(!phoneUrl_.isEmpty());
    c.lblurl->setVisible(!phoneUrl_.isEmpty());
    Form_Resize();
}

void frmkaijou::rouletteTick(int shown)
{
    if (!loaded())
        return;
    // The new game's first draw has begun: the room sees its empty board.
    endHold();
    // The colours stay those of the last draw until this roulette draws.
    ctl().lblsuuji->setCaption(QString::number(shown));
    ctl().lblkigou->setCaption(letterOf(shown));
}

void frmkaijou::drawn(int number)
{
    Timer3.setEnabled(false);
    if (!loaded())
        return;
    showGame();
    ctl().lblsuuji->announce(spokenCall(number));
}

void frmkaijou::clearing()
{
    // A game with calls, or the one still on show, is what an undo brings back.
    holdNext_ = loaded() && (m.kaisuu > 0 || Timer3.enabled());
}

void frmkaijou::newGame()
{
    if (!loaded())
        return;
    // A winner of the round before is no news of this one.
    Timer2.setEnabled(false);
    band().hideBanner();
    if (holdNext_) {
        // A stray Esc is undone before the hall would see its board go blank.
        Timer3.setEnabled(false);
        Timer3.setEnabled(true);
        return;
    }
    showGame();
}

void frmkaijou::gameRestored()
{
    Timer3.setEnabled(false);
    if (!loaded())
        return;
    Timer2.setEnabled(false);
    band().hideBanner();
    showGame();
}

void frmkaijou::roundChanged()
{
    if (!loaded())
        return;
    showRound();
    // The counts judge by the round's pattern.
    if (!Timer3.enabled())
        showReach();
}

void frmkaijou::winnerConfirmed(const RoundWinner& winner)
{
    if (!loaded())
        return;
    showRound();
    band().announce(winner);
    // A second winner in a row is announced for as long as the first.
    Timer2.setEnabled(false);
    Timer2.setEnabled(true);
}

void frmkaijou::winnerWithdrawn(const RoundWinner& winner)
{
    if (!loaded())
        return;
    if (band().announcing(winner)) {
        Timer2.setEnabled(false);
        band().hideBanner();
    }
    showRound();
}

KaijouRound& frmkaijou::band()
{
    // The band and the banner are built with the window's controls.
    ctl();
    return round_;
}

void frmkaijou::showRound()
{
    // The band takes its room from the board only while the round has something to show
    // beyond the game as it always was; the board gives it back when it has no more.
    if (game_.round().chosen() != band().bandShown())
        Form_Resize();
    band().show(game_.round());
}

void frmkaijou::sheetsPrinted(std::int64_t)
{
    // Sheets printed during a game may stand at reach already.
    if (loaded() && !Timer3.enabled())
        showReach();
}

void frmkaijou::eventStarted()
{
    if (loaded() && !Timer3.enabled())
        showReach();
}

void frmkaijou::showReach()
{
    Label& line = *ctl().lblreach;
    const std::optional<SheetCounts> counts = showsReach_ ? counts_.sheetCounts() : std::nullopt;
    line.setVisible(counts.has_value());
    if (counts)
        line.setCaption(reachCaption(counts->reach, counts->bingo));
}

void frmkaijou::showGame()
{
    FrmkaijouControls& c = ctl();
    showRound();
    showReach();
    std::array<bool, 76> called{};
    for (int i = 1; i <= m.kaisuu; ++i)
        called[std::size_t(m.deme(i))] = true;
    const int latest = m.kaisuu > 0 ? m.deme(m.kaisuu) : 0;
    for (int n = 1; n <= 75; ++n) {
        Label& cell = Lbldeme(n);
        const bool lit = called[std::size_t(n)];
        cell.setForeColor(lit ? kInk : kDim);
        cell.setBackColor(n == latest ? kLatest : lit ? columnColour(n) : kTile);
    }
    if (latest == 0) {
        for (Label* l : {c.lblsuuji, c.lblkigou, c.lbl1mae, c.lbl2mae, c.lbl3mae, c.lblkaisuu})
            l->setCaption(QString());
        return;
    }
    const Colour colour = columnColour(latest);
    c.lblsuuji->setCaption(QString::number(latest));
    c.lblsuuji->setForeColor(colour);
    c.lblkigou->setCaption(letterOf(latest));
    c.lblkigou->setForeColor(colour);
    Label* const history[] = {c.lbl1mae, c.lbl2mae, c.lbl3mae};
    for (int k = 1; k <= 3; ++k) {
        // Early in a game there is nothing before: the room sees an empty box, not a 0.
        const int before = m.deme(m.kaisuu - k);
        history[k - 1]->setCaption(before > 0 ? writtenCall(before) : QString());
        if (before > 0)
            history[k - 1]->setForeColor(columnColour(before));
    }
    c.lblkaisuu->setCaption(QString::number(m.kaisuu));
}

void frmkaijou::showCountdown(std::optional<int> seconds)
{
    countdown_ = seconds;
    if (!loaded())
        return;
    FrmkaijouControls& c = ctl();
    c.Label6->setCaption(seconds ? QCoreApplication::translate("frmkaijou", "自動") : QString());
    c.lblnokori->setCaption(seconds ? QString::number(*seconds) : QString());
}

} // namespace bingo
