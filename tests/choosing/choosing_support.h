// What the colour-choosing tests share: colour dialog answers that also record what the
// dialog was primed with, a screen picker that answers a set colour, and the main window
// shown and active, so that focus and keys behave as for a user.
#pragma once

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "app/main_form.h"
#include "platform/dialogs.h"
#include "platform/screen_pixel.h"

namespace vantelle::test {

// Answers the colour dialog from a queue (empty: cancelled) and records each priming colour.
class ColourAnswers final : public DialogProvider {
public:
    std::deque<std::optional<QColor>> answers;
    std::vector<QColor> primed;

    std::optional<QColor> chooseColor(QWidget*, const QColor& initial, bool) override
    {
        primed.push_back(initial);
        if (answers.empty())
            return std::nullopt;
        std::optional<QColor> a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> openFile(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    QStringList openFiles(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseFolder(QWidget*, const QString&) override { return std::nullopt; }
};

class InstalledColourAnswers {
public:
    InstalledColourAnswers()
    {
        auto owned = std::make_unique<ColourAnswers>();
        dialogs = owned.get();
        previous_ = SetDialogProvider(std::move(owned));
    }
    ~InstalledColourAnswers() { SetDialogProvider(std::move(previous_)); }
    ColourAnswers* dialogs;

private:
    std::unique_ptr<DialogProvider> previous_;
};

// A screen picker that hands over a set colour at once and counts the asks.
class SetColourPicker final : public ScreenColourPicker {
public:
    explicit SetColourPicker(QRgb colour, int* asks) : colour_(colour), asks_(asks) {}
    void pickColour(QWidget*, Done done) override
    {
        ++*asks_;
        done(colour_);
    }

private:
    QRgb colour_;
    int* asks_;
};

class InstalledPicker {
public:
    explicit InstalledPicker(QRgb colour) { previous_ = SetScreenPicker(std::make_unique<SetColourPicker>(colour, &asks)); }
    ~InstalledPicker() { SetScreenPicker(std::move(previous_)); }
    int asks = 0;

private:
    std::unique_ptr<ScreenColourPicker> previous_;
};

// The main window, shown (its first show fills the slots) and active. Its timer is stopped:
// the tests tick it themselves.
struct ShownMainForm {
    ShownMainForm()
    {
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->Timer1->stop();
        form->show();
        form->activateWindow();
        shown = QTest::qWaitForWindowActive(form.get());
    }
    ~ShownMainForm()
    {
        form.reset();
    }
    TMainForm* operator->() const { return form.get(); }
    template <typename T>
    T* child(const char* name) const
    {
        return form->findChild<T*>(QLatin1String(name));
    }
    QStringList texts() const
    {
        QStringList t;
        for (const SlotControls& c : form->Slots)
            t << c.edit->text() << c.red->text() << c.green->text() << c.blue->text();
        return t;
    }

    std::unique_ptr<TMainForm> form;
    bool shown = false;
};

} // namespace vantelle::test
