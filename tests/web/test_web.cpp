// The players' page from end to end: the real module serving the real program on the loopback
// address, read by raw sockets and WebSocket clients of the test's own; its requests refused,
// its limits and the attacks it must outlast; the reader of requests and the choice of the
// LAN address on their own; the QR codes read back by zbarimg.

#include "addresses.h"
#include "drive.h"
#include "http_request.h"
#include "platform/look.h"
#include "storage/ledger.h"
#include "windows/web/frmweb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>
#include <QWebSocket>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

using namespace bingo;
using bingo::test::App;

namespace {

// A sheet whose column c holds 15c + 1 + offset … 15c + 5 + offset from the top; the centre
// is "F".
PrintedSheet fixture(std::int64_t serial, int offset = 0)
{
    PrintedSheet s;
    s.serial = serial;
    for (int k = 1; k <= 25; ++k)
        s.numbers[std::size_t(k)] = Integer(15 * cellColumn(k) + cellRow(k) + 1 + offset);
    s.setFree(13);
    return s;
}

void recordSheets(App& app, std::vector<PrintedSheet> sheets)
{
    PrintRunRecord run;
    run.started = QDateTime::currentDateTime();
    run.finished = run.started;
    run.printer = QStringLiteral("fixture");
    run.sheets = std::move(sheets);
    const StorageStatus recorded = app.prog.storage.ledger().record(run).status;
    QVERIFY2(recorded.ok(), qPrintable(recorded.reason));
}

// The program with its page on, as the operator turns it on in its window.
struct Served {
    explicit Served(const std::function<void(test::TestServices&)>& before = {})
        : app(1, [&](test::TestServices& svc) {
              if (before)
                  before(svc);
          })
    {
    }

    bool turnOn()
    {
        app.prog.Frmbingo.mnuweb_Click();
        test::click(app.prog.frmweb, QStringLiteral("Check1"));
        const bool on = QTest::qWaitFor([this] { return url().startsWith(QLatin1String("http://")); }, 10000);
        if (!on)
            qWarning("not on: %s / %s", qPrintable(url()), qPrintable(status()));
        return on;
    }
    QString url() { return test::label(app.prog.frmweb, QStringLiteral("lblurl")).caption(); }
    QString status() { return test::label(app.prog.frmweb, QStringLiteral("lbljoutai")).caption(); }
    quint16 port() { return quint16(QUrl(url()).port()); }
    QByteArray token() { return QUrl(url()).path().section(QLatin1Char('/'), 1, 1).toLatin1(); }
    QByteArray host() { return "127.0.0.1:" + QByteArray::number(port()); }
    QByteArray origin() { return "http://" + host(); }
    QString live(const QString& tail = {}) { return QStringLiteral("ws://%1/%2/live%3").arg(host(), token(), tail); }

    App app;
};

// Sends a request and reads the answer until the server closes the connection.
QByteArray exchange(quint16 port, const QByteArray& request, int waitMs = 5000,
                    const QHostAddress& to = QHostAddress(QHostAddress::LocalHost))
{
    QTcpSocket s;
    s.connectToHost(to, port);
    if (!s.waitForConnected(waitMs))
        return "no connection";
    s.write(request);
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (s.state() == QAbstractSocket::ConnectedState && t.elapsed() < waitMs) {
        s.waitForReadyRead(50);
        got += s.readAll();
    }
    got += s.readAll();
    if (s.state() == QAbstractSocket::ConnectedState)
        got += "\nstill open";
    return got;
}

int statusOf(const QByteArray& answer)
{
    if (!answer.startsWith("HTTP/1.1 "))
        return 0;
    return answer.mid(9, 3).toInt();
}

QByteArray headerOf(const QByteArray& answer, const QByteArray& name)
{
    const QByteArray head = answer.left(answer.indexOf("\r\n\r\n"));
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.toLower().startsWith(name.toLower() + ':'))
            return l.mid(name.size() + 1).trimmed();
    }
    return {};
}

QByteArray get(const QByteArray& target, const QByteArray& host, const QByteArray& extra = {})
{
    return "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n" + extra + "\r\n";
}

// A phone's WebSocket, with every state it was sent.
struct Phone {
    explicit Phone(const QString& origin) : socket(origin)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            states.push_back(QJsonDocument::fromJson(text.toUtf8()).object());
        });
    }
    bool open(const QString& url)
    {
        socket.open(QUrl(url));
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    // Waits for the states sent until there are count.
    bool heard(std::size_t count)
    {
        return QTest::qWaitFor([&] { return states.size() >= count; }, 5000);
    }
    QJsonObject last() const { return states.empty() ? QJsonObject() : states.back(); }
    QList<int> draws() const
    {
        QList<int> d;
        for (const QJsonValue& v : last().value(QStringLiteral("draws")).toArray())
            d << v.toInt();
        return d;
    }

    QWebSocket socket;
    std::vector<QJsonObject> states;
};

// A raw TCP connection of the test's, which does only what the test tells it.
struct Raw {
    explicit Raw(quint16 port, const char* from = "127.0.0.1", int receiveBuffer = 0)
    {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Before the connection, so that the window it offers is that small.
        if (receiveBuffer > 0)
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~Raw()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    bool send(const QByteArray& bytes) { return ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size(); }
    // Whether the server has closed the connection (all it sent read and dropped) within waitMs;
    // the test's event loop runs meanwhile.
    bool closedWithin(int waitMs)
    {
        return QTest::qWaitFor(
            [this] {
                char buffer[4096];
                for (;;) {
                    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
                    if (n > 0) {
                        received.append(buffer, int(n));
                        continue;
                    }
                    return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
                }
            },
            waitMs);
    }
    int fd = -1;
    bool connected = false;
    QByteArray received;
};

// A WebSocket handshake of the test's own, so that the frames after it can be anything.
QByteArray handshake(Served& s, const QByteArray& path)
{
    return "GET " + path + " HTTP/1.1\r\nHost: " + s.host() + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\nOrigin: " + s.origin()
           + "\r\n\r\n";
}

// Room for thousands of sockets in this one process.
void allowManyDescriptors()
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

QString zbar(const QImage& image)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("qr.png"));
    image.save(file);
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    if (!p.waitForFinished(20000))
        return QStringLiteral("zbarimg did not finish");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

class TestWeb : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { allowManyDescriptors(); }
    void pageOffByDefault();
    void pageInTheLanguageAsked_data();
    void pageInTheLanguageAsked();
    void pageSpeaksTheProgramsWords_data();
    void pageSpeaksTheProgramsWords();
    void nothingButThePage_data();
    void nothingButThePage();
    void gameGoesToThePhones();
    void aPhonesOwnSheet();
    void theRoundGoesToThePhones();
    void aSheetJudgedByTheRoundsPattern_data();
    void aSheetJudgedByTheRoundsPattern();
    void sheetsPrintedWhileOn();
    void turnedOffClosesEverything();
    void newAddress();
    void newEventNewAddress();
    void onAgainAtTheNextStart();
    void portInUse();
    void networkComesAndGoes();
    void slowClientsAreCutOff();
    void connectionLimits();
    void manyConnectionsAtOnce();
    void malformedFrames_data();
    void malformedFrames();
    void wrongTokensInALoop();
    void slowPhoneIsDropped();
    void venueDisplayShowsTheCode();
    void requestReader_data();
    void requestReader();
    void languageOfAcceptLanguage_data();
    void languageOfAcceptLanguage();
    void addressChoice_data();
    void addressChoice();
};

