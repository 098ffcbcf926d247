// The exception display, the guard around handlers and the dialog filter text.
#include "app_shell_test.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <stdexcept>

#include "window_test_support.h"

using namespace vantelle;
using namespace vantelle::test;

// The rows show the rule: a stop is added only when the last character sorts after '.', so '/',
// digits, letters and Chinese get one, while '.', quotes, '!' and ')' do not, and an empty message
// stays empty.
void AppShellTest::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Cannot open file /tmp/a.htm" << "Cannot open file /tmp/a.htm.";
    QTest::newRow("ends with a stop") << "done." << "done.";
    QTest::newRow("ends with a quote (sorts before '.')") << "'0xGG'" << "'0xGG'";
    QTest::newRow("ends with '!' (sorts before '.')") << "stop!" << "stop!";
    QTest::newRow("ends with ')' (sorts before '.')") << "(x)" << "(x)";
    QTest::newRow("ends with '/' (sorts after '.')") << "folder/" << "folder/.";
    QTest::newRow("ends with a digit") << "page 3" << "page 3.";
    QTest::newRow("ends with a Chinese character") << "无法打开网页" << "无法打开网页.";
    QTest::newRow("empty") << "" << "";
}

void AppShellTest::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // While this lives, messages are recorded instead of shown in a box.
    RecordedErrors errors;
    ShowErrorMessage(message);
    QCOMPARE(errors.messages, QStringList{shown});
}

void AppShellTest::guardedReportsAndCarriesOn()
{
    RecordedErrors errors;
    int after = 0;
    // guarded returns a callable that reports an exception and swallows it, so the second call
    // still runs and after becomes 1.
    auto throwsStd = guarded([&](int n) {
        if (n > 0)
            throw std::runtime_error("boom");
        ++after;
    });
    throwsStd(1);
    throwsStd(0);
    QCOMPARE(after, 1);
    auto throwsOther = guarded([] { throw 42; });
    throwsOther();
    // A thrown value that is not a standard exception is reported with an empty text.
    QCOMPARE(errors.messages, (QStringList{"boom.", ""}));

    // Through a signal from the event loop: the loop survives and the next event runs.
    QTimer timer;
    timer.setSingleShot(true);
    // The timer is also the context object, and QTRY_COMPARE runs the event loop until the third
    // message arrives.
    QObject::connect(&timer, &QTimer::timeout, &timer, guarded([] { throw std::runtime_error("from the loop"); }));
    timer.start(0);
    QTRY_COMPARE(errors.messages.size(), 3);
    QCOMPARE(errors.messages.back(), QStringLiteral("from the loop."));
}

void AppShellTest::defaultDisplayIsCriticalBox()
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool seen = false;
    // ShowErrorMessage blocks in the box's own loop; this zero-delay timer runs inside it, reads
    // the box and accepts it so the call returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->accept();
    });
    ShowErrorMessage(QStringLiteral("Cannot create file /x/y.htm"));
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Vantelle - ") + QStringLiteral(VANTELLE_HOME_PAGE));
    QCOMPARE(text, QStringLiteral("Cannot create file /x/y.htm."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void AppShellTest::qtFileFilter()
{
    // "|" splits caption from patterns, ";" between patterns becomes a space and pairs are joined
    // with ";;".
    QCOMPARE(QtFileFilter(QStringLiteral("超文本文件(*.html,*.htm)|*.html;*.htm")),
             QStringLiteral("超文本文件(*.html,*.htm) (*.html *.htm)"));
    QCOMPARE(QtFileFilter(QStringLiteral("A|*.a|B|*.b;*.c")), QStringLiteral("A (*.a);;B (*.b *.c)"));
}
