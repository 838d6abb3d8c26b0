<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>Frmbingo</name>
    <message>
        <source>デスクトップに合わせる</source>
        <translation>Follow the desktop</translation>
    </message>
    <message>
        <source>ナンバー</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>次のナンバー</source>
        <translation>Next number</translation>
    </message>
    <message>
        <source>出たナンバー一覧</source>
        <translation>Numbers drawn</translation>
    </message>
    <message>
        <source>呼んだ順</source>
        <translation>Calls in order</translation>
    </message>
    <message>
        <source>ナンバー拡大表示</source>
        <translation>Big number</translation>
    </message>
    <message>
        <source>会場表示</source>
        <translation>Venue display</translation>
    </message>
    <message>
        <source>最初から</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>最初からを取り消す</source>
        <translation>Undo new game</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>カード表示</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>小カードの設定</source>
        <translation>Small card settings</translation>
    </message>
    <message>
        <source>小カード表示</source>
        <translation>Small cards</translation>
    </message>
    <message>
        <source>大カード表示</source>
        <translation>Big card</translation>
    </message>
    <message>
        <source>両カード表示</source>
        <translation>Both cards</translation>
    </message>
    <message>
        <source>印刷設定</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>印刷フォント</source>
        <translation>Print font</translation>
    </message>
    <message>
        <source>プレビューON</source>
        <translation>Preview on</translation>
    </message>
    <message>
        <source>プレビューOFF</source>
        <translation>Preview off</translation>
    </message>
    <message>
        <source>用紙とプリンター</source>
        <translation>Paper and printer</translation>
    </message>
    <message>
        <source>カード印刷</source>
        <translation>Print cards</translation>
    </message>
    <message>
        <source>新しい大会</source>
        <translation>New event</translation>
    </message>
    <message>
        <source>制限等</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>画面フォント</source>
        <translation>Screen font</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>音を出す</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>当たり確認</source>
        <translation>Check a card</translation>
    </message>
    <message>
        <source>ビンゴ一覧</source>
        <translation>Winners</translation>
    </message>
    <message>
        <source>バージョン</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>次のﾅﾝﾊﾞｰ</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>回数</source>
        <translation>Calls</translation>
    </message>
    <message>
        <source>１回前</source>
        <translation>1 back</translation>
    </message>
    <message>
        <source>２回前</source>
        <translation>2 back</translation>
    </message>
    <message>
        <source>３回前</source>
        <translation>3 back</translation>
    </message>
    <message>
        <source> 出たﾅﾝﾊﾞｰ  一覧</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>言語の設定をファイル %1 に保存できませんでした。</source>
        <translation>The language could not be saved in the file %1.</translation>
    </message>
    <message>
        <source>次に起動したときから、選んだ言語で表示します。</source>
        <translation>The program speaks the chosen language from its next start.</translation>
    </message>
    <message>
        <source>もう一度</source>
        <translation>Again</translation>
    </message>
    <message>
        <source>読み上げる</source>
        <translation>Read calls aloud</translation>
    </message>
    <message>
        <source>自動で引く</source>
        <translation>Draw by itself</translation>
    </message>
    <message>
        <source>自動の間隔...</source>
        <translation>Seconds between draws...</translation>
    </message>
    <message>
        <source>スマートフォンで見る</source>
        <translation>View on phones</translation>
    </message>
    <message>
        <source>ゲームの設定</source>
        <translation>Round settings</translation>
    </message>
    <message>
        <source>大会の記録</source>
        <translation>Record of the event</translation>
    </message>
    <message>
        <source>会場にリーチ数を出す</source>
        <translation>Reach counts on the venue display</translation>
    </message>
    <message>
        <source>Ctrl+Z（最初からを取り消す）で戻せます</source>
        <translation>Ctrl+Z (Undo new game) brings it back</translation>
    </message>
</context>
<context>
    <name>GameJournal</name>
    <message>
        <source>このゲームは保存されていません。プログラムが途中で終わると、このゲームは続けられません。
</source>
        <translation>This game is not being kept. If the program ends part way, this game cannot be continued.
</translation>
    </message>
    <message>
        <source>前回の途中のゲーム（%1 回目まで）は記録に残してあり、あとで起動したときに続けられます。</source>
        <translation>The unfinished last game (up to call %1) stays on record and can be continued at a later start.</translation>
    </message>
    <message>
        <source>ゲームの保存を再開しました。このゲームは、ここまですべて保存されています。</source>
        <translation>The game is being kept again. Everything of this game so far is saved.</translation>
    </message>
    <message>
        <source>このゲームは、ここまですべて新しい記録に保存しました。</source>
        <translation>Everything of this game so far was saved in the new record.</translation>
    </message>
</context>
<context>
    <name>QrPicture</name>
    <message>
        <source>QR コード: %1</source>
        <translation>QR code: %1</translation>
    </message>
</context>
<context>
    <name>claim_text</name>
    <message>
        <source>%1（%2〜、%3 枚）</source>
        <translation>%1 (from %2, %3 cards)</translation>
    </message>
    <message>
        <source>この大会</source>
        <translation>This event</translation>
    </message>
    <message>
        <source>前の大会</source>
        <translation>Earlier event</translation>
    </message>
    <message>
        <source>%1 回目（%2-%3）</source>
        <translation>call %1 (%2-%3)</translation>
    </message>
    <message>
        <source>1 列</source>
        <translation>1 line</translation>
    </message>
    <message>
        <source>2 列</source>
        <translation>2 lines</translation>
    </message>
    <message>
        <source>3 列</source>
        <translation>3 lines</translation>
    </message>
    <message>
        <source>四すみ</source>
        <translation>Four corners</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>ふち</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Full card</translation>
    </message>
    <message>
        <source>好きな形</source>
        <translation>Own pattern</translation>
    </message>
    <message>
        <source>横 %1</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>縦 %1</source>
        <translation>col %1</translation>
    </message>
    <message>
        <source>斜め ＼</source>
        <translation>diag ＼</translation>
    </message>
    <message>
        <source>斜め ／</source>
        <translation>diag ／</translation>
    </message>
    <message>
        <source>・</source>
        <translation>, </translation>
    </message>
    <message>
        <source>第 %1 ゲーム</source>
        <translation>Round %1</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>%1（%2〜、%3 枚、%4 つ目）</source>
        <translation>%1 (from %2, %3 cards, no. %4)</translation>
    </message>
    <message>
        <source>%1（後で %2）</source>
        <translation>%1 (later %2)</translation>
    </message>
