// The page commands of the main window, answered through the dialog seam: reading colours
// from a page, applying them to chosen pages and to a folder tree.
#include "app_shell_test.h"

#include <QLabel>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTimer>

#include <sys/stat.h>

#include "window_test_support.h"

using namespace vantelle;
using namespace vantelle::test;

namespace {

// A page made only of these two parts becomes kHead + kBlock + kTail when colours are applied, so
// the block lands just before the upper-case </HEAD>, and the apply command has to find that end
// tag in any case.
const QByteArray kHead = "<html><head><title>t</title>\r\n";
const QByteArray kTail = "</HEAD><body>text</body></html>\r\n";

// The block a page receives for the default colours with the face set to #112233.
const QByteArray kBlock = "<Style type=\"text/css\">\r\n<!--\r\nBody {\r\n"
                          "scrollbar-face-color:#112233;scrollbar-highlight-color:#FFFFFF;\r\n"
                          "scrollbar-3dlight-color:#C0C0C0;\r\n"
                          "scrollbar-darkshadow-color:#000000;\r\n"
                          "scrollbar-Shadow-color:#808080;\r\n"
                          "scrollbar-arrow-color:#000000;\r\n"
                          "scrollbar-track-color:#E0E0E0;\r\n"
                          "}\r\n-->\r\n</Style>";

// Reads the red, green and blue edits of one slot as integers; QString::toInt gives 0 for a text
// that is not a number, so a failed parse shows up as a zero component.
QList<int> Components(TMainForm& f, int slot)
{
    SlotControls& c = f.slotControls(slot);
    return {c.red->text().toInt(), c.green->text().toInt(), c.blue->text().toInt()};
}

// Collects the colour text of slots 1 to 7 in slot order; the tests use it both to check a read
// and to prove that a failed or cancelled command left every slot as it was.
QStringList EditTexts(TMainForm& f)
{
    QStringList texts;
    for (int slot = 1; slot <= 7; ++slot)
        texts << f.slotControls(slot).edit->text();
    return texts;
}

} // namespace

// The page lists the seven properties in slot order (face, arrow, highlight, 3dlight, shadow,
// darkshadow, track); two of them hold hex pairs that cannot be parsed and one is in lower case.
void PageCommandsTest::readPageSetsAllSevenSlots()
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("colours.htm"));
    QVERIFY(WriteBytes(page, "<style>body{scrollbar-face-color:#GG0000;scrollbar-arrow-color:#123456;"
                             "scrollbar-highlight-color:#00ZZ00;scrollbar-3dlight-color:#abcdef;"
                             "scrollbar-shadow-color:#101010;scrollbar-darkshadow-color:#202020;"
                             "scrollbar-track-color:#303030}</style>"));
    RecordedErrors errors;
    DialogAnswers answers;
    // The file answer is queued before the windows exist, so the first open-file request is
    // answered with this page.
    answers.dialogs->files.push_back(page);
    Windows w;
    QVERIFY(w.show());
    w.main->N1->trigger();

    // Exactly one open-file request was made, and it carried this title.
    QCOMPARE(answers.dialogs->titles, QStringList{QStringLiteral("请选择目标网页")});
    QCOMPARE(EditTexts(*w.main),
             (QStringList{"#GG0000", "#123456", "#00ZZ00", "#abcdef", "#101010", "#202020", "#303030"}));
    // One box for each bad text, in slot order; the bad slots keep their colour.
    QCOMPARE(errors.messages, (QStringList{"'0xGG' is not a valid integer value.",
                                           "'0xZZ' is not a valid integer value."}));
    // Slot 1 had a bad red pair and keeps its starting 192,192,192; the whole slot is left alone,
    // not only the bad component.
    QCOMPARE(Components(*w.main, 1), (QList<int>{192, 192, 192}));
    QCOMPARE(Components(*w.main, 2), (QList<int>{0x12, 0x34, 0x56}));
    // Slot 3 failed on its green pair although its red pair 00 was valid, yet all three components
    // stay 255, so a slot is set only when all three pairs parse.
    QCOMPARE(Components(*w.main, 3), (QList<int>{255, 255, 255}));
    // Lower-case hex is accepted: #abcdef gives 171, 205, 239.
    QCOMPARE(Components(*w.main, 4), (QList<int>{0xab, 0xcd, 0xef}));
    QCOMPARE(Components(*w.main, 7), (QList<int>{0x30, 0x30, 0x30}));
    // Shape 34 is expected to carry slot 7's colour, so reading a page also repaints that shape.
    QCOMPARE(w.main->shape(34)->brushColor(), QColor(0x30, 0x30, 0x30));
}