void TestWeb::pageOffByDefault()
{
    Served s;
    s.app.prog.Frmbingo.mnuweb_Click();
    QVERIFY(!test::find<QCheckBox>(s.app.prog.frmweb, QStringLiteral("Check1"))->isChecked());
    QVERIFY(!test::find<QCheckBox>(s.app.prog.frmweb, QStringLiteral("Check2"))->isChecked());
    QCOMPARE(s.url(), QStringLiteral("公開していません"));
    QVERIFY(!s.app.svc.phones.on());
}

void TestWeb::pageInTheLanguageAsked_data()
{
    QTest::addColumn<QByteArray>("accept");
    QTest::addColumn<QByteArray>("lang");
    QTest::newRow("none") << QByteArray() << QByteArray("ja");
    QTest::newRow("Japanese") << QByteArray("ja-JP,ja;q=0.9") << QByteArray("ja");
    QTest::newRow("English") << QByteArray("en-US,en;q=0.9") << QByteArray("en");
    QTest::newRow("French, then English") << QByteArray("fr-FR,fr;q=0.9,en;q=0.8") << QByteArray("en");
    QTest::newRow("Japanese before English") << QByteArray("ja,en-US;q=0.8") << QByteArray("ja");
}

void TestWeb::pageInTheLanguageAsked()
{
    QFETCH(QByteArray, accept);
    QFETCH(QByteArray, lang);
    Served s;
    QVERIFY(s.turnOn());
    const QByteArray answer = exchange(
        s.port(), get("/" + s.token() + "/", s.host(), accept.isEmpty() ? QByteArray() : "Accept-Language: " + accept + "\r\n"));
    QCOMPARE(statusOf(answer), 200);
    QVERIFY(answer.contains("<html lang=\"" + lang + "\">"));
    QCOMPARE(headerOf(answer, "Content-Language"), lang);
    QVERIFY(answer.contains(lang == "en" ? "My card" : "わたしのカード"));
    // Nothing from outside the page, and nothing kept on the phone.
    const QByteArray policy = headerOf(answer, "Content-Security-Policy");
    QVERIFY(policy.startsWith("default-src 'none'; script-src 'sha256-"));
    QVERIFY(policy.contains("connect-src ws://" + s.host() + ";"));
    QVERIFY(!answer.contains("http-equiv"));
    QVERIFY(!answer.contains("src=\"http"));
    QVERIFY(headerOf(answer, "Set-Cookie").isEmpty());
    QCOMPARE(headerOf(answer, "X-Content-Type-Options"), QByteArray("nosniff"));
    QCOMPARE(headerOf(answer, "Referrer-Policy"), QByteArray("no-referrer"));
    QCOMPARE(headerOf(answer, "Cache-Control"), QByteArray("no-store"));
}

// The page's English is the program's: where the page says what a window says, both say it in
// the same words, and nothing of the English page is left in Japanese.
void TestWeb::pageSpeaksTheProgramsWords_data()
{
    QTest::addColumn<QByteArray>("accept");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTranslator english;
    QVERIFY(english.load(QStringLiteral("bingo_en"), QStringLiteral(":/i18n")));
    auto row = [&](const char* name, const char* key, const char* context, const char* source) {
        QTest::newRow(name) << QByteArray("en-US,en;q=0.9") << QString::fromLatin1(key)
                            << english.translate(context, source);
    };
    row("serial", "serial", "frmatari", "通し番号");
    row("no such card", "unknown", "frmatari", "通し番号 %1 のカードは記録にありません");
    row("not digits", "digits", "frmatari", "通し番号は数字で入力してください");
    row("reach", "reaches", "frmatari", "リーチ（あと 1 つ）が %1 列");
    row("count", "count", "frmkaijou", "回数");
    row("page's own", "mycard", "phone_page", "わたしのカード");
    row("round", "round", "claim_text", "第 %1 ゲーム");
    row("pattern", "pattern3", "claim_text", "四すみ");
    row("winners", "winners", "frmkaijou", "当選");
    QTest::newRow("bingo in English") << QByteArray("en") << QStringLiteral("bingo")
                                      << QStringLiteral("Bingo! Completed at call %1 (%2-%3)");
    QTest::newRow("bingo in Japanese") << QByteArray("ja") << QStringLiteral("bingo")
                                       << QStringLiteral("ビンゴ！ %1 回目（%2-%3）でそろいました");
}

void TestWeb::pageSpeaksTheProgramsWords()
{
    QFETCH(QByteArray, accept);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    Served s;
    QVERIFY(s.turnOn());
    const QByteArray answer = exchange(s.port(), get("/" + s.token() + "/", s.host(), "Accept-Language: " + accept + "\r\n"));
    QCOMPARE(statusOf(answer), 200);
    const QByteArray open = "<script id=\"texts\" type=\"application/json\">";
    const qsizetype from = answer.indexOf(open) + open.size();
    QVERIFY(from >= open.size());
    const QJsonObject texts = QJsonDocument::fromJson(answer.mid(from, answer.indexOf("</script>", from) - from)).object();
    QVERIFY(!texts.isEmpty());
    QCOMPARE(texts.value(key).toString(), expected);
    if (accept.startsWith("en")) {
        const QRegularExpression japanese(QStringLiteral("[\u3040-\u30ff\u3400-\u9fff\uff00-\uffef]"));
        for (auto t = texts.begin(); t != texts.end(); ++t)
            QVERIFY2(!japanese.match(t.value().toString()).hasMatch(), qPrintable(t.key()));
    }
}