</context>
<context>
    <name>cups</name>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>libcups を読み込めません</source>
        <translation>libcups cannot be loaded</translation>
    </message>
    <message>
        <source>印刷システム（CUPS）に問い合わせられませんでした%1。</source>
        <translation>The print system (CUPS) could not be asked%1.</translation>
    </message>
    <message>
        <source>既定のプリンター「%1」が見つかりません。</source>
        <translation>The default printer &quot;%1&quot; is not found.</translation>
    </message>
    <message>
        <source>プリンター「%1」が見つかりません。</source>
        <translation>The printer &quot;%1&quot; is not found.</translation>
    </message>
    <message>
        <source>プリンター「%1」は印刷を受け付けていません%2。</source>
        <translation>The printer &quot;%1&quot; does not accept jobs%2.</translation>
    </message>
    <message>
        <source>プリンター「%1」は停止しています%2。</source>
        <translation>The printer &quot;%1&quot; is stopped%2.</translation>
    </message>
    <message>
        <source>印刷システム（CUPS）のライブラリ libcups を読み込めません。</source>
        <translation>The library of the print system (CUPS), libcups, cannot be loaded.</translation>
    </message>
    <message>
        <source>プリンター「%1」が印刷ジョブを受け付けませんでした（%2）。</source>
        <translation>The printer &quot;%1&quot; did not accept the print job (%2).</translation>
    </message>
    <message>
        <source>印刷データをプリンター「%1」に送れませんでした（%2）。</source>
        <translation>The print data could not be sent to the printer &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>印刷ジョブ %1 は取り消されました%2。</source>
        <translation>Print job %1 was cancelled%2.</translation>
    </message>
    <message>
        <source>印刷ジョブ %1 は印刷システムが中止しました%2。</source>
        <translation>Print job %1 was aborted by the print system%2.</translation>
    </message>
    <message>
        <source>印刷ジョブ %1 はプリンター「%2」で保留されています%3。保留が解かれるまで印刷されません。</source>
        <translation>Print job %1 is held on the printer &quot;%2&quot;%3. It is not printed until it is released.</translation>
    </message>
    <message>
        <source>印刷ジョブ %1 はプリンター「%2」で止まっています%3。</source>
        <translation>Print job %1 is stopped on the printer &quot;%2&quot;%3.</translation>
    </message>
    <message>
        <source>印刷ジョブ %1 はプリンター「%2」が止まっているため待っています%3。</source>
        <translation>Print job %1 is waiting because the printer &quot;%2&quot; is stopped%3.</translation>
    </message>
    <message>
        <source>印刷システムに接続できません</source>
        <translation>the print system cannot be reached</translation>
    </message>
    <message>
        <source>印刷システム（CUPS）に接続できませんでした。</source>
        <translation>The print system (CUPS) could not be reached.</translation>
    </message>
</context>
<context>
    <name>database</name>
    <message>
        <source>記録用のファイルが壊れていたため、%1 として残し、新しい記録を始めました。それまでに印刷したカードは、通し番号で確認できません。</source>
        <translation>The record file was damaged: it was kept as %1 and a new record was started. Cards printed before cannot be checked by their serial.</translation>
    </message>
    <message>
        <source>記録用のファイルが壊れていたため、%1 として残しました。</source>
        <translation>The record file was damaged: it was kept as %1.</translation>
    </message>
    <message>
        <source>記録用のフォルダー（%1）を作れません。</source>
        <translation>The record folder (%1) cannot be made.</translation>
    </message>
    <message>
        <source>SQLite のドライバーがないため記録できません（Debian のパッケージ libqt6sql6-sqlite が必要です）。</source>
        <translation>Nothing can be recorded without the SQLite driver (Debian package libqt6sql6-sqlite).</translation>
    </message>
    <message>
        <source>記録用のファイル（%1）が壊れています。</source>
        <translation>The record file (%1) is damaged.</translation>
    </message>
    <message>
        <source>記録用のファイル（%1）に書き込めません。フォルダーが読み取り専用か、書き込む権限がありません。</source>
        <translation>The record file (%1) cannot be written: its folder is read-only, or there is no permission to write.</translation>
    </message>
    <message>
        <source>記録用のファイル（%1）は新しい版の marlop BINGO! で作られたため、この版では使えません。</source>
        <translation>The record file (%1) was made by a newer version of marlop BINGO! and cannot be used by this one.</translation>
    </message>
    <message>
        <source>記録用のファイル（%1）が壊れていますが、別の名前にできませんでした。</source>
        <translation>The record file (%1) is damaged, and it could not be renamed.</translation>
    </message>
    <message>
        <source>ディスクがいっぱいで、記録用のファイル（%1）に書き込めません。</source>
        <translation>The disk is full: the record file (%1) cannot be written.</translation>
    </message>
    <message>
        <source>記録用のファイル（%1）を別の marlop BINGO! が使っていて、%2 秒待っても書き込めませんでした。</source>
        <translation>Another marlop BINGO! is using the record file (%1): it could not be written after waiting %2 seconds.</translation>
    </message>
    <message>
        <source>記録用のファイル（%1）の読み書きに失敗しました（%2）。</source>
        <translation>Reading or writing the record file (%1) failed (%2).</translation>
    </message>
    <message>
        <source>記録用のファイル（%1）を読み書きできませんでした（%2）。</source>
        <translation>The record file (%1) could not be read or written (%2).</translation>
    </message>
    <message>
        <source>記録用のファイル（%1）が見つかりません。</source>
        <translation>The record file (%1) is not found.</translation>
    </message>
    <message>
        <source>記録用のファイル（%1）がなくなっていたため、新しい記録を始めました。それまでに印刷したカードは、通し番号で確認できません。</source>
        <translation>The record file (%1) had gone, so a new record was started. Cards printed before cannot be checked by their serial.</translation>
    </message>
    <message>
        <source>記録用のファイル（%1）を、書き込むたびにディスクへ書き出すように設定できません。</source>
        <translation>The record file (%1) cannot be set to reach the disk at every write.</translation>
    </message>
    <message>
        <source>記録用のファイル（%1）を別の marlop BINGO! が使っていて、書き込めませんでした。</source>
        <translation>Another marlop BINGO! is using the record file (%1): it could not be written.</translation>
    </message>
