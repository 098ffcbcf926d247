// The application object's duties that the windows rely on: the title, the exception
// display, and the guard that keeps every exception on our side of Qt's event loop.
#pragma once

#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace vantelle {

// "Vantelle - " and the maker's home page: the main window's caption and the caption of
// every message box of the exception display.
QString ApplicationTitle();

// Shows one message of the exception display. The default is a critical message box with
// the application title as caption, an error icon and an OK button. Tests install one that
// records the texts; the previous reporter is returned so that it can be put back.
using ErrorReporter = std::function<void(const QString& text)>;
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// The exception display: the message with a full stop added when its last character sorts
// after "." (vantelle::ErrorDisplayText), handed to the current reporter.
void ShowErrorMessage(const QString& message);

// Reports the exception in flight (call only inside a catch block). Messages are taken as
// UTF-8; anything that is not a std::exception shows an empty message.
void ReportCurrentException();
void ReportException(std::exception_ptr error);

// Wraps a handler so that no exception leaves it: whatever it throws is shown by the
// exception display and the caller, Qt's event loop or code that set an edit's text,
// carries on. Every handler is connected through this.
template <typename F>
auto guarded(F handler)
{
    // Constrained, so that Qt's connect passes a handler only the signal arguments it takes.
    return [handler = std::move(handler)]<typename... Args>(Args&&... args)
        requires std::invocable<const F&, Args...>
    {
        try {
            std::invoke(handler, std::forward<Args>(args)...);
        } catch (...) {
            ReportCurrentException();
        }
    };
}

} // namespace vantelle