void TestWeb::nothingButThePage_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    // TOKEN, HOST and PORT stand for the page's own.
    auto row = [](const char* name, const char* request, int status) {
        QTest::newRow(name) << QByteArray(request) << status;
    };
    row("no token", "GET / HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("wrong token", "GET /abcdefghijkmnpqr/ HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("token cut short", "GET /TOKEN~/ HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("token upper case", "GET /UPPERTOKEN/ HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("a file", "GET /TOKEN/index.html HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("a query", "GET /TOKEN/?x=1 HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("dot dot", "GET /TOKEN/../../etc/passwd HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("dot dot before the token", "GET /../TOKEN/ HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("dot", "GET /TOKEN/./ HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("percent dot dot", "GET /TOKEN/%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("percent slash", "GET /TOKEN%2f..%2f..%2fetc%2fpasswd HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("double percent", "GET /TOKEN/%252e%252e/etc/passwd HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("overlong UTF-8", "GET /TOKEN/%c0%ae%c0%ae/etc/passwd HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("percent-encoded token", "GET /%54OKEN/ HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("backslashes", "GET /TOKEN\\..\\..\\etc\\passwd HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("double slash", "GET //TOKEN/ HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("slash after the token", "GET /TOKEN// HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("NUL", "GET /TOKEN/%00 HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("absolute form", "GET http://HOST/TOKEN/ HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("asterisk", "GET * HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("a live path of no serial", "GET /TOKEN/live/0 HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("a serial with a leading zero", "GET /TOKEN/live/012 HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("a serial too long", "GET /TOKEN/live/12345678901 HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("a serial below zero", "GET /TOKEN/live/-1 HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("a live path without WebSocket", "GET /TOKEN/live HTTP/1.1\r\nHost: HOST\r\n\r\n", 426);
    row("another host", "GET /TOKEN/ HTTP/1.1\r\nHost: evil.example:PORT\r\n\r\n", 404);
    row("no host", "GET /TOKEN/ HTTP/1.1\r\n\r\n", 400);
    row("two hosts", "GET /TOKEN/ HTTP/1.1\r\nHost: HOST\r\nHost: HOST\r\n\r\n", 400);
    row("POST", "POST /TOKEN/ HTTP/1.1\r\nHost: HOST\r\nContent-Length: 0\r\n\r\n", 405);
    row("HEAD", "HEAD /TOKEN/ HTTP/1.1\r\nHost: HOST\r\n\r\n", 405);
    row("PUT elsewhere", "PUT /etc/passwd HTTP/1.1\r\nHost: HOST\r\n\r\n", 404);
    row("a body", "GET /TOKEN/ HTTP/1.1\r\nHost: HOST\r\nContent-Length: 5\r\n\r\nhello", 400);
    row("a body to come", "GET /TOKEN/ HTTP/1.1\r\nHost: HOST\r\nContent-Length: 5\r\n\r\n", 400);
    row("a chunked body", "GET /TOKEN/ HTTP/1.1\r\nHost: HOST\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400);
    row("a chunked body to come", "GET /TOKEN/ HTTP/1.1\r\nHost: HOST\r\nTransfer-Encoding: chunked\r\n\r\n", 400);
    row("a second request", "GET /TOKEN/ HTTP/1.1\r\nHost: HOST\r\n\r\nGET /TOKEN/ HTTP/1.1\r\nHost: HOST\r\n\r\n", 400);
    row("a folded header", "GET /TOKEN/ HTTP/1.1\r\nHost: HOST\r\nX-A: 1\r\n 2\r\n\r\n", 400);
    row("a bare line feed", "GET /TOKEN/ HTTP/1.1\nHost: HOST\r\n\r\n", 400);
    row("a blank before the colon", "GET /TOKEN/ HTTP/1.1\r\nHost : HOST\r\n\r\n", 400);
    row("a control character", "GET /TOKEN/ HTTP/1.1\r\nHost: HOST\r\nX-A: a\x01" "b\r\n\r\n", 400);
    row("HTTP/2", "GET /TOKEN/ HTTP/2.0\r\nHost: HOST\r\n\r\n", 400);
    row("not HTTP", "\x16\x03\x01\x02\x01\x01\x01\x01\xfc\x03\x03\r\n\r\n", 400);
    row("a header block too large", "", 431);
    row("too many headers", "", 431);
    row("a path too long", "", 414);
    row("WebSocket from another site",
        "GET /TOKEN/live HTTP/1.1\r\nHost: HOST\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\nOrigin: http://evil.example\r\n\r\n",
        403);
    row("WebSocket without an origin",
        "GET /TOKEN/live HTTP/1.1\r\nHost: HOST\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n",
        403);
    row("WebSocket of an old version",
        "GET /TOKEN/live HTTP/1.1\r\nHost: HOST\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 8\r\nOrigin: http://HOST\r\n\r\n",
        400);
    row("WebSocket with a wrong token",
        "GET /abcdefghijkmnpqr/live HTTP/1.1\r\nHost: HOST\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\nOrigin: http://HOST\r\n\r\n",
        404);
}

void TestWeb::nothingButThePage()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    Served s;
    QVERIFY(s.turnOn());
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    if (name == QLatin1String("a header block too large"))
        request = get("/" + s.token() + "/", s.host(), "X-Big: " + QByteArray(9000, 'a') + "\r\n");
    else if (name == QLatin1String("too many headers"))
        request = get("/" + s.token() + "/", s.host(), QByteArray("X-A: 1\r\n").repeated(60));
    else if (name == QLatin1String("a path too long"))
        request = get("/" + s.token() + "/" + QByteArray(3000, 'a'), s.host());
    request.replace("UPPERTOKEN", s.token().toUpper());
    request.replace("TOKEN", s.token());
    request.replace("HOST", s.host());
    request.replace("PORT", QByteArray::number(s.port()));
    const QByteArray answer = exchange(s.port(), request);
    QCOMPARE(statusOf(answer), status);
    // The answer is the server's own, and it closes the connection.
    QVERIFY2(!answer.contains("still open"), answer.constData());
    QVERIFY(answer.endsWith(QByteArray::number(status) + ' '
                            + answer.mid(13, answer.indexOf("\r\n") - 13) + '\n'));
    QVERIFY(headerOf(answer, "Content-Security-Policy").startsWith("default-src 'none'"));
    // And the page is still there for the right request.
    QCOMPARE(statusOf(exchange(s.port(), get("/" + s.token() + "/", s.host()))), 200);
}

void TestWeb::gameGoesToThePhones()
{
    Served s;
    QVERIFY(s.turnOn());
    Phone phone(QString::fromLatin1(s.origin()));
    QVERIFY(phone.open(s.live()));
    QVERIFY(phone.heard(1));
    QCOMPARE(phone.draws(), QList<int>());
    s.app.drawNumber(42);
    QVERIFY(phone.heard(2));
    QCOMPARE(phone.draws(), QList<int>{42});
    QCOMPARE(phone.last().value(QStringLiteral("letter")).toString(), QStringLiteral("N"));
    s.app.drawNumber(7);
    QVERIFY(phone.heard(3));
    QCOMPARE(phone.draws(), (QList<int>{42, 7}));
    QCOMPARE(phone.last().value(QStringLiteral("letter")).toString(), QStringLiteral("B"));
    // A new game, and its undoing.
    test::click(s.app.prog.Frmbingo, QStringLiteral("Command4"));
    QVERIFY(phone.heard(4));
    QCOMPARE(phone.draws(), QList<int>());
    s.app.prog.Frmbingo.mnutorikesi_Click();
    QVERIFY(phone.heard(5));
    QCOMPARE(phone.draws(), (QList<int>{42, 7}));
    // A phone that comes later is told the game as it stands.
    Phone late(QString::fromLatin1(s.origin()));
    QVERIFY(late.open(s.live()));
    QVERIFY(late.heard(1));
    QCOMPARE(late.draws(), (QList<int>{42, 7}));
    QVERIFY(QTest::qWaitFor([&] { return s.status().contains(QStringLiteral("スマートフォン 2 台")); }, 5000));
}

void TestWeb::aPhonesOwnSheet()
{
    Served s;
    recordSheets(s.app, {fixture(1), fixture(2, 5)});
    QVERIFY(s.turnOn());
    Phone phone(QString::fromLatin1(s.origin()));
    QVERIFY(phone.open(s.live(QStringLiteral("/1"))));
    QVERIFY(phone.heard(1));
    QJsonObject card = phone.last().value(QStringLiteral("card")).toObject();
    QVERIFY(card.value(QStringLiteral("found")).toBool());
    QCOMPARE(card.value(QStringLiteral("serial")).toInt(), 1);
    QCOMPARE(card.value(QStringLiteral("cells")).toArray().at(0).toInt(), 1);
    QCOMPARE(card.value(QStringLiteral("free")).toInt(), int(cellBit(13)));
    QCOMPARE(card.value(QStringLiteral("marked")).toInt(), int(cellBit(13)));
    // The middle row: 3, 18, F, 48, 63, complete at its last number.
    for (int x : {3, 18, 48})
        s.app.drawNumber(x);
    QVERIFY(phone.heard(4));
    card = phone.last().value(QStringLiteral("card")).toObject();
    QCOMPARE(card.value(QStringLiteral("reach")).toInt(), 1);
    QVERIFY(!card.value(QStringLiteral("bingo")).toBool());
    s.app.drawNumber(63);
    QVERIFY(phone.heard(5));
    card = phone.last().value(QStringLiteral("card")).toObject();
    QVERIFY(card.value(QStringLiteral("bingo")).toBool());
    QCOMPARE(card.value(QStringLiteral("call")).toInt(), 4);
    QCOMPARE(card.value(QStringLiteral("number")).toInt(), 63);
    QCOMPARE(card.value(QStringLiteral("letter")).toString(), QStringLiteral("O"));
    const CellMask middleRow = lineCells(rowLine(2));
    QCOMPARE(card.value(QStringLiteral("line")).toInt(), int(middleRow));
    // Judged as the claim check judges it.
    const LineResult r = judgeSheet(fixture(1), s.app.prog.m.draws());
    QCOMPARE(card.value(QStringLiteral("marked")).toInt(), int(r.marked));
    // A serial that no sheet has.
    Phone other(QString::fromLatin1(s.origin()));
    QVERIFY(other.open(s.live(QStringLiteral("/3"))));
    QVERIFY(other.heard(1));
    card = other.last().value(QStringLiteral("card")).toObject();
    QVERIFY(!card.value(QStringLiteral("found")).toBool());
    QVERIFY(!card.contains(QStringLiteral("unreadable")));
    // A phone that asked for no sheet is told of none.
    Phone plain(QString::fromLatin1(s.origin()));
    QVERIFY(plain.open(s.live()));
    QVERIFY(plain.heard(1));
    QVERIFY(!plain.last().contains(QStringLiteral("card")));
}

// The round is the venue display's: named only once something is chosen for it, and told
// again as its pattern changes and as winners are confirmed and taken back.
void TestWeb::theRoundGoesToThePhones()
{
    Served s;
    recordSheets(s.app, {fixture(1)});
    QVERIFY(s.turnOn());
    Phone phone(QString::fromLatin1(s.origin()));
    QVERIFY(phone.open(s.live()));
    QVERIFY(phone.heard(1));
    QVERIFY(!phone.last().contains(QStringLiteral("round")));
    Game& game = s.app.prog.game;
    game.setRound(Pattern::of(PatternKind::FourCorners), {QStringLiteral("自転車")});
    QVERIFY(phone.heard(2));
    QJsonObject round = phone.last().value(QStringLiteral("round")).toObject();
    QCOMPARE(round.value(QStringLiteral("number")).toInt(), 1);
    QCOMPARE(round.value(QStringLiteral("pattern")).toInt(), int(PatternKind::FourCorners));
    QCOMPARE(round.value(QStringLiteral("cells")).toInt(), int(Pattern::of(PatternKind::FourCorners).cells()));
    QCOMPARE(round.value(QStringLiteral("winners")).toArray().size(), 0);
    for (int x : {1, 61, 5, 65})
        s.app.drawNumber(x);
    QVERIFY(phone.heard(6));
    QVERIFY(game.confirm({.event = game.round().event, .serial = 1, .call = 4, .number = 65}).added);
    QVERIFY(phone.heard(7));
    const QJsonArray winners = phone.last().value(QStringLiteral("round")).toObject().value(QStringLiteral("winners")).toArray();
    QCOMPARE(winners.size(), 1);
    QCOMPARE(winners.at(0).toObject().value(QStringLiteral("serial")).toInt(), 1);
    QCOMPARE(winners.at(0).toObject().value(QStringLiteral("prize")).toString(), QStringLiteral("自転車"));
    QVERIFY(game.withdrawLastWinner());
    QVERIFY(phone.heard(8));
    QCOMPARE(phone.last().value(QStringLiteral("round")).toObject().value(QStringLiteral("winners")).toArray().size(), 0);
    // Back to the game as it always was: the round is not named.
    game.setRound(Pattern::of(PatternKind::OneLine), {});
    QVERIFY(phone.heard(9));
    QVERIFY(!phone.last().contains(QStringLiteral("round")));
}

void TestWeb::aSheetJudgedByTheRoundsPattern_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<bool>("bingo");
    QTest::addColumn<int>("reach");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("call");
    // Sheet 1 has 1, 5, 61 and 65 in its corners, and 3, 18, F, 48, 63 across its middle.
    const int corners = int(Pattern::of(PatternKind::FourCorners).cells());
    const int middleRow = int(lineCells(rowLine(2)));
    const QList<int> row{3, 18, 48, 63};
    QTest::newRow("one line") << int(PatternKind::OneLine) << row << true << 0 << middleRow << 4;
    QTest::newRow("four corners: a line is not") << int(PatternKind::FourCorners) << row << false << 0 << 0 << 0;
    QTest::newRow("four corners: three of them") << int(PatternKind::FourCorners) << QList<int>{1, 61, 5} << false << 1 << 0 << 0;
    QTest::newRow("four corners") << int(PatternKind::FourCorners) << QList<int>{1, 61, 5, 65} << true << 0 << corners << 4;
    QTest::newRow("two lines: one is not") << int(PatternKind::TwoLines) << row << false << 0 << 0 << 0;
}

// A phone's sheet is judged by the round's pattern, as the claim check judges it.
void TestWeb::aSheetJudgedByTheRoundsPattern()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, draws);
    QFETCH(bool, bingo);
    QFETCH(int, reach);
    QFETCH(int, shown);
    QFETCH(int, call);
    Served s;
    recordSheets(s.app, {fixture(1)});
    s.app.prog.game.setRound(Pattern::of(PatternKind(kind)), {});
    QVERIFY(s.turnOn());
    Phone phone(QString::fromLatin1(s.origin()));
    QVERIFY(phone.open(s.live(QStringLiteral("/1"))));
    for (int x : draws)
        s.app.drawNumber(x);
    QVERIFY(phone.heard(std::size_t(draws.size()) + 1));
    const QJsonObject card = phone.last().value(QStringLiteral("card")).toObject();
    QCOMPARE(card.value(QStringLiteral("bingo")).toBool(), bingo);
    QCOMPARE(card.value(QStringLiteral("reach")).toInt(), reach);
    QCOMPARE(card.value(QStringLiteral("line")).toInt(), shown);
    QCOMPARE(card.value(QStringLiteral("call")).toInt(), call);
}

void TestWeb::sheetsPrintedWhileOn()
{
    Served s;
    QVERIFY(s.turnOn());
    s.app.print(QStringLiteral("2"));
    Phone phone(QString::fromLatin1(s.origin()));
    QVERIFY(phone.open(s.live(QStringLiteral("/2"))));
    QVERIFY(phone.heard(1));
    QVERIFY(phone.last().value(QStringLiteral("card")).toObject().value(QStringLiteral("found")).toBool());
}

void TestWeb::turnedOffClosesEverything()
{
    Served s;
    QVERIFY(s.turnOn());
    const quint16 port = s.port();
    Phone phone(QString::fromLatin1(s.origin()));
    QVERIFY(phone.open(s.live()));
    Raw idle(port);
    QVERIFY(idle.connected);
    QVERIFY(idle.send("GET /"));
    test::click(s.app.prog.frmweb, QStringLiteral("Check1"));
    QVERIFY(QTest::qWaitFor([&] { return phone.socket.state() == QAbstractSocket::UnconnectedState; }, 5000));
    QCOMPARE(phone.socket.closeCode(), QWebSocketProtocol::CloseCodeGoingAway);
    QVERIFY(idle.closedWithin(5000));
    Raw refused(port);
    QVERIFY(!refused.connected);
    QCOMPARE(s.url(), QStringLiteral("公開していません"));
}

void TestWeb::newAddress()
{
    Served s;
    QVERIFY(s.turnOn());
    const QByteArray before = s.token();
    test::click(s.app.prog.frmweb, QStringLiteral("Command1"));
    QVERIFY(QTest::qWaitFor([&] { return s.url().startsWith(QLatin1String("http://")) && s.token() != before; }, 10000));
    QCOMPARE(statusOf(exchange(s.port(), get("/" + before + "/", s.host()))), 404);
    QCOMPARE(statusOf(exchange(s.port(), get("/" + s.token() + "/", s.host()))), 200);
    QCOMPARE(s.app.svc.openSettings()->value(QStringLiteral("phonePage/token")).toByteArray(), s.token());
}

void TestWeb::newEventNewAddress()
{
    Served s;
    recordSheets(s.app, {fixture(1)});
    QVERIFY(s.turnOn());
    const QByteArray before = s.token();
    // 「新しい大会」, answered with "新しい大会を始める".
    s.app.svc.modalAnswers.push_back([](Form& f) { test::answer(f, QStringLiteral("Command1")); });
    test::trigger(s.app.prog.Frmbingo, QStringLiteral("mnutaikai"));
    QVERIFY(QTest::qWaitFor([&] { return s.url().startsWith(QLatin1String("http://")) && s.token() != before; }, 10000));
    QCOMPARE(statusOf(exchange(s.port(), get("/" + before + "/", s.host()))), 404);
    // The new event has no sheets yet: serial 1 is not the old event's.
    Phone phone(QString::fromLatin1(s.origin()));
    QVERIFY(phone.open(s.live(QStringLiteral("/1"))));
    QVERIFY(phone.heard(1));
    QVERIFY(!phone.last().value(QStringLiteral("card")).toObject().value(QStringLiteral("found")).toBool());
    // Turned off and on within the event, the address stays.
    const QByteArray during = s.token();
    test::click(s.app.prog.frmweb, QStringLiteral("Check1"));
    QVERIFY(s.turnOn());
    QCOMPARE(s.token(), during);
}

void TestWeb::onAgainAtTheNextStart()
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings.conf"));
    QByteArray token;
    {
        Served s(test::settingsIn(settings));
        QVERIFY(s.turnOn());
        token = s.token();
        QCOMPARE(token.size(), 16);
        test::click(s.app.prog.frmweb, QStringLiteral("Check2"));
    }
    {
        // Asked for: on again at the start, behind the same address.
        Served s(test::settingsIn(settings));
        QVERIFY(s.app.svc.phones.on());
        s.app.prog.Frmbingo.mnuweb_Click();
        QVERIFY(QTest::qWaitFor([&] { return s.url().startsWith(QLatin1String("http://")); }, 10000));
        QCOMPARE(s.token(), token);
        QVERIFY(test::find<QCheckBox>(s.app.prog.frmweb, QStringLiteral("Check1"))->isChecked());
        test::click(s.app.prog.frmweb, QStringLiteral("Check2"));
    }
    {
        Served s(test::settingsIn(settings));
        QVERIFY(!s.app.svc.phones.on());
    }
}

void TestWeb::portInUse()
{
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost));
    Served s([&](test::TestServices& svc) { svc.phones.place.port = taken.serverPort(); });
    QVERIFY(s.turnOn());
    QVERIFY(s.port() != taken.serverPort());
    QVERIFY2(s.status().contains(QStringLiteral("ポート %1 はほかのプログラムが使っている").arg(taken.serverPort())),
             qPrintable(s.status()));
    QCOMPARE(statusOf(exchange(s.port(), get("/" + s.token() + "/", s.host()))), 200);
    // The game goes on.
    s.app.drawNumber(5);
    QCOMPARE(s.app.prog.m.kaisuu, Integer(1));
}

// The machine's network, in a network namespace of the test's own: none at first, then one
// that comes, its address gone, and back again. The page follows it, the operator is told,
// and the game goes on throughout.
void TestWeb::networkComesAndGoes()
{
    if (::geteuid() != 0)
        QSKIP("needs root, for a network namespace of the test's own");
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
        QSKIP("ip (iproute2) is not installed");
    auto ip = [](const QString& args) {
        QProcess p;
        p.start(QStringLiteral("ip"), args.split(QLatin1Char(' ')));
        const bool done = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!done)
            qWarning("ip %s: %s", qPrintable(args), p.readAllStandardError().constData());
        return done;
    };
    // The test's thread goes back to the machine's network at the end; the page's thread,
    // started in the namespace, ends there with the program.
    struct Home {
        int fd = ::open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
        ~Home()
        {
            if (fd >= 0) {
                ::setns(fd, CLONE_NEWNET);
                ::close(fd);
            }
        }
    } home;
    QVERIFY(home.fd >= 0);
    QVERIFY2(::unshare(CLONE_NEWNET) == 0, strerror(errno));
    QVERIFY(ip(QStringLiteral("link set lo up")));

    Served s([](test::TestServices& svc) { svc.phones.place.loopback = false; });
    s.app.prog.Frmbingo.mnukaijou_Click();
    auto* corner = test::find<QrPicture>(s.app.prog.frmkaijou, QStringLiteral("picqr"));
    s.app.prog.Frmbingo.mnuweb_Click();
    test::click(s.app.prog.frmweb, QStringLiteral("Check1"));
    QVERIFY2(QTest::qWaitFor([&] { return s.status().contains(QStringLiteral("ネットワークにつながっていません")); }, 10000),
             qPrintable(s.status()));
    QVERIFY(!s.url().startsWith(QLatin1String("http://")));
    QVERIFY(corner->isHidden());
    s.app.drawNumber(5);
    QCOMPARE(s.app.prog.m.kaisuu, Integer(1));

    // A network comes: the page is served on its address, without a word from the operator.
    const QHostAddress lan(QStringLiteral("10.99.0.1"));
    QVERIFY(ip(QStringLiteral("link add bingo0 type veth peer name bingo1")));
    QVERIFY(ip(QStringLiteral("addr add 10.99.0.1/24 dev bingo0")));
    QVERIFY(ip(QStringLiteral("link set bingo1 up")));
    QVERIFY(ip(QStringLiteral("link set bingo0 up")));
    QVERIFY2(QTest::qWaitFor([&] { return s.url().startsWith(QLatin1String("http://10.99.0.1:")); }, 10000),
             qPrintable(s.status()));
    const QByteArray host = "10.99.0.1:" + QByteArray::number(s.port());
    QCOMPARE(statusOf(exchange(s.port(), get("/" + s.token() + "/", host), 5000, lan)), 200);
    QVERIFY(QTest::qWaitFor([&] { return !corner->isHidden(); }, 5000));
    const QByteArray token = s.token();

    // Its address goes: the operator is told, the venue display drops the code, the game goes on.
    QVERIFY(ip(QStringLiteral("addr del 10.99.0.1/24 dev bingo0")));
    QVERIFY2(QTest::qWaitFor([&] { return s.status().contains(QStringLiteral("アドレス 10.99.0.1 がなくなりました")); },
                             10000),
             qPrintable(s.status()));
    QVERIFY(!s.url().startsWith(QLatin1String("http://")));
    QVERIFY(corner->isHidden());
    s.app.drawNumber(6);
    QCOMPARE(s.app.prog.m.kaisuu, Integer(2));

    // And back: served again behind the same token, with the game as it stands.
    QVERIFY(ip(QStringLiteral("addr add 10.99.0.1/24 dev bingo0")));
    QVERIFY2(QTest::qWaitFor([&] { return s.url().startsWith(QLatin1String("http://10.99.0.1:")); }, 10000),
             qPrintable(s.status()));
    QCOMPARE(s.token(), token);
    const QString again = QStringLiteral("10.99.0.1:%1").arg(s.port());
    Phone phone(QStringLiteral("http://") + again);
    QVERIFY(phone.open(QStringLiteral("ws://%1/%2/live").arg(again, QString::fromLatin1(token))));
    QVERIFY(phone.heard(1));
    QCOMPARE(phone.draws(), (QList<int>{5, 6}));
}