</context>
<context>
    <name>errand</name>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>font_commands</name>
    <message>
        <source>画面フォントに選んだ「%1」が見つからないため、もとのフォントで表示します。</source>
        <translation>The screen font &quot;%1&quot; is no longer installed: the windows show their own fonts.</translation>
    </message>
    <message>
        <source>印刷フォントに選んだ「%1」が見つからないため、もとのフォントで印刷します。</source>
        <translation>The print font &quot;%1&quot; is no longer installed: cards are printed in their own fonts.</translation>
    </message>
</context>
<context>
    <name>frmatari</name>
    <message>
        <source>当たり確認</source>
        <translation>Check a card</translation>
    </message>
    <message>
        <source>通し番号</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>通し番号を入力してください</source>
        <translation>Type the serial</translation>
    </message>
    <message>
        <source>通し番号は数字で入力してください</source>
        <translation>Type the serial in digits</translation>
    </message>
    <message>
        <source>通し番号は 1 から始まります</source>
        <translation>Serials start at 1</translation>
    </message>
    <message>
        <source>ビンゴ！ %1でそろいました</source>
        <translation>Bingo! Completed at %1</translation>
    </message>
    <message>
        <source>ビンゴ！ 引く前からそろっています</source>
        <translation>Bingo! Complete before any draw</translation>
    </message>
    <message>
        <source>リーチ（あと 1 つ）</source>
        <translation>Reach (one to go)</translation>
    </message>
    <message>
        <source>リーチ（あと 1 つ）が %1 列</source>
        <translation>Reach (one to go) on %1 lines</translation>
    </message>
    <message>
        <source>まだです</source>
        <translation>Not yet</translation>
    </message>
    <message>
        <source>記録を読めないため確認できません</source>
        <translation>The record cannot be read: no check</translation>
    </message>
    <message>
        <source>当たり確認ができません。
</source>
        <translation>The card cannot be checked.
</translation>
    </message>
    <message>
        <source>通し番号 %1 のカードは記録にありません</source>
        <translation>No card with serial %1 is on record</translation>
    </message>
    <message>
        <source>当選にする</source>
        <translation>Make winner</translation>
    </message>
    <message>
        <source>当選の取り消し</source>
        <translation>Take back winner</translation>
    </message>
    <message>
        <source>この回で当選済み%1</source>
        <translation>Already a winner of this round%1</translation>
    </message>
    <message>
        <source>当選にしました%1</source>
        <translation>Made a winner%1</translation>
    </message>
    <message>
        <source>通し番号 %1 の当選%2を取り消しました</source>
        <translation>The win%2 of serial %1 was taken back</translation>
    </message>
    <message>
        <source>
この回で当選済み%1</source>
        <translation>
Already a winner of this round%1</translation>
    </message>
</context>
<context>
    <name>frmbig</name>
    <message>
        <source>ナンバー拡大</source>
        <translation>Big number</translation>
    </message>
    <message>
        <source>次のナンバー</source>
        <translation>Next number</translation>
    </message>
</context>
<context>
    <name>frmcard</name>
    <message>
        <source>大カード</source>
        <translation>Big card</translation>
    </message>
    <message>
        <source>枚目</source>
        <translation>made</translation>
    </message>
</context>
<context>
    <name>frmdeme</name>
    <message>
        <source>出たナンバー一覧</source>
        <translation>Numbers drawn</translation>
    </message>
</context>
<context>
    <name>frminsatu</name>
    <message>
        <source>印刷の設定</source>
        <translation>Print cards</translation>
    </message>
    <message>
        <source>印刷枚数</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>フリー｢F｣数の設定</source>
        <translation>Free &quot;F&quot; cells</translation>
    </message>
    <message>
        <source>フリー｢F｣無し</source>
        <translation>No free &quot;F&quot;</translation>
    </message>
    <message>
        <source>センター＋１ヶ所フリー｢F｣</source>
        <translation>Centre + 1 free &quot;F&quot;</translation>
    </message>
    <message>
        <source>センター＋２ヶ所フリー｢F｣</source>
        <translation>Centre + 2 free &quot;F&quot;</translation>
    </message>
    <message>
        <source>枚</source>
        <translation>pcs</translation>
    </message>
    <message>
        <source>枚数を入力してください</source>
        <translation>Type how many cards</translation>
    </message>
    <message>
        <source>枚数は数字で入力してください</source>
        <translation>Type the count in digits</translation>
    </message>
    <message>
        <source>記録を読めないため、通し番号は 1 から始めました。この大会で前に印刷したカードと同じ通し番号のカードがあるかもしれません。</source>
        <translation>The record cannot be read, so the serials started at 1. Some cards may have the same serial as cards printed earlier in this event.</translation>
    </message>
    <message>
        <source>印刷できませんでした。
</source>
        <translation>Nothing could be printed.
</translation>
    </message>
    <message>
        <source>カード印刷</source>
        <translation>Print cards</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>カードを印刷しています（%1 / %2 枚）</source>
        <translation>Printing cards (%1 of %2)</translation>
    </message>
    <message>
        <source>印刷できませんでした。何も印刷されていません。
</source>
        <translation>Printing failed. Nothing was printed.
</translation>
    </message>
    <message>
        <source>%1 枚目で印刷を中止しました。</source>
        <translation>Printing stopped at card %1.</translation>
    </message>
    <message>
        <source>印刷を中止しました。</source>
        <translation>Printing was stopped.</translation>
    </message>
    <message>
        <source>印刷したのは %1 枚です。</source>
        <translation>%1 cards were printed.</translation>
    </message>
    <message>
        <source>プリンターがないため、PDF ファイルに保存しました。</source>
        <translation>There is no printer: the cards were saved in a PDF file.</translation>
    </message>
