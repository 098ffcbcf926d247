// What the window tests share: a recording exception display, dialogs answered from a
// queue, and the main window with the code window, as the program creates them.
#pragma once

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "app/main_form.h"
#include "platform/app_shell.h"
#include "platform/dialogs.h"
#include "style/code_form.h"

namespace vantelle::test {

// Records every message of the exception display instead of showing a box.
class RecordedErrors {
public:
    RecordedErrors()
    {
        previous_ = SetErrorReporter([this](const QString& text) { messages << text; });
    }
    ~RecordedErrors() { SetErrorReporter(std::move(previous_)); }
    QStringList messages;

private:
    ErrorReporter previous_;
};

// Answers the dialogs from queues; an empty queue answers "cancelled". Records each request.
class QueuedDialogs final : public DialogProvider {
public:
    std::deque<std::optional<QColor>> colours;
    std::deque<std::optional<QString>> files;
    std::deque<QStringList> fileLists;
    std::deque<std::optional<QString>> folders;
    QStringList titles;

    std::optional<QColor> chooseColor(QWidget*, const QColor&, bool) override { return take(colours); }
    std::optional<QString> openFile(QWidget*, const QString& title, const QString&) override
    {
        titles << title;
        return take(files);
    }
    QStringList openFiles(QWidget*, const QString& title, const QString&) override
    {
        titles << title;
        if (fileLists.empty())
            return {};
        QStringList answer = fileLists.front();
        fileLists.pop_front();
        return answer;
    }
    std::optional<QString> chooseFolder(QWidget*, const QString& caption) override
    {
        titles << caption;
        return take(folders);
    }

private:
    template <typename T>
    static std::optional<T> take(std::deque<std::optional<T>>& queue)
    {
        if (queue.empty())
            return std::nullopt;
        const bool given = queue.front().has_value();
        T value = given ? *queue.front() : T();
        queue.pop_front();
        if (!given)
            return std::nullopt;
        return value;
    }
};

// Installs a QueuedDialogs for the life of the object.
class DialogAnswers {
public:
    DialogAnswers()
    {
        auto owned = std::make_unique<QueuedDialogs>();
        dialogs = owned.get();
        previous_ = SetDialogProvider(std::move(owned));
    }
    ~DialogAnswers() { SetDialogProvider(std::move(previous_)); }
    QueuedDialogs* dialogs;

private:
    std::unique_ptr<DialogProvider> previous_;
};

// The main window and the code window, created in the program's order and registered in
// the globals the other windows use.
struct Windows {
    Windows()
    {
        main = std::make_unique<TMainForm>();
        MainForm = main.get();
        code = std::make_unique<TCodeForm>();
        CodeForm = code.get();
    }
    ~Windows()
    {
        code.reset();
        main.reset();
    }
    // Shows the main window (which fills the slots) and waits until it is on screen.
    bool show()
    {
        main->show();
        return QTest::qWaitForWindowExposed(main.get());
    }
    QImage client() const { return main->Client->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TCodeForm> code;
};

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace vantelle::test