void TestWeb::slowClientsAreCutOff()
{
    // A byte at a time, slower than the limit allows: cut off at the limit, not at the end of
    // its request. The limit is short here, so the test is quick.
    Served s([](test::TestServices& svc) { svc.phones.place.limits.requestMs = 400; });
    QVERIFY(s.turnOn());
    const QByteArray request = get("/" + s.token() + "/", s.host());
    Raw slow(s.port());
    QVERIFY(slow.connected);
    QElapsedTimer t;
    t.start();
    bool cut = false;
    for (char c : request) {
        if (!slow.send(QByteArray(1, c)) || slow.closedWithin(60)) {
            cut = true;
            break;
        }
    }
    QVERIFY(cut || slow.closedWithin(2000));
    QVERIFY2(!slow.received.startsWith("HTTP/1.1 200"), slow.received.constData());
    // One that sends nothing at all goes the same way.
    Raw silent(s.port());
    QVERIFY(silent.closedWithin(5000));
    QVERIFY(silent.received.isEmpty());
    QCOMPARE(statusOf(exchange(s.port(), request)), 200);
}

void TestWeb::connectionLimits()
{
    Served s([](test::TestServices& svc) { svc.phones.place.limits.perAddress = 4; });
    QVERIFY(s.turnOn());
    std::vector<std::unique_ptr<Raw>> held;
    for (int i = 0; i < 4; ++i)
        held.push_back(std::make_unique<Raw>(s.port()));
    // The fifth from the same address is closed at once; another address is still let in.
    Raw fifth(s.port());
    QVERIFY(fifth.closedWithin(5000));
    QVERIFY(fifth.received.isEmpty());
    QCOMPARE(statusOf(exchange(s.port(), get("/" + s.token() + "/", s.host()))), 0);
    Raw elsewhere(s.port(), "127.0.0.2");
    QVERIFY(elsewhere.send(get("/" + s.token() + "/", s.host())));
    QVERIFY(elsewhere.closedWithin(5000));
    QCOMPARE(statusOf(elsewhere.received), 200);
    held.clear();
    QVERIFY(QTest::qWaitFor([&] { return statusOf(exchange(s.port(), get("/" + s.token() + "/", s.host()))) == 200; },
                            5000));
}