</context>
<context>
    <name>frmitiran</name>
    <message>
        <source>ビンゴ一覧</source>
        <translation>Winners</translation>
    </message>
    <message>
        <source>大会</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>ビンゴ 0 枚</source>
        <translation>Bingo: 0</translation>
    </message>
    <message>
        <source>リーチ 0 枚</source>
        <translation>Reach: 0</translation>
    </message>
    <message>
        <source>ビンゴになったカード</source>
        <translation>Cards at bingo</translation>
    </message>
    <message>
        <source>引く前から</source>
        <translation>before any draw</translation>
    </message>
    <message>
        <source>記録を読めません</source>
        <translation>The record cannot be read</translation>
    </message>
    <message>
        <source>印刷したカードの記録がありません</source>
        <translation>No printed cards on record</translation>
    </message>
    <message>
        <source>ビンゴ %1 枚</source>
        <translation>Bingo: %1</translation>
    </message>
    <message>
        <source>リーチ %1 枚</source>
        <translation>Reach: %1</translation>
    </message>
    <message>
        <source>ビンゴ一覧を作れません。
</source>
        <translation>The winners cannot be listed.
</translation>
    </message>
    <message>
        <source>当選</source>
        <translation>winner</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>通し番号</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>回目</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>ナンバー</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>列</source>
        <translation>Lines</translation>
    </message>
</context>
<context>
    <name>frmjidou</name>
    <message>
        <source>自動で引く間隔</source>
        <translation>Seconds between draws</translation>
    </message>
    <message>
        <source>次のナンバーまでの秒数</source>
        <translation>Seconds between</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>frmkaad</name>
    <message>
        <source>小カード×4</source>
        <translation>Small cards ×4</translation>
    </message>
</context>
<context>
    <name>frmkai</name>
    <message>
        <source>ゲームの設定</source>
        <translation>Round settings</translation>
    </message>
    <message>
        <source>形</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>1 列</source>
        <translation>1 line</translation>
    </message>
    <message>
        <source>2 列</source>
        <translation>2 lines</translation>
    </message>
    <message>
        <source>3 列</source>
        <translation>3 lines</translation>
    </message>
    <message>
        <source>四すみ</source>
        <translation>Four corners</translation>
    </message>
    <message>
        <source>X（対角線 2 本）</source>
        <translation>X (both diagonals)</translation>
    </message>
    <message>
        <source>ふち</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Full card</translation>
    </message>
    <message>
        <source>好きな形</source>
        <translation>Own pattern</translation>
    </message>
    <message>
        <source>賞品（1 行に 1 つ、当選した順にわたします。なくてもかまいません）</source>
        <translation>Prizes (one a line, in the order of the winners; may be empty)</translation>
    </message>
    <message>
        <source>賞品</source>
        <translation>Prizes</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 列の %2 番目</source>
        <translation>%1 column, cell %2</translation>
    </message>
    <message>
        <source>（%1 回目まで呼びました）</source>
        <translation> (%1 calls so far)</translation>
    </message>
    <message>
        <source>（これから始めるゲーム）</source>
        <translation> (not started yet)</translation>
    </message>
    <message>
        <source>賞品の名前は %1 文字までです（「%2…」）</source>
        <translation>A prize name has at most %1 characters (&quot;%2…&quot;)</translation>
    </message>
    <message>
        <source>賞品は %1 個までです</source>
        <translation>At most %1 prizes</translation>
    </message>
    <message>
        <source>好きな形のマスを 1 つ以上えらんでください</source>
        <translation>Choose at least one cell of your own pattern</translation>
    </message>
</context>
<context>
    <name>frmkaijou</name>
    <message>
        <source>会場表示</source>
        <translation>Venue display</translation>
    </message>
    <message>
        <source>１回前</source>
        <translation>1 back</translation>
    </message>
    <message>
        <source>２回前</source>
        <translation>2 back</translation>
    </message>
    <message>
        <source>３回前</source>
        <translation>3 back</translation>
    </message>
    <message>
        <source>回数</source>
        <translation>Calls</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>%1 番</source>
        <translation>#%1</translation>
    </message>
    <message>
        <source>当選</source>
        <translation>Winners</translation>
    </message>
    <message>
        <source>ビンゴ！ 通し番号 %1</source>
        <translation>Bingo! Serial %1</translation>
    </message>
    <message>
        <source>ビンゴ！</source>
        <translation>Bingo!</translation>
    </message>
    <message>
        <source>通し番号 %1</source>
        <translation>Serial %1</translation>
    </message>
    <message>
        <source>リーチ %1 枚&#x3000;ビンゴ %2 枚</source>
        <translation>Reach: %1   Bingo: %2</translation>
    </message>
</context>
<context>
    <name>frmkiroku</name>
    <message>
        <source>大会の記録</source>
        <translation>Record of the event</translation>
    </message>
    <message>
        <source>大会</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>PDF で保存</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>CSV で保存</source>
        <translation>Save as CSV</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>記録を置くフォルダー %1 を作れませんでした。何も保存されていません。</source>
        <translation>The folder %1 for the record could not be made. Nothing was saved.</translation>
    </message>
    <message>
        <source>記録を読めません</source>
        <translation>The record cannot be read</translation>
    </message>
    <message>
        <source>大会の記録を読めません。
</source>
        <translation>The record of the event cannot be read.
</translation>
    </message>
    <message>
        <source>保存しました：%1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>保存できませんでした。</source>
        <translation>Could not be saved.</translation>
    </message>
</context>
<context>
    <name>frmowari</name>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source> [Marlop BINGO!] を終了します。</source>
        <translation> Exit [Marlop BINGO!].</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>frmprint</name>
    <message>
        <source>印刷プレビュー</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>枚目</source>
        <translation>serial</translation>
    </message>
