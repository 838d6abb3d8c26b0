#include "page.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace bingo::web {

namespace {

struct Text {
    const char* key;
    const char* ja;
    const char* en;
};

// What the page says; %1 and %2 are filled in by its script.
constexpr Text kTexts[] = {
    {"title", "ビンゴ - いまのナンバー", "Bingo - the numbers called"},
    {"connecting", "つないでいます…", "Connecting…"},
    {"live", "ライブ", "Live"},
    {"offline", "つながっていません。つなぎ直しています…", "Not connected. Reconnecting…"},
    {"stopped", "公開が止まりました。再開を待っています…", "The page was stopped. Waiting for it to return…"},
    {"latest", "いまのナンバー", "Number called"},
    {"waiting", "まだナンバーは出ていません", "No number called yet"},
    {"count", "回数", "Calls"},
    {"before", "前のナンバー", "Called before"},
    {"board", "出たナンバー", "Numbers called"},
    {"round", "第 %1 ゲーム", "Game %1"},
    {"mycard", "わたしのカード", "My card"},
    {"serial", "通し番号", "Serial number"},
    {"show", "表示", "Show"},
    {"bingo", "ビンゴ！ %1 回目（%2）でそろいました", "Bingo! Complete at call %1 (%2)"},
    {"bingoBefore", "ビンゴ！ 引く前からそろっています", "Bingo! Complete before the first call"},
    {"reach", "リーチ（あと 1 つ）", "Reach (one to go)"},
    {"reaches", "リーチ（あと 1 つ）が %1 列", "Reach (one to go) on %1 lines"},
    {"notYet", "まだです", "Not yet"},
    {"unknown", "通し番号 %1 のカードは記録にありません", "No card with serial %1 is on record"},
    {"unreadable", "いまは確かめられません", "Cannot be checked just now"},
    {"digits", "通し番号は数字で入力してください", "Type the serial number in digits"},
    {"fromOne", "通し番号は 1 から始まります", "Serial numbers start at 1"},
    {"note", "ビンゴになったら、会場で声をかけてください。", "At bingo, call out in the hall."},
};

QByteArray resource(const char* name)
{
    QFile f(QStringLiteral(":/web/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("the page's %s is not built into the module", name);
    return f.readAll();
}

// The source of an inline element, allowed by its digest.
QByteArray allow(const QByteArray& source)
{
    return "'sha256-" + QCryptographicHash::hash(source, QCryptographicHash::Sha256).toBase64() + "'";
}

// Text put into the document by the program's own table: it holds no markup, but is escaped
// all the same, so that no later text can open a tag.
QByteArray escaped(const char* text)
{
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

} // namespace

Page makePage(PageLanguage language, const QByteArray& origin)
{
    static const QByteArray templ = resource("index.html");
    static const QByteArray style = resource("style.css");
    static const QByteArray script = resource("app.js");
    const bool en = language == PageLanguage::English;

    QJsonObject forScript;
    QByteArray html = templ;
    for (const Text& t : kTexts) {
        const char* text = en ? t.en : t.ja;
        forScript.insert(QLatin1String(t.key), QString::fromUtf8(text));
        html.replace("{{" + QByteArray(t.key) + "}}", escaped(text));
    }
    // In a script element, "</" could end it early: JSON may write it as "<\/".
    const QByteArray texts = QJsonDocument(forScript).toJson(QJsonDocument::Compact).replace("</", "<\\/");
    html.replace("{{lang}}", en ? "en" : "ja");
    html.replace("{{texts}}", texts);
    html.replace("{{style}}", style);
    html.replace("{{script}}", script);

    Page page;
    page.html = html;
    page.policy = "default-src 'none'; script-src " + allow(script) + "; style-src " + allow(style)
                  + "; img-src data:; connect-src ws://" + origin
                  + "; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
    return page;
}

QByteArray noContentPolicy()
{
    return "default-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

} // namespace bingo::web