void TestWeb::manyConnectionsAtOnce()
{
    // 5,000 connections from as many ports of 250 addresses: no more than 1,000 are kept,
    // the rest are closed at once, and once they are gone the page is served as before.
    // Those let in are held for as long as the test may take.
    Served s([](test::TestServices& svc) {
        svc.phones.place.limits.perAddress = 50;
        svc.phones.place.limits.requestMs = 60000;
    });
    QVERIFY(s.turnOn());
    Phone phone(QString::fromLatin1(s.origin()));
    QVERIFY(phone.open(s.live()));
    std::vector<int> fds;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(s.port());
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    for (int i = 0; i < 5000; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        QVERIFY(fd >= 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(0x7F000000u | std::uint32_t(2 + i % 250));
        ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
        fds.push_back(fd);
    }
    // Those the server closed read an end; the others stay open. Those the kernel still holds
    // for the server to take, or that wait to try again, count as open until it has.
    auto stillOpen = [&] {
        int open = 0;
        for (int fd : fds) {
            pollfd p{fd, POLLIN, 0};
            char c;
            if (::poll(&p, 1, 0) == 0 || (::recv(fd, &c, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN))
                ++open;
        }
        return open;
    };
    int open = 5000;
    QVERIFY(QTest::qWaitFor([&] { return (open = stillOpen()) <= 1000; }, 40000));
    QVERIFY2(open >= 900, qPrintable(QString::number(open)));
    for (int fd : fds)
        ::close(fd);
    // The phone that was there before is still served, and newcomers are let in again.
    s.app.drawNumber(9);
    QVERIFY(QTest::qWaitFor([&] { return phone.draws() == QList<int>{9}; }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return statusOf(exchange(s.port(), get("/" + s.token() + "/", s.host()))) == 200; },
                            10000));
}

void TestWeb::malformedFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    // The start of what the server answers before it closes: a close frame with its code.
    QTest::addColumn<QByteArray>("answer");
    // A phone may send nothing but control frames, within their limits. Qt WebSockets answers
    // an unmasked ping as any other, where the protocol would close: harmless, as nothing a
    // phone sends is taken.
    QTest::newRow("unmasked") << QByteArray::fromHex("8905") + "hello" << QByteArray::fromHex("8a05") + "hello";
    QTest::newRow("a text message") << QByteArray::fromHex("818500000000") + "hello" << QByteArray::fromHex("880203f0");
    QTest::newRow("a binary message") << QByteArray::fromHex("828100000000") + "x" << QByteArray::fromHex("880203f0");
    QTest::newRow("reserved opcode") << QByteArray::fromHex("838100000000") + "x" << QByteArray::fromHex("881603ea");
    QTest::newRow("reserved bits") << QByteArray::fromHex("f18100000000") + "x" << QByteArray::fromHex("881703ea");
    QTest::newRow("a fragmented ping") << QByteArray::fromHex("098100000000") + "x" << QByteArray::fromHex("882503ea");
    QTest::newRow("a ping too long") << QByteArray::fromHex("89fe0100") + QByteArray(4, '\0') + QByteArray(256, 'x')
                                     << QByteArray::fromHex("882803ea");
    QTest::newRow("a length of 2^63") << QByteArray::fromHex("82ff8000000000000000") + QByteArray(4, '\0')
                                      << QByteArray::fromHex("882903ea");
    QTest::newRow("a continuation first") << QByteArray::fromHex("808100000000") + "x" << QByteArray::fromHex("884203ea");
    QTest::newRow("garbage") << QByteArray(64, '\xff') << QByteArray::fromHex("881703ea");
}