</context>
<context>
    <name>frmrireki</name>
    <message>
        <source>呼んだ順</source>
        <translation>Calls in order</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>frmsyo</name>
    <message>
        <source>小カードの設定と表示</source>
        <translation>Small cards</translation>
    </message>
    <message>
        <source>小カードの名前入力とチェック                                           を行って下さい。</source>
        <translation>Type the names and tick the cards to make.</translation>
    </message>
    <message>
        <source>No.1 の名前</source>
        <translation>Name of No.1</translation>
    </message>
    <message>
        <source>No.2 の名前</source>
        <translation>Name of No.2</translation>
    </message>
    <message>
        <source>No.3 の名前</source>
        <translation>Name of No.3</translation>
    </message>
    <message>
        <source>No.4 の名前</source>
        <translation>Name of No.4</translation>
    </message>
    <message>
        <source>小カード表示</source>
        <translation>Small cards</translation>
    </message>
    <message>
        <source>両カード表示</source>
        <translation>Both cards</translation>
    </message>
    <message>
        <source>大カード表示</source>
        <translation>Big card</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>frmtaikai</name>
    <message>
        <source>新しい大会</source>
        <translation>New event</translation>
    </message>
    <message>
        <source>新しい大会を始める</source>
        <translation>Start new event</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>通し番号 1</source>
        <translation>serial 1</translation>
    </message>
    <message>
        <source>通し番号 1〜%1</source>
        <translation>serials 1 to %1</translation>
    </message>
    <message>
        <source>新しい大会を始めます。
</source>
        <translation>A new event starts.
</translation>
    </message>
    <message>
        <source>記録を使えないため、大会は記録されません。</source>
        <translation>The record cannot be used, so the event is not recorded.</translation>
    </message>
    <message>
        <source>
この起動で印刷した%1 と同じ通し番号を、また使うことになります。</source>
        <translation>
The %1 printed in this run will be used again.</translation>
    </message>
    <message>
        <source>今の大会（%1 から）の%2 のカードは、
当たり確認とビンゴ一覧で「前の大会」のカードとして確かめられます。</source>
        <translation>The cards with %2 of this event (since %1)
can still be checked as an &quot;Earlier event&quot;.</translation>
    </message>
    <message>
        <source>今の大会（%1 から）では、まだカードを印刷していません。</source>
        <translation>No cards have been printed in the current event (since %1).</translation>
    </message>
    <message>
        <source>
次に印刷するカードの通し番号は 1 からです。</source>
        <translation>
The next card printed has serial 1.</translation>
    </message>
    <message>
        <source>新しい大会を始められませんでした。今の大会が続きます。
</source>
        <translation>The new event could not be started. The current event goes on.
</translation>
    </message>
</context>
<context>
    <name>frmweb</name>
    <message>
        <source>スマートフォンで見る</source>
        <translation>View on phones</translation>
    </message>
    <message>
        <source>公開する</source>
        <translation>Publish</translation>
    </message>
    <message>
        <source>次回も公開する</source>
        <translation>Publish at next start</translation>
    </message>
    <message>
        <source>公開していません</source>
        <translation>Not published</translation>
    </message>
    <message>
        <source>アドレス</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>新しいアドレス</source>
        <translation>New address</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>新しいアドレスにしました。前のアドレスはもう使えません。</source>
        <translation>The address is new. The old address no longer works.</translation>
    </message>
    <message>
        <source>新しいアドレスにしました。公開すると使えます。</source>
        <translation>The address is new. It works once published.</translation>
    </message>
    <message>
        <source>新しい大会のアドレスにしました。前のアドレスはもう使えません。</source>
        <translation>The address is the new event&apos;s. The old address no longer works.</translation>
    </message>
    <message>
        <source>公開を始めています…</source>
        <translation>Publishing…</translation>
    </message>
    <message>
        <source>スマートフォン %1 台が見ています</source>
        <translation>Phones watching: %1</translation>
    </message>
    <message>
        <source>スマートフォンで QR コードを読み取ってください</source>
        <translation>Scan the QR code with a phone</translation>
    </message>
</context>
<context>
    <name>frmyousi</name>
    <message>
        <source>用紙とプリンター</source>
        <translation>Paper and printer</translation>
    </message>
    <message>
        <source>プリンター</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>用紙</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>1 ページのカード枚数</source>
        <translation>Cards a page</translation>
    </message>
    <message>
        <source>1 枚</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2 枚</source>
        <translation>2</translation>
    </message>
    <message>
        <source>4 枚</source>
        <translation>4</translation>
    </message>
    <message>
        <source>インク節約（背景の色を印刷しない）</source>
        <translation>Save ink (no background colour)</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>PDF に保存</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>［既定］</source>
        <translation> [default]</translation>
    </message>
    <message>
        <source>%1（見つかりません）</source>
        <translation>%1 (not found)</translation>
    </message>
    <message>
        <source>用紙とプリンターの設定をファイル %1 に保存できませんでした。
設定は前のままです。</source>
        <translation>The paper and printer could not be saved in the file %1.
The settings are as before.</translation>
    </message>
    <message>
        <source>（プリンターを問い合わせています…）</source>
        <translation>(asking the printers…)</translation>
    </message>
    <message>
        <source>印刷システム（CUPS）が応答しません。プリンターは選べませんが、PDF には保存できます。</source>
        <translation>The print system (CUPS) does not answer. No printer can be chosen, but cards can be saved as PDF.</translation>
    </message>
    <message>
        <source>プリンター「%1」が応答しません。用紙は PDF の大きさから選べます。</source>
        <translation>The printer &quot;%1&quot; does not answer. The paper can be chosen from the sizes of PDF.</translation>
    </message>
</context>
<context>
    <name>frmzokkou</name>
    <message>
        <source>前回のゲーム</source>
        <translation>Last game</translation>
    </message>
    <message>
        <source>続ける</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>新しいゲーム</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>前回のゲームが途中で終わっています（%1 回目まで）。続けますか？</source>
        <translation>The last game ended part way (after call %1). Continue it?</translation>
    </message>
</context>
<context>
    <name>help_command</name>
    <message>
        <source>bingo.hlp</source>
        <translation>bingo_en.hlp</translation>
    </message>