// A path inside a fresh temporary folder that was never written, so opening it fails.
void PageCommandsTest::readPageThatCannotOpen()
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("gone.htm"));
    RecordedErrors errors;
    DialogAnswers answers;
    answers.dialogs->files.push_back(page);
    Windows w;
    QVERIFY(w.show());
    const QStringList before = EditTexts(*w.main);
    w.main->N1->trigger();
    // The open failure surfaces as one message naming the full path, and no slot changes.
    QCOMPARE(errors.messages, QStringList{QStringLiteral("Cannot open file ") + page + QLatin1Char('.')});
    QCOMPARE(EditTexts(*w.main), before);
}

// No file is queued, so the dialog answers cancelled.
void PageCommandsTest::readCancelled()
{
    RecordedErrors errors;
    DialogAnswers answers;
    Windows w;
    QVERIFY(w.show());
    const QStringList before = EditTexts(*w.main);
    w.main->N1->trigger();
    // The dialog is still asked once; cancelling ends the command without a message or a change.
    QCOMPARE(answers.dialogs->titles.size(), 1);
    QCOMPARE(EditTexts(*w.main), before);
    QVERIFY(errors.messages.isEmpty());
}

// Applies the face #112233, with the other slots at their defaults, to three pages of different
// kinds after first cancelling the chooser.
void PageCommandsTest::applyToChosenPages()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.htm"));
    const QString coloured = dir.filePath(QStringLiteral("coloured.HTML"));
    const QString headless = dir.filePath(QStringLiteral("headless.htm"));
    // A page that already holds two scrollbar properties and has no head end tag.
    const QByteArray colouredPage = "<style>body{scrollbar-face-color:#AAAAAA;scrollbar-arrow-color:#BBBBBB;}</style>";
    QVERIFY(WriteBytes(plain, kHead + kTail));
    QVERIFY(WriteBytes(coloured, colouredPage));
    QVERIFY(WriteBytes(headless, "<p>no head end</p>"));
    RecordedErrors errors;
    DialogAnswers answers;
    Windows w;
    QVERIFY(w.show());
    w.main->Face->setText(QStringLiteral("#112233"));

    // Cancelled: nothing changes.
    w.main->N3->trigger();
    // fileLists is empty here, so openFiles returns an empty list and the page stays as written.
    QCOMPARE(ReadBytes(plain), kHead + kTail);

    answers.dialogs->fileLists.push_back({plain, coloured, headless});
    w.main->N3->trigger();
    QCOMPARE(answers.dialogs->titles.back(), QStringLiteral("请选择要应用到的网页"));
    QVERIFY(errors.messages.isEmpty());
    // A page without properties gets the whole block inserted before its head end tag.
    QCOMPARE(ReadBytes(plain), kHead + kBlock + kTail);
    // Where properties already exist they are rewritten in place: face becomes #112233, arrow
    // becomes the default #000000, and no further properties or block are added; the upper-case
    // .HTML extension is accepted too.
    QCOMPARE(ReadBytes(coloured),
             QByteArray("<style>body{scrollbar-face-color:#112233;scrollbar-arrow-color:#000000;}</style>"));
    // A page with neither properties nor a head end tag is left unchanged and raises no message.
    QCOMPARE(ReadBytes(headless), QByteArray("<p>no head end</p>"));
}

// Three pages are chosen and the middle one is made read-only, to show how a write failure ends
// the run.
void PageCommandsTest::applyStopsAtReadOnlyPage()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.htm"));
    const QString locked = dir.filePath(QStringLiteral("locked.htm"));
    const QString last = dir.filePath(QStringLiteral("last.htm"));
    for (const QString& page : {first, locked, last})
        QVERIFY(WriteBytes(page, kHead + kTail));
    // Mode 0444 removes write permission for everyone, so rewriting this page must fail.
    QCOMPARE(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
    RecordedErrors errors;
    DialogAnswers answers;
    answers.dialogs->fileLists.push_back({first, locked, last});
    Windows w;
    QVERIFY(w.show());
    w.main->Face->setText(QStringLiteral("#112233"));
    w.main->N3->trigger();
    // The failure gives exactly one message, naming the locked page.
    QCOMPARE(errors.messages, QStringList{QStringLiteral("Cannot create file ") + locked + QLatin1Char('.')});
    QCOMPARE(ReadBytes(first), kHead + kBlock + kTail);
    QCOMPARE(ReadBytes(locked), kHead + kTail);
    // The page after the locked one is untouched too, so the command stops at the first failure
    // rather than skipping past it.
    QCOMPARE(ReadBytes(last), kHead + kTail);
}

