// Runs the window tests under one QApplication. The first argument names the test class to
// run (CTest runs each as its own test); without it every class runs.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app_shell_test.h"
#include "main_form_test.h"

int main(int argc, char* argv[])
{
    // Qt wants a private runtime folder; give it a fresh one.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);

    const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
    std::vector<char*> rest{argv[0]};
    for (int i = only ? 2 : 1; i < argc; ++i)
        rest.push_back(argv[i]);

    struct Entry {
        const char* name;
        std::function<std::unique_ptr<QObject>()> make;
    };
    const Entry entries[] = {
        {"AppShellTest", [] { return std::make_unique<AppShellTest>(); }},
        {"MainFormTest", [] { return std::make_unique<MainFormTest>(); }},
        {"CodeFormTest", [] { return std::make_unique<CodeFormTest>(); }},
        {"PageCommandsTest", [] { return std::make_unique<PageCommandsTest>(); }},
    };
    int failures = 0;
    bool ran = false;
    for (const Entry& e : entries) {
        if (only && std::strcmp(only, e.name) != 0)
            continue;
        ran = true;
        std::unique_ptr<QObject> test = e.make();
        failures += QTest::qExec(test.get(), static_cast<int>(rest.size()), rest.data());
    }
    if (!ran) {
        qWarning("No test class named %s", only);
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