</context>
<context>
    <name>help_file</name>
    <message>
        <source>ヘルプファイル「%1」を読み込めません。</source>
        <translation>The help file &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>ヘルプファイル「%1」は表示できません。</source>
        <translation>The help file &quot;%1&quot; cannot be shown.</translation>
    </message>
    <message>
        <source>ヘルプファイル「%1」が見つかりません。</source>
        <translation>The help file &quot;%1&quot; is not found.</translation>
    </message>
    <message>
        <source>通常のファイルではありません。</source>
        <translation> It is not a regular file.</translation>
    </message>
    <message>
        <source>ヘルプのフォルダーの外を指しています。</source>
        <translation> It points outside the help folder.</translation>
    </message>
    <message>
        <source>大きすぎます（%1 KB まで）。</source>
        <translation> It is too large (up to %1 KB).</translation>
    </message>
    <message>
        <source>タグが多すぎます（%1 個まで）。</source>
        <translation> It has too many tags (up to %1).</translation>
    </message>
    <message>
        <source>表の入れ子が深すぎます（%1 段まで）。</source>
        <translation> Its tables are nested too deep (up to %1).</translation>
    </message>
    <message>
        <source>表のセルが多すぎます（%1 個まで）。</source>
        <translation> Its tables have too many cells (up to %1).</translation>
    </message>
    <message>
        <source>区切りのない長すぎる文字列があります（%1 文字まで）。</source>
        <translation> It has a run of text without a break that is too long (up to %1 characters).</translation>
    </message>
</context>
<context>
    <name>help_viewer</name>
    <message>
        <source>marlop BINGO! ヘルプ</source>
        <translation>marlop BINGO! Help</translation>
    </message>
    <message>
        <source>検索:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>次を検索</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>前を検索</source>
        <translation>Find previous</translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>Not found</translation>
    </message>
</context>
<context>
    <name>journal</name>
    <message>
        <source>記録用のファイル（%1）がなくなり、このゲームのそれまでの記録もなくなりました。</source>
        <translation>The record file (%1) has gone, and with it the record of this game so far.</translation>
    </message>
</context>
<context>
    <name>kiroku</name>
    <message>
        <source>%1 ファイルをフォルダー %2 に保存できませんでした。%3
%1 ファイルは保存されていません。</source>
        <translation>The %1 file could not be saved in the folder %2. %3
The %1 file was not saved.</translation>
    </message>
    <message>
        <source>%1&#x3000;%2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>%1 から&#x3000;呼んだナンバー %2 個</source>
        <translation>From %1  %2 numbers called</translation>
    </message>
    <message>
        <source>賞品&#x3000;%1</source>
        <translation>Prizes  %1</translation>
    </message>
    <message>
        <source>%1&#x3000;%2&#x3000;%3</source>
        <translation>%1  %2  %3</translation>
    </message>
    <message>
        <source>当選はありません</source>
        <translation>No winners</translation>
    </message>
    <message>
        <source>当選 %1&#x3000;%2</source>
        <translation>Winner %1  %2</translation>
    </message>
    <message>
        <source>（賞品なし）</source>
        <translation>(no prize)</translation>
    </message>
    <message>
        <source>marlop BINGO! 大会の記録</source>
        <translation>marlop BINGO! Record of the event</translation>
    </message>
    <message>
        <source>PDF ファイルを書き始められませんでした。</source>
        <translation>The PDF file could not be started.</translation>
    </message>
    <message>
        <source>この大会では、まだゲームをしていません。</source>
        <translation>No round has been played in this event yet.</translation>
    </message>
    <message>
        <source>ページを書き終えられませんでした。</source>
        <translation>The pages could not be finished.</translation>
    </message>
    <message>
        <source>%1 からの大会（カード %2 枚）</source>
        <translation>Event from %1 (%2 cards)</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>通し番号 %1</source>
        <translation>serial %1</translation>
    </message>
    <message>
        <source>（前の大会）</source>
        <translation> (earlier event)</translation>
    </message>
    <message>
        <source>引く前から</source>
        <translation>before any draw</translation>
    </message>
    <message>
        <source>%1&#x3000;%2&#x3000;%3 から</source>
        <translation>%1  %2  from %3</translation>
    </message>
    <message>
        <source>&#x3000;賞品&#x3000;%1</source>
        <translation>  Prizes  %1</translation>
    </message>
    <message>
        <source>&#x3000;当選はありません</source>
        <translation>  No winners</translation>
    </message>
    <message>
        <source>&#x3000;当選&#x3000;%1</source>
        <translation>  Winner  %1</translation>
    </message>
    <message>
        <source>&#x3000;%1&#x3000;%2</source>
        <translation>  %1  %2</translation>
    </message>
    <message>
        <source>ゲーム</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>形</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>順</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>ナンバー</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>通し番号</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>賞品</source>
        <translation>Prize</translation>
    </message>
    <message>
        <source>そろった回</source>
        <translation>Completed at call</translation>
    </message>
    <message>
        <source>そろった列</source>
        <translation>Completed lines</translation>
    </message>
    <message>
        <source>当選</source>
        <translation>Winner</translation>
    </message>
</context>
<context>
    <name>lock_file</name>
    <message>
        <source>フォルダー</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>シンボリックリンク</source>
        <translation>a symbolic link</translation>
    </message>
    <message>
        <source>ほかの場所のファイルへのハードリンク</source>
        <translation>a hard link to a file elsewhere</translation>
    </message>
    <message>
        <source>特殊なファイル</source>
        <translation>a special file</translation>
    </message>
    <message>
        <source>記録用のフォルダー（%1）を作れません。</source>
        <translation>The record folder (%1) cannot be made.</translation>
    </message>
    <message>
        <source>記録用のフォルダー（%1）に書き込めません。</source>
        <translation>The record folder (%1) cannot be written.</translation>
    </message>
    <message>
        <source>別の marlop BINGO! が動いていて、ゲームの記録を使っています。</source>
        <translation>Another marlop BINGO! is running and using the record of the game.</translation>
    </message>
    <message>
        <source>ゲームの記録のロックファイル（%1）の代わりに%2があり、別の名前にできませんでした。</source>
        <translation>In place of the game record&apos;s lock file (%1) there is %2, which could not be renamed.</translation>
    </message>
    <message>
        <source>ゲームの記録のロックファイル（%1）の代わりに%2があったため、%3 として残しました。</source>
        <translation>In place of the game record&apos;s lock file (%1) there was %2, which was kept as %3.</translation>
    </message>
