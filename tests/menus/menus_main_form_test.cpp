// The main window's drop-down menus with the owner-drawn items, and its help menu commands.

#include "app/main_form.h"
#include "menus/about_box.h"
#include "menus/menu_item_painter.h"
#include "platform/opener.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

using namespace vantelle;

// Each test gets a fresh TMainForm, created after the opener has been replaced by a recorder, so
// the menu commands can be checked without launching anything.
class MenusMainFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    std::vector<OpenRequest> requests;
    Opener previous;

private slots:
    void init()
    {
        requests.clear();
        previous = setOpener([this](const OpenRequest& r) { requests.push_back(r); });
        // The form is created after the recorder is installed, so every request it makes during
        // the test is captured.
        form = std::make_unique<TMainForm>();
    }

    void cleanup()
    {
        // The form is destroyed before the previous opener is restored, so nothing it does while
        // being torn down reaches the real opener.
        form.reset();
        setOpener(std::move(previous));
    }

    void theThreeDropDownsAreOwnerDrawnAndTheBarIsNot()
    {
        // The three listed menus must carry the owner-drawn style, while the menu bar keeps the
        // application's style.
        for (QMenu* menu : {form->F1, form->T1, form->N7})
            QVERIFY(qobject_cast<TMenuItemStyle*>(menu->style()));
        QVERIFY(!qobject_cast<TMenuItemStyle*>(form->MainMenu1->style()));
    }

    void eachDropDownIsThirtyWiderThanTheStyleAloneMakesIt()
    {
        // Each menu is measured once with its own style and once with the application style, then
        // its style is restored; the last comparison confirms that restoring brings back the wider
        // size.
        for (QMenu* menu : {form->F1, form->T1, form->N7}) {
            QStyle* drawn = menu->style();
            const int ours = menu->sizeHint().width();
            menu->setStyle(QApplication::style());
            const int own = menu->sizeHint().width();
            menu->setStyle(drawn);
            QCOMPARE(ours, own + menuExtraWidth);
            QCOMPARE(menu->sizeHint().width(), ours);
        }
    }

    void separatorsAreEightHigh()
    {
        for (QAction* separator : {form->N2, form->N5})
            QCOMPARE(form->F1->actionGeometry(separator).height(), menuSeparatorHeight);
        QCOMPARE(form->N7->actionGeometry(form->N9).height(), menuSeparatorHeight);
    }

    // The help file is reached two ways: by triggering the action directly, and by pressing F1 on
    // the shown and activated window so the key reaches its shortcut. Each way must record the
    // same request, which makes two in total.
    void helpCommandAndF1KeyOpenTheHelpFileBesideTheExecutable()
    {
        const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        form->N8->trigger();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QTest::keyClick(form.get(), Qt::Key_F1);
        QCOMPARE(requests.size(), std::size_t(2));
        for (const OpenRequest& r : requests) {
            QCOMPARE(r.target, QStringLiteral("main.chm"));
            QCOMPARE(r.workingFolder, folder);
        }
    }

    void linkCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("target");
        QTest::newRow("作者网站") << QStringLiteral("N10") << QStringLiteral(VANTELLE_HOME_PAGE);
        // The two adjacent literals join at compile time into a single mailto target.
        QTest::newRow("给作者写信") << QStringLiteral("M1")
                                    << QStringLiteral("mailto:" VANTELLE_SUPPORT_MAIL);
    }

    void linkCommands()
    {
        QFETCH(QString, item);
        QFETCH(QString, target);
        // The row names must match the actions' object names, because findChild returns null when
        // no child has that name.
        form->findChild<QAction*>(item)->trigger();
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests[0].target, target);
        QVERIFY(requests[0].workingFolder.isEmpty());
    }

    void aboutCommandShowsAModalBoxOwnedByTheMainWindow()
    {
        form->show();
        QPointer<TAbout> seen;
        bool modal = false;
        // The zero-delay callback runs from the next event loop that is entered, which the test
        // expects to be the box's modal loop. It checks the box's owner and clicks its button so
        // the trigger call can return.
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<TAbout*>(QApplication::activeModalWidget());
            if (seen) {
                modal = seen->isModal() && seen->parentWidget() == form.get();
                seen->Button1->click();
            }
        });
        form->A1->trigger();
        QVERIFY(modal);
        // QPointer becomes null on its own once the box it points to is destroyed.
        QVERIFY(seen.isNull()); // destroyed once closed
        QVERIFY(form->findChildren<TAbout*>().isEmpty());
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir runtime;
    // Set before QApplication is constructed; offscreen is used only when no platform has been
    // chosen.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MenusMainFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "menus_main_form_test.moc"
