// The help command, the maker's links and the About box, with the desktop opener replaced by a
// recorder.

#include "menus/about_box.h"
#include "menus/help_links.h"
#include "platform/opener.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <vector>

using namespace vantelle;

// Each test runs with the opener swapped for a lambda that records every request instead of
// launching anything, so the assertions can count and inspect what would have been opened.
class HelpAboutTest : public QObject {
    Q_OBJECT

    std::vector<OpenRequest> requests;
    // Holds the opener that setOpener returned in init, so that cleanup can put it back after the
    // test.
    Opener previous;

private slots:
    // QtTest calls this before every test function, so counts such as size() == 1 refer only to
    // the current test.
    void init()
    {
        requests.clear();
        // The recorder captures this, so cleanup must replace it before the test object goes away.
        previous = setOpener([this](const OpenRequest& r) { requests.push_back(r); });
    }

    void cleanup()
    {
        // QtTest runs this after every test function, including one that failed.
        setOpener(std::move(previous));
    }

    void helpOpensMainChmBesideTheExecutableWhateverTheCurrentFolder()
    {
        // Moving the current folder to a temporary one makes a lookup relative to it point away
        // from the executable, yet the request must still name the executable's folder.
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        openHelpTopics();
        // The folder is restored before any comparison, because a failing QCOMPARE returns at once
        // and would leave the process inside a temporary folder that is removed when the test
        // ends.
        QDir::setCurrent(before);

        QCOMPARE(requests.size(), std::size_t(1));
        const QString exeFolder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
        // Checks the premise: if both folders were the same, the test could not tell the two
        // lookups apart.
        QVERIFY(QFileInfo(exeFolder) != QFileInfo(elsewhere.path()));
        QCOMPARE(requests[0].target, QStringLiteral("main.chm"));
        // The working folder ends in a slash, and url() joins it with the target, so "/opt/app/"
        // and "main.chm" give the local file "/opt/app/main.chm".
        QCOMPARE(requests[0].workingFolder, exeFolder + QLatin1Char('/'));
        QVERIFY(requests[0].url().isLocalFile());
        QCOMPARE(requests[0].url().toLocalFile(), exeFolder + QStringLiteral("/main.chm"));
    }

    void links_data()
    {
        // Row 0 calls openHomePage and row 1 calls writeToAuthor; the mail row expects the address
        // with a "mailto:" prefix.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("target");
        QTest::newRow("home page") << 0 << QStringLiteral(VANTELLE_HOME_PAGE);
        QTest::newRow("mail") << 1 << (QStringLiteral("mailto:") + QStringLiteral(VANTELLE_SUPPORT_MAIL));
    }

