// The window's side of the modern block: the code window's switch and browser preview, the
// File menu's option for the page commands, and the preview's colours against Chromium's
// bars, element by element.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "browser_shot.h"
#include "platform/opener.h"
#include "platform/speed_button.h"
#include "window/window_test_support.h"

using namespace vantelle;
using namespace vantelle::test;

namespace {

// Distinct colours, slot order: face, arrow, highlight, 3D light, shadow, dark shadow, track.
const char* const kTexts[] = {"#112233", "#EE1010", "#F0F040", "#40C040", "#2040A0", "#501050", "#9090F0"};

// Types each text into its slot's edit field. Slots are numbered from 1, and kTexts is indexed
// from 0.
void setColours(TMainForm& f)
{
    for (int slot = 1; slot <= kSlotCount; ++slot)
        f.slotControls(slot).edit->setText(QString::fromLatin1(kTexts[slot - 1]));
}

// Parses the same texts the way the window should. value() relies on every text in kTexts being a
// valid colour.
SlotColours expectedColours()
{
    SlotColours colours;
    for (int slot = 1; slot <= kSlotCount; ++slot)
        colours[static_cast<std::size_t>(slot - 1)] = ColorTextToRgb(kTexts[slot - 1]).value();
    return colours;
}

// Puts a line feed after every line, the last included, because that is how the memo's plain text
// reads.
QString linesText(const std::vector<std::string>& lines)
{
    QString text;
    for (const auto& line : lines)
        text += QString::fromStdString(line) + QLatin1Char('\n');
    return text;
}

} // namespace

// QTest runs the private slots in the order they are declared, and each one builds its own
// Windows.
class ModernWindowTest : public QObject {
    Q_OBJECT
private slots:
    void codeWindowShowsClassicFirstAndSwitchesToModern();
    void modernRenderingTakesTheLastAcceptedColours();
    void previewWritesADemoPageAndOpensIt();
    void fileMenuOptionAddsTheModernBlockToThePageCommands();
    void previewAndChromiumAgreeElementByElement();
};

void ModernWindowTest::codeWindowShowsClassicFirstAndSwitchesToModern()
{
    Windows w;
    QVERIFY(w.show());
    setColours(*w.main);
    TCodeForm& code = *w.code;
    QCOMPARE(code.SpeedButton3->text(), QStringLiteral("现代浏览器样式"));
    QCOMPARE(code.SpeedButton4->text(), QStringLiteral("在浏览器中预览"));
    QVERIFY(code.SpeedButton3->autoRaise()); // flat, like the other two

    // The classic block is built from the form's texts as typed, and the modern block from the
    // parsed components.
    const QString classic = linesText(StyleBlockLines(w.main->slotTexts()));
    const QString modern = linesText(ModernBlockLines(expectedColours()));
    // The window is opened twice to show that reopening starts with the classic block even after
    // the window was hidden while the modern one was shown.
    for (int opening = 0; opening < 2; ++opening) {
        code.show();
        QVERIFY(QTest::qWaitForWindowExposed(&code));
        QCOMPARE(code.Memo1->toPlainText(), classic);
        QVERIFY(!code.SpeedButton3->isChecked());

        QTest::mouseClick(code.SpeedButton3, Qt::LeftButton);
        QVERIFY(code.SpeedButton3->isChecked());
        QCOMPARE(code.Memo1->toPlainText(), modern);
        // Copy takes what is shown, with CR LF line ends.
        QTest::mouseClick(code.SpeedButton1, Qt::LeftButton);
        // The memo shows lines ending in LF, but the clipboard must hold CR LF line ends.
        QString copied = modern;
        copied.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QVERIFY(code.isVisible());

        // On the first opening the switch goes back to classic and then on to modern again, so the
        // window is hidden with the modern block still showing.
        if (opening == 0) {
            // And back again, then close while the modern block is shown.
            QTest::mouseClick(code.SpeedButton3, Qt::LeftButton);
            QCOMPARE(code.Memo1->toPlainText(), classic);
            QTest::mouseClick(code.SpeedButton3, Qt::LeftButton);
        }
        code.hide(); // the next opening shows the classic block again
    }
}

