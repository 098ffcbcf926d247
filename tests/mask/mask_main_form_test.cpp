// The mask window and its control bar as parts of the main window: the Tools menu command, the
// bar in the top dock strip, and the custom tint through the main window's shared colour dialog.

#include "app/main_form.h"
#include "mask/get_color_window.h"
#include "mask/mask_control_bar.h"
#include "platform/dialogs.h"
#include "platform/speed_button.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <memory>

using namespace vantelle;

namespace {

// Answers the colour dialog from a queue (empty: cancelled) and records what it opened on.
class ColourAnswers final : public DialogProvider {
public:
    // Queued answers, taken from the front one per chooseColor call. An empty queue makes the call
    // return nullopt, which the tests treat as a cancelled dialog.
    std::deque<std::optional<QColor>> answers;
    // The initial colour of every chooseColor call in order, cancelled ones included, so index n
    // is the colour the dialog opened on the n-th time.
    QList<QColor> openedOn;

    // The initial colour is recorded before the queue is checked, so a cancelled opening still
    // counts. The front answer is copied out before it is popped.
    std::optional<QColor> chooseColor(QWidget*, const QColor& initial, bool) override
    {
        openedOn << initial;
        if (answers.empty())
            return std::nullopt;
        std::optional<QColor> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The file and folder dialogs are never answered: each returns an empty result.
    std::optional<QString> openFile(QWidget*, const QString&, const QString&) override { return {}; }
    QStringList openFiles(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseFolder(QWidget*, const QString&) override { return {}; }
};

} // namespace

class MaskMainFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TGetColorWindow> mask;
    // A non-owning view of the provider whose unique_ptr was moved into SetDialogProvider. Tests
    // use it to queue answers and read openedOn.
    ColourAnswers* dialogs = nullptr;
    // The provider that SetDialogProvider returned in init. It is handed back in cleanup, so each
    // test function starts from the same provider.
    std::unique_ptr<DialogProvider> previousDialogs;

private slots:
    // The answering provider is installed before the form is built. The global GetColorWindow is
    // pointed at this test's fresh mask window before any test triggers W1.
    void init()
    {
        auto answers = std::make_unique<ColourAnswers>();
        dialogs = answers.get();
        previousDialogs = SetDialogProvider(std::move(answers));
        form = std::make_unique<TMainForm>();
        mask = std::make_unique<TGetColorWindow>();
        GetColorWindow = mask.get();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // The global pointer is cleared before the mask it points at is destroyed, so it never refers
    // to a deleted window. The earlier provider is restored only after the form is gone.
    void cleanup()
    {
        GetColorWindow = nullptr;
        mask.reset();
        form.reset();
        SetDialogProvider(std::move(previousDialogs));
    }

    // The bar is looked up by object name and must be the very TBToolbar2 member. It must be
    // docked in TBDock1 and hidden, with W1 checkable but unchecked and the mask window hidden.
    void barSitsHiddenInTheTopDock()
    {
        TMaskControlBar* bar = form->findChild<TMaskControlBar*>(QStringLiteral("TBToolbar2"));
        QVERIFY(bar);
        QCOMPARE(bar, form->TBToolbar2);
        QCOMPARE(bar->parentWidget(), form->TBDock1);
        QVERIFY(bar->isHidden());
        QVERIFY(form->W1->isCheckable());
        QVERIFY(!form->W1->isChecked());
        QVERIFY(mask->isHidden());
    }

    void toolsCommandShowsAndHidesTheMaskAndItsBar()
    {
        // These geometries are taken before the first trigger and serve as the reference after
        // both the show and the hide.
        const QRect groupBox = form->GroupBox1->geometry();
        const QRect firstEdit = form->Face->geometry();
        const QSize window = form->size();

        form->W1->trigger();
        QVERIFY(mask->isVisible());
        QVERIFY(form->W1->isChecked());
        QVERIFY(form->TBToolbar2->isVisible());
        // The bar fits the strip; nothing else moves and the window keeps its size.
        QVERIFY(form->TBToolbar2->height() <= 25);
        QCOMPARE(form->GroupBox1->geometry(), groupBox);
        QCOMPARE(form->Face->geometry(), firstEdit);
        QCOMPARE(form->size(), window);
        // The mask window opens at the same design frame it has when shown without the main
        // window.
        QCOMPARE(mask->frameGeometry(), QRect(17, 40, 263, 166));

        // A second trigger undoes the first: the mask, the check mark and the bar all go back to
        // hidden or unchecked.
        form->W1->trigger();
        QVERIFY(mask->isHidden());
        QVERIFY(!form->W1->isChecked());
        QVERIFY(form->TBToolbar2->isHidden());
        QCOMPARE(form->GroupBox1->geometry(), groupBox);
    }

    void trackBarSetsTheOpacity()
    {
        form->W1->trigger();
        QSlider* track = form->findChild<QSlider*>(QStringLiteral("TrackBar1"));
        QVERIFY(track);
        // Each position is reached from a different value, so setValue really changes the slider.
        // For 0 it goes 128 then 0, for 128 it goes 0 then 128, and for 255 it goes 128 then 255.
        // The tolerance is half of one 1/255 step.
        for (int position : {0, 128, 255}) {
            track->setValue(position == 128 ? 0 : 128);
            track->setValue(position);
            QVERIFY(qAbs(mask->windowOpacity() - position / 255.0) < 0.5 / 255);
        }
    }

    void customTintOpensTheSharedDialogOnWhatItLastHeld()
    {
        auto* setC = form->findChild<QToolButton*>(QStringLiteral("Set_C"));
        QVERIFY(setC);
        form->W1->trigger();

        // Never used: it opens on black. Confirmed: the tint takes its colour.
        dialogs->answers.push_back(QColor(10, 20, 30));
        QTest::mouseClick(setC, Qt::LeftButton);
        QCOMPARE(dialogs->openedOn.value(0), QColor(Qt::black));
        QCOMPARE(mask->maskColor(), QColor(10, 20, 30));

        // The shadow slot's button primed it in between (and was cancelled): the tint's dialog
        // opens on the shadow colour. Cancelled: nothing changes.
        QTest::mouseClick(form->SpeedButton5, Qt::LeftButton);
        // The queue is empty here, so this opening by SpeedButton5 is cancelled. It still records
        // the grey the dialog was opened on.
        QCOMPARE(dialogs->openedOn.value(1), QColor(0x80, 0x80, 0x80));
        QTest::mouseClick(setC, Qt::LeftButton);
        QCOMPARE(dialogs->openedOn.value(2), QColor(0x80, 0x80, 0x80));
        QCOMPARE(mask->maskColor(), QColor(10, 20, 30));

        // Confirmed again: next time it opens on the confirmed colour.
        dialogs->answers.push_back(QColor(200, 100, 50));
        QTest::mouseClick(setC, Qt::LeftButton);
        QCOMPARE(mask->maskColor(), QColor(200, 100, 50));
        // The queue is empty again, so this fourth Set_C opening is cancelled. It only serves to
        // read what the dialog opened on.
        QTest::mouseClick(setC, Qt::LeftButton);
        QCOMPARE(dialogs->openedOn.value(4), QColor(200, 100, 50));
        QCOMPARE(dialogs->openedOn.size(), 5);
    }

    void tintButtonsOfTheMainWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("red") << QStringLiteral("Set_R") << QColor(255, 0, 0);
        QTest::newRow("lime") << QStringLiteral("Set_G") << QColor(0, 255, 0);
        QTest::newRow("blue") << QStringLiteral("Set_B") << QColor(0, 0, 255);
    }

    // The fixed tint buttons set the mask colour directly, and the shared dialog is never opened.
    void tintButtonsOfTheMainWindow()
    {
        QFETCH(QString, button);
        QFETCH(QColor, colour);
        form->W1->trigger();
        QTest::mouseClick(form->findChild<QToolButton*>(button), Qt::LeftButton);
        QCOMPARE(mask->maskColor(), colour);
        QVERIFY(dialogs->openedOn.isEmpty());
    }
};

int main(int argc, char** argv)
{
    // Each run gets its own temporary XDG_RUNTIME_DIR, and the offscreen platform is used unless
    // QT_QPA_PLATFORM is already set. Both are set before QApplication is constructed, since Qt
    // picks its platform plugin at construction.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MaskMainFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "mask_main_form_test.moc"