void TestWeb::malformedFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, answer);
    Served s;
    QVERIFY(s.turnOn());
    Phone good(QString::fromLatin1(s.origin()));
    QVERIFY(good.open(s.live()));
    Raw bad(s.port());
    QVERIFY(bad.send(handshake(s, "/" + s.token() + "/live")));
    // The handshake's answer and the game's state, the first message.
    const QByteArray state = "\x81\x18{\"draws\":[],\"letter\":\"\"}";
    auto heard = [&](const QByteArray& what) {
        return QTest::qWaitFor([&] {
            char buffer[4096];
            const ssize_t n = ::recv(bad.fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
                bad.received.append(buffer, int(n));
            return bad.received.contains(what);
        }, 5000);
    };
    QVERIFY(heard(state));
    QVERIFY2(bad.received.startsWith("HTTP/1.1 101"), bad.received.constData());
    bad.received = bad.received.mid(bad.received.indexOf(state) + state.size());
    QVERIFY(bad.send(frame));
    QVERIFY2(heard(answer), bad.received.toHex().constData());
    QVERIFY(bad.received.startsWith(answer));
    if (answer.startsWith('\x88'))
        QVERIFY(bad.closedWithin(5000));
    // The others go on as before.
    s.app.drawNumber(30);
    QVERIFY(QTest::qWaitFor([&] { return good.draws() == QList<int>{30}; }, 5000));
    QCOMPARE(good.socket.state(), QAbstractSocket::ConnectedState);
}