void ModernWindowTest::modernRenderingTakesTheLastAcceptedColours()
{
    Windows w;
    QVERIFY(w.show());
    setColours(*w.main);
    // Text that is not a colour leaves the slot's components as they were.
    w.main->Face->setText(QStringLiteral("#12"));
    w.main->Track->setText(QStringLiteral("#abcdef"));
    SlotColours expected = expectedColours();
    expected[kTrack - 1] = Rgb{0xAB, 0xCD, 0xEF};
    QCOMPARE(QString::fromStdString(ModernBlockPageText(w.main->slotColours())),
             QString::fromStdString(ModernBlockPageText(expected)));

    TCodeForm& code = *w.code;
    code.show();
    QVERIFY(QTest::qWaitForWindowExposed(&code));
    // The classic block shows the face text as it was typed, even though it is not a colour.
    QVERIFY(code.Memo1->toPlainText().contains(QStringLiteral("scrollbar-face-color:#12;")));
    QTest::mouseClick(code.SpeedButton3, Qt::LeftButton);
    // The modern block uses the last accepted components, which is the expected set with only the
    // track changed.
    QCOMPARE(code.Memo1->toPlainText(), linesText(ModernBlockLines(expected)));
    code.hide();
}

void ModernWindowTest::previewWritesADemoPageAndOpensIt()
{
    std::vector<OpenRequest> requests;
    // While this object lives, requests to open something are recorded instead of carried out.
    ScopedOpener recorder([&](const OpenRequest& r) { requests.push_back(r); });
    QString page;
    {
        Windows w;
        QVERIFY(w.show());
        setColours(*w.main);
        TCodeForm& code = *w.code;
        code.show();
        QVERIFY(QTest::qWaitForWindowExposed(&code));
        const QString memo = code.Memo1->toPlainText();
        QTest::mouseClick(code.SpeedButton4, Qt::LeftButton);
        // A single click must produce exactly one open request, for a local file.
        QCOMPARE(requests.size(), std::size_t{1});
        const QUrl url = requests.front().url();
        QVERIFY(url.isLocalFile());
        page = url.toLocalFile();
        const QByteArray bytes = ReadBytes(page);
        QVERIFY(bytes.contains(QByteArray::fromStdString(ModernBlockPageText(expectedColours()))));
        QVERIFY(bytes.contains("width:3000px;height:3000px")); // both bars show
        // The page is ours alone, and the memo and its switch are untouched.
        QCOMPARE(QFile(page).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        QCOMPARE(code.Memo1->toPlainText(), memo);
        QVERIFY(code.isVisible());

        // A second preview is a new page with the colours of that moment.
        w.main->Face->setText(QStringLiteral("#010203"));
        QTest::mouseClick(code.SpeedButton4, Qt::LeftButton);
        QCOMPARE(requests.size(), std::size_t{2});
        QVERIFY(requests.back().url().toLocalFile() != page);
        // The corner takes the face colour, so the new face shows up in the second page's corner
        // rule.
        QVERIFY(ReadBytes(requests.back().url().toLocalFile()).contains("corner{background-color:#010203}"));
        code.hide();
    }
    // The demo pages go with the window.
    QVERIFY(!QFile::exists(page));
}

void ModernWindowTest::fileMenuOptionAddsTheModernBlockToThePageCommands()
{
    QTemporaryDir dir;
    // The line ends are CR LF and the closing tag is upper case, so the block has to be inserted
    // before the closing head whatever its case.
    const QByteArray head = "<html><head><title>t</title>\r\n";
    const QByteArray tail = "</HEAD><body>text</body></html>\r\n";
    const QString plain = dir.filePath("plain.htm");
    const QString withModern = dir.filePath("modern.htm");
    const QString inFolder = dir.filePath("tree/sub/page.html");
    QVERIFY(QDir(dir.path()).mkpath("tree/sub"));
    for (const QString& p : {plain, withModern, inFolder})
        QVERIFY(WriteBytes(p, head + tail));

    Windows w;
    QVERIFY(w.show());
    setColours(*w.main);
    QAction* n12 = w.main->N12;
    QVERIFY(n12);
    QCOMPARE(n12->objectName(), QStringLiteral("N12"));
    QCOMPARE(n12->text(), QStringLiteral("同时写入现代浏览器样式"));
    QVERIFY(n12->isCheckable());
    QVERIFY(!n12->isChecked());
    const QList<QAction*> items = w.main->F1->actions();
    // In the File menu, N12 must come directly after N11.
    QCOMPARE(items.indexOf(n12), items.indexOf(w.main->N11) + 1);

    const QByteArray classic = QByteArray::fromStdString(StyleBlockPageText(w.main->slotTexts()));
    const QByteArray modern = QByteArray::fromStdString(ModernBlockPageText(expectedColours()));
    // The queued answers are handed to the file and folder dialogs in order, one answer per
    // command.
    DialogAnswers answers;
    answers.dialogs->fileLists.push_back({plain});
    w.main->N3Click();
    // With the option unchecked, only the classic block is written.
    QCOMPARE(ReadBytes(plain), head + classic + tail);

    // Triggering a checkable action toggles it, so the page commands after this line write both
    // blocks.
    n12->trigger();
    QVERIFY(n12->isChecked());
    answers.dialogs->fileLists.push_back({withModern});
    w.main->N3Click();
    QCOMPARE(ReadBytes(withModern), head + classic + modern + tail);
    answers.dialogs->folders.push_back(dir.filePath("tree"));
    w.main->N11Click();
    QCOMPARE(ReadBytes(inFolder), head + classic + modern + tail);
}

void ModernWindowTest::previewAndChromiumAgreeElementByElement()
{
    // A missing Chromium fails the test instead of skipping it.
    if (::access(kChromium, X_OK) != 0)
        QFAIL("chromium is missing: ./tools/test installs Debian's chromium");
    Windows w;
    QVERIFY(w.show());
    setColours(*w.main);
    // An image of the main window's client area, where the preview is drawn.
    const QImage preview = w.client();

    // The page carries the block exactly as the code window shows it.
    TCodeForm& code = *w.code;
    code.show();
    QVERIFY(QTest::qWaitForWindowExposed(&code));
    // The switch makes the memo show the modern block, and that LF-joined text is what the page
    // receives.
    QTest::mouseClick(code.SpeedButton3, Qt::LeftButton);
    const QString block = code.Memo1->toPlainText();
    code.hide();
    TempDir dir;
    const auto page = dir / "page.html";
    writeFile(page, probePage(block.toStdString()));
    std::string log;
    // At 300 × 200 the vertical bar covers x 283–299 (300 − 17), and the horizontal bar starts at
    // y 183, so the down button spans y 166–182.
    const QImage shot = chromiumShot(page, dir.path(), 300, 200, &log);
    QVERIFY2(!shot.isNull(), log.c_str());

    // Each preview element (a point on the shape that paints it) beside the same element of
    // Chromium's vertical bar at x 283-299: the up button at y 0-16, the thumb from y 17,
    // the down button at y 166-182.
    struct Pair {
        const char* element;
        QPoint previewPoint;
        QPoint browserPoint;
    };
    // Each preview point lies inside the named shape. The browser points go through the frame's
    // rings: columns 283 and 299 and rows 0 and 16 for the outer ring, columns 284 and 298 and
    // rows 1 and 15 for the inner ring. The corners check that the right and bottom edges own
    // them.
    const Pair pairs[] = {
        {"up button outer top (Shape1)", {300, 38}, {290, 0}},
        {"up button outer left (Shape2)", {245, 90}, {283, 8}},
        {"up button inner top (Shape3)", {300, 50}, {290, 1}},
        {"up button inner left (Shape4)", {257, 90}, {284, 8}},
        {"up button inner right (Shape5)", {353, 90}, {298, 8}},
        {"up button inner bottom (Shape6)", {300, 133}, {290, 15}},
        {"up button outer bottom (Shape7)", {300, 145}, {290, 16}},
        {"up button outer right (Shape8)", {365, 90}, {299, 8}},
        {"up button top-right corner (Shape8)", {365, 36}, {299, 0}},
        {"up button face (Shape9)", {270, 60}, {286, 3}},
        {"up arrow (Shape20)", {305, 90}, {291, 8}},
        {"thumb outer top (Shape25)", {300, 157}, {290, 17}},
        {"thumb inner left (Shape28)", {257, 190}, {284, 25}},
        {"thumb face (Shape33)", {300, 190}, {291, 25}},
        {"thumb inner right (Shape29)", {353, 190}, {298, 25}},
        {"thumb outer right (Shape32)", {365, 190}, {299, 25}},
        {"track (Shape34)", {300, 258}, {291, 150}},
        {"down button face (Shape18)", {270, 370}, {286, 179}},
        {"down arrow (Shape23)", {305, 345}, {291, 175}},
        {"down button outer bottom (Shape16)", {300, 398}, {290, 182}},
        {"down button bottom-left corner (Shape16)", {245, 398}, {283, 182}},
    };
    for (const Pair& p : pairs) {
        const QRgb inPreview = preview.pixel(p.previewPoint);
        const QRgb inBrowser = shot.pixel(p.browserPoint);
        // The two pixels must match exactly. On a mismatch the message names the element and both
        // colours.
        QVERIFY2(inPreview == inBrowser,
                 qPrintable(QStringLiteral("%1: preview %2, browser %3")
                                .arg(QString::fromLatin1(p.element), QString::fromStdString(nameOf(inPreview)),
                                     QString::fromStdString(nameOf(inBrowser)))));
    }
}

int main(int argc, char* argv[])
{
    // This directory lives until main returns, and it is used only when XDG_RUNTIME_DIR is unset.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // The offscreen platform is the default, but only when no platform is already set, so a real
    // display can still be chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ModernWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "modern_window_test.moc"