</context>
<context>
    <name>look</name>
    <message>
        <source>日本語を表示できるフォントがありません。画面の文字も印刷するカードも空白の四角になるため、カードは印刷できません。
次の Debian パッケージをインストールしてから、もう一度起動してください。
%1
No font that can show Japanese is installed. Install these Debian packages and start the program again: %1</source>
        <translation>No font that can show Japanese is installed: every text on screen and on the printed cards would be empty boxes, so no cards can be printed.
Install these Debian packages and start the program again:
%1</translation>
    </message>
</context>
<context>
    <name>numbers</name>
    <message>
        <source>%1 の %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>paper</name>
    <message>
        <source>はがき</source>
        <translation>Postcard</translation>
    </message>
    <message>
        <source>%1 枚／ページ</source>
        <translation>%1 a page</translation>
    </message>
    <message>
        <source>インク節約</source>
        <translation>ink saving</translation>
    </message>
    <message>
        <source>・</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>pending_file</name>
    <message>
        <source>保存先のディスクに空きがありません</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>ディスクの使用量が上限に達しています</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>ディスクの読み書きに失敗しました</source>
        <translation>reading or writing the disk failed</translation>
    </message>
    <message>
        <source>保存先は書き込みのできないディスクです</source>
        <translation>the disk cannot be written</translation>
    </message>
    <message>
        <source>保存先に書き込む権限がありません</source>
        <translation>there is no permission to write there</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>保存先のフォルダーがありません</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>作成</source>
        <translation>Creating the file</translation>
    </message>
    <message>
        <source>書き込み</source>
        <translation>Writing</translation>
    </message>
    <message>
        <source>ディスクへの書き出し</source>
        <translation>Writing to the disk</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Checking the file</translation>
    </message>
    <message>
        <source>名前の付け替え</source>
        <translation>Renaming the file</translation>
    </message>
    <message>
        <source>%1に失敗しました（%2）。</source>
        <translation>%1 failed (%2).</translation>
    </message>
</context>
<context>
    <name>phone_page</name>
    <message>
        <source>ビンゴ - いまのナンバー</source>
        <translation>Bingo - the numbers drawn</translation>
    </message>
    <message>
        <source>つないでいます…</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <source>ライブ</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>つながっていません。つなぎ直しています…</source>
        <translation>Not connected. Reconnecting…</translation>
    </message>
    <message>
        <source>公開が止まりました。再開を待っています…</source>
        <translation>The page was stopped. Waiting for it to return…</translation>
    </message>
    <message>
        <source>いまのナンバー</source>
        <translation>Number drawn</translation>
    </message>
    <message>
        <source>まだナンバーは出ていません</source>
        <translation>No number drawn yet</translation>
    </message>
    <message>
        <source>前のナンバー</source>
        <translation>Drawn before</translation>
    </message>
    <message>
        <source>出たナンバー</source>
        <translation>Numbers drawn</translation>
    </message>
    <message>
        <source>わたしのカード</source>
        <translation>My card</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>いまは確かめられません</source>
        <translation>Cannot be checked just now</translation>
    </message>
    <message>
        <source>ビンゴになったら、会場で声をかけてください。</source>
        <translation>At bingo, call out in the hall.</translation>
    </message>
</context>
<context>
    <name>phone_server</name>
    <message>
        <source>選んだアドレス %1 はいまありません。%2 で公開しています。</source>
        <translation>The chosen address %1 is not there now. Publishing on %2.</translation>
    </message>
    <message>
        <source>ネットワークにつながっていません。つながると公開します。</source>
        <translation>Not connected to a network. Publishing once connected.</translation>
    </message>
    <message>
        <source>ポート %1 はほかのプログラムが使っているため、ポート %2 で公開しています。</source>
        <translation>Port %1 is used by another program: publishing on port %2.</translation>
    </message>
    <message>
        <source>公開できません（%1 のポート %2: %3）。</source>
        <translation>Cannot publish (%1 port %2: %3).</translation>
    </message>
    <message>
        <source>アドレス %1 がなくなりました。</source>
        <translation>The address %1 has gone. </translation>
    </message>
    <message>
        <source>%1 で公開しています。</source>
        <translation>Publishing on %1.</translation>
    </message>
    <message>
        <source>ネットワークにつながると公開します。</source>
        <translation>Publishing once connected to a network.</translation>
    </message>
</context>
<context>
    <name>print_run</name>
    <message>
        <source>%1〜%2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>通し番号 %1 のカードは記録できなかったため、当たり確認で確かめられません。</source>
        <translation>The cards with serials %1 could not be recorded and cannot be checked with Check a card.</translation>
    </message>
</context>
<context>
    <name>qt_phone_page</name>
    <message>
        <source>ページのモジュール %1 が見つかりません。</source>
        <translation>The page&apos;s module %1 cannot be found.</translation>
    </message>
    <message>
        <source>ページのモジュールを読み込めません（%1）。</source>
        <translation>The page&apos;s module cannot be loaded (%1).</translation>
    </message>
</context>
<context>
    <name>qt_printer</name>
    <message>
        <source>marlop BINGO! カード</source>
        <translation>marlop BINGO! cards</translation>
    </message>
    <message>
        <source>フォルダー %1 に PDF ファイルを作れませんでした。%2</source>
        <translation>No PDF file could be made in the folder %1. %2</translation>
    </message>
    <message>
        <source>PDF ファイルを書き始められませんでした。</source>
        <translation>The PDF file could not be started.</translation>
    </message>
    <message>
        <source>プリンター「%1」への印刷データを作れませんでした。</source>
        <translation>The print data for the printer &quot;%1&quot; could not be made.</translation>
    </message>
    <message>
        <source>%1 ページ目を用意できませんでした。</source>
        <translation>Page %1 could not be prepared.</translation>
    </message>
    <message>
        <source>PDF ファイルを書き終えられませんでした。</source>
        <translation>The PDF file could not be finished.</translation>
    </message>
    <message>
        <source>PDF ファイルをフォルダー %1 に保存できませんでした。%2
