// The code window: the 13 lines for the current colours, copying them, closing.
#include "app_shell_test.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include "platform/speed_button.h"
#include "window_test_support.h"

using namespace vantelle;
using namespace vantelle::test;

namespace {

// Parameters follow the block's line order, not slot order: face, highlight, 3D light, dark
// shadow, shadow, arrow, track.
QStringList BlockLines(const QString& face, const QString& highlight, const QString& light3d,
                       const QString& darkShadow, const QString& shadow, const QString& arrow, const QString& track)
{
    return {
        "<Style type=\"text/css\">",
        "<!--",
        "Body {",
        "scrollbar-face-color:" + face + ";",
        "scrollbar-highlight-color:" + highlight + ";",
        "scrollbar-3dlight-color:" + light3d + ";",
        "scrollbar-darkshadow-color:" + darkShadow + ";",
        "scrollbar-Shadow-color:" + shadow + ";",
        "scrollbar-arrow-color:" + arrow + ";",
        "scrollbar-track-color:" + track + ";",
        "}",
        "-->",
        "</Style>",
    };
}

// Every line, the last included, ends with "\r\n".
QString WithCrLf(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace

void CodeFormTest::init()
{
    // Clears the clipboard so a copy left by an earlier test cannot pass a comparison.
    QGuiApplication::clipboard()->clear();
}

void CodeFormTest::showsThirteenLines()
{
    Windows w;
    QVERIFY(w.show());
    TCodeForm& code = *w.code;
    QCOMPARE(code.windowTitle(), QStringLiteral("查看代码"));
    // The window's own size, checked before it is shown.
    QCOMPARE(code.size(), QSize(433, 441));
    code.show();
    QVERIFY(QTest::qWaitForWindowExposed(&code));
    // toPlainText separates lines with "\n", whatever line ends the text was given.
    const QStringList lines = code.Memo1->toPlainText().split(QLatin1Char('\n'));
    // 13 lines, each ended: the text after the last line end is empty.
    QCOMPARE(lines.size(), 14);
    QCOMPARE(lines.back(), QString());
    // The first-show defaults, listed in block order.
    QCOMPARE(lines.mid(0, 13), BlockLines("#C0C0C0", "#FFFFFF", "#C0C0C0", "#000000", "#808080", "#000000", "#E0E0E0"));
    QCOMPARE(code.Memo1->geometry(), QRect(20, 76, 393, 321));
    QCOMPARE(code.SpeedButton1->text(), QStringLiteral("复制到剪贴板(&C)"));
    QCOMPARE(code.SpeedButton2->text(), QStringLiteral("关闭(&E)"));
    QCOMPARE(code.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void CodeFormTest::copiesCrLfText()
{
    Windows w;
    QVERIFY(w.show());
    TCodeForm& code = *w.code;
    code.show();
    QVERIFY(QTest::qWaitForWindowExposed(&code));
    QTest::mouseClick(code.SpeedButton1, Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    // 266 characters of line text plus 13 line ends of two characters each.
    QCOMPARE(copied.size(), 292);
    QCOMPARE(copied,
             WithCrLf(BlockLines("#C0C0C0", "#FFFFFF", "#C0C0C0", "#000000", "#808080", "#000000", "#E0E0E0")));
    // The whole text stays selected and the window stays open.
    QCOMPARE(code.Memo1->textCursor().selectedText().size(), code.Memo1->toPlainText().size());
    QVERIFY(code.isVisible());

    // The user's own changes are what is copied.
    code.Memo1->moveCursor(QTextCursor::End);
    code.Memo1->insertPlainText(QStringLiteral("extra"));
    QTest::mouseClick(code.SpeedButton1, Qt::LeftButton);
    QVERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("</Style>\r\nextra")));

    QTest::mouseClick(code.SpeedButton2, Qt::LeftButton);
    QVERIFY(!code.isVisible());
}

void CodeFormTest::rebuiltOnEveryOpening()
{
    Windows w;
    QVERIFY(w.show());
    TCodeForm& code = *w.code;
    code.show();
    code.Memo1->appendPlainText(QStringLiteral("typed by the user"));
    // Hiding and showing again rebuilds the text from the slots, dropping what was typed; "red"
    // goes in as it is, with no check.
    code.hide();
    w.main->Face->setText(QStringLiteral("#123456"));
    w.main->Track->setText(QStringLiteral("red"));
    code.show();
    const QStringList lines = code.Memo1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 14);
    QCOMPARE(lines.mid(0, 13), BlockLines("#123456", "#FFFFFF", "#C0C0C0", "#000000", "#808080", "#000000", "red"));
}

void CodeFormTest::openedModallyByN4()
{
    Windows w;
    QVERIFY(w.show());
    bool wasModal = false;
    QStringList seenLines;
    // N4 opens the window modally and trigger returns only when it closes; this zero-delay timer
    // runs inside that modal loop, records what it sees and closes it.
    QTimer::singleShot(0, [&] {
        wasModal = w.code->isVisible() && w.code->isModal();
        seenLines = w.code->Memo1->toPlainText().split(QLatin1Char('\n'));
        w.code->SpeedButton2->click();
    });
    w.main->N4->trigger();
    QVERIFY(wasModal);
    QCOMPARE(seenLines.size(), 14);
    QVERIFY(!w.code->isVisible());
}
