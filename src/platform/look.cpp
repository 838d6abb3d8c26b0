#include "platform/look.h"

#include <QCoreApplication>
#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QPalette>
#include <QStyleFactory>

#include <utility>

#include <fontconfig/fontconfig.h>

namespace bingo {

const FontSpec defaultWindowFont{"ＭＳ Ｐゴシック", 9};

namespace {

// The design's faces and the Debian fonts that look most like them.
const std::pair<const char*, const char*> kSubstitutes[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"HG丸ｺﾞｼｯｸM-PRO", "MotoyaLMaru"},
    {"ＤＦＰPOP体", "RocknRoll One"},
    {"ＤＦPOP体", "RocknRoll One"},
    {"ＨＧｺﾞｼｯｸE-PRO", "Noto Sans CJK JP"},
};

const char* const kLastFallback = "Noto Sans CJK JP";

// The Debian packages of the faces above.
const char* const kFontPackages = "fonts-ipafont-gothic fonts-motoya-l-maruberi fonts-rocknroll fonts-noto-cjk";

// The families installed, by every name they have. A face has a name in each language its
// makers gave it ("IPAPGothic" and "IPA Pゴシック"), and the font database lists each face by
// the name in the session's language only: in a Japanese session none of the stand-ins' names
// above would be found, and every design face fell to the last fallback. Fontconfig, which the
// font database reads, gives every name; Qt matches a font by any of them. Asking the font
// database about each name instead resolves it through fontconfig's aliases, a full
// substitution pass per question, which took a quarter of the program's start-up.
QStringList installedFamilies()
{
    QStringList names;
    FcPattern* any = FcPatternCreate();
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* fonts = FcFontList(nullptr, any, family)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* name = nullptr;
            for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &name) == FcResultMatch; ++k)
                names << QString::fromUtf8(reinterpret_cast<const char*>(name));
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(family);
    FcPatternDestroy(any);
    names.removeDuplicates();
    return names;
}

bool installed(const QString& family)
{
    static const QStringList families = installedFamilies();
    return families.contains(family, Qt::CaseInsensitive);
}

} // namespace

void prepareEnvironment()
{
    qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
}

QStringList fontSubstitutes(const QString& designFace, const std::function<bool(const QString&)>& installed,
                            const QStringList& japaneseFaces)
{
    QStringList wanted;
    for (const auto& [face, substitute] : kSubstitutes)
        if (designFace == QString::fromUtf8(face))
            wanted << QString::fromUtf8(substitute);
    wanted << QString::fromUtf8(kLastFallback);

    QStringList found;
    for (const QString& family : std::as_const(wanted))
        if (installed(family) && !found.contains(family))
            found << family;
    if (found.isEmpty() && !japaneseFaces.isEmpty())
        found << japaneseFaces.front();
    return found;
}

QString japaneseFontProblem(const std::function<bool(const QString&)>& installed, const QStringList& japaneseFaces)
{
    for (const auto& entry : kSubstitutes)
        if (!fontSubstitutes(QString::fromUtf8(entry.first), installed, japaneseFaces).isEmpty())
            return {};
    // Without a Japanese face this message shows as boxes too: the package names and the
    // English line are in letters that more fonts have.
    return QCoreApplication::translate("look", "日本語を表示できるフォントがありません。画面の文字も印刷するカードも空白の四角になるため、"
                          "カードは印刷できません。\n"
                          "次の Debian パッケージをインストールしてから、もう一度起動してください。\n%1\n"
                          "No font that can show Japanese is installed. Install these Debian packages and start "
                          "the program again: %1")
        .arg(QLatin1String(kFontPackages));
}

QString japaneseFontProblem()
{
    // Asked once: the families are in the database already, and the answer does not change
    // while the program runs.
    static const QString problem = japaneseFontProblem(installed, QFontDatabase::families(QFontDatabase::Japanese));
    return problem;
}

QStringList fontSubstitutes(const QString& designFace)
{
    // Every label asks as it is made: resolve each face once.
    static QHash<QString, QStringList> resolved;
    const auto known = resolved.constFind(designFace);
    if (known != resolved.constEnd())
        return *known;
    return resolved.insert(designFace, fontSubstitutes(designFace, installed,
                                                       QFontDatabase::families(QFontDatabase::Japanese)))
        .value();
}

void applyLook(QApplication& app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const auto& entry : kSubstitutes) {
        const QString face = QString::fromUtf8(entry.first);
        QFont::removeSubstitutions(face);
        QFont::insertSubstitutions(face, fontSubstitutes(face));
    }
    // The message boxes and dialogs show text from outside (file names, fonts' names): there,
    // a glyph the face lacks is drawn from another face.
    QFont f = designFont(defaultWindowFont, app.font());
    f.setStyleStrategy(QFont::PreferDefault);
    app.setFont(f);
}

QColor toQColor(Colour c)
{
    if (!isSystemColour(c))
        return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    const QPalette pal = QApplication::palette();
    switch (c & 0xFF) {
    case 4: return pal.color(QPalette::Window);
    case 5: return pal.color(QPalette::Base);
    case 7: return pal.color(QPalette::WindowText);
    case 8: return pal.color(QPalette::Text);
    case 9: return pal.color(QPalette::HighlightedText);
    case 14: return pal.color(QPalette::HighlightedText);
    }
    return pal.color(QPalette::WindowText);
}

void setFace(QFont& font, const QString& face)
{
    if (installed(face))
        font.setFamilies({face});
    else
        font.setFamilies(fontSubstitutes(face) << face);
}

QString faceOf(const QFont& font)
{
    const QStringList families = font.families();
    return families.isEmpty() ? font.family() : families.back();
}

QFont designFont(const FontSpec& design, const QFont& windowDefault)
{
    // The design's captions are drawn in their own faces, which hold every glyph they need
    // (a test checks each caption), so Qt is spared preparing a fallback font for each face
    // and script, which took a fifth of the program's start-up.
    if (!design.face) {
        QFont f = windowDefault;
        f.setStyleStrategy(QFont::NoFontMerging);
        return f;
    }
    QFont f;
    f.setStyleStrategy(QFont::NoFontMerging);
    setFace(f, QString::fromUtf8(design.face));
    f.setPointSizeF(design.size);
    f.setBold(design.bold);
    f.setItalic(design.italic);
    return f;
}

} // namespace bingo