void TestWeb::wrongTokensInALoop()
{
    Served s;
    QVERIFY(s.turnOn());
    for (int i = 0; i < 1000; ++i) {
        const QByteArray token = QByteArray::number(i, 36).rightJustified(16, 'a');
        QCOMPARE(statusOf(exchange(s.port(), get("/" + token + "/", s.host()))), 404);
    }
    QCOMPARE(statusOf(exchange(s.port(), get("/" + s.token() + "/", s.host()))), 200);
    // Nothing of them is left behind.
    QVERIFY(QTest::qWaitFor([&] { return s.status().contains(QStringLiteral("QR コード")); }, 5000));
}

void TestWeb::slowPhoneIsDropped()
{
    // A phone that reads nothing: once what waits for it passes the limit, it is dropped. The
    // limit is small here, and still room for a burst of states that a busy machine may send
    // a phone that reads at once.
    Served s([](test::TestServices& svc) { svc.phones.place.limits.sendQueueBytes = 16 * 1024; });
    QVERIFY(s.turnOn());
    recordSheets(s.app, {fixture(1)});
    Raw stuck(s.port(), "127.0.0.1", 1024);
    QVERIFY(stuck.send(handshake(s, "/" + s.token() + "/live/1")));
    Phone good(QString::fromLatin1(s.origin()));
    QVERIFY(good.open(s.live()));
    QVERIFY(QTest::qWaitFor([&] { return s.status().contains(QStringLiteral("スマートフォン 2 台")); }, 5000));
    // The page's thread runs below the test's: on a busy machine it may take a while to catch up.
    for (int game = 0; game < 100 && !s.status().contains(QStringLiteral("スマートフォン 1 台")); ++game) {
        s.app.drawUpTo(20);
        test::click(s.app.prog.Frmbingo, QStringLiteral("Command4"));
        QTest::qWait(20);
    }
    QVERIFY(QTest::qWaitFor([&] { return s.status().contains(QStringLiteral("スマートフォン 1 台")); }, 30000));
    QCOMPARE(good.socket.state(), QAbstractSocket::ConnectedState);
}

void TestWeb::venueDisplayShowsTheCode()
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        QSKIP("zbarimg (zbar-tools) is not installed");
    Served s;
    s.app.prog.Frmbingo.mnukaijou_Click();
    FormWindow* venue = s.app.prog.frmkaijou.window();
    venue->resize(1280, 720);
    QVERIFY(test::find<QrPicture>(s.app.prog.frmkaijou, QStringLiteral("picqr"))->isHidden());
    const QRect numberAlone = test::label(s.app.prog.frmkaijou, QStringLiteral("lblsuuji")).geometry();
    QVERIFY(s.turnOn());
    auto* code = test::find<QrPicture>(s.app.prog.frmkaijou, QStringLiteral("picqr"));
    QVERIFY(QTest::qWaitFor([&] { return !code->isHidden(); }, 5000));
    QCOMPARE(zbar(venue->grab().toImage()), s.url());
    // Large enough for the middle of the hall: near a third of the screen's height.
    QVERIFY(code->height() >= 720 / 4);
    // Nothing of the game is under it.
    const QRect corner = code->geometry();
    for (QWidget* w : venue->findChildren<Label*>())
        if (w->objectName() != QLatin1String("lblurl") && !w->isHidden())
            QVERIFY2(!w->geometry().intersects(corner), qPrintable(w->objectName()));
    QCOMPARE(QString(test::label(s.app.prog.frmkaijou, QStringLiteral("lblurl")).caption()).remove(QLatin1Char('\n')), s.url());
    QVERIFY(test::label(s.app.prog.frmkaijou, QStringLiteral("lblsuuji")).geometry() != numberAlone);
    // The window's own code reads the same.
    QCOMPARE(zbar(test::find<QrPicture>(s.app.prog.frmweb, QStringLiteral("picqr"))->grab().toImage()), s.url());
    test::click(s.app.prog.frmweb, QStringLiteral("Check1"));
    QVERIFY(code->isHidden());
    QCOMPARE(test::label(s.app.prog.frmkaijou, QStringLiteral("lblsuuji")).geometry(), numberAlone);
}

