// Key preview: a window that sees every key pressed in it before the focused control does.
// The filter watches the whole application and reports a key press once, when it is first
// delivered (to the focused widget, or to the window itself when nothing has the focus), if
// that widget belongs to the window. It never consumes the key: the focused control gets it
// afterwards as usual.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace vantelle {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(int key, Qt::KeyboardModifiers shift)>;
    // Installs itself on the application; removed when destroyed (it is a child of `window`).
    KeyPreview(QWidget* window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    Handler handler_;
};

} // namespace vantelle