PDF ファイルは保存されていません。</source>
        <translation>The PDF file could not be saved in the folder %1. %2
No PDF file was saved.</translation>
    </message>
    <message>
        <source>PDF ファイルを置くフォルダー %1 を作れませんでした。</source>
        <translation>The folder %1 for the PDF file could not be made.</translation>
    </message>
    <message>
        <source>プリンター「%1」は用紙「%2」に印刷できません。「用紙とプリンター」で用紙を選び直してください。</source>
        <translation>The printer &quot;%1&quot; cannot print on &quot;%2&quot;. Choose another paper in Paper and printer.</translation>
    </message>
    <message>
        <source>印刷システム（CUPS）の応答を待っています…</source>
        <translation>Waiting for the print system (CUPS) to answer…</translation>
    </message>
    <message>
        <source>プリンター「%1」の応答を待っています…</source>
        <translation>Waiting for the printer &quot;%1&quot; to answer…</translation>
    </message>
    <message>
        <source>印刷ジョブ %1 はプリンター「%2」に渡しましたが、その後、印刷システム（CUPS）が応答しません。</source>
        <translation>Print job %1 was handed to the printer &quot;%2&quot;, but the print system (CUPS) has not answered since.</translation>
    </message>
    <message>
        <source>印刷システム（CUPS）の応答を待つのをやめました。</source>
        <translation>Stopped waiting for the print system (CUPS) to answer.</translation>
    </message>
    <message>
        <source>プリンター「%1」の応答を待つのをやめました。</source>
        <translation>Stopped waiting for the printer &quot;%1&quot; to answer.</translation>
    </message>
    <message>
        <source>印刷システム（CUPS）が応答しません。プリンターと印刷システムの状態を確かめてください。</source>
        <translation>The print system (CUPS) does not answer. Check the printer and the print system.</translation>
    </message>
    <message>
        <source>プリンター「%1」が応答しません。プリンターと印刷システム（CUPS）の状態を確かめてください。</source>
        <translation>The printer &quot;%1&quot; does not answer. Check the printer and the print system (CUPS).</translation>
    </message>
</context>
<context>
    <name>qt_services</name>
    <message>
        <source>フォントの選択</source>
        <translation>Choose a font</translation>
    </message>
    <message>
        <source>ヘルプを表示できません。ヘルプを表示するプログラム「%1」を起動できませんでした。</source>
        <translation>The help cannot be shown: its viewer &quot;%1&quot; could not be started.</translation>
    </message>
</context>
<context>
    <name>qt_sound</name>
    <message>
        <source>音のモジュール %1 が見つかりません</source>
        <translation>the sound module %1 is not found</translation>
    </message>
    <message>
        <source>音のモジュールを読み込めません: %1</source>
        <translation>the sound module cannot be loaded: %1</translation>
    </message>
    <message>
        <source>%1 がありません</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>音が出せません（%1）。ゲームは音なしで続けられます。</source>
        <translation>No sound (%1). The game goes on without sound.</translation>
    </message>
    <message>
        <source>音声の出力先が応答しません</source>
        <translation>the audio output does not answer</translation>
    </message>
    <message>
        <source>読み上げのモジュール %1 が見つかりません</source>
        <translation>the speech module %1 is not found</translation>
    </message>
    <message>
        <source>読み上げのモジュールを読み込めません: %1</source>
        <translation>the speech module cannot be loaded: %1</translation>
    </message>
    <message>
        <source>読み上げができません（%1）。ゲームは読み上げなしで続けられます。</source>
        <translation>The calls cannot be read aloud (%1). The game goes on without them.</translation>
    </message>
</context>
<context>
    <name>round_record</name>
    <message>
        <source>大会の記録（ゲームと当選者）を書けませんでした。ゲームはこのまま続けられます。
</source>
        <translation>The record of the event (rounds and winners) could not be written. The game goes on.
</translation>
    </message>
</context>
<context>
    <name>sound_player</name>
    <message>
        <source>音声の出力先がありません</source>
        <translation>there is no audio output</translation>
    </message>
    <message>
        <source>%1 を読めません（%2）</source>
        <translation>%1 cannot be read (%2)</translation>
    </message>
</context>
<context>
    <name>speaker</name>
    <message>
        <source>音声合成が「%1」を読めません</source>
        <translation>the speech synthesizer cannot read &quot;%1&quot;</translation>
    </message>
    <message>
        <source>音声合成を始められません（espeak-ng のデータがありません）</source>
        <translation>the speech synthesizer cannot start (espeak-ng&apos;s data is missing)</translation>
    </message>
    <message>
        <source>音声合成に日本語の声（%1）がありません</source>
        <translation>the speech synthesizer has no Japanese voice (%1)</translation>
    </message>
</context>
<context>
    <name>streams_player</name>
    <message>
        <source>音声の出力を開けません</source>
        <translation>the audio output cannot be opened</translation>
    </message>
    <message>
        <source>音声の出力が止まりました</source>
        <translation>the audio output stopped</translation>
    </message>
</context>
<context>
    <name>wav</name>
    <message>
        <source>WAVE ファイルではありません</source>
        <translation>not a WAVE file</translation>
    </message>
    <message>
        <source>ファイルが途中で切れています</source>
        <translation>the file is cut short</translation>
    </message>
    <message>
        <source>形式の記述が短すぎます</source>
        <translation>the format chunk is too short</translation>
    </message>
    <message>
        <source>16 ビットの PCM ではありません</source>
        <translation>not 16-bit PCM</translation>
    </message>
    <message>
        <source>形式の記述が壊れています</source>
        <translation>the format chunk is damaged</translation>
    </message>
    <message>
        <source>形式の記述がありません</source>
        <translation>no format chunk</translation>
    </message>
    <message>
        <source>音のデータがありません</source>
        <translation>no sound data</translation>
    </message>
    <message>
        <source>開けません: %1</source>
        <translation>cannot be opened: %1</translation>
    </message>
</context>
</TS>
