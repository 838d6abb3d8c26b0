#include "page.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTranslator>

#include <memory>

namespace bingo::web {

namespace {

struct Text {
    const char* key;
    const char* source;
    // The window whose words the page shares, so that both say the same in every language.
    const char* context = "phone_page";
};

// What the page says; %1 and %2 are filled in by its script. Where the check window says the
// same of a card, these are its words.
constexpr Text kTexts[] = {
    {"title", QT_TRANSLATE_NOOP("phone_page", "ビンゴ - いまのナンバー")},
    {"connecting", QT_TRANSLATE_NOOP("phone_page", "つないでいます…")},
    {"live", QT_TRANSLATE_NOOP("phone_page", "ライブ")},
    {"offline", QT_TRANSLATE_NOOP("phone_page", "つながっていません。つなぎ直しています…")},
    {"stopped", QT_TRANSLATE_NOOP("phone_page", "公開が止まりました。再開を待っています…")},
    {"latest", QT_TRANSLATE_NOOP("phone_page", "いまのナンバー")},
    {"waiting", QT_TRANSLATE_NOOP("phone_page", "まだナンバーは出ていません")},
    {"count", QT_TRANSLATE_NOOP("frmkaijou", "回数"), "frmkaijou"},
    {"before", QT_TRANSLATE_NOOP("phone_page", "前のナンバー")},
    {"board", QT_TRANSLATE_NOOP("phone_page", "出たナンバー")},
    {"round", QT_TRANSLATE_NOOP("claim_text", "第 %1 ゲーム"), "claim_text"},
    {"winners", QT_TRANSLATE_NOOP("frmkaijou", "当選"), "frmkaijou"},
    {"winner", QT_TRANSLATE_NOOP("frmkaijou", "%1 番"), "frmkaijou"},
    {"prize", QT_TRANSLATE_NOOP("claim_text", "（%1）"), "claim_text"},
    // The patterns by their kind, in the order of the program's rule.
    {"pattern0", QT_TRANSLATE_NOOP("claim_text", "1 列"), "claim_text"},
    {"pattern1", QT_TRANSLATE_NOOP("claim_text", "2 列"), "claim_text"},
    {"pattern2", QT_TRANSLATE_NOOP("claim_text", "3 列"), "claim_text"},
    {"pattern3", QT_TRANSLATE_NOOP("claim_text", "四すみ"), "claim_text"},
    {"pattern4", QT_TRANSLATE_NOOP("claim_text", "X"), "claim_text"},
    {"pattern5", QT_TRANSLATE_NOOP("claim_text", "ふち"), "claim_text"},
    {"pattern6", QT_TRANSLATE_NOOP("claim_text", "全部"), "claim_text"},
    {"pattern7", QT_TRANSLATE_NOOP("claim_text", "好きな形"), "claim_text"},
    {"mycard", QT_TRANSLATE_NOOP("phone_page", "わたしのカード")},
    {"serial", QT_TRANSLATE_NOOP("frmatari", "通し番号"), "frmatari"},
    {"show", QT_TRANSLATE_NOOP("phone_page", "表示")},
    {"bingoBefore", QT_TRANSLATE_NOOP("frmatari", "ビンゴ！ 引く前からそろっています"), "frmatari"},
    {"reach", QT_TRANSLATE_NOOP("frmatari", "リーチ（あと 1 つ）"), "frmatari"},
    {"reaches", QT_TRANSLATE_NOOP("frmatari", "リーチ（あと 1 つ）が %1 列"), "frmatari"},
    {"notYet", QT_TRANSLATE_NOOP("frmatari", "まだです"), "frmatari"},
    {"unknown", QT_TRANSLATE_NOOP("frmatari", "通し番号 %1 のカードは記録にありません"), "frmatari"},
    {"unreadable", QT_TRANSLATE_NOOP("phone_page", "いまは確かめられません")},
    {"digits", QT_TRANSLATE_NOOP("frmatari", "通し番号は数字で入力してください"), "frmatari"},
    {"fromOne", QT_TRANSLATE_NOOP("frmatari", "通し番号は 1 から始まります"), "frmatari"},
    {"note", QT_TRANSLATE_NOOP("phone_page", "ビンゴになったら、会場で声をかけてください。")},
};

// The program's English catalogue, built into the module as well: the page speaks both
// languages at once, whatever the program itself speaks, and needs no host to lend it words.
const QTranslator& englishCatalogue()
{
    static const std::unique_ptr<QTranslator> catalogue = [] {
        auto c = std::make_unique<QTranslator>();
        if (!c->load(QStringLiteral("bingo_en"), QStringLiteral(":/web")))
            qFatal("the English catalogue is not built into the module");
        return c;
    }();
    return *catalogue;
}

QString say(PageLanguage language, const char* context, const char* source)
{
    if (language == PageLanguage::English) {
        const QString english = englishCatalogue().translate(context, source);
        if (!english.isEmpty())
            return english;
    }
    return QString::fromUtf8(source);
}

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
QByteArray escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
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
        const QString text = say(language, t.context, t.source);
        forScript.insert(QLatin1String(t.key), text);
        html.replace("{{" + QByteArray(t.key) + "}}", escaped(text));
    }
    // A sheet at bingo reads as the check window reads it: the call and its number, for the
    // script to fill in.
    forScript.insert(QLatin1String("bingo"),
                     say(language, "frmatari", QT_TRANSLATE_NOOP("frmatari", "ビンゴ！ %1でそろいました"))
                         .arg(say(language, "claim_text", QT_TRANSLATE_NOOP("claim_text", "%1 回目（%2-%3）"))));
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
