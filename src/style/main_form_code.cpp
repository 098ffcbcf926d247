// The main window's command that opens the code window.
#include "app/main_form.h"
#include "style/code_form.h"

namespace vantelle {

void TMainForm::N4Click()
{
    // Modal: the colours cannot change while the code is shown. The result is not needed.
    if (CodeForm)
        CodeForm->exec();
}

} // namespace vantelle