    void links()
    {
        QFETCH(int, which);
        QFETCH(QString, target);
        (which == 0 ? openHomePage : writeToAuthor)();
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests[0].target, target);
        // Unlike the help request, link requests carry no working folder, so url() is built from
        // the target alone.
        QVERIFY(requests[0].workingFolder.isEmpty());
        QCOMPARE(requests[0].url(), QUrl(target));
    }

    void mailUrlIsAMailtoLink()
    {
        writeToAuthor();
        // When a mailto target is parsed, the address ends up in the URL's path, not its host.
        QCOMPARE(requests.at(0).url().scheme(), QStringLiteral("mailto"));
        QCOMPARE(requests.at(0).url().path(), QStringLiteral(VANTELLE_SUPPORT_MAIL));
    }

    void aboutBoxLayout()
    {
        TAbout box;
        QCOMPARE(box.windowTitle(), QStringLiteral("关于"));
        QCOMPARE(box.Label1->text(), QStringLiteral("Pelloran"));
        QVERIFY(box.Label1->font().bold());
        QCOMPARE(box.Label1->font().pixelSize(), 56);
        QCOMPARE(box.Label1->pos(), QPoint(24, 20));
        // The name fits the box in its Palatino-like face, as designed (211 wide).
        QVERIFY2(box.Label1->width() <= 235, qPrintable(QString::number(box.Label1->width())));
        // The label's right edge must also stay inside the box's own width.
        QVERIFY(box.Label1->geometry().right() < box.width());
        QCOMPARE(box.Label2->text(), QStringLiteral("主页：") + QStringLiteral(VANTELLE_HOME_PAGE));
        QCOMPARE(box.Label2->pos(), QPoint(44, 120));
        QCOMPARE(box.Label3->text(), QStringLiteral("邮件：") + QStringLiteral(VANTELLE_SUPPORT_MAIL));
        QCOMPARE(box.Label3->pos(), QPoint(52, 144));
        QCOMPARE(box.Button1->text(), QStringLiteral("确定"));
        QCOMPARE(box.Button1->geometry(), QRect(96, 184, 75, 25));
        QVERIFY(box.Button1->isDefault());
        QCOMPARE(box.font().pixelSize(), 12);
        // The links look like plain text.
        QVERIFY(!box.Label2->font().underline());
        QCOMPARE(box.Label2->cursor().shape(), Qt::ArrowCursor);
        // The outer frame size and the focus are known only once the window has been exposed, so
        // the box is shown and awaited before these checks.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.frameGeometry().size(), QSize(aboutOuterWidth, aboutOuterHeight));
        QCOMPARE(QApplication::focusWidget(), box.Button1);
    }

    void labelClicksOpenTheLinksAndLeaveTheBoxOpen_data()
    {
        QTest::addColumn<bool>("mail");
        QTest::addColumn<QString>("target");
        QTest::newRow("home page label") << false << QStringLiteral(VANTELLE_HOME_PAGE);
        QTest::newRow("mail label") << true << (QStringLiteral("mailto:") + QStringLiteral(VANTELLE_SUPPORT_MAIL));
    }

    void labelClicksOpenTheLinksAndLeaveTheBoxOpen()
    {
        QFETCH(bool, mail);
        QFETCH(QString, target);
        TAbout box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Clicking the home page label or the mail label must add exactly one request and leave
        // the box open.
        QTest::mouseClick(mail ? box.Label3 : box.Label2, Qt::LeftButton);
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests[0].target, target);
        QVERIFY(box.isVisible());
        // A right click opens nothing.
        QTest::mouseClick(mail ? box.Label3 : box.Label2, Qt::RightButton);
        // The count stays at one.
        QCOMPARE(requests.size(), std::size_t(1));
    }

    void eachAboutIsAFreshBoxDestroyedBeforeTheNext()
    {
        QWidget owner;
        owner.show();
        std::vector<QString> events;
        std::vector<TAbout*> boxes;
        // The callback is queued as a zero-delay timer, so it runs inside the modal event loop of
        // showAboutBox and finds the box as the active modal widget. If no box is modal, it logs
        // "no box" and the event comparison fails.
        auto answer = [&](bool byEnter) {
            QTimer::singleShot(0, [&, byEnter] {
                auto* box = qobject_cast<TAbout*>(QApplication::activeModalWidget());
                if (!box) {
                    events.push_back(QStringLiteral("no box"));
                    return;
                }
                events.push_back(QStringLiteral("shown %1").arg(boxes.size()));
                QCOMPARE(box->parentWidget(), &owner);
                QVERIFY(box->isModal());
                // The index is captured by value, so each box's destroyed handler logs its own
                // number, 0 or 1.
                const std::size_t n = boxes.size();
                connect(box, &QObject::destroyed, [&events, n] {
                    events.push_back(QStringLiteral("destroyed %1").arg(n));
                });
                boxes.push_back(box);
                // The first round closes the box with a mouse click on the button and the second
                // with the Return key, so both ways of closing are covered.
                if (byEnter)
                    QTest::keyClick(box, Qt::Key_Return);
                else
                    QTest::mouseClick(box->Button1, Qt::LeftButton);
            });
        };
        answer(false);
        // Blocks until the box is closed.
        showAboutBox(&owner);
        // Gone as soon as the command returns.
        QCOMPARE(events, (std::vector<QString>{QStringLiteral("shown 0"), QStringLiteral("destroyed 0")}));
        answer(true);
        showAboutBox(&owner);
        QCOMPARE(events, (std::vector<QString>{QStringLiteral("shown 0"), QStringLiteral("destroyed 0"),
                                               QStringLiteral("shown 1"), QStringLiteral("destroyed 1")}));
        QCOMPARE(boxes.size(), std::size_t(2));
        // No box is left as a child of the owner, and closing the box opens nothing.
        QCOMPARE(owner.findChildren<TAbout*>().size(), 0);
        QVERIFY(requests.empty());
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir runtime;
    // Both variables must be set before QApplication is constructed. The platform is forced to
    // offscreen only when the caller has not chosen one.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HelpAboutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "help_about_test.moc"
