#include "caught_errors.h"
#include "drive.h"
#include "platform/look.h"
#include "platform/qt_sound.h"
#include "windows/main/game_voice.h"

#include <espeak-ng/speak_lib.h>

#include <QAction>
#include <QTemporaryDir>

using namespace bingo;
using bingo::test::App;
using bingo::test::CaughtErrors;

namespace {

// What espeak-ng's Japanese voice makes of the words: its phonemes, in its own notation.
QString phonemes(const QString& words)
{
    const QByteArray text = words.toUtf8();
    const void* at = text.constData();
    QStringList clauses;
    while (at)
        clauses << QString::fromUtf8(espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0));
    return clauses.join(QLatin1Char(' '));
}

// The requests since the given time, without their times.
QStringList since(const App& app, std::int64_t from)
{
    return app.svc.sounds.requestsSince(from);
}

// The program on settings of the test's own, with the voice turned on or not.
struct VoiceApp {
    explicit VoiceApp(bool voice, bool sounds = true)
    {
        if (!sounds)
            test::trigger(app->prog.Frmbingo, "mnuoto");
        if (voice)
            test::trigger(app->prog.Frmbingo, "mnuyomiage");
        app->svc.sounds.log.clear();
    }
    std::unique_ptr<App> app = std::make_unique<App>();
};

} // namespace

