// Vantelle: starts the application, creates its three windows in order, runs the message loop.
#include <QApplication>

#include <memory>

#include "app/main_form.h"
#include "mask/get_color_window.h"
#include "platform/app_shell.h"
#include "style/code_form.h"

int main(int argc, char* argv[])
{
    using namespace vantelle;
    QApplication app(argc, argv);
    // The owners are declared before the try, so the windows outlive it and the message loop. The
    // global pointers only borrow them.
    std::unique_ptr<TMainForm> mainForm;
    std::unique_ptr<TCodeForm> codeForm;
    std::unique_ptr<TGetColorWindow> maskWindow;
    try {
        QApplication::setApplicationName(QStringLiteral("Vantelle"));
        mainForm = std::make_unique<TMainForm>();
        MainForm = mainForm.get();
        codeForm = std::make_unique<TCodeForm>();
        CodeForm = codeForm.get();
        maskWindow = std::make_unique<TGetColorWindow>();
        GetColorWindow = maskWindow.get();

        MainForm->show();
        // An error in the first show is stored by the form, not reported, so it is rethrown here
        // and reported by the catch. The program then ends without running the loop.
        if (std::exception_ptr error = MainForm->takeShowError())
            std::rethrow_exception(error);
    } catch (...) {
        ReportCurrentException();
        return 0;
    }
    app.exec();
    return 0;
}
