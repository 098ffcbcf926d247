#include "platform/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vantelle {

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), window_(window), handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !window_ || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A key the focused widget ignores travels up to its parents, and the application's
    // filters see it again at each of them: only the first delivery counts.
    QWidget* first = QApplication::focusWidget();
    if (!first)
        first = widget->window();
    if (widget != first || widget->window() != window_)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    handler_(key->key(), key->modifiers());
    return false;
}

} // namespace vantelle