// The tree mixes nested pages, a folder whose name ends in .htm, and files whose names only
// resemble pages.
void PageCommandsTest::applyToFolderTree()
{
    QTemporaryDir dir;
    QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("sub/deeper")));
    // A directory named like a page; its page d.html must still be found, so the walk descends
    // into it rather than treating it as a file.
    QVERIFY(root.mkpath(QStringLiteral("folder.htm")));
    const QStringList pages{"a.htm", "sub/b.HTML", "sub/deeper/c.Htm", "folder.htm/d.html"};
    // None of these ends in .htm or .html, so .bak, .shtml and names with no extension must all be
    // skipped.
    const QStringList others{"notes.txt", "a.htm.bak", "e.shtml", "noext"};
    for (const QString& p : pages + others)
        QVERIFY(WriteBytes(root.filePath(p), kHead + kTail));
    RecordedErrors errors;
    DialogAnswers answers;
    Windows w;
    QVERIFY(w.show());
    w.main->Face->setText(QStringLiteral("#112233"));

    // No folder is queued, so the chooser answers cancelled and no page changes.
    w.main->N11->trigger(); // cancelled
    QCOMPARE(ReadBytes(root.filePath("a.htm")), kHead + kTail);

    answers.dialogs->folders.push_back(dir.path());
    w.main->N11->trigger();
    // Both triggers asked for a folder, the cancelled one included.
    QCOMPARE(answers.dialogs->titles, (QStringList{"请选择一个目录", "请选择一个目录"}));
    QVERIFY(errors.messages.isEmpty());
    // Matching ignores case: .HTML and .Htm in the subfolders are treated as pages like .htm.
    for (const QString& p : pages)
        QVERIFY2(ReadBytes(root.filePath(p)) == kHead + kBlock + kTail, qPrintable(p));
    for (const QString& p : others)
        QVERIFY2(ReadBytes(root.filePath(p)) == kHead + kTail, qPrintable(p));
}

// Cancels the folder walk from its progress window part way and checks that the pages written
// match the count the window showed.
void PageCommandsTest::folderWalkCancelledFromProgress()
{
    QTemporaryDir dir;
    QDir root(dir.path());
    const int total = 8;
    for (int i = 0; i < total; ++i)
        QVERIFY(WriteBytes(root.filePath(QStringLiteral("p%1.htm").arg(i)), kHead + kTail));
    RecordedErrors errors;
    DialogAnswers answers;
    answers.dialogs->folders.push_back(dir.path());
    Windows w;
    QVERIFY(w.show());
    w.main->Face->setText(QStringLiteral("#112233"));
    // Show the progress window from the first page on.
    w.main->progressDelayMs = 0;

    // Presses Cancel once the window reports two pages treated.
    int shownAtCancel = -1;
    // A zero-interval timer fires whenever the event loop runs; since trigger() is synchronous,
    // its timeouts come from the walk processing events for its progress window.
    QTimer presser;
    presser.setInterval(0);
    QObject::connect(&presser, &QTimer::timeout, &presser, [&] {
        auto* progress = w.main->findChild<QProgressDialog*>(QStringLiteral("FolderProgress"));
        // The window is looked up by object name on every timeout, since it exists only while the
        // walk runs; once Cancel has been pressed, further timeouts do nothing.
        if (!progress || shownAtCancel >= 0)
            return;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^已处理 (\\d+) 个网页$")).match(progress->labelText());
        QVERIFY(m.hasMatch());
        // Waits for a count of at least two so the cancel falls after some pages were written; a
        // label showing 2 records shownAtCancel = 2 and presses Cancel.
        if (m.captured(1).toInt() >= 2) {
            shownAtCancel = m.captured(1).toInt();
            progress->cancel();
        }
    });
    presser.start();
    // Runs the whole walk; the presser's timeouts arrive from inside this call.
    w.main->N11->trigger();
    presser.stop();

    QVERIFY(errors.messages.isEmpty());
    QVERIFY(shownAtCancel >= 2);
    // Fewer than all eight pages were counted, so the cancel did stop the walk.
    QVERIFY(shownAtCancel < total);
    int changed = 0;
    for (int i = 0; i < total; ++i) {
        const QByteArray bytes = ReadBytes(root.filePath(QStringLiteral("p%1.htm").arg(i)));
        // Each page is either fully rewritten or still byte-for-byte as written, never half done.
        if (bytes == kHead + kBlock + kTail)
            ++changed;
        else
            QCOMPARE(bytes, kHead + kTail);
    }
    // Every page counted before the cancel was written; none after it.
    QCOMPARE(changed, shownAtCancel);
    // The progress window no longer exists once the command returns.
    QVERIFY(!w.main->findChild<QProgressDialog*>(QStringLiteral("FolderProgress")));
}