void TestWeb::requestReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("status");
    const int incomplete = int(web::HttpParse::State::Incomplete);
    const int complete = int(web::HttpParse::State::Complete);
    const int refused = int(web::HttpParse::State::Refused);
    QTest::newRow("nothing yet") << QByteArray() << incomplete << 0;
    QTest::newRow("part of the line") << QByteArray("GET /a HT") << incomplete << 0;
    QTest::newRow("headers not ended") << QByteArray("GET / HTTP/1.1\r\nHost: a\r\n") << incomplete << 0;
    QTest::newRow("whole") << QByteArray("GET / HTTP/1.1\r\nHost: a\r\n\r\n") << complete << 0;
    QTest::newRow("HTTP/1.0 without a host") << QByteArray("GET / HTTP/1.0\r\n\r\n") << complete << 0;
    QTest::newRow("blanks around a value") << QByteArray("GET / HTTP/1.1\r\nHost: \t a \t\r\n\r\n") << complete << 0;
    QTest::newRow("an empty length") << QByteArray("GET / HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\n\r\n")
                                     << complete << 0;
    QTest::newRow("NUL before the end") << QByteArray("GET /\0", 6) << refused << 400;
    QTest::newRow("a line that can never end") << QByteArray("GET /" + QByteArray(2100, 'a')) << refused << 414;
    QTest::newRow("a block at the limit") << QByteArray("GET / HTTP/1.1\r\nX: " + QByteArray(8200, 'a')) << refused << 431;
    QTest::newRow("an empty line first") << QByteArray("\r\nGET / HTTP/1.1\r\nHost: a\r\n\r\n") << refused << 400;
    QTest::newRow("two blanks") << QByteArray("GET  / HTTP/1.1\r\nHost: a\r\n\r\n") << refused << 400;
    QTest::newRow("no version") << QByteArray("GET /\r\nHost: a\r\n\r\n") << refused << 400;
    QTest::newRow("a lone CR") << QByteArray("GET / HTTP/1.1\r\nHost: a\rb\r\n\r\n") << refused << 400;
    QTest::newRow("a name with a blank") << QByteArray("GET / HTTP/1.1\r\nHo st: a\r\n\r\n") << refused << 400;
    QTest::newRow("an empty name") << QByteArray("GET / HTTP/1.1\r\n: a\r\nHost: a\r\n\r\n") << refused << 400;
    QTest::newRow("a DEL in a value") << QByteArray("GET / HTTP/1.1\r\nHost: a\x7f\r\n\r\n") << refused << 400;
}

void TestWeb::requestReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, state);
    QFETCH(int, status);
    const web::HttpParse p = web::parseHttpRequest(bytes, 8192, 48);
    QCOMPARE(int(p.state), state);
    QCOMPARE(p.status, status);
    if (p.state == web::HttpParse::State::Complete) {
        QCOMPARE(p.request.method, QByteArray("GET"));
        QCOMPARE(p.request.target, QByteArray("/"));
    }
}

void TestWeb::languageOfAcceptLanguage_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("english");
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("ja") << QByteArray("ja") << false;
    QTest::newRow("en-GB") << QByteArray("en-GB") << true;
    QTest::newRow("English weighed more") << QByteArray("ja;q=0.5, en;q=0.9") << true;
    QTest::newRow("Japanese weighed more") << QByteArray("en;q=0.5, ja") << false;
    QTest::newRow("a tie goes to the first") << QByteArray("en, ja") << true;
    QTest::newRow("English refused") << QByteArray("fr, en;q=0") << false;
    QTest::newRow("a word that starts as en") << QByteArray("enx, ja;q=0.1") << false;
    QTest::newRow("neither") << QByteArray("de-DE, fr") << false;
    QTest::newRow("a weight of nonsense") << QByteArray("en;q=abc") << false;
}

void TestWeb::languageOfAcceptLanguage()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, english);
    QCOMPARE(web::pageLanguage(&header) == web::PageLanguage::English, english);
}

void TestWeb::addressChoice_data()
{
    QTest::addColumn<QString>("interfaces");
    QTest::addColumn<QString>("best");
    // "name address" per interface, "*" after the one of the default route, "-" after one that is down.
    QTest::newRow("Wi-Fi") << "lo 127.0.0.1,wlan0* 192.168.1.20" << "192.168.1.20";
    QTest::newRow("the routed one first") << "eth0 10.0.0.5,wlan0* 192.168.1.20" << "192.168.1.20,10.0.0.5";
    QTest::newRow("containers last") << "docker0 172.17.0.1,wlan0 192.168.1.20" << "192.168.1.20,172.17.0.1";
    QTest::newRow("a public address after the private") << "eth0 203.0.113.5,wlan0 192.168.1.20"
                                                         << "192.168.1.20,203.0.113.5";
    QTest::newRow("link-local last") << "eth0 169.254.3.4,wlan0 10.1.2.3" << "10.1.2.3,169.254.3.4";
    QTest::newRow("down is never offered") << "wlan0- 192.168.1.20,eth0 10.0.0.5" << "10.0.0.5";
    QTest::newRow("IPv6 after IPv4, link-local never")
        << "wlan0 fe80::1,wlan0 2001:db8::5,wlan0 192.168.1.20" << "192.168.1.20,2001:db8::5";
    QTest::newRow("loopback alone: none") << "lo 127.0.0.1,lo ::1" << "";
}

void TestWeb::addressChoice()
{
    QFETCH(QString, interfaces);
    QFETCH(QString, best);
    std::vector<web::Candidate> candidates;
    for (const QString& item : interfaces.split(QLatin1Char(','))) {
        QString name = item.section(QLatin1Char(' '), 0, 0);
        web::Candidate c;
        c.address = QHostAddress(item.section(QLatin1Char(' '), 1, 1));
        c.defaultRoute = name.endsWith(QLatin1Char('*'));
        c.up = !name.endsWith(QLatin1Char('-'));
        name.remove(QLatin1Char('*')).remove(QLatin1Char('-'));
        c.interfaceName = name;
        c.loopback = name == QLatin1String("lo");
        candidates.push_back(c);
    }
    QStringList ranked;
    for (const QHostAddress& a : web::rankAddresses(candidates))
        ranked << a.toString();
    QCOMPARE(ranked.join(QLatin1Char(',')), best);
}

BINGO_TEST_MAIN(TestWeb)
#include "test_web.moc"