class TestVoice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0);
        QCOMPARE(espeak_SetVoiceByName(kVoiceName), EE_OK);
    }

    // Every call in its words, letter then number, and what the synthesizer makes of them: the
    // letter as it is called (not English), and the number as it is called (4 よん, 7 なな,
    // 9 きゅう), the tens before the ones.
    void everyCallReadAsCalled_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("phonemes");
        auto call = [](int n, const char* words, const char* phonemes) {
            QTest::addRow("%d", n) << n << QString::fromUtf8(words) << QString::fromUtf8(phonemes);
        };
        call(1, "ビー の いち", R"(b'i: n'o 'it_s\i)");
        call(2, "ビー の に", R"(b'i: n'o n'i)");
        call(3, "ビー の さん", R"(b'i: n'o s'aN\)");
        call(4, "ビー の よん", R"(b'i: n'o j'oN\)");
        call(5, "ビー の ご", R"(b'i: n'o g'o)");
        call(6, "ビー の ろく", R"(b'i: n'o r`'oku)");
        call(7, "ビー の なな", R"(b'i: n'o n'ana)");
        call(8, "ビー の はち", R"(b'i: n'o h'at_s\i)");
        call(9, "ビー の きゅう", R"(b'i: n'o k_j'uu)");
        call(10, "ビー の じゅう", R"(b'i: n'o d_z\'uu)");
        call(11, "ビー の じゅういち", R"(b'i: n'o d_z\,uu'it_s\i)");
        call(12, "ビー の じゅうに", R"(b'i: n'o d_z\u'uni)");
        call(13, "ビー の じゅうさん", R"(b'i: n'o d_z\u'usaN\)");
        call(14, "ビー の じゅうよん", R"(b'i: n'o d_z\u'ujoN\)");
        call(15, "ビー の じゅうご", R"(b'i: n'o d_z\u'ugo)");
        call(16, "アイ の じゅうろく", R"('ai n'o d_z\,uur`'oku)");
        call(17, "アイ の じゅうなな", R"('ai n'o d_z\,uun'ana)");
        call(18, "アイ の じゅうはち", R"('ai n'o d_z\,uuh'at_s\i)");
        call(19, "アイ の じゅうきゅう", R"('ai n'o d_z\,uuk_j'uu)");
        call(20, "アイ の にじゅう", R"('ai n'o nid_z\'uu)");
        call(21, "アイ の にじゅういち", R"('ai n'o n,id_z\uu'it_s\i)");
        call(22, "アイ の にじゅうに", R"('ai n'o n,id_z\u'uni)");
        call(23, "アイ の にじゅうさん", R"('ai n'o n,id_z\u'usaN\)");
        call(24, "アイ の にじゅうよん", R"('ai n'o n,id_z\u'ujoN\)");
        call(25, "アイ の にじゅうご", R"('ai n'o n,id_z\u'ugo)");
        call(26, "アイ の にじゅうろく", R"('ai n'o n,id_z\uur`'oku)");
        call(27, "アイ の にじゅうなな", R"('ai n'o n,id_z\uun'ana)");
        call(28, "アイ の にじゅうはち", R"('ai n'o n,id_z\uuh'at_s\i)");
        call(29, "アイ の にじゅうきゅう", R"('ai n'o n,id_z\uuk_j'uu)");
        call(30, "アイ の さんじゅう", R"('ai n'o s,au~d_z\'uu)");
        call(31, "エヌ の さんじゅういち", R"('enu n'o s,au~d_z\,uu'it_s\i)");
        call(32, "エヌ の さんじゅうに", R"('enu n'o s,au~d_z\u'uni)");
        call(33, "エヌ の さんじゅうさん", R"('enu n'o s,au~d_z\u'usaN\)");
        call(34, "エヌ の さんじゅうよん", R"('enu n'o s,au~d_z\u'ujoN\)");
        call(35, "エヌ の さんじゅうご", R"('enu n'o s,au~d_z\u'ugo)");
        call(36, "エヌ の さんじゅうろく", R"('enu n'o s,au~d_z\,uur`'oku)");
        call(37, "エヌ の さんじゅうなな", R"('enu n'o s,au~d_z\,uun'ana)");
        call(38, "エヌ の さんじゅうはち", R"('enu n'o s,au~d_z\,uuh'at_s\i)");
        call(39, "エヌ の さんじゅうきゅう", R"('enu n'o s,au~d_z\,uuk_j'uu)");
        call(40, "エヌ の よんじゅう", R"('enu n'o j,ou~d_z\'uu)");
        call(41, "エヌ の よんじゅういち", R"('enu n'o j,ou~d_z\,uu'it_s\i)");
        call(42, "エヌ の よんじゅうに", R"('enu n'o j,ou~d_z\u'uni)");
        call(43, "エヌ の よんじゅうさん", R"('enu n'o j,ou~d_z\u'usaN\)");
        call(44, "エヌ の よんじゅうよん", R"('enu n'o j,ou~d_z\u'ujoN\)");
        call(45, "エヌ の よんじゅうご", R"('enu n'o j,ou~d_z\u'ugo)");
        call(46, "ジー の よんじゅうろく", R"(d_z\'i: n'o j,ou~d_z\,uur`'oku)");
        call(47, "ジー の よんじゅうなな", R"(d_z\'i: n'o j,ou~d_z\,uun'ana)");
        call(48, "ジー の よんじゅうはち", R"(d_z\'i: n'o j,ou~d_z\,uuh'at_s\i)");
        call(49, "ジー の よんじゅうきゅう", R"(d_z\'i: n'o j,ou~d_z\,uuk_j'uu)");
        call(50, "ジー の ごじゅう", R"(d_z\'i: n'o god_z\'uu)");
        call(51, "ジー の ごじゅういち", R"(d_z\'i: n'o g,od_z\uu'it_s\i)");
        call(52, "ジー の ごじゅうに", R"(d_z\'i: n'o g,od_z\u'uni)");
        call(53, "ジー の ごじゅうさん", R"(d_z\'i: n'o g,od_z\u'usaN\)");
        call(54, "ジー の ごじゅうよん", R"(d_z\'i: n'o g,od_z\u'ujoN\)");
        call(55, "ジー の ごじゅうご", R"(d_z\'i: n'o g,od_z\u'ugo)");
        call(56, "ジー の ごじゅうろく", R"(d_z\'i: n'o g,od_z\uur`'oku)");
        call(57, "ジー の ごじゅうなな", R"(d_z\'i: n'o g,od_z\uun'ana)");
        call(58, "ジー の ごじゅうはち", R"(d_z\'i: n'o g,od_z\uuh'at_s\i)");
        call(59, "ジー の ごじゅうきゅう", R"(d_z\'i: n'o g,od_z\uuk_j'uu)");
        call(60, "ジー の ろくじゅう", R"(d_z\'i: n'o r`,okud_z\'uu)");
        call(61, "オー の ろくじゅういち", R"('o: n'o r`,okud_z\,uu'it_s\i)");
        call(62, "オー の ろくじゅうに", R"('o: n'o r`,okud_z\u'uni)");
        call(63, "オー の ろくじゅうさん", R"('o: n'o r`,okud_z\u'usaN\)");
        call(64, "オー の ろくじゅうよん", R"('o: n'o r`,okud_z\u'ujoN\)");
        call(65, "オー の ろくじゅうご", R"('o: n'o r`,okud_z\u'ugo)");
        call(66, "オー の ろくじゅうろく", R"('o: n'o r`,okud_z\,uur`'oku)");
        call(67, "オー の ろくじゅうなな", R"('o: n'o r`,okud_z\,uun'ana)");
        call(68, "オー の ろくじゅうはち", R"('o: n'o r`,okud_z\,uuh'at_s\i)");
        call(69, "オー の ろくじゅうきゅう", R"('o: n'o r`,okud_z\,uuk_j'uu)");
        call(70, "オー の ななじゅう", R"('o: n'o n,anad_z\'uu)");
        call(71, "オー の ななじゅういち", R"('o: n'o n,anad_z\,uu'it_s\i)");
        call(72, "オー の ななじゅうに", R"('o: n'o n,anad_z\u'uni)");
        call(73, "オー の ななじゅうさん", R"('o: n'o n,anad_z\u'usaN\)");
        call(74, "オー の ななじゅうよん", R"('o: n'o n,anad_z\u'ujoN\)");
        call(75, "オー の ななじゅうご", R"('o: n'o n,anad_z\u'ugo)");
    }
    void everyCallReadAsCalled()
    {
        QFETCH(int, number);
        QFETCH(QString, words);
        QFETCH(QString, phonemes);
        QCOMPARE(callWords(number), words);
        QCOMPARE(::phonemes(words), phonemes);
    }

    void noWordsForWhatIsNoCall()
    {
        for (int n : {-1, 0, 76, 100})
            QCOMPARE(callWords(n), QString());
    }

    // With the voice on, each call's words are asked for at its draw, after its chime: the
    // player holds them until the chime has sounded out. The last call waits for the fanfare
    // as well, which is asked for after the words.
    void wordsFollowTheChime_data()
    {
        QTest::addColumn<int>("earlier");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("atTheDraw");
        const QStringList chime{"play roll", "stop roll", "play chime"};
        QTest::newRow("first call") << 0 << 15 << chime + QStringList{"say ビー の じゅうご"};
        QTest::newRow("a later call") << 5 << 75 << chime + QStringList{"say オー の ななじゅうご"};
        QTest::newRow("the last call") << 73 << 44 << chime + QStringList{"say エヌ の よんじゅうよん", "play fanfare"};
    }
    void wordsFollowTheChime()
    {
        QFETCH(int, earlier);
        QFETCH(int, number);
        QFETCH(QStringList, atTheDraw);
        VoiceApp v(true);
        App& app = *v.app;
        // The earlier calls are not the number asked for: a game holds each number once.
        for (int n = 1; app.prog.m.kaisuu < earlier; ++n)
            if (n != number)
                app.drawNumber(n);
        app.drawNumber(number);
        const std::int64_t drawnAt = app.svc.sounds.log.last().section(' ', 0, 0).toLongLong();
        QCOMPARE(since(app, drawnAt), atTheDraw);
    }

    // No words where the voice is off, as it starts, or turned off again; none while the sounds
    // are off; and もう一度 (R, on the main window and on the venue display) reads nothing then.
    void silentUnlessOn_data()
    {
        QTest::addColumn<bool>("voice");
        QTest::addColumn<bool>("sounds");
        QTest::addColumn<int>("toggles"); // of 読み上げる after the start
        QTest::newRow("never turned on") << false << true << 0;
        QTest::newRow("turned on and off again") << true << true << 1;
        QTest::newRow("sounds off") << true << false << 0;
    }
    void silentUnlessOn()
    {
        QFETCH(bool, voice);
        QFETCH(bool, sounds);
        QFETCH(int, toggles);
        VoiceApp v(voice, sounds);
        App& app = *v.app;
        for (int i = 0; i < toggles; ++i)
            test::trigger(app.prog.Frmbingo, "mnuyomiage");
        app.drawUpTo(3);
        test::press(app.prog.Frmbingo, Qt::Key_R);
        test::trigger(app.prog.Frmbingo, "mnumouichido");
        app.prog.Frmbingo.mnukaijou_Click();
        test::press(app.prog.frmkaijou, Qt::Key_R);
        for (const QString& entry : app.svc.sounds.log)
            QVERIFY2(!entry.contains("say"), qPrintable(entry));
        QCOMPARE(test::find<QAction>(app.prog.Frmbingo, "mnumouichido")->isEnabled(), voice && toggles % 2 == 0);
    }

    // もう一度 reads the last call again: from the menu, with R on the main window and with R on
    // the venue display; before the first call there is nothing to read.
    void readAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu") << "menu";
        QTest::newRow("R on the main window") << "main";
        QTest::newRow("R on the venue display") << "venue";
    }
    void readAgain()
    {
        QFETCH(QString, how);
        VoiceApp v(true);
        App& app = *v.app;
        auto again = [&] {
            if (how == "menu")
                test::trigger(app.prog.Frmbingo, "mnumouichido");
            else if (how == "main")
                test::press(app.prog.Frmbingo, Qt::Key_R);
            else
                test::press(app.prog.frmkaijou, Qt::Key_R);
        };
        if (how == "venue")
            app.prog.Frmbingo.mnukaijou_Click();
        again();
        QCOMPARE(app.svc.sounds.log, QStringList{});
        app.drawNumber(62);
        app.drawNumber(9);
        const std::int64_t at = app.svc.clock.now();
        again();
        QCOMPARE(since(app, at), QStringList{"say ビー の きゅう"});
        QCOMPARE(app.prog.m.kaisuu, Integer(2));
    }

    // Words not yet read out give way when the next roulette begins or a new game clears the
    // calls; nothing is hushed that was never asked for.
    void wordsGiveWay_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("the next roulette") << "Command1" << QStringList{"play roll", "hush"};
        QTest::newRow("a new game") << "Command4" << QStringList{"hush"};
    }
    void wordsGiveWay()
    {
        QFETCH(QString, then);
        QFETCH(QStringList, expected);
        VoiceApp v(true);
        App& app = *v.app;
        app.drawNumber(30);
        const std::int64_t at = app.svc.clock.now();
        test::click(app.prog.Frmbingo, then);
        app.svc.clock.advance(140);
        QCOMPARE(since(app, at), expected);
        // Once hushed, the later ticks ask for no more.
        app.svc.clock.advance(2000);
        QCOMPARE(since(app, at).count("hush"), 1);
    }

    // The choice outlives the program, as 音を出す does; with it on, the voice is made ready
    // once the program is up, and only while the sounds are on.
    void choiceIsRemembered_data()
    {
        QTest::addColumn<int>("toggles");
        QTest::addColumn<bool>("soundsOff");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("prepared");
        QTest::newRow("never chosen") << 0 << false << false << 0;
        QTest::newRow("turned on") << 1 << false << true << 1;
        QTest::newRow("turned on and off again") << 2 << false << false << 0;
        QTest::newRow("turned on, the sounds off") << 1 << true << true << 0;
    }
    void choiceIsRemembered()
    {
        QFETCH(int, toggles);
        QFETCH(bool, soundsOff);
        QFETCH(bool, on);
        QFETCH(int, prepared);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("settings.ini");
        {
            App first(1, test::settingsIn(file));
            auto* item = test::find<QAction>(first.prog.Frmbingo, "mnuyomiage");
            QVERIFY(item->isCheckable());
            QVERIFY(!item->isChecked());
            for (int i = 0; i < toggles; ++i)
                test::trigger(first.prog.Frmbingo, "mnuyomiage");
            if (soundsOff)
                test::trigger(first.prog.Frmbingo, "mnuoto");
        }
        App next(1, test::settingsIn(file));
        QCOMPARE(test::find<QAction>(next.prog.Frmbingo, "mnuyomiage")->isChecked(), on);
        QCOMPARE(test::find<QAction>(next.prog.Frmbingo, "mnumouichido")->isEnabled(), on);
        QCOMPARE(next.svc.sounds.voicePrepared, prepared);
    }

    // Through the real sound output: the words reach the player from the voice module, a
    // sound of their own; where the voice module cannot be had, the sounds
    // still play, and one line says why the calls are not read, once.
    void voiceModule_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("said"); // what the player is given, or the one line
        QTest::newRow("espeak-ng") << QString(kVoiceModule) << "test player: say 1 channel, 22050 Hz, sounding";
        QTest::newRow("no voice module")
            << "none.so" << "marlop-bingo: 読み上げができません（読み上げのモジュール none.so が見つかりません）。ゲームは読み上げなしで続けられます。";
        QTest::newRow("a voice module that cannot be loaded")
            << "test_broken.so" << "marlop-bingo: 読み上げができません（読み上げのモジュールを読み込めません: ";
    }
    void voiceModule()
    {
        QFETCH(QString, module);
        QFETCH(QString, said);
        CaughtErrors errors;
        {
            QtSound sound(QStringLiteral("test_recording.so"), module);
            sound.play(Sound::Chime);
            sound.say(callWords(15));
            // Carried out with the first words or after them.
            sound.say(callWords(16));
        }
        const QStringList lines = errors.lines();
        QVERIFY2(lines.size() >= 2, qPrintable(lines.join('\n')));
        QCOMPARE(lines[0], "test player: play chime");
        QVERIFY2(lines[1].startsWith(said), qPrintable(lines[1]));
        // The one line is told once; words that can be read are read each time.
        for (const QString& l : lines.mid(2))
            QCOMPARE(l, module == kVoiceModule ? lines[1] : QString("(none)"));
    }
};

BINGO_TEST_MAIN(TestVoice)
#include "test_voice.moc"
