#include "platform/edit.h"

#include <QEvent>
#include <QTimer>

#include "platform/ansi_text.h"

namespace vantelle {

AnsiLengthValidator::AnsiLengthValidator(TEdit* edit, int maxBytes)
    : QValidator(edit), edit_(edit), maxBytes_(maxBytes)
{
}

QValidator::State AnsiLengthValidator::validate(QString& input, int& pos) const
{
    // QLineEdit validates setText too, and would apply our cut: the program's text passes.
    if (!edit_->inUserInput())
        return Acceptable;
    return fit(edit_->textBeforeChange(), input, pos, maxBytes_);
}

QValidator::State AnsiLengthValidator::fit(const QString& before, QString& after, int& pos, int maxBytes)
{
    if (maxBytes <= 0)
        return Acceptable;
    const qsizetype afterBytes = AnsiLength(after);
    if (afterBytes <= maxBytes)
        return Acceptable;
    const qsizetype beforeBytes = AnsiLength(before);

    // Find what the change inserted: the part of `after` between the common head and tail.
    qsizetype head = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    QString inserted = after.mid(head, after.size() - head - tail);
    if (inserted.isEmpty())
        return afterBytes <= beforeBytes ? Acceptable : Invalid;

    const QString prefix = after.left(head);
    const QString suffix = after.right(tail);
    while (!inserted.isEmpty()) {
        qsizetype cut = 1;
        if (inserted.size() >= 2 && inserted.back().isLowSurrogate())
            cut = 2;
        inserted.chop(cut);
        if (AnsiLength(prefix + inserted + suffix) <= maxBytes)
            break;
    }
    if (inserted.isEmpty())
        return Invalid;
    after = prefix + inserted + suffix;
    pos = static_cast<int>(head + inserted.size());
    return Acceptable;
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    // Kept before any textChanged handler is connected, so it always holds the text as
    // it was before the change that is being validated.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { shownText_ = text; });
}

void TEdit::setMaxAnsiLength(int bytes)
{
    maxBytes_ = bytes;
    if (validator_) {
        setValidator(nullptr);
        delete validator_;
        validator_ = nullptr;
    }
    if (bytes > 0) {
        shownText_ = text();
        validator_ = new AnsiLengthValidator(this, bytes);
        setValidator(validator_);
    }
}

namespace {

// The events through which the user changes the text: keys (typing, Ctrl+V), the input
// method, a drop, the context menu's paste, the middle button's paste.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TEdit::event(QEvent* e)
{
    if (!IsUserInput(e->type()))
        return QLineEdit::event(e);
    ++userInputDepth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{userInputDepth_};
    return QLineEdit::event(e);
}

void TEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Deferred: a click that brought the focus would otherwise place the cursor afterwards
    // and undo the selection.
    if (AutoSelect)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

} // namespace vantelle
